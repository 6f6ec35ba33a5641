// Every text a player reads goes through tr(). The Russian text is the key:
// xgettext collects the tr("...") calls into the message catalogue, and the
// language the player chose answers with its translation. Without a catalogue
// (the default) tr() returns the Russian text itself, byte for byte.
#pragma once

#include <string_view>

namespace dedaru {

const char* tr(const char* russianText);

// Marks a text of a table for the message catalogue without translating it
// yet: the code that shows it passes it through tr() then. xgettext collects
// trLater("...") as it does tr("...").
constexpr const char* trLater(const char* russianText) { return russianText; }

// The interface language: "ru", "en", or "" for the one the environment names
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG). The settings file calls it at start-up.
void chooseLanguage(std::string_view code);

}  // namespace dedaru
