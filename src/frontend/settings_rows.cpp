/*
 * Builds the settings' rows for the setup panel and applies each choice at once. settingsRows
 * returns a maker whose rows write straight into the Settings and the machine it was given; both
 * are held by reference and must outlive the maker and its rows. applySettings hands settings
 * already stored to the machine.
 */
#include "frontend/settings_rows.h"

#include <array>

#include "platform/translation.h"

namespace dedaru {

namespace {

// Must divide 100, or the last choice would fall short of full volume.
constexpr int kVolumeStep = 10;
// In the order of language.choices below: the chosen index picks from both.
constexpr std::array<const char*, 3> kLanguages = {"", "ru", "en"};

SetupRow volumeRow(const char* label, int& volume, Platform& machine, Settings& settings) {
  SetupRow row;
  row.label = tr(label);
  for (int v = 0; v <= 100; v += kVolumeStep) row.choices.push_back(std::to_string(v) + " %");
  // Rounds down: 75 shows as "70 %", and the stored 75 stays until a choice is made.
  row.chosen = std::clamp(volume, 0, 100) / kVolumeStep;
  row.choose = [&volume, &machine, &settings](int i) {
    volume = i * kVolumeStep;
    machine.setVolumes(settings.musicVolume, settings.effectsVolume);
  };
  return row;
}

}  // namespace

void applySettings(Platform& machine, const Settings& settings) {
  machine.setVolumes(settings.musicVolume, settings.effectsVolume);
  if (machine.fullscreen() != settings.fullscreen) machine.setFullscreen(settings.fullscreen);
}

SetupRowMaker settingsRows(Settings& settings, Platform& machine) {
  return [&settings, &machine](MatchSetup&, std::vector<SetupRow>& rows) {
    rows.push_back(volumeRow(translatable("Музыка"), settings.musicVolume, machine, settings));
    rows.push_back(volumeRow(translatable("Звуки"), settings.effectsVolume, machine, settings));
    SetupRow screen;
    screen.label = tr("Весь экран (F11)");
    screen.choices = {tr("нет"), tr("да")};
    settings.fullscreen = machine.fullscreen();  // F11 may have switched it meanwhile
    screen.chosen = settings.fullscreen ? 1 : 0;
    screen.choose = [&settings, &machine](int i) {
      settings.fullscreen = i == 1;
      machine.setFullscreen(settings.fullscreen);
    };
    rows.push_back(std::move(screen));
    SetupRow language;
    language.label = tr("Язык");
    // Each language is named in its own words, so a player who cannot read
    // the interface finds theirs.
    language.choices = {tr("как в системе"), "русский", "English"};
    // A language that is not in kLanguages shows as the system's.
    language.chosen = 0;
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
      if (settings.language == kLanguages[i]) language.chosen = static_cast<int>(i);
    language.choose = [&settings](int i) {
      settings.language = kLanguages[static_cast<std::size_t>(i)];
      chooseLanguage(settings.language);
    };
    rows.push_back(std::move(language));
  };
}

}  // namespace dedaru
