/*
 * Answers each text with its entry in the chosen language's message catalogue, or with the Russian
 * text itself when there is no catalogue or no entry. chooseLanguage sets the shared state that
 * both forms of tr() read. A catalogue is read from disk when its language is first chosen and
 * kept for later choices.
 */
#include "platform/translation.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/files/safe_file.h"
#include "platform/message_catalogue.h"

namespace dedaru {

namespace {

constexpr std::int64_t kMaxCatalogueBytes = 16 << 20;

struct Languages {
  // Every catalogue read stays: a text tr() handed out earlier (kept by a
  // panel, say) stays valid when the player switches language.
  std::map<std::string, MessageCatalogue, std::less<>> loaded;
  // Points into `loaded`, whose map nodes do not move when others are added; null means Russian.
  const MessageCatalogue* current = nullptr;
  std::string code = "ru";
};

Languages& languages() {
  static Languages state;
  return state;
}

// Only a success is stored, so choosing a code that failed before looks on disk again.
const MessageCatalogue* load(const std::string& code) {
  Languages& state = languages();
  if (const auto found = state.loaded.find(code); found != state.loaded.end()) return &found->second;
  const std::filesystem::path file = catalogueFile(code);
  if (file.empty()) {
    std::fprintf(stderr, "dedaru: no message catalogue for \"%s\" (dedaru.mo) was found; the texts stay Russian\n",
                 code.c_str());
    return nullptr;
  }
  std::vector<std::uint8_t> raw;
  int cause = 0;
  const FileProblem problem = readRegularFile(file.string(), kMaxCatalogueBytes, raw, &cause);
  std::string error;
  MessageCatalogue catalogue;
  if (problem != FileProblem::None) {
    error = describeProblem(problem, cause, kMaxCatalogueBytes);
  } else {
    catalogue = MessageCatalogue::fromBytes(std::move(raw), error);
  }
  // Read failures and parse failures both arrive here as a text; an empty one means the catalogue
  // is usable.
  if (!error.empty()) {
    std::fprintf(stderr, "dedaru: the message catalogue \"%s\" cannot be used (%s); the texts stay Russian\n",
                 file.c_str(), error.c_str());
    return nullptr;
  }
  return &state.loaded.emplace(code, std::move(catalogue)).first->second;
}

}  // namespace

const char* tr(const char* russianText) {
  const MessageCatalogue* current = languages().current;
  if (current == nullptr || russianText == nullptr) return russianText;
  const char* translated = current->find(russianText);
  return translated != nullptr ? translated : russianText;
}

// An untranslated text comes back as the caller's own view, so it lives only as long as the
// caller's characters do.
std::string_view tr(std::string_view russianText) {
  const MessageCatalogue* current = languages().current;
  if (current == nullptr) return russianText;
  const char* translated = current->find(russianText);
  return translated != nullptr ? std::string_view(translated) : russianText;
}

void chooseLanguage(std::string_view code) {
  std::string wanted(code);
  if (wanted.empty())
    wanted = languageFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                     std::getenv("LANG"));
  Languages& state = languages();
  // Russian is the texts' own language: it needs no catalogue.
  const MessageCatalogue* catalogue = wanted == "ru" ? nullptr : load(wanted);
  state.current = catalogue;
  // A failed load falls back to "ru" here as well, so chosenLanguage() names the language tr()
  // really answers in and the layouts keep their Russian positions.
  state.code = catalogue != nullptr ? wanted : "ru";
}

std::string_view chosenLanguage() { return languages().code; }

std::filesystem::path catalogueFile(std::string_view code) {
  // The code becomes one folder name, so separators and dots are refused; "../en" and "en.UTF-8"
  // both find nothing.
  if (code.empty() || code.find_first_of("/\\.") != std::string_view::npos) return {};
  const std::filesystem::path inside = std::filesystem::path(std::string(code)) / "LC_MESSAGES" / "dedaru.mo";
  std::vector<std::filesystem::path> folders;
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path programs = exe.parent_path();
    // For a program at /opt/game/bin/play these are /opt/game/bin/locale and /opt/game/locale.
    folders.push_back(programs / "locale");
    folders.push_back(programs.parent_path() / "locale");
#ifdef DEDARU_LOCALE_FROM_PROGRAMS
    folders.push_back((programs / DEDARU_LOCALE_FROM_PROGRAMS).lexically_normal());
#endif
  }
#ifdef DEDARU_LOCALE_DIR
  folders.emplace_back(DEDARU_LOCALE_DIR);
#endif
  // The first folder holding the file wins, so a catalogue near the program comes before the
  // installed one. Passing `error` makes an unreadable folder count as a miss instead of throwing.
  for (const std::filesystem::path& folder : folders)
    if (std::filesystem::is_regular_file(folder / inside, error)) return folder / inside;
  return {};
}

}  // namespace dedaru
