/*
 * Supplies a createSdlPlatform() that builds nothing: its callers get a null pointer.
 */
#include "platform/sdl_platform.h"

namespace dedaru {

std::unique_ptr<Platform> createSdlPlatform() { return nullptr; }

}  // namespace dedaru
