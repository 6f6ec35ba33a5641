// A message catalogue as msgfmt writes it (a GNU .mo file), read without the
// C library's gettext: that one answers only under a locale the machine has
// generated and ignores LANGUAGE under the "C" locale, and setting a locale
// would reach the number formatting that the state dumps and level files
// depend on. The file is outside input: any bytes give either a catalogue or
// a reason, never a read outside the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dedaru {

class MessageCatalogue {
 public:
  // Reads a whole .mo file's bytes. On a broken file `error` says why and the
  // catalogue is empty.
  static MessageCatalogue fromBytes(std::vector<std::uint8_t> bytes, std::string& error);

  // The translation of `original`, or nullptr when the catalogue has none.
  // The text stays valid as long as the catalogue lives.
  const char* find(std::string_view original) const;
  std::size_t size() const { return translations_.size(); }

 private:
  std::vector<std::uint8_t> bytes_;
  std::unordered_map<std::string_view, const char*> translations_;
};

// The interface language the environment names, as gettext reads it: the
// first of LANGUAGE's entries that is a language the game has ("ru" or "en"),
// else the language of the first set of LC_ALL, LC_MESSAGES and LANG. "en"
// when that is English, else "ru" (the game's own language, also for "C").
std::string languageFromEnvironment(const char* language, const char* lcAll, const char* lcMessages, const char* lang);

}  // namespace dedaru
