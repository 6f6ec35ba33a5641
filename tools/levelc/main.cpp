// dedaru-levelc [--picture FILE.ppm] SOURCE OUTPUT
// Compiles a level source into the binary level file; a broken source is
// refused with "FILE:LINE: reason" and exit status 1.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "level_render.h"
#include "level_source.h"

int main(int argc, char** argv) {
  std::string picture;
  int arg = 1;
  if (arg + 1 < argc && std::string(argv[arg]) == "--picture") {
    picture = argv[arg + 1];
    arg += 2;
  }
  if (argc - arg != 2) {
    std::fprintf(stderr, "usage: dedaru-levelc [--picture FILE.ppm] SOURCE OUTPUT\n");
    return 2;
  }
  const std::string sourcePath = argv[arg], outputPath = argv[arg + 1];
  std::ifstream in(sourcePath, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot open the level source\n", sourcePath.c_str());
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  dedaru::levelc::CompiledLevel level;
  try {
    level = dedaru::levelc::compileLevel(text.str(), sourcePath);
  } catch (const dedaru::levelc::LevelError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  // Written beside the target and renamed, so a failed write never leaves a
  // half level where the game looks for it.
  const std::string temp = outputPath + ".part";
  {
    std::vector<std::uint8_t> bytes = dedaru::levelc::encodeLevel(level);
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::fprintf(stderr, "%s: cannot write the level file\n", outputPath.c_str());
      std::remove(temp.c_str());
      return 1;
    }
  }
  if (std::rename(temp.c_str(), outputPath.c_str()) != 0) {
    std::fprintf(stderr, "%s: cannot write the level file\n", outputPath.c_str());
    std::remove(temp.c_str());
    return 1;
  }
  if (!picture.empty() && !dedaru::levelc::renderLevelPicture(level, picture)) {
    std::fprintf(stderr, "%s: cannot write the picture\n", picture.c_str());
    return 1;
  }
  return 0;
}
