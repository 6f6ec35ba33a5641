#include "platform/input/window_input.h"

#include <algorithm>

#include "platform/platform.h"
#include "platform/render/software_renderer.h"

namespace dedaru {

namespace {

constexpr int kWidth = SoftwareRenderer::kWidth;
constexpr int kHeight = SoftwareRenderer::kHeight;
constexpr int kKeyF11 = 87;
constexpr int kKeyPadEnter = 156;

}  // namespace

SurfaceArea surfaceArea(int areaWidth, int areaHeight, bool keepShape) {
  if (areaWidth <= 0 || areaHeight <= 0) return {};
  if (!keepShape) return {0, 0, areaWidth, areaHeight};
  // The scale is the smaller of the two ratios; compared in integers so a
  // display of exactly 4:3 gets no bar at all.
  SurfaceArea area;
  if (static_cast<long long>(areaWidth) * kHeight <= static_cast<long long>(areaHeight) * kWidth) {
    area.w = areaWidth;
    area.h = static_cast<int>(static_cast<long long>(areaWidth) * kHeight / kWidth);
  } else {
    area.h = areaHeight;
    area.w = static_cast<int>(static_cast<long long>(areaHeight) * kWidth / kHeight);
  }
  area.x = (areaWidth - area.w) / 2;
  area.y = (areaHeight - area.h) / 2;
  return area;
}

bool surfacePoint(const SurfaceArea& area, int windowX, int windowY, int& surfaceX, int& surfaceY) {
  if (area.w <= 0 || area.h <= 0) return false;
  // Floor division, so a point left of or above the surface lands on its edge.
  const auto scale = [](long long offset, int size, int surfaceSize) {
    const long long scaled = offset * surfaceSize;
    const long long q = scaled >= 0 ? scaled / size : -((-scaled + size - 1) / size);
    return static_cast<int>(std::clamp<long long>(q, 0, surfaceSize - 1));
  };
  surfaceX = scale(static_cast<long long>(windowX) - area.x, area.w, kWidth);
  surfaceY = scale(static_cast<long long>(windowY) - area.y, area.h, kHeight);
  return true;
}

bool togglesFullscreen(int scanCode, bool altHeld) {
  return scanCode == kKeyF11 || (altHeld && (scanCode == kKeyEnter || scanCode == kKeyPadEnter));
}

void MouseButtons::press(int button, bool onPushButton) {
  if (button == kLeft) {
    leftOnPushButton_ = onPushButton;
    if (!onPushButton) tapped_[kLeft] = true;
  } else if (button == kRight) {
    tapped_[kRight] = true;
  }
}

void MouseButtons::release(int button) {
  if (button == kLeft) leftOnPushButton_ = false;
}

std::array<bool, 3> MouseButtons::poll(bool leftHeld, bool rightHeld, bool pointerMoved) {
  if (!leftHeld) leftOnPushButton_ = false;  // a release the window never reported
  std::array<bool, 3> seen{};
  seen[kLeft] = (leftHeld && !leftOnPushButton_) || tapped_[kLeft];
  seen[kRight] = rightHeld || tapped_[kRight];
  tapped_.fill(false);
  for (const int button : {kLeft, kRight}) {
    const auto b = static_cast<std::size_t>(button);
    if (delayed_[b]) {
      seen[b] = true;  // the held-back press, also when it is already let go
      delayed_[b] = false;
    } else if (seen[b] && !seen_[b] && pointerMoved) {
      seen[b] = false;
      delayed_[b] = true;
    }
  }
  seen_ = seen;
  return seen;
}

}  // namespace dedaru
