#include "level_decompile.h"

#include <algorithm>

#include "core/records.h"
#include "level_source.h"
#include "world/object_types.h"

namespace dedaru::levelc {

namespace {

constexpr std::size_t kCommentColumn = 28;

// One line per record, with what the object is (the object-type table's kind) as a comment.
std::string objectLines(const LevelContents& level) {
  std::string text;
  for (const dedaru::LevelRecord& r : level.records) {
    std::string line = "object " + std::to_string(r.type) + ' ' + std::to_string(r.x) + ' ' + std::to_string(r.y);
    if (r.owner != 0) line += ' ' + std::to_string(r.owner);
    line.resize(std::max(line.size() + 1, kCommentColumn), ' ');
    text += line + "# " + objectType(low16(r.type)).kind + '\n';
  }
  text += "reserved " + std::to_string(level.levelReserved) + '\n';
  text += "artset " + std::to_string(level.levelArtSet) + '\n';
  return text;
}

}  // namespace

std::string decompileLevel(const LevelContents& level, const std::string& levelName) {
  const std::string header = "# Level source written back from \"" + levelName +
                             "\" by dedaru-levelc --decompile.\n"
                             "# One object per record, in the file's order (what comes first is drawn behind).\n";
  const std::string body = objectLines(level);
  try {
    // The game plays it: placement advice is kept as comments, the level as it is.
    std::string advice;
    for (const LevelWarning& w : compileLevel(body, levelName).warnings) advice += "# Advice: " + w.reason + "\n";
    return header + advice + body;
  } catch (const LevelError& e) {
    const std::string unchecked = "checks off\n" + body;
    try {
      compileLevel(unchecked, levelName);
    } catch (const LevelError& limit) {
      // Refused by the game itself (too many objects in one cell, half a unit):
      // no directive makes the compiler write it, so the text is kept to be mended.
      return header + "# The compiler will not write this level until it is mended, checks or not: " + limit.reason() +
             "\n" + unchecked;
    }
    // Kept byte for byte all the same; the reason tells the designer what to mend.
    return header + "# The compiler's level checks would refuse it: " + e.reason() + "\n" + unchecked;
  }
}

}  // namespace dedaru::levelc
