// The host's side of a network match: who may join and with which sides,
// taking each pass's input only from the machine that plays it, relaying it,
// comparing the machines' state hashes, and keeping the match going when a
// player is gone.
#include <algorithm>

#include "net/password.h"
#include "net/session.h"
#include "net/session_machine.h"
#include "net/texts.h"
#include "replay/recording.h"

namespace dedaru::net {

namespace {

using Clock = std::chrono::steady_clock;

// The flood limit: a machine sends a few dozen messages a second at most.
constexpr double kMessagesPerSecond = 200.0;
// A bucket holds at most this many messages: a machine may send 400 at once, and an emptied bucket
// is full again after two seconds at 200 a second.
constexpr double kMessageBurst = 400.0;
// Passes a machine may send ahead of the host before it counts as a flood.
constexpr std::size_t kLargestQueue = 16384;

// Bit s stands for side s and bit 0 is ignored, so 0b1010 gives "1,3" and 0 gives an empty string.
std::string sideList(std::uint8_t sides) {
  std::string out;
  for (int s = 1; s <= 3; ++s)
    if (sides & (1u << s)) out += (out.empty() ? "" : ",") + std::to_string(s);
  return out;
}

}  // namespace

std::unique_ptr<NetSession> NetSession::host(Platform& machine, const HostSetup& setup, SessionOptions options,
                                             Sink sink, std::string& error) {
  std::unique_ptr<NetSession> session(
      new NetSession(machine, Role::Host, setup.seed, std::move(options), std::move(sink)));
  session->transport_ = std::make_unique<Transport>();
  session->link_ = session->transport_.get();
  error = session->link_->listen(setup.port, 2 * kMachines);
  // Returning here destroys the half-made session together with its transport; the caller has only
  // `error` to go by.
  if (!error.empty()) return nullptr;
  session->me_ = 0;
  session->claimable_ = setup.claimable;
  session->levelHash_ = setup.levelHash;
  session->arbiter_.expect(0, 1);
  return session;
}

// The shared transport is borrowed: `transport_` stays empty and the caller must keep `shared`
// alive as long as the session. Nothing listens here, so unlike host() this cannot fail.
// `external_` turns off the greeting in hostConnect and the blocking wait in waitForPlayers, which
// the server's loop and ready() take over.
std::unique_ptr<NetSession> NetSession::room(Platform& machine, Transport& shared, const HostSetup& setup,
                                             SessionOptions options, Sink sink) {
  std::unique_ptr<NetSession> session(
      new NetSession(machine, Role::Host, setup.seed, std::move(options), std::move(sink)));
  session->link_ = &shared;
  session->external_ = true;
  session->me_ = 0;
  session->claimable_ = setup.claimable;
  session->levelHash_ = setup.levelHash;
  session->arbiter_.expect(0, 1);
  return session;
}

// Connect events are ignored. The server greets the machine itself and must call acceptPeer with
// the nonce before it delivers the hello, or hostReceive disconnects the peer.
void NetSession::deliver(const TransportEvent& event) {
  if (event.type == TransportEvent::Type::Receive) hostReceive(event.peer, event.bytes);
  if (event.type == TransportEvent::Type::Disconnect) hostDisconnect(event.peer);
}

// Asks about the pass after the last one run, and never blocks. It is more than a query: it
// finishes the previous pass and may hand a gone player's sides to the computer.
bool NetSession::ready() {
  const int pass = passes() + 1;
  if (passes() > 0) finishPass(passes());
  if (stopped()) return true;  // the pass that ends it
  // The counterpart of waitForPlayers for a room. It has no time limit: until enough players are
  // connected the first pass is simply not ready.
  if (!started_ && pass == 1 && options_.waitPlayers > 0) {
    int players = 0;
    for (const auto& m : machines_)
      if (m && m->connected && !m->watching) ++players;
    if (players < options_.waitPlayers) return false;
  }
  // This comes before the source is looked up, because it may change the owners from this very
  // pass on.
  watchAbsences(pass);
  const int source = sourceOf(pass);
  if (source == me_) return msUntilOwnPass() == 0;
  if (source <= 0 || source >= static_cast<int>(kMachines) || !machines_[static_cast<std::size_t>(source)])
    return false;
  const auto& queue = machines_[static_cast<std::size_t>(source)]->queue;
  // Passes older than this one may still stand at the front of the queue until hostTakeInput
  // removes them, so the search starts at `pass` instead of looking at the first entry.
  const auto found = queue.lower_bound(pass);
  return found != queue.end() && found->first == pass;
}

int NetSession::msUntilOwnPass() const {
  const auto now = std::chrono::steady_clock::now();
  if (nextOwnPass_ <= now) return 0;
  // The cast cuts off the fraction, so one is added: with 0.4 ms left the answer is 1, not 0.
  // ready() takes 0 to mean that the pass is due.
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(nextOwnPass_ - now).count()) + 1;
}

