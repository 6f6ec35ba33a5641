// The pass flow every machine of a network match shares: who gives a pass's
// input, waiting for it, hashing the state after it and sending it on.
#include "net/session.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include "net/session_machine.h"
#include "platform/translation.h"

namespace dedaru::net {

namespace {

using Clock = std::chrono::steady_clock;

// A source sends its passes in batches: at a handover at once, else after at
// least this many passes and this much time (so a fast simulator sends a few
// dozen messages a second, and a game at 35 passes a second one every fourth
// pass, about nine a second: the host relaying to two machines stays under
// 2 KB a second), never more than the largest batch.
constexpr std::size_t kBatchPasses = 4;
constexpr auto kBatchTime = std::chrono::milliseconds(25);
constexpr std::size_t kLargestBatch = 1024;
constexpr std::size_t kLargestBatchBytes = 48 * 1024;
// Hash acknowledgements go out twice a second.
constexpr auto kAckTime = std::chrono::milliseconds(500);
constexpr std::size_t kLargestAck = 1024;
// Events handled by one look at the network, so a flood cannot hold a pass.
constexpr int kEventsPerPump = 2000;
// A joined machine is behind (it draws and sounds nothing) from this many
// passes waiting to be run, and has caught up again at this many.
constexpr int kBehindPasses = 35;
constexpr int kCaughtUpPasses = 4;

std::size_t batchBytes(const Passes& p) {
  std::size_t bytes = 16;
  for (const PassInput& input : p.passes) bytes += 10 + 10 * input.events.size();
  return bytes;
}

}  // namespace

NetSession::NetSession(Platform& machine, Role role, std::uint64_t seed, SessionOptions options, Sink sink)
    : MatchRecorder(machine, seed,
                    [this](const ScriptEvent& event) {
                      current_.events.push_back(event);
                      if (sink_) sink_(event);
                    }),
      role_(role),
      options_(std::move(options)),
      sink_(std::move(sink)),
      seed_(seed) {}

NetSession::~NetSession() = default;

std::uint8_t NetSession::sides() const {
  std::uint8_t mine = 0;
  for (std::size_t s = 1; s <= 3; ++s)
    if (owners_[s] == me_) mine = static_cast<std::uint8_t>(mine | (1u << s));
  return mine;
}

void NetSession::log(const std::string& line) const {
  if (options_.log)
    options_.log(line);
  else
    std::fprintf(stderr, "dedaru: %s\n", line.c_str());
}

void NetSession::stop(const std::string& text) {
  if (!stopText_.empty()) return;
  stopText_ = text;
}

void NetSession::applyOwners(int pass) {
  while (!pendingOwners_.empty() && static_cast<int>(pendingOwners_.front().from) <= pass) {
    owners_ = pendingOwners_.front().owners;
    pendingOwners_.pop_front();
  }
}

int NetSession::sourceOf(int pass) const {
  const_cast<NetSession*>(this)->applyOwners(pass);
  // Until the match has run once the host gives every pass: it starts it.
  if (!started_ || !view_) return 0;
  const int side = view_().currentSide;
  if (side < 1 || side > 3) return 0;
  return owners_[static_cast<std::size_t>(side)];
}

int NetSession::waitWindowEvent() {
  if (!begun_) {
    begun_ = true;
    begin_ = Clock::now();
  }
  const int pass = passes() + 1;
  if (pass > 1) finishPass(pass - 1);
  pump(0);
  const int before = currentSource_;
  const auto waitStart = Clock::now();
  bool waited = false;
  bool ended = false;
  int source = 0;
  for (;;) {
    if (role_ == Role::Host) watchAbsences(pass);
    source = sourceOf(pass);
    if (options_.between) {
      const auto waitedMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - waitStart).count();
      if (options_.between(source, static_cast<int>(waitedMs))) {
        leftHere_ = true;
        log("the player left the match here after pass " + std::to_string(pass - 1));
        stop(tr("Вы вышли из матча"));
        break;
      }
    }
    // A pass the host has run is taken as it ran, whoever plays it now (a
    // machine that comes back catches up on its own sides' passes too).
    if (role_ == Role::Joiner && takeInbox(pass)) {
      if (source == me_) source = 0;
      break;
    }
    if (role_ == Role::Joiner && overAfter(pass - 1)) {
      ended = true;  // the host ended the match before this pass
      break;
    }
    // A machine whose host is gone plays for nobody, also in its own turn.
    if (role_ == Role::Joiner && hostGone_ && !stopped()) {
      stop(tr("Связь с ведущим потеряна"));
      log("the host closed the connection");
      break;
    }
    if (source == me_ || stopped()) break;
    if (role_ == Role::Host && hostTakeInput(pass, source)) break;
    if (Clock::now() - waitStart > std::chrono::milliseconds(options_.networkTimeoutMs)) {
      stop(tr("Нет хода от другой машины: связь потеряна"));
      log("no input for pass " + std::to_string(pass) + " for " + std::to_string(options_.networkTimeoutMs / 1000) +
          " s: the match stops");
      break;
    }
    if (external_) {
      // The server runs a room's pass only once ready() said so.
      stop(tr("Нет хода от другой машины: связь потеряна"));
      log("pass " + std::to_string(pass) + " ran before its input was here");
      break;
    }
    waited = true;
    awaited_ = source;
    pump(5);
  }
  awaited_ = -1;
  const auto micros = [] {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
  };
  if (source == me_ && before != me_ && pass > 1 && started_) figures_.tookAt.emplace_back(pass, micros());
  if (role_ == Role::Joiner && !caughtUp_ && pass >= hashFrom_ && inbox_.empty()) {
    caughtUp_ = true;
    figures_.caughtUpPasses = pass - 1;
    figures_.caughtUpSeconds = std::chrono::duration<double>(Clock::now() - joinedAt_).count();
  }
  currentPass_ = pass;
  currentSource_ = source;
  {
    // Behind from a second's passes on, caught up again within a batch, so a
    // batch arriving at once never counts.
    const int queued = inbox_.empty() ? 0 : inbox_.rbegin()->first - pass;
    if (queued > kBehindPasses) behind_ = true;
    if (queued <= kCaughtUpPasses) behind_ = false;
  }
  if (waited && pass > 1 && source != before) {
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - waitStart).count();
    figures_.longestHandoverMs = std::max(figures_.longestHandoverMs, ms);
    ++figures_.handovers;
  }
  if (stopped() || ended) {
    // The game ends: a close request that is no one's input.
    current_ = {};
    currentSource_ = -1;
    input_.append(ScriptEvent(pass, ScriptEvent::Kind::Close, 0, 0));
    const int event = input_.beginPass();
    if (afterWait_) afterWait_();
    return event;
  }
  int event = 0;
  if (source == me_) {
    current_ = {};
    if (role_ == Role::Host && pass == 1 && options_.waitPlayers > 0) waitForPlayers();
    pace(pass);
    event = MatchRecorder::waitWindowEvent();
  } else {
    for (const ScriptEvent& e : current_.events) {
      input_.append(e);
      if (sink_) sink_(e);
    }
    event = input_.beginPass();
  }
  if (afterWait_) afterWait_();
  return event;
}

