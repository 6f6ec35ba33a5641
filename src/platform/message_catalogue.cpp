/*
 * Parses the bytes of a .mo file into a lookup from original to translated text, and picks "en" or
 * "ru" from environment values passed in by the caller. Parsing checks the header, then both
 * string tables, then each string before storing it, so a lookup needs no checks of its own. Keys
 * and results point into the byte buffer the catalogue holds, so nothing is copied per message.
 */
#include "platform/message_catalogue.h"

#include <cstring>
#include <utility>

namespace dedaru {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kMagicSwapped = 0xde120495;
constexpr std::size_t kHeaderBytes = 28;

std::uint32_t swapBytes(std::uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
}

// The language part of a locale or LANGUAGE entry: "en_GB.UTF-8@euro" -> "en".
std::string languagePart(std::string_view name) {
  // Without a separator `end` is npos and substr keeps the whole name, so "C" stays "C".
  const std::size_t end = name.find_first_of("_.@");
  return std::string(name.substr(0, end));
}

bool isSet(const char* value) { return value != nullptr && value[0] != '\0'; }

}  // namespace

MessageCatalogue MessageCatalogue::fromBytes(std::vector<std::uint8_t> bytes, std::string& error) {
  MessageCatalogue catalogue;
  error.clear();
  // The bytes stay in the catalogue: its translations point into them.
  catalogue.bytes_ = std::move(bytes);
  const std::vector<std::uint8_t>& data = catalogue.bytes_;
  const std::size_t size = data.size();
  // The map is cleared along with the bytes because its views point into them; entries stored
  // before a late failure must not survive.
  const auto fail = [&catalogue, &error](std::string why) {
    error = std::move(why);
    catalogue.translations_.clear();
    catalogue.bytes_.clear();
    return std::move(catalogue);
  };
  if (size < kHeaderBytes) return fail("too short for a message catalogue");
  // memcpy because a table offset taken from the file need not be aligned for a 32-bit load.
  const auto word = [&data](std::uint64_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, data.data() + at, sizeof v);
    return v;
  };
  const std::uint32_t magic = word(0);
  if (magic != kMagic && magic != kMagicSwapped) return fail("not a message catalogue (.mo)");
  const bool swapped = magic == kMagicSwapped;
  const auto read = [&](std::uint64_t at) { return swapped ? swapBytes(word(at)) : word(at); };
  // Only the high 16 bits, the major revision, decide: 0x00010001 passes, 0x00020000 fails.
  if ((read(4) >> 16) > 1) return fail("a message catalogue of an unknown revision");
  // Held in 64 bits so the bounds sums cannot wrap: a count of 0x20000000 times 8 would be 0 in 32
  // bits and pass.
  const std::uint64_t count = read(8), originals = read(12), translations = read(16);
  if (originals + count * 8 > size || translations + count * 8 > size)
    return fail("its string tables lie outside the file");
  const char* base = reinterpret_cast<const char*>(data.data());
  // A string is its length and offset; it must lie in the file and end with
  // the NUL msgfmt writes, so that a translation can be handed out as it is.
  const auto text = [&](std::uint64_t entry, std::string_view& out) {
    const std::uint64_t length = read(entry), offset = read(entry + 4);
    // `>=` leaves room for the NUL: in 100 bytes, offset 90 with length 9 ends at byte 99 and
    // fits, length 10 does not.
    if (offset + length >= size || base[offset + length] != '\0') return false;
    out = std::string_view(base + offset, static_cast<std::size_t>(length));
    return true;
  };
  for (std::uint64_t i = 0; i < count; ++i) {
    std::string_view original, translation;
    if (!text(originals + i * 8, original) || !text(translations + i * 8, translation))
      return fail("message " + std::to_string(i) + " lies outside the file");
    // Entry "" is the catalogue's own header; an empty translation is none.
    if (!original.empty() && !translation.empty()) catalogue.translations_[original] = translation.data();
  }
  return catalogue;
}

const char* MessageCatalogue::find(std::string_view original) const {
  const auto found = translations_.find(original);
  return found == translations_.end() ? nullptr : found->second;
}

std::string languageFromEnvironment(const char* language, const char* lcAll, const char* lcMessages, const char* lang) {
  if (isSet(language)) {
    std::string_view list(language);
    while (!list.empty()) {
      const std::size_t colon = list.find(':');
      const std::string part = languagePart(list.substr(0, colon));
      if (part == "en" || part == "ru") return part;
      // Unknown or empty entries are skipped: "de:en_GB:ru" gives "en".
      list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
  }
  // Only the first set variable counts: LC_ALL "de_DE" with LANG "en_US" gives "ru".
  const char* locale = isSet(lcAll) ? lcAll : isSet(lcMessages) ? lcMessages : lang;
  return isSet(locale) && languagePart(locale) == "en" ? "en" : "ru";
}

}  // namespace dedaru
