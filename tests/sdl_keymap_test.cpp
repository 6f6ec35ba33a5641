// SDL key positions (USB HID usage numbers, which SDL scancodes are) become
// the set-1 scan codes the game tests.
#include "platform/sdl/sdl_keymap.h"

#include <gtest/gtest.h>

#include "platform/platform.h"

namespace dedaru {
namespace {

TEST(SdlKeymap, TheGameKeysAndTheCommonSet) {
  const struct {
    int hid;
    int code;
  } cases[] = {
      {41, kKeyEsc},   {43, kKeyTab}, {40, kKeyEnter}, {225, kKeyLeftShift},
      {44, kKeySpace}, {82, kKeyUp},  {80, kKeyLeft},  {79, kKeyRight},
      {81, kKeyDown},  {4, 30},       {29, 44},        {20, 16},
      {30, 2},         {39, 11},                                  // A Z Q 1 0
      {58, 59},        {67, 68},      {68, 87},        {69, 88},  // F1 F10 F11 F12
      {224, 29},       {228, 157},    {226, 56},       {230, 184},
      {229, 54},                                                   // Ctrl, Alt, right Shift
      {88, 156},       {89, 79},      {98, 82},        {84, 181},  // keypad Enter 1 0 /
      {74, 199},       {77, 207},     {75, 201},       {78, 209},
      {73, 210},       {76, 211},     {0, 0},          {-5, 0},
      {100000, 0},     {200, 0},  // unknown or out of range
  };
  for (const auto& c : cases) EXPECT_EQ(scanCodeForSdl(c.hid), c.code) << c.hid;
}

}  // namespace
}  // namespace dedaru
