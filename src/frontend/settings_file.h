// The settings that last from one start to the next: music and effects
// volume, fullscreen, the interface language and the last setup. One
// "key = value" a line in $XDG_CONFIG_HOME/dedaru/settings.conf
// (~/.config/dedaru/settings.conf), written whole to a new file that then
// takes the old one's place, so a crash never leaves half a file. The file
// is never required: a missing, unreadable or garbled one gives the defaults.
#pragma once

#include <filesystem>
#include <string>

#include "frontend/match_setup.h"

namespace dedaru {

struct Settings {
  int musicVolume = 100;    // percent, 0..100
  int effectsVolume = 100;  // percent, 0..100
  bool fullscreen = false;
  std::string language;  // "ru", "en", or "" for the environment's
  MatchSetup setup;      // the last setup played (its level a full path)
};

// Where the settings live; empty when neither XDG_CONFIG_HOME nor HOME is set.
std::filesystem::path settingsPath();

// Reads `path`. A file that does not exist gives the defaults silently; one
// that cannot be read or holds a line that is not a known "key = value"
// gives the defaults and the reason in `problem` (one line, for standard error).
Settings readSettings(const std::filesystem::path& path, std::string& problem);
// The file's text for `settings`.
std::string formatSettings(const Settings& settings);
// Writes `settings` to `path` atomically (a temporary file beside it, synced,
// renamed over it), making its folder; the reason when it could not.
std::string writeSettings(const std::filesystem::path& path, const Settings& settings);

}  // namespace dedaru