// Reads the owners in force now; changes still waiting in `pendingOwners_` do not count. With
// sides 1 and 3 at owner 0 and side 2 at machine 2 the result is 0b1010.
std::uint8_t NetSession::hostSides() const {
  std::uint8_t sides = 0;
  for (std::size_t s = 1; s <= 3; ++s)
    if (owners_[s] == 0) sides = static_cast<std::uint8_t>(sides | (1u << s));
  return sides;
}

int NetSession::machinesConnected() const {
  int count = 0;
  for (const auto& m : machines_)
    if (m && m->connected) ++count;
  return count;
}

std::string NetSession::nameOf(int machine) const {
  if (machine == 0) return options_.name.empty() ? "host" : options_.name;
  if (machine > 0 && machine < static_cast<int>(kMachines) && machines_[static_cast<std::size_t>(machine)])
    return machines_[static_cast<std::size_t>(machine)]->name;
  return "machine " + std::to_string(machine);
}

// Encodes the message once for all receivers. Peers that have not been welcomed are not in
// `machines_` and get nothing; the default -1 excludes nobody, since machine numbers start at 1.
void NetSession::broadcast(const Message& message, int exceptMachine) {
  const std::vector<std::uint8_t> bytes = encodeMessage(message);
  for (const auto& m : machines_)
    if (m && m->connected && m->id != exceptMachine) link_->send(m->peer, bytes);
}

void NetSession::hostConnect(int peer) {
  if (external_) return;  // the server greets its machines itself
  const auto nonce = freshNonce();
  // The stored nonce does two jobs: hostReceive accepts a hello only from a peer that has one, and
  // hello() checks the password proof against it.
  nonces_[peer] = nonce;
  Challenge challenge;
  challenge.nonce = nonce;
  link_->send(peer, encodeMessage(challenge));
}

void NetSession::hostDisconnect(int peer) {
  nonces_.erase(peer);
  const auto found = peerMachine_.find(peer);
  // A peer that left before its welcome has no machine, so dropping its nonce was all there was to
  // do.
  if (found == peerMachine_.end()) return;
  Machine& m = *machines_[static_cast<std::size_t>(found->second)];
  peerMachine_.erase(found);
  // What it sent before it left is kept: those passes were its to give.
  m.connected = false;
  m.peer = -1;
  // watchAbsences and absentSecondsLeft count the player's absence from this moment.
  m.goneSince = Clock::now();
  // The arbiter's set of machines changes here, so the hashes it already holds are judged again at
  // once.
  arbiter_.forget(m.id);
  judge();
  if (!quietLeave_) log("machine " + std::to_string(m.id) + " (\"" + m.name + "\") left the match");
  // Before the match has begun a machine that leaves gives its sides back:
  // another may claim them, or the host plays them.
  if (!started_ && history_.empty() && !quietLeave_ && !external_) {
    // Frees the slot for another machine, and `m` is gone after the reset. Once the match has
    // begun the Machine is kept instead: its name and sides are how hello() recognises a player
    // coming back.
    for (std::size_t s = 1; s <= 3; ++s)
      if (owners_[s] == m.id) owners_[s] = 0;
    machines_[static_cast<std::size_t>(m.id)].reset();
  }
  broadcastRoster();
}

void NetSession::disconnectFor(int peer, const std::string& why) {
  const auto found = peerMachine_.find(peer);
  const std::string who = found == peerMachine_.end()
                              ? "a machine not yet in the match"
                              : "machine " + std::to_string(found->second) + " (\"" + nameOf(found->second) + "\")";
  log(who + " disconnected: " + why);
  ++figures_.disconnected;
  link_->drop(peer);
  // Unlike a machine that merely left, one cut off for what it sent loses its waiting passes too.
  if (found != peerMachine_.end()) machines_[static_cast<std::size_t>(found->second)]->queue.clear();
  // The flag does more than suppress the second log line. It also stops hostDisconnect from
  // destroying the Machine before the match begins, so references held further up the call, as in
  // takePasses, stay valid.
  quietLeave_ = true;
  hostDisconnect(peer);
  quietLeave_ = false;
}

