// The chat overlay tied to a network match's session: Enter sends through
// it, and the lines it took show over the picture. The session may be made
// after the overlay (it stands on it), so it is asked for when needed.
#pragma once

#include <functional>

#include "frontend/chat_overlay.h"
#include "net/session.h"

namespace dedaru {

// `session` gives the match's session, or nullptr while there is none.
ChatLink chatLinkTo(std::function<net::NetSession*()> session);

}  // namespace dedaru
