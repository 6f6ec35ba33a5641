// Where translated texts go in layouts made for the Russian ones. In Russian
// every position is the layout's own, byte for byte; in another language a
// position that follows a text comes from the translation's measured width,
// never from an assumed one.
#pragma once

#include <algorithm>
#include <string_view>

#include "platform/platform.h"
#include "platform/translation.h"

namespace dedaru {

// Where what follows a label drawn at labelX starts: the layout's own fixedX,
// or, in a translation whose label reaches past it, a space after the label.
inline int afterLabel(Platform& p, int labelX, std::string_view translatedLabel, int fixedX) {
  if (chosenLanguage() == "ru") return fixedX;
  return std::max(fixedX, labelX + p.textWidth(translatedLabel) + p.textWidth(" "));
}

// Where the translation of `russian` goes so that its centre stays where the
// Russian text's centre is when drawn at russianX (the same x in Russian).
inline int sameCentre(Platform& p, int russianX, const char* russian) {
  return russianX + (p.textWidth(russian) - p.textWidth(tr(russian))) / 2;
}

}  // namespace dedaru
