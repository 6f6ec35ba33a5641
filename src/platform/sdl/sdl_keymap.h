// SDL key positions to the keyboard scan codes the game tests (DirectInput set 1).
#pragma once

namespace dedaru {

// The set-1 scan code for an SDL scancode, 0 for keys the table does not know.
int scanCodeForSdl(int sdlScancode);

}  // namespace dedaru