void NetSession::refuse(int peer, RefusalReason reason, const std::string& text, const std::string& name) {
  log("refused \"" + name + "\": " + text);
  Refusal refusal;
  refusal.reason = reason;
  refusal.text = text;
  link_->send(peer, encodeMessage(refusal));
  link_->disconnect(peer);
  // With the nonce gone, a second hello on the same connection is not answered but treated as a
  // message before the hello.
  nonces_.erase(peer);
}

// Checks run from cheap to costly: the rate, the size, the decoding, and then whether this machine
// may send such a message. Each failure disconnects the peer and returns at once, as the
// connection is gone by then.
void NetSession::hostReceive(int peer, const std::vector<std::uint8_t>& bytes) {
  const auto found = peerMachine_.find(peer);
  Machine* m = found == peerMachine_.end() ? nullptr : machines_[static_cast<std::size_t>(found->second)].get();
  if (m != nullptr) {
    const auto now = Clock::now();
    // The bucket refills with the time since the last message, up to its cap: half a second of
    // silence gives back 100 messages.
    m->tokens = std::min(kMessageBurst,
                         m->tokens + kMessagesPerSecond * std::chrono::duration<double>(now - m->refilled).count());
    m->refilled = now;
    if (m->tokens < 1.0) {
      disconnectFor(peer,
                    "it floods (over " + std::to_string(static_cast<int>(kMessagesPerSecond)) + " messages a second)");
      return;
    }
    m->tokens -= 1.0;
  }
  if (bytes.size() > kMaxMessageBytes) {
    disconnectFor(peer, "an oversized message (" + std::to_string(bytes.size()) + " bytes; the limit is " +
                            std::to_string(kMaxMessageBytes) + ")");
    return;
  }
  const Decoded decoded = decodeMessage(bytes);
  if (!decoded.error.empty()) {
    disconnectFor(peer, "a malformed message (" + decoded.error + ")");
    return;
  }
  if (m == nullptr) {
    if (const Hello* h = std::get_if<Hello>(&decoded.message); h != nullptr && nonces_.count(peer))
      hello(peer, *h);
    else
      disconnectFor(peer, "a message before its hello");
    return;
  }
  if (const Passes* p = std::get_if<Passes>(&decoded.message)) {
    // A machine may only give input under its own number. Whether it is also its turn is settled
    // later, pass by pass, in takePasses and hostTakeInput.
    if (p->source != m->id) {
      disconnectFor(peer, "input under another machine's number");
      return;
    }
    takePasses(*m, *p);
  } else if (const Hashes* h = std::get_if<Hashes>(&decoded.message)) {
    for (std::size_t i = 0; i < h->hashes.size(); ++i)
      arbiter_.record(m->id, static_cast<int>(h->first + i), h->hashes[i]);
    // Hashes run on from `first`: 20 of them from pass 101 acknowledge up to pass 120. The maximum
    // keeps an older batch from moving the mark back.
    m->ackedUpTo = std::max(m->ackedUpTo, static_cast<int>(h->first + h->hashes.size() - 1));
    judge();
  } else if (const Chat* c = std::get_if<Chat>(&decoded.message)) {
    hostChat(*m, *c);
  } else {
    disconnectFor(peer, "a message only the host sends");
  }
}

// Queues passes the host has not run yet, even when they are not the sender's to give: that is
// known only when the pass comes up, and hostTakeInput drops them then. Each kind of drop is
// counted, but logged once per connection.
void NetSession::takePasses(Machine& m, const Passes& p) {
  if (m.watching) {
    figures_.outOfTurnDropped += static_cast<int>(p.passes.size());
    if (!m.toldOutOfTurn)
      log("machine " + std::to_string(m.id) + " (\"" + m.name + "\") watches but sent input: dropped");
    m.toldOutOfTurn = true;
    return;
  }
  for (std::size_t i = 0; i < p.passes.size(); ++i) {
    // If a batch starts at pass 50 and the host has run 51, passes 50 and 51 are dropped and 52 is
    // queued.
    const int pass = static_cast<int>(p.first + i);
    if (pass <= passes()) {
      // A pass the host has already run: it was not this machine's to give.
      ++figures_.outOfTurnDropped;
      if (!m.toldOutOfTurn)
        log("machine " + std::to_string(m.id) + " (\"" + m.name + "\") sent input out of turn: dropped");
      m.toldOutOfTurn = true;
      continue;
    }
    // A pass already in the queue is kept as it is; emplace does not replace it with a later copy.
    m.queue.emplace(pass, p.passes[i]);
  }
  if (m.queue.size() > kLargestQueue) disconnectFor(m.peer, "it floods (input far ahead of the match)");
}