bool NetSession::takeInbox(int pass) {
  const auto found = inbox_.find(pass);
  if (found == inbox_.end()) return false;
  current_ = std::move(found->second);
  inbox_.erase(inbox_.begin(), std::next(found));
  return true;
}

void NetSession::pollKeyboard() {
  if (givesThisPass())
    MatchRecorder::pollKeyboard();
  else
    input_.pollKeyboard();
}

void NetSession::pollMouse() {
  if (givesThisPass())
    MatchRecorder::pollMouse();
  else
    input_.pollMouse();
}

void NetSession::waitLeftButtonRelease() {
  if (givesThisPass())
    MatchRecorder::waitLeftButtonRelease();
  else
    input_.waitLeftButtonRelease();
}

void NetSession::pace(int pass) {
  static_cast<void>(pass);
  if (options_.pace <= 0.0) return;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / options_.pace));
  if (external_) {
    // A server's room does not sleep: ready() holds its next own pass back.
    nextOwnPass_ = std::max(nextOwnPass_, Clock::now()) + period;
    return;
  }
  const auto now = Clock::now();
  auto& next = waitSince_;  // when the next own pass may start
  if (next > now) {
    // Waits in short steps so the network is still answered meanwhile.
    while (Clock::now() < next) {
      pump(0);
      std::this_thread::sleep_for(std::min<Clock::duration>(next - Clock::now(), std::chrono::milliseconds(2)));
    }
    next += period;
  } else {
    next = now + period;
  }
}

void NetSession::finishPass(int pass) {
  if (currentSource_ < 0 || currentPass_ != pass) return;  // a closing pass, or already finished
  const bool mine = currentSource_ == me_;
  const bool told = role_ == Role::Host || mine || pass >= hashFrom_;
  const std::uint64_t hash = told && hash_ ? hash_() : 0;
  if (view_ && !view_().paused) started_ = true;
  current_.hash = hash;
  if (role_ == Role::Host) {
    arbiter_.record(0, pass, hash);
    if (currentSource_ != 0) arbiter_.record(currentSource_, pass, reported_);
    history_.push_back(current_);
    queueOut(currentSource_, pass, current_);
    applyWantedOwners(pass);
    judge();
  } else if (mine) {
    queueOut(me_, pass, current_);
  } else if (told) {
    queueAck(pass, hash);
  }
  figures_.passes = pass;
  current_ = {};
  currentPass_ = 0;
  if (mine && started_ && sourceOf(pass + 1) != me_)
    figures_.gaveAfter.emplace_back(
        pass, std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count());
  if (!out_.passes.empty()) {
    const int next = sourceOf(pass + 1);
    const bool due = out_.passes.size() >= kBatchPasses && Clock::now() - lastOut_ >= kBatchTime;
    if (next != out_.source || due || out_.passes.size() >= kLargestBatch || batchBytes(out_) >= kLargestBatchBytes)
      flushOut();
  }
  flushAcks(false);
}

