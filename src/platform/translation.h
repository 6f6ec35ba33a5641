// Every text a player reads goes through tr(). The Russian text is the key:
// xgettext collects the tr("...") calls into po/dedaru.pot, po/en.po holds
// the English, and the build compiles it into locale/en/LC_MESSAGES/dedaru.mo.
// Until a language is chosen, and in Russian, tr() returns the Russian text
// itself, byte for byte.
#pragma once

#include <filesystem>
#include <string_view>

namespace dedaru {

const char* tr(const char* russianText);
std::string_view tr(std::string_view russianText);

// Marks a text in a table for the catalogue without translating it there (the
// table is built before any language is chosen); the code that shows the
// text passes it through tr().
constexpr const char* translatable(const char* russianText) { return russianText; }

// The interface language: "ru", "en", or "" for the one the environment names
// (LANGUAGE, else LC_ALL, LC_MESSAGES, LANG: see languageFromEnvironment). The
// programs call it with "" at start-up and the settings file with the
// player's choice. A language whose catalogue cannot be found or read stays
// Russian, and says so once on standard error.
void chooseLanguage(std::string_view code);

// "ru" or "en": the language tr() answers in now.
std::string_view chosenLanguage();

// The message catalogue of `code` (dedaru.mo), looked for in locale/ beside
// the program (the build tree, a test program one folder below), at the
// installed place relative to the program (an unpacked package), and where
// the build installs it; empty when none exists.
std::filesystem::path catalogueFile(std::string_view code);

}  // namespace dedaru