bool NetSession::hostTakeInput(int pass, int source) {
  // Input from anyone but the pass's source is dropped and counted.
  for (const auto& m : machines_) {
    if (!m || m->id == source) continue;
    // Only entries up to the current pass go. Later ones stay, because their sender may be the
    // rightful source after a handover.
    while (!m->queue.empty() && m->queue.begin()->first <= pass) {
      m->queue.erase(m->queue.begin());
      ++figures_.outOfTurnDropped;
      if (!m->toldOutOfTurn)
        log("machine " + std::to_string(m->id) + " (\"" + m->name + "\") sent input out of turn: dropped");
      m->toldOutOfTurn = true;
    }
  }
  // Source 0 is the host itself, whose input never passes through a queue.
  if (source <= 0 || source >= static_cast<int>(kMachines)) return false;
  Machine* m = machines_[static_cast<std::size_t>(source)].get();
  if (m == nullptr) return false;
  while (!m->queue.empty() && m->queue.begin()->first < pass) m->queue.erase(m->queue.begin());
  // A gap counts as not arrived: if the queue starts at pass 53 while 52 is wanted, nothing is
  // taken and 53 stays.
  if (m->queue.empty() || m->queue.begin()->first != pass) return false;
  current_ = std::move(m->queue.begin()->second);
  m->queue.erase(m->queue.begin());
  // The source's own hash travels with its input and is kept for the pass in progress.
  reported_ = current_.hash;
  return true;
}

