// The settings' rows on the setup panel: music and effects volume, fullscreen
// and the interface language. A choice takes effect at once on the machine
// and is kept in the settings, which the session writes when a match starts.
#pragma once

#include "frontend/settings_file.h"
#include "frontend/setup_panel.h"

namespace dedaru {

// Puts the settings' sound, screen and language onto the machine.
void applySettings(Platform& machine, const Settings& settings);
// The row maker for SetupPanel::addRowMaker; `settings` outlives the panel.
SetupRowMaker settingsRows(Settings& settings, Platform& machine);

}  // namespace dedaru
