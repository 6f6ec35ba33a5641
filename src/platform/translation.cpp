#include "platform/translation.h"

#include <libintl.h>

namespace dedaru {

const char* tr(const char* russianText) { return dgettext("dedaru", russianText); }

}  // namespace dedaru