// Admits a machine or refuses it. Every refusal comes before `owners_` or `wantOwners_` is
// touched, since the new table is built in a local copy; a new step that can refuse belongs before
// that point too.
void NetSession::hello(int peer, const Hello& h) {
  if (h.protocol != kProtocolVersion)
    return refuse(
        peer, RefusalReason::Protocol,
        "network protocol " + std::to_string(h.protocol) + ", the host's is " + std::to_string(kProtocolVersion),
        h.name);
  if (h.version != gameVersion())
    return refuse(peer, RefusalReason::Version,
                  "the host plays version " + std::string(gameVersion()) + ", the machine " + h.version, h.name);
  // A window that joins plays the host's level, whichever it is (empty): it
  // finds its own copy by the welcome's hash, or says it has none.
  if (!h.levelHash.empty() && h.levelHash != levelHash_)
    return refuse(peer, RefusalReason::Level, "the host plays level " + levelHash_ + ", the machine " + h.levelHash,
                  h.name);
  if (!options_.password.empty()) {
    // The proof is computed over the nonce given to this peer, so one made for another
    // connection's nonce does not match.
    const auto expected = passwordProof(nonces_[peer], options_.password);
    if (!h.hasProof || !sameProof(h.proof, expected))
      return refuse(peer, RefusalReason::Password, "wrong password", h.name);
  }
  const std::string name = h.name.empty() ? "machine" : h.name;

  // A player coming back: the same name (and sides), or the sides of a gone machine.
  Machine* back = nullptr;
  // The name is tried first and also finds a machine still marked as connected. Only if that fails
  // do the sides of a gone machine decide. Spectators are never matched, so one that returns gets
  // a new slot.
  if (!h.watch) {
    for (const auto& m : machines_)
      if (m && !m->watching && m->name == name && (h.sides == 0 || h.sides == m->sides)) back = m.get();
    for (const auto& m : machines_)
      if (!back && m && !m->watching && !m->connected && m->sides != 0 && (h.sides == m->sides || h.sides == 0))
        back = m.get();
  }
  // Starts from the newest table: the wanted one, else the last pending one, else the one in
  // force. If two machines join before the switch, the second builds on the first one's claim
  // instead of undoing it.
  std::array<std::uint8_t, 4> owners = wantOwners_ ? *wantOwners_ : owners_;
  for (const Owners& o : pendingOwners_)
    if (!wantOwners_) owners = o.owners;
  Machine* joining = back;
  if (back != nullptr) {
    if (back->connected) {
      // Restarted before the host noticed: the old connection goes.
      const int old = back->peer;
      link_->drop(old);
      // Here the flag also keeps `back` alive: before the match begins hostDisconnect would
      // otherwise destroy the Machine that the lines below go on using.
      quietLeave_ = true;
      hostDisconnect(old);
      quietLeave_ = false;
    }
    for (std::size_t s = 1; s <= 3; ++s)
      if (back->sides & (1u << s)) owners[s] = static_cast<std::uint8_t>(back->id);
  } else {
    std::uint8_t taken = 0;
    // Gone machines count as well, so their sides stay reserved for their return.
    for (const auto& m : machines_)
      if (m) taken = static_cast<std::uint8_t>(taken | m->sides);
    std::uint8_t sides = 0;
    if (!h.watch) {
      // With sides 1 to 3 claimable (0b1110) and side 1 taken (0b0010), 0b1100 is free and the
      // loop below picks side 2.
      const std::uint8_t free = static_cast<std::uint8_t>(claimable_ & ~taken);
      if (h.sides == 0) {
        for (int s = 1; s <= 3 && sides == 0; ++s)
          if (free & (1u << s)) sides = static_cast<std::uint8_t>(1u << s);
        if (sides == 0) return refuse(peer, RefusalReason::Full, "the match is full: every side is played", h.name);
      } else {
        if (h.sides & ~claimable_)
          return refuse(peer, RefusalReason::SidesTaken,
                        "side " + sideList(static_cast<std::uint8_t>(h.sides & ~claimable_)) + " is played at the host",
                        h.name);
        if (h.sides & taken)
          return refuse(
              peer, RefusalReason::SidesTaken,
              "side " + sideList(static_cast<std::uint8_t>(h.sides & taken)) + " is played by another machine", h.name);
        sides = h.sides;
      }
    }
    // Slot 0 belongs to the host. The slot index becomes the machine's number, which messages,
    // owners and the arbiter all use.
    std::size_t slot = 1;
    while (slot < kMachines && machines_[slot]) ++slot;
    if (slot >= kMachines)
      return refuse(peer, RefusalReason::Full, "the match is full: no room for more machines", h.name);
    machines_[slot] = std::make_unique<Machine>();
    joining = machines_[slot].get();
    joining->id = static_cast<int>(slot);
    joining->name = name;
    joining->sides = sides;
    joining->watching = h.watch;
    for (std::size_t s = 1; s <= 3; ++s)
      if (sides & (1u << s)) owners[s] = static_cast<std::uint8_t>(slot);
  }
  Machine& m = *joining;
  m.peer = peer;
  m.connected = true;
  // Passes left from an earlier connection are void: the machine replays the host's history and
  // gives its input anew from there.
  m.queue.clear();
  m.tokens = kMessageBurst;
  m.refilled = Clock::now();
  m.toldOutOfTurn = false;
  m.chatTokens = kChatBurstAtHost;
  m.chatRefilled = Clock::now();
  m.toldChatTooFast = false;
  nonces_.erase(peer);
  peerMachine_[peer] = m.id;
  // Pending changes force a new wanted table even when it equals `owners_`, as they would
  // otherwise take effect later and override this one.
  if (owners != owners_ || !pendingOwners_.empty() || wantOwners_) {
    if (!started_ && history_.empty())
      owners_ = owners;  // before the match: at once
    else
      wantOwners_ = owners;  // at the next pass the host gives
  }

  // The order matters: the welcome with the owners in force now, then the passes held, then the
  // owner changes to come. No pass may run in between, or the newcomer would miss it.
  Welcome welcome = welcome_;
  welcome.machine = static_cast<std::uint8_t>(m.id);
  welcome.sides = m.sides;
  welcome.seed = seed_;
  welcome.owners = owners_;
  welcome.passesHeld = static_cast<std::uint32_t>(history_.size());
  link_->send(peer, encodeMessage(welcome));
  sendHistory(peer);
  for (const Owners& o : pendingOwners_) link_->send(peer, encodeMessage(o));
  // The newcomer's hashes count from the last pass held: with 500 passes from pass 500, with none
  // from pass 1.
  arbiter_.expect(m.id, std::max<int>(1, static_cast<int>(history_.size())));
  m.ackedUpTo = 0;
  log("machine " + std::to_string(m.id) + " (\"" + m.name + "\") " + (back ? "is back" : "joined") +
      (m.watching ? " to watch" : ", side " + sideList(m.sides)) +
      (history_.empty() ? "" : " at pass " + std::to_string(history_.size())));
  broadcastRoster();
}

