// The platform on a real desktop: SDL2 window with our own push buttons, the
// file window, message boxes, keyboard and mouse, the audio device.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace dedaru {

std::unique_ptr<Platform> createSdlPlatform();

}  // namespace dedaru
