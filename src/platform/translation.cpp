#include "platform/translation.h"

#include <libintl.h>

namespace dedaru {

const char* tr(const char* russianText) { return dgettext("dedaru", russianText); }

// The catalogue is bound by the packaging work; until then every text stays Russian.
void chooseLanguage(std::string_view) {}

}  // namespace dedaru