void NetSession::setTerms(const Welcome& terms) {
  Welcome next = welcome_;
  next.levelHash = terms.levelHash;
  next.levelName = terms.levelName;
  next.turnSeconds = terms.turnSeconds;
  next.ownSpawnBlocks = terms.ownSpawnBlocks;
  next.sideNames = terms.sideNames;
  next.seats = terms.seats;
  const bool changed = next.levelHash != welcome_.levelHash || next.levelName != welcome_.levelName ||
                       next.turnSeconds != welcome_.turnSeconds || next.ownSpawnBlocks != welcome_.ownSpawnBlocks ||
                       next.sideNames != welcome_.sideNames || next.seats != welcome_.seats;
  welcome_ = next;
  // An empty hash leaves the level that hello() checks against unchanged.
  if (!terms.levelHash.empty()) levelHash_ = terms.levelHash;
  // Once the match is under way the new terms are stored, and later welcomes carry them, but
  // nobody is told now.
  if (!changed || started_ || !history_.empty()) return;
  // Before the start every machine hears of the change in a fresh welcome.
  for (const auto& m : machines_) {
    if (!m || !m->connected) continue;
    Welcome again = welcome_;
    again.machine = static_cast<std::uint8_t>(m->id);
    again.sides = m->sides;
    again.seed = seed_;
    again.owners = owners_;
    // A joined machine takes a number above zero here as the sign that the match has begun.
    again.passesHeld = 0;
    link_->send(m->peer, encodeMessage(again));
  }
}

std::string NetSession::machineName(int machine) const {
  if (role_ == Role::Host) return nameOf(machine);
  for (const RosterEntry& e : roster_.machines)
    if (e.machine == machine) return e.name;
  return machine == 0 ? "host" : "machine " + std::to_string(machine);
}

// Sends the passes in chunks, cut at a quarter of the batch limit or at about 48 KB, whichever
// comes first. An empty history sends nothing.
void NetSession::sendHistory(int peer) {
  Passes chunk;
  chunk.withHashes = false;
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < history_.size(); ++i) {
    if (chunk.passes.empty()) chunk.first = static_cast<std::uint32_t>(i + 1);
    chunk.passes.push_back(history_[i]);
    // An estimate, not the encoded size: a pass with 3 events counts as 40 bytes. The limit is
    // tested after adding, so a chunk may exceed it by one pass.
    bytes += 10 + 10 * history_[i].events.size();
    if (chunk.passes.size() >= kMaxPassesPerBatch / 4 || bytes >= 48 * 1024) {
      link_->send(peer, encodeMessage(chunk));
      chunk = {};
      // Clearing the chunk also resets this flag, so it is set again.
      chunk.withHashes = false;
      bytes = 0;
    }
  }
  if (!chunk.passes.empty()) link_->send(peer, encodeMessage(chunk));
}

void NetSession::broadcastRoster() {
  Roster roster;
  RosterEntry self;
  self.machine = 0;
  self.name = nameOf(0);
  // The host's sides come from the owners in force, while each machine is listed with the sides it
  // claimed. A gone player's side can therefore stand under both.
  for (std::size_t s = 1; s <= 3; ++s)
    if (owners_[s] == 0) self.sides = static_cast<std::uint8_t>(self.sides | (1u << s));
  roster.machines.push_back(self);
  for (const auto& m : machines_) {
    if (!m) continue;
    RosterEntry e;
    e.machine = static_cast<std::uint8_t>(m->id);
    e.sides = m->sides;
    e.watching = m->watching;
    e.connected = m->connected;
    e.name = m->name;
    roster.machines.push_back(e);
  }
  roster_ = roster;
  broadcast(roster);
}

// Each change carries the whole table, not a difference. Changes are appended in order, and
// hello() and watchAbsences rely on the last one being the newest.
void NetSession::changeOwners(int fromPass, const std::array<std::uint8_t, 4>& owners) {
  Owners change;
  change.from = static_cast<std::uint32_t>(fromPass);
  change.owners = owners;
  pendingOwners_.push_back(change);
  broadcast(change);
}