void NetSession::queueOut(int source, int pass, const PassInput& input) {
  if (!out_.passes.empty() && (out_.source != source || static_cast<int>(out_.first + out_.passes.size()) != pass))
    flushOut();
  if (out_.passes.empty()) {
    out_.source = static_cast<std::uint8_t>(source);
    out_.first = static_cast<std::uint32_t>(pass);
  }
  out_.passes.push_back(input);
}

void NetSession::flushOut() {
  if (out_.passes.empty()) return;
  out_.withHashes = role_ != Role::Host;
  const std::vector<std::uint8_t> bytes = encodeMessage(out_);
  if (role_ == Role::Host) {
    for (const auto& m : machines_)
      if (m && m->connected && m->id != out_.source) link_->send(m->peer, bytes);
  } else {
    link_->send(hostPeer_, bytes);
  }
  lastOut_ = Clock::now();
  out_ = {};
}

void NetSession::queueAck(int pass, std::uint64_t hash) {
  if (!acks_.hashes.empty() && static_cast<int>(acks_.first + acks_.hashes.size()) != pass) flushAcks(true);
  if (acks_.hashes.empty()) {
    acks_.first = static_cast<std::uint32_t>(pass);
    firstAck_ = Clock::now();
  }
  acks_.hashes.push_back(hash);
}

void NetSession::flushAcks(bool force) {
  if (acks_.hashes.empty()) return;
  if (!force && acks_.hashes.size() < kLargestAck && Clock::now() - firstAck_ < kAckTime) return;
  link_->send(hostPeer_, encodeMessage(acks_));
  acks_ = {};
}

void NetSession::tick() {
  // Passes held back for a batch go out once their time is up, also while
  // no further pass runs (the match waits, or its source has gone).
  if (!out_.passes.empty() && Clock::now() - lastOut_ >= kBatchTime) flushOut();
  flushAcks(false);
}

void NetSession::pump(int timeoutMs) {
  tick();
  if (!transport_) return;  // a server's room: the server reads the network
  TransportEvent event = link_->poll(timeoutMs);
  for (int handled = 0; event.type != TransportEvent::Type::None && handled < kEventsPerPump; ++handled) {
    if (role_ == Role::Host) {
      if (event.type == TransportEvent::Type::Connect) hostConnect(event.peer);
      if (event.type == TransportEvent::Type::Receive) hostReceive(event.peer, event.bytes);
      if (event.type == TransportEvent::Type::Disconnect) hostDisconnect(event.peer);
    } else {
      if (event.type == TransportEvent::Type::Receive) joinerReceive(event.bytes);
      if (event.type == TransportEvent::Type::Disconnect) hostGone_ = true;
    }
    event = link_->poll(0);
  }
}

void NetSession::finish() {
  if (finished_) return;
  finished_ = true;
  // A match that stopped here ended with a closing pass that is no one's
  // input: the others end after the pass before it (and close theirs).
  const int last = currentSource_ < 0 ? passes() - 1 : passes();
  if (passes() > 0) finishPass(passes());  // none ran: the machine leaves before the match
  if (role_ == Role::Host) {
    // The last pass ends the match for everyone.
    out_.endsMatch = true;
    if (out_.passes.empty()) {
      broadcast(End{static_cast<std::uint32_t>(last)});
    } else {
      flushOut();
      broadcast(End{static_cast<std::uint32_t>(last)});
    }
    endPass_ = last;
    if (external_) {
      // A server's room leaves the last hashes unjudged: the server goes on.
      for (const auto& m : machines_)
        if (m && m->connected) link_->disconnect(m->peer);
      return;
    }
    // Waits a little for the others' last hashes, so a late desync is named.
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline && !desync_) {
      bool waiting = false;
      for (const auto& m : machines_)
        if (m && m->connected && m->ackedUpTo < last) waiting = true;
      if (!waiting) break;
      pump(10);
      judge();
    }
    for (const auto& m : machines_)
      if (m && m->connected) link_->disconnect(m->peer);
  } else {
    flushOut();
    flushAcks(true);
    link_->disconnect(hostPeer_);
  }
  // Lets the last messages and the goodbyes go out. A goodbye leaves only
  // once the other end has every message sent before it: a joiner that ends
  // the match in its own turn, or a host whose last passes are still on their
  // way to a lagging machine, may have a second's passes crossing a lossy
  // line, and closing before they land would leave the other end short of
  // the match's end. So each waits for the answers to its goodbyes, up to
  // ten seconds (ENet's own timeout ends it sooner when the other is gone).
  const int goodbyeMs = std::clamp(options_.networkTimeoutMs, 1500, 10000);
  const auto deadline = Clock::now() + std::chrono::milliseconds(goodbyeMs);
  while (Clock::now() < deadline) {
    pump(10);
    bool anyone = role_ == Role::Joiner ? !hostGone_ : false;
    for (const auto& m : machines_)
      if (m && m->connected) anyone = true;
    if (!anyone) break;
  }
  link_->flush();
}

SessionFigures NetSession::figures() {
  SessionFigures f = figures_;
  if (transport_) f.bytesSent = link_->bytesSent();
  if (begun_) f.seconds = std::chrono::duration<double>(Clock::now() - begin_).count();
  return f;
}

}  // namespace dedaru::net
