// Chat in a network match: a line from any machine, players and spectators,
// relayed by the host under the sender's name, at a rate nobody can flood
// with. Chat is never game state: it goes to the players' screens and, as a
// comment line, into each machine's recording, nowhere else.
#include <algorithm>

#include "net/session.h"
#include "net/session_machine.h"

namespace dedaru::net {

namespace {

using Clock = std::chrono::steady_clock;

std::string withoutOuterSpaces(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Takes one line from a bucket of `burst` lines that refills at the chat's
// rate; false when it is empty.
bool takeChatToken(double& tokens, Clock::time_point& refilled, double burst) {
  const auto now = Clock::now();
  tokens = std::min(burst, tokens + kChatPerSecond * std::chrono::duration<double>(now - refilled).count());
  refilled = now;
  if (tokens < 1.0) return false;
  tokens -= 1.0;
  return true;
}

}  // namespace

ChatRefusal NetSession::sendChat(const std::string& typed) {
  const std::string text = withoutOuterSpaces(typed);
  if (text.empty()) return ChatRefusal::Empty;
  if (text.size() > kMaxChatBytes) return ChatRefusal::TooLong;
  if (!isCleanText(text)) return ChatRefusal::NotText;
  if (external_ || (role_ == Role::Joiner && hostGone_)) return ChatRefusal::NoMatch;
  if (chatRefilled_ == Clock::time_point{}) {
    chatTokens_ = kChatBurst;
    chatRefilled_ = Clock::now();
  }
  if (!takeChatToken(chatTokens_, chatRefilled_, kChatBurst)) return ChatRefusal::TooFast;

  Chat chat;
  chat.machine = static_cast<std::uint8_t>(me_);
  chat.text = text;
  if (role_ == Role::Host) {
    chat.name = nameOf(0);
    broadcast(chat);
  } else {
    // The host puts the name it knows this machine by on the line it relays.
    chat.name = options_.name.empty() ? "machine" : options_.name;
    for (const RosterEntry& e : roster_.machines)
      if (e.machine == me_) chat.name = e.name;
    link_->send(hostPeer_, encodeMessage(chat));
  }
  keepChat(ChatLine{me_, chat.name, chat.text});
  return ChatRefusal::None;
}

void NetSession::hostChat(Machine& from, const Chat& chat) {
  if (chat.text.empty()) return;
  if (!takeChatToken(from.chatTokens, from.chatRefilled, kChatBurstAtHost)) {
    // Dropped, not disconnected: a person typing fast is no attack.
    if (!from.toldChatTooFast)
      log("machine " + std::to_string(from.id) + " (\"" + from.name + "\") chats too fast: lines dropped");
    from.toldChatTooFast = true;
    return;
  }
  Chat relayed;
  relayed.machine = static_cast<std::uint8_t>(from.id);
  relayed.name = from.name;
  relayed.text = chat.text;
  broadcast(relayed, from.id);
  keepChat(ChatLine{from.id, from.name, chat.text});
}

void NetSession::keepChat(ChatLine line) {
  if (chatHook_) chatHook_(line);
  chatLines_.push_back(std::move(line));
  while (chatLines_.size() > kChatKept) chatLines_.pop_front();
}

std::vector<ChatLine> NetSession::takeChat() {
  std::vector<ChatLine> lines(std::make_move_iterator(chatLines_.begin()), std::make_move_iterator(chatLines_.end()));
  chatLines_.clear();
  return lines;
}

}  // namespace dedaru::net