// Built from the `replaced` marks, so callers must set or clear those first. The hook is called
// only when the set of sides differs from the last one reported.
void NetSession::updateStandIn() {
  std::uint8_t sides = 0;
  for (const auto& m : machines_)
    if (m && m->replaced) sides = static_cast<std::uint8_t>(sides | m->sides);
  if (sides == standInSides_) return;
  standInSides_ = sides;
  if (standIn_) standIn_(sides);
}

void NetSession::applyWantedOwners(int pass) {
  // The switch waits until the host gives the next pass. Another source runs ahead at its own pace
  // and could already be past the pass at which the owners change.
  if (!wantOwners_ || sourceOf(pass + 1) != 0) return;
  changeOwners(pass + 1, *wantOwners_);
  for (const auto& m : machines_)
    if (m && m->replaced && m->connected) {
      m->replaced = false;
      log("machine " + std::to_string(m->id) + " (\"" + m->name + "\") plays side " + sideList(m->sides) +
          " again from pass " + std::to_string(pass + 1));
    }
  wantOwners_.reset();
  updateStandIn();
}

void NetSession::watchAbsences(int pass) {
  for (const auto& m : machines_) {
    if (!m || m->connected || m->replaced || m->sides == 0) continue;
    // The player may still return within this time; until then the match waits at the passes that
    // are theirs.
    if (Clock::now() - m->goneSince < std::chrono::milliseconds(options_.absenceMs)) continue;
    const int source = sourceOf(pass);
    if (source != 0 && source != m->id) continue;  // another machine plays now: at a later pass
    std::array<std::uint8_t, 4> owners = owners_;
    for (const Owners& o : pendingOwners_) owners = o.owners;
    for (std::size_t s = 1; s <= 3; ++s)
      if (m->sides & (1u << s)) owners[s] = 0;
    // The change starts at the pass about to run, not the one after, since that may be the very
    // pass the gone machine owes.
    changeOwners(pass, owners);
    m->replaced = true;
    log("machine " + std::to_string(m->id) + " (\"" + m->name + "\") is still gone: the computer plays side " +
        sideList(m->sides) + " from pass " + std::to_string(pass));
    updateStandIn();
    broadcastRoster();
  }
}

int NetSession::absentSecondsLeft() const {
  int left = -1;
  for (const auto& m : machines_) {
    if (!m || m->connected || m->replaced || m->sides == 0) continue;
    const auto gone = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m->goneSince).count();
    // Rounds up: with 1500 ms left it shows 2 seconds. A player overdue while another machine
    // plays counts as 0, not as -1.
    const int seconds = static_cast<int>((options_.absenceMs - gone + 999) / 1000);
    left = std::max(left, std::max(0, seconds));
  }
  return left;
}

// Keeps pumping the network so that machines can join during the wait. The host itself is not
// counted, and after the time limit the match starts with whoever is there.
void NetSession::waitForPlayers() {
  if (external_) return;  // ready() waits for them
  const auto start = Clock::now();
  for (;;) {
    int players = 0;
    for (const auto& m : machines_)
      if (m && m->connected && !m->watching) ++players;
    if (players >= options_.waitPlayers) return;
    if (Clock::now() - start > std::chrono::milliseconds(options_.networkTimeoutMs)) {
      log("only " + std::to_string(players) + " of " + std::to_string(options_.waitPlayers) +
          " players joined in time: the match starts without the rest");
      return;
    }
    pump(10);
  }
}

void NetSession::judge() {
  // Only the first verdict counts; later calls, made after every batch of hashes and every
  // departure, change nothing.
  if (desync_ || !arbiter_.verdict()) return;
  desync_ = arbiter_.verdict();
  Desync d;
  d.pass = static_cast<std::uint32_t>(desync_->pass);
  d.machine = static_cast<std::uint8_t>(desync_->machine);
  d.name = nameOf(desync_->machine);
  broadcast(d);
  // The message is flushed before stop(), so that the others are told which pass and machine
  // differ before this session ends.
  link_->flush();
  log("desync after pass " + std::to_string(d.pass) + ": machine " + std::to_string(d.machine) + " (\"" + d.name +
      "\") differs from the others");
  stop(desyncText(desync_->pass, d.name));
}

}  // namespace dedaru::net
