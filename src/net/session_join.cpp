// A joining machine's side of a network match: the handshake with the host,
// and what it takes from the host afterwards.
#include "net/password.h"
#include "net/session.h"
#include "net/session_machine.h"
#include "net/texts.h"
#include "platform/translation.h"
#include "replay/recording.h"

namespace dedaru::net {

namespace {

using Clock = std::chrono::steady_clock;

// A join waits in turn for the connection, the Challenge and the answer to the Hello, so it can
// take about 5 + 10 + 10 = 25 seconds, name lookup aside, before it gives up.
constexpr int kConnectMs = 5000;
constexpr int kAnswerMs = 10000;
// Passes held for running: far more than a long match.
constexpr std::size_t kLargestInbox = 4'000'000;

// The next message from the host, waiting up to `timeoutMs`; the reason in
// `error` when none came or the connection ended.
std::optional<Message> nextMessage(Transport& transport, int timeoutMs, std::string& error) {
  // The deadline is fixed once, so events skipped below don't lengthen the wait. Polling in 20 ms
  // slices lets it overrun by about one slice at most.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (Clock::now() < deadline) {
    TransportEvent event = transport.poll(20);
    if (event.type == TransportEvent::Type::Disconnect) {
      error = tr("Ведущий закрыл соединение");
      return std::nullopt;
    }
    if (event.type != TransportEvent::Type::Receive) continue;
    Decoded decoded = decodeMessage(event.bytes);
    if (!decoded.error.empty()) {
      error = fill(tr("Ведущий прислал испорченное сообщение: %1"), {decoded.error});
      return std::nullopt;
    }
    return decoded.message;
  }
  error = tr("Ведущий не отвечает");
  return std::nullopt;
}

}  // namespace

// Runs the handshake in a fixed order: connect, receive the Challenge, send the Hello, receive a
// Welcome or a Refusal. Each failure fills `error` and returns nothing, and the local Joined then
// takes its transport down with it. On success the open transport passes to the caller together
// with the Welcome.
std::optional<Joined> joinMatch(const JoinSetup& setup, const SessionOptions& options, std::string& error) {
  Joined joined;
  joined.transport = std::make_unique<Transport>();
  if (std::string why = joined.transport->connect(setup.host, setup.port, kConnectMs); !why.empty()) {
    error = fill(tr("Нет связи с %1:%2 (%3)"), {setup.host, std::to_string(setup.port), why});
    return std::nullopt;
  }
  std::optional<Message> first = nextMessage(*joined.transport, kAnswerMs, error);
  if (!first) return std::nullopt;
  const Challenge* challenge = std::get_if<Challenge>(&*first);
  if (challenge == nullptr) {
    error = tr("Ведущий не начал знакомство");
    return std::nullopt;
  }
  // Compared before the Hello goes out, so a host with another protocol number is never sent one.
  if (challenge->protocol != kProtocolVersion) {
    error = fill(tr("Ведущий говорит на другом сетевом языке: %1"),
                 {"network protocol " + std::to_string(challenge->protocol) + ", this machine's is " +
                  std::to_string(kProtocolVersion)});
    return std::nullopt;
  }
  Hello hello;
  hello.version = std::string(gameVersion());
  hello.levelHash = setup.levelHash;
  // The proof is made from the host's nonce, so it can't be prepared before the Challenge has
  // arrived. The password itself is not put in the Hello.
  if (!options.password.empty()) {
    hello.hasProof = true;
    hello.proof = passwordProof(challenge->nonce, options.password);
  }
  // A watcher asks for no sides, whatever `setup.sides` holds.
  hello.sides = setup.watch ? 0 : setup.sides;
  hello.watch = setup.watch;
  hello.name = options.name;
  hello.room = setup.room;
  // The host is peer 0, since connect() opens a transport with a single peer slot.
  joined.transport->send(0, encodeMessage(hello));
  joined.transport->flush();
  std::optional<Message> answer = nextMessage(*joined.transport, kAnswerMs, error);
  if (!answer) return std::nullopt;
  // A Refusal is a proper answer, so it is told apart from an unexpected message and its reason
  // reaches the player.
  if (const Refusal* refusal = std::get_if<Refusal>(&*answer)) {
    error = refusalText(*refusal);
    return std::nullopt;
  }
  const Welcome* welcome = std::get_if<Welcome>(&*answer);
  // Machine number 0 is not accepted for a joiner: such a Welcome fails just like a message of the
  // wrong type.
  if (welcome == nullptr || welcome->machine == 0) {
    error = tr("Ведущий ответил не по порядку");
    return std::nullopt;
  }
  joined.welcome = *welcome;
  return joined;
}

