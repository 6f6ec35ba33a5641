// The names, sentences and statistic rows of the eighteen artifacts, as their
// description box shows them.
#pragma once

#include <array>
#include <string_view>

namespace dedaru {

inline constexpr int kArtifactCount = 18;  // ids 970..987

struct ArtifactRow {
  std::string_view label;  // drawn at x 20
  std::string_view value;
  int valueX = 0;  // where the value starts on its row
};

struct ArtifactTexts {
  std::string_view name;
  std::string_view sentence;
  int rowCount = 0;  // 1 to 3
  std::array<ArtifactRow, 3> rows;
};

// The texts of an artifact id 970..987; nullptr for any other id.
const ArtifactTexts* artifactTexts(int artifactId);

}  // namespace dedaru
