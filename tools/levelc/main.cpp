// dedaru-levelc [--picture FILE.ppm] SOURCE OUTPUT
// dedaru-levelc --decompile LEVEL SOURCE
// Compiles a level source into the binary level file; a broken source is
// refused with "FILE:LINE: reason" and exit status 1. --decompile writes the
// source of a binary level, which compiles back to the same bytes.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "level_decompile.h"
#include "level_render.h"
#include "level_source.h"
#include "platform/build_info.h"
#include "world/level_format.h"

namespace {

// Converts between the readable level source and the binary level file, one job per run. The
// arguments alone choose the path: print a text, turn a binary level back into source, or compile.
// Compiling reads the whole source into memory, checks it, prints the advice, encodes the records,
// writes the level and only then draws the picture if one was asked for. Both directions build
// their full output in memory before touching the target, so a refused input leaves an existing
// output file as it was.
constexpr const char* kUsage =
    "usage: dedaru-levelc [--picture FILE.ppm] SOURCE OUTPUT\n"
    "       dedaru-levelc --decompile LEVEL SOURCE\n"
    "  Compiles the level source SOURCE into the binary level file OUTPUT, which\n"
    "  dedaru and dedaru-editor play and open; a broken source is refused as\n"
    "  \"SOURCE:LINE: reason\".\n"
    "  --picture FILE.ppm  also draw the compiled level into FILE.ppm\n"
    "  --decompile         write the source of the binary level LEVEL into SOURCE;\n"
    "                      it compiles back to the same bytes\n"
    "  --version           the compiler's version and the commit it was built from\n"
    "  --help              this text\n"
    "Exit status: 0 done, 1 a file could not be read or written or the source is\n"
    "broken, 2 wrong arguments.\n";

// The span borrows the string's memory without copying, so the string must outlive it and stay
// unchanged while it is in use.
std::span<const std::uint8_t> asBytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

int decompile(const std::string& levelPath, const std::string& sourcePath) {
  std::vector<std::uint8_t> bytes;
  // The file helpers report failure as a non-empty text and success as an empty one, hence the
  // inverted-looking test.
  if (const std::string problem = dedaru::readWholeFile(levelPath, bytes); !problem.empty()) {
    std::fprintf(stderr, "%s: cannot read the level file: %s\n", levelPath.c_str(), problem.c_str());
    return 1;
  }
  const dedaru::DecodedLevel decoded = dedaru::decodeLevel(bytes);
  // The decoded contents are used only once the length check has passed.
  if (!decoded.lengthProblem.empty()) {
    std::fprintf(stderr, "%s: not a level file: %s\n", levelPath.c_str(), decoded.lengthProblem.c_str());
    return 1;
  }
  const std::string text = dedaru::levelc::decompileLevel(decoded.contents, levelPath);
  if (const std::string problem = dedaru::writeFileReplacing(sourcePath, asBytes(text)); !problem.empty()) {
    std::fprintf(stderr, "%s: cannot write the level source: %s\n", sourcePath.c_str(), problem.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string picture;
  int arg = 1;
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::fputs(dedaru::versionText("dedaru-levelc").c_str(), stdout);
    return 0;
  }
  if (argc == 4 && std::string(argv[1]) == "--decompile") return decompile(argv[2], argv[3]);
  // Requiring a following argument keeps the read of the file name within argv.
  if (arg + 1 < argc && std::string(argv[arg]) == "--picture") {
    picture = argv[arg + 1];
    arg += 2;
  }
  // Exactly two names must remain: argc is 3 for a plain compile, or 5 with --picture, which has
  // moved arg from 1 to 3.
  if (argc - arg != 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string sourcePath = argv[arg], outputPath = argv[arg + 1];
  std::ifstream in(sourcePath, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot open the level source\n", sourcePath.c_str());
    return 1;
  }
  std::ostringstream text;
  // An empty file inserts nothing and sets only the stream's fail bit, so compileLevel still gets
  // an empty string to judge.
  text << in.rdbuf();
  dedaru::levelc::CompiledLevel level;
  try {
    level = dedaru::levelc::compileLevel(text.str(), sourcePath);
  } catch (const dedaru::levelc::LevelError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  // Warnings go out before the write and leave the exit status alone.
  for (const dedaru::levelc::LevelWarning& w : level.warnings)
    std::fprintf(stderr, "%s:%d: warning: %s\n", sourcePath.c_str(), w.line, w.reason.c_str());
  // Written beside the target and renamed, so a failed write never leaves a
  // half level where the game looks for it.
  const std::vector<std::uint8_t> bytes = dedaru::levelc::encodeLevel(level);
  if (const std::string problem = dedaru::writeFileReplacing(outputPath, bytes); !problem.empty()) {
    std::fprintf(stderr, "%s: cannot write the level file: %s\n", outputPath.c_str(), problem.c_str());
    return 1;
  }
  // A failed picture gives status 1, yet the level file written above stays in place.
  if (!picture.empty() && !dedaru::levelc::renderLevelPicture(level, picture)) {
    std::fprintf(stderr, "%s: cannot write the picture\n", picture.c_str());
    return 1;
  }
  return 0;
}
