/*
 * Two closures join the overlay to a match, one sending a typed line, one collecting received
 * lines; each asks for the session anew on every call.
 */
#include "frontend/chat_link.h"

#include "net/texts.h"

namespace dedaru {

ChatLink chatLinkTo(std::function<net::NetSession*()> session) {
  ChatLink link;
  link.send = [session](const std::string& text) {
    net::NetSession* s = session();
    if (s == nullptr) return net::chatRefusalText(net::ChatRefusal::NoMatch);
    // An empty answer makes the overlay's submit() close the field; any other text is shown as a
    // note and the typed line stays.
    return net::chatRefusalText(s->sendChat(text));
  };
  link.take = [session] {
    std::vector<ChatShown> shown;
    // Without a session the list stays empty, so the overlay adds no lines.
    if (net::NetSession* s = session())
      for (net::ChatLine& line : s->takeChat()) shown.push_back(ChatShown{std::move(line.name), std::move(line.text)});
    return shown;
  };
  return link;
}

}  // namespace dedaru
