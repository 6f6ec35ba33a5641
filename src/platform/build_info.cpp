/*
 * Hands out the release and commit set at build time and joins them into the version line, leaving
 * out the parentheses when the commit is empty.
 */
#include "platform/build_info.h"

#include "build_commit.h"  // written into the build tree by cmake/build_commit.cmake

namespace dedaru {

std::string_view releaseVersion() { return DEDARU_RELEASE; }

std::string_view buildCommit() { return DEDARU_COMMIT; }

std::string versionText(std::string_view program) {
  std::string text(program);
  text += ' ';
  text += releaseVersion();
  if (!buildCommit().empty()) {
    text += " (commit ";
    text += buildCommit();
    text += ')';
  }
  text += '\n';
  return text;
}

}  // namespace dedaru