std::unique_ptr<NetSession> NetSession::joined(Platform& machine, Joined joined, SessionOptions options, Sink sink) {
  std::unique_ptr<NetSession> session(
      new NetSession(machine, Role::Joiner, joined.welcome.seed, std::move(options), std::move(sink)));
  session->transport_ = std::move(joined.transport);
  // `link_` is a plain pointer to what `transport_` owns, so it is taken after the move;
  // `joined.transport` is null by then.
  session->link_ = session->transport_.get();
  session->me_ = joined.welcome.machine;
  session->owners_ = joined.welcome.owners;
  // Never below 1: with 0 passes held it is 1, with 240 it is 240.
  session->hashFrom_ = std::max<int>(1, static_cast<int>(joined.welcome.passesHeld));
  session->hostPeer_ = 0;
  session->joinedAt_ = std::chrono::steady_clock::now();
  session->welcome_ = joined.welcome;
  return session;
}

// Sorts one message from the host into the session's fields. Passes are only stored in `inbox_`
// here, not run, and an ending is only noted in `endPass_`.
void NetSession::joinerReceive(const std::vector<std::uint8_t>& bytes) {
  const Decoded decoded = decodeMessage(bytes);
  // Nothing of a message that fails to decode is used: the session stops, the connection is cut at
  // once and the host counts as gone.
  if (!decoded.error.empty()) {
    log("the host sent a malformed message (" + decoded.error + "): leaving the match");
    stop(fill(tr("Ведущий прислал испорченное сообщение: %1"), {decoded.error}));
    link_->drop(hostPeer_);
    hostGone_ = true;
    return;
  }
  const Message& message = decoded.message;
  if (const Passes* p = std::get_if<Passes>(&message)) {
    for (std::size_t i = 0; i < p->passes.size(); ++i) {
      // Passes are numbered onwards from `first`. With first = 98, five passes and passes() at
      // 100, the passes 98 to 100 are skipped and 101 and 102 are stored.
      const int pass = static_cast<int>(p->first + i);
      if (pass <= passes()) continue;  // run already (a late joiner's history overlaps the relay)
      inbox_.emplace(pass, p->passes[i]);
    }
    // The last pass of this message is the last of the match: first = 98 with five passes gives 98
    // + 5 - 1 = 102.
    if (p->endsMatch) endPass_ = static_cast<int>(p->first + p->passes.size() - 1);
    if (inbox_.size() > kLargestInbox) {
      stop(tr("Ведущий прислал слишком много"));
      hostGone_ = true;
    }
  } else if (const Owners* o = std::get_if<Owners>(&message)) {
    // Keeps the pending changes in order of `from`. After one from pass 300, another from 300 or
    // 320 is appended, while one from 280 is ignored.
    if (pendingOwners_.empty() || pendingOwners_.back().from <= o->from) pendingOwners_.push_back(*o);
  } else if (const Desync* d = std::get_if<Desync>(&message)) {
    desync_ = Verdict{static_cast<int>(d->pass), d->machine};
    log("desync after pass " + std::to_string(d->pass) + ": machine " + std::to_string(d->machine) + " (\"" + d->name +
        "\") differs from the others");
    stop(desyncText(static_cast<int>(d->pass), d->name));
  } else if (const End* e = std::get_if<End>(&message)) {
    // The end can only move earlier, and a negative `endPass_` means none is known yet. With 500
    // noted, an End at 480 replaces it and one at 520 changes nothing.
    if (endPass_ < 0 || static_cast<int>(e->lastPass) < endPass_) endPass_ = static_cast<int>(e->lastPass);
  } else if (const Roster* r = std::get_if<Roster>(&message)) {
    roster_ = *r;
  } else if (const Chat* c = std::get_if<Chat>(&message)) {
    // The host names the sender; an empty line is nobody's.
    if (!c->text.empty()) keepChat(ChatLine{c->machine, c->name, c->text});
  } else if (const Welcome* w = std::get_if<Welcome>(&message)) {
    // The host's setup changed before the start: the match it makes now.
    if (w->machine == me_ && !begun()) {
      // `owners_` is a copy taken from the Welcome, so both are replaced together; otherwise the
      // old owners would stay in force.
      welcome_ = *w;
      owners_ = w->owners;
    }
  }
  // Anything else is the host's business only: nothing to do.
}

}  // namespace dedaru::net
