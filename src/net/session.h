// A network match: a match recorder whose input comes, pass by pass, from the
// one machine that plays the current side.
//
// The machine whose side has the turn runs at its own pace with its own input
// (no delay added) and sends each pass's input, with its state hash after the
// pass, to the host; the host relays it to every other machine, which runs
// the same passes as they arrive: a live replay. When the turn passes to a
// side played elsewhere, that machine runs every pass up to the handover (or
// waits for them) and then becomes the source. Every machine hashes the
// state after each pass; the host compares (arbiter.h) and on the first
// mismatch every machine stops, naming the pass and the machine.
//
// A machine that joins late, or comes back after losing its connection, is
// sent the match so far and catches up at full speed. The host keeps the
// match going without a gone player: it waits a while, then plays that
// player's sides itself (the shell gives them to the computer) until the
// player is back.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/arbiter.h"
#include "net/message.h"
#include "net/transport.h"
#include "replay/match_recorder.h"

namespace dedaru::net {

inline constexpr std::uint16_t kDefaultPort = 27960;

// What the session reads of the game after a pass.
struct PassView {
  int currentSide = 1;  // whose turn the next pass belongs to
  bool paused = true;
};

struct SessionOptions {
  std::string name;      // this machine's name in the match
  std::string password;  // empty: none
  // Host: press "Играть" by itself once this many players have joined (0: do
  // not wait; the host's own input starts the match).
  int waitPlayers = 0;
  double pace = 0.0;             // passes a second while this machine plays; 0: as fast as it goes
  int networkTimeoutMs = 30000;  // waiting this long for the network stops the match
  // Host: how long a gone player's sides wait for them before the host plays them.
  int absenceMs = 60000;
  std::function<void(const std::string&)> log;  // one line each; standard error when unset
  // Asked at every pass before its input is taken, and every few
  // milliseconds while this machine waits for another's: `source` is the
  // machine that gives the pass (this machine's own number when it gives
  // it), `waitedMs` how long the wait has lasted. A window reads its own
  // events there while another machine gives the passes (its close box and
  // "Выход" are no one's input) and shows the wait; true when this machine's
  // player leaves the match, which then ends here.
  std::function<bool(int source, int waitedMs)> between;
};

struct HostSetup {
  std::uint16_t port = kDefaultPort;
  std::uint8_t claimable = 0;  // sides other machines may claim (bit s for side s)
  std::uint64_t seed = 0;
  std::string levelHash;
};

struct JoinSetup {
  std::string host;
  std::uint16_t port = kDefaultPort;
  std::uint8_t sides = 0;  // 0: the lowest free one
  bool watch = false;
  std::string levelHash;
  std::string room;  // at a server: the match to join (made by its first player)
};

// A joining machine's connection after the handshake: the host accepted it.
struct Joined {
  std::unique_ptr<Transport> transport;
  Welcome welcome;
};

// Connects, answers the host's challenge and waits for its welcome. On a
// refusal or a failure, the reason (naming what differs) in `error`.
std::optional<Joined> joinMatch(const JoinSetup& setup, const SessionOptions& options, std::string& error);

// Why a refusal refused, worded for the player.
std::string refusalText(const Refusal& refusal);

// Figures a script or a benchmark reads at the end.
struct SessionFigures {
  std::uint64_t bytesSent = 0;
  double seconds = 0.0;  // from the first pass to the end
  int passes = 0;
  int outOfTurnDropped = 0;        // host: input from a machine not playing the pass
  int disconnected = 0;            // host: machines disconnected for what they sent
  double longestHandoverMs = 0.0;  // the longest wait for a handover's passes
  int handovers = 0;
  // When this machine stopped giving passes (after the pass) and began again
  // (at the pass), on the system's monotonic clock in microseconds: a script
  // compares one machine's handover with the next one's take-over.
  std::vector<std::pair<int, long long>> gaveAfter;
  std::vector<std::pair<int, long long>> tookAt;
  // A machine that joined late: the passes it caught up on and how long that took.
  int caughtUpPasses = 0;
  double caughtUpSeconds = 0.0;
};

// One line of chat as every machine shows it: who wrote it and what.
struct ChatLine {
  int machine = 0;
  std::string name;
  std::string text;
};

// Why a chat line was not sent.
enum class ChatRefusal {
  None,     // sent
  Empty,    // nothing but spaces
  TooLong,  // over kMaxChatBytes
  NotText,  // not clean UTF-8 (a control character, a broken character)
  TooFast,  // over the rate: a few lines at once, then one every two seconds
  NoMatch,  // the connection is gone, or this machine plays no part (a server's room)
};

class NetSession : public MatchRecorder {
 public:
  using Sink = MatchRecorder::Sink;
  // Sides that the host plays with the computer from now on (bit s), the
  // absent players' sides: called when that changes.
  using StandIn = std::function<void(std::uint8_t sides)>;

  // The host: listens at once; `error` says why it cannot.
  static std::unique_ptr<NetSession> host(Platform& machine, const HostSetup& setup, SessionOptions options, Sink sink,
                                          std::string& error);
  // A joined machine.
  static std::unique_ptr<NetSession> joined(Platform& machine, Joined joined, SessionOptions options, Sink sink);
  // A match at a server that holds several on one transport and plays no
  // side itself (the computer plays the sides nobody claims).
  static std::unique_ptr<NetSession> room(Platform& machine, Transport& shared, const HostSetup& setup,
                                          SessionOptions options, Sink sink);

  // --- a server's room ---------------------------------------------------------
  // A machine the server greeted with `nonce` now belongs to this room.
  void acceptPeer(int peer, const std::array<std::uint8_t, kNonceBytes>& nonce) { nonces_[peer] = nonce; }
  // An event of one of the room's machines.
  void deliver(const TransportEvent& event);
  // True when the next pass can run without waiting: its input is here, or it
  // is the server's own and its time has come.
  bool ready();
  // The sides the host plays now (owner 0): at a server, the computer's.
  std::uint8_t hostSides() const;
  // Sends what waits for its time (held passes, hash acknowledgements); the
  // session does so whenever it looks at the network, a server for its rooms.
  void tick();
  // Milliseconds until the server's own next pass is due (0: now).
  int msUntilOwnPass() const;
  // Machines in the room now, players and spectators.
  int machinesConnected() const;

  ~NetSession() override;

  // --- before the match (a window's host listens while its setup is chosen) ---
  // Looks at the network once without running a pass: greets machines that
  // join, takes what the host sends.
  void serve() { pump(0); }
  // Host: the match its setup makes now (the level's hash and name, the
  // rules, the side names, the seats; the rest of `terms` is not read), sent
  // to every machine in the match again when it changed before the start.
  void setTerms(const Welcome& terms);
  // Host: the sides other machines may claim from now on (bit s).
  void setClaimable(std::uint8_t sides) { claimable_ = sides; }
  // A joined machine: the host's latest welcome (its setup until the start).
  const Welcome& welcome() const { return welcome_; }
  // A joined machine: the host has started the match (its first pass is here,
  // or the machine joined a match under way).
  bool begun() const { return passes() > 0 || !inbox_.empty() || welcome_.passesHeld > 0; }
  // The machine that plays side s now (owners()[s]; [0] unused).
  const std::array<std::uint8_t, 4>& owners() const { return owners_; }
  // The machine whose pass this one waits for now; -1 when it waits for none.
  int awaited() const { return awaited_; }
  // True when this machine's player left the match (SessionOptions::between).
  bool leftHere() const { return leftHere_; }
  // The name of a machine in the match, as the host last told it.
  std::string machineName(int machine) const;
  // A joined machine: the host closed the connection, or it was lost.
  bool hostGone() const { return hostGone_; }
  // The platform this machine's own passes read their input from, from now
  // on: a window's session is made before each match's own platforms (the
  // computer players, the first click).
  void readFrom(Platform& input) { forwardTo(input); }

  // Set before the first pass: what the session reads of the game.
  void attach(std::function<PassView()> view, std::function<std::uint64_t()> hash) {
    view_ = std::move(view);
    hash_ = std::move(hash);
  }
  void onStandIn(StandIn standIn) { standIn_ = std::move(standIn); }
  // Runs after every wait (the recording writer flushes there).
  void afterWait(std::function<void()> hook) { afterWait_ = std::move(hook); }

  int waitWindowEvent() override;
  // Silent while catching up: the sounds of passes long gone.
  void playSound(int id, int flags) override {
    if (!behind()) MatchRecorder::playSound(id, flags);
  }
  void pollKeyboard() override;
  void pollMouse() override;
  void waitLeftButtonRelease() override;

  // After the game's last pass: sends what is left, tells the others the
  // match ended here (the host) and waits a little for them.
  void finish();

  // True while many passes the host has run wait here to be run (more than
  // a second's, until they are down to a batch): the machine is catching up
  // (the shell draws nothing meanwhile).
  bool behind() const { return behind_; }
  int machine() const { return me_; }
  std::uint8_t sides() const;
  std::uint64_t seed() const { return seed_; }
  std::uint16_t port() const { return link_ ? link_->port() : 0; }
  // True once the match cannot go on (a desync, the host gone): why, for the player.
  bool stopped() const { return !stopText_.empty(); }
  const std::string& stopText() const { return stopText_; }
  bool desynced() const { return desync_.has_value(); }
  // True when the host ended the match at or before `pass`.
  bool overAfter(int pass) const { return endPass_ >= 0 && pass >= endPass_; }
  SessionFigures figures();
  // From now on, at most this many passes a second while this machine plays.
  void setPace(double passesPerSecond) { options_.pace = passesPerSecond; }

  // --- chat: never game state ---------------------------------------------------
  // Sends a line from this machine (player or spectator) to every other one;
  // the host relays it under this machine's name. Spaces at the ends are
  // left off. The line is among takeChat's own lines at once.
  ChatRefusal sendChat(const std::string& text);
  // The lines sent and received since the last call, oldest first (at most
  // the latest kChatKept when nobody asked for a while).
  std::vector<ChatLine> takeChat();
  // Called with every line as it is sent or arrives: the recording keeps it
  // as a comment.
  void onChat(std::function<void(const ChatLine&)> hook) { chatHook_ = std::move(hook); }
  static constexpr std::size_t kChatKept = 64;

  // Host: seconds left before a gone player's sides go to the computer (the
  // longest wait if several are gone); -1 when nobody is waited for.
  int absentSecondsLeft() const;
  // Who is in the match, as the host last told it.
  const Roster& roster() const { return roster_; }

 private:
  enum class Role { Host, Joiner };
  struct Machine;

  NetSession(Platform& machine, Role role, std::uint64_t seed, SessionOptions options, Sink sink);

  // --- the pass flow (session.cpp) ---
  // True when this machine's own input makes the pass in progress. Before
  // the first pass (the match's first frame) nobody's input is read: no
  // pass carries it to the others.
  bool givesThisPass() const { return passes() > 0 && currentSource_ == me_; }
  int sourceOf(int pass) const;
  void finishPass(int pass);
  void queueOut(int source, int pass, const PassInput& input);
  void flushOut();
  void queueAck(int pass, std::uint64_t hash);
  void flushAcks(bool force);
  void pump(int timeoutMs);
  bool takeInbox(int pass);
  void pace(int pass);
  void stop(const std::string& text);
  void log(const std::string& line) const;
  void applyOwners(int pass);

  // --- the host (session_host.cpp) ---
  void hostReceive(int peer, const std::vector<std::uint8_t>& bytes);
  void hostConnect(int peer);
  void hostDisconnect(int peer);
  void hello(int peer, const Hello& m);
  void refuse(int peer, RefusalReason reason, const std::string& text, const std::string& name);
  void takePasses(Machine& machine, const Passes& m);
  bool hostTakeInput(int pass, int source);
  void sendHistory(int peer);
  void broadcastRoster();
  void broadcast(const Message& m, int exceptMachine = -1);
  void changeOwners(int fromPass, const std::array<std::uint8_t, 4>& owners);
  void applyWantedOwners(int pass);
  void waitForPlayers();
  void watchAbsences(int pass);
  void updateStandIn();
  void judge();
  // Disconnects the machine at `peer` at once, with one line in the log.
  void disconnectFor(int peer, const std::string& why);
  std::string nameOf(int machine) const;

  // --- chat (session_chat.cpp) ---
  void keepChat(ChatLine line);
  void hostChat(Machine& from, const Chat& chat);

  // --- a joined machine (session_join.cpp) ---
  void joinerReceive(const std::vector<std::uint8_t>& bytes);

  Role role_;
  std::unique_ptr<Transport> transport_;  // owned, unless the session shares a server's
  Transport* link_ = nullptr;             // the one it uses
  // A room of a server: the server's loop reads the network and hands the
  // room its machines' events, and runs a pass only once it is ready().
  bool external_ = false;
  std::chrono::steady_clock::time_point nextOwnPass_{};
  SessionOptions options_;
  Sink sink_;
  std::uint64_t seed_ = 0;
  std::function<PassView()> view_;
  std::function<std::uint64_t()> hash_;
  StandIn standIn_;
  std::function<void()> afterWait_;

  int me_ = 0;
  std::array<std::uint8_t, 4> owners_{};  // machine playing side s; [0] unused
  std::deque<Owners> pendingOwners_;      // changes to come, by pass
  bool started_ = false;                  // the match has run unpaused once

  // The pass in progress.
  int currentPass_ = 0;
  int currentSource_ = 0;
  PassInput current_;
  std::uint64_t reported_ = 0;  // the source's hash for the pass in progress (host)

  Passes out_;
  std::chrono::steady_clock::time_point lastOut_{};
  Hashes acks_;
  std::chrono::steady_clock::time_point firstAck_{};
  int hashFrom_ = 1;  // the first pass this machine hashes and tells

  // A joined machine: passes received and not yet run.
  std::map<int, PassInput> inbox_;
  int hostPeer_ = 0;
  bool hostGone_ = false;

  // The host.
  std::string levelHash_;
  std::uint8_t claimable_ = 0;
  std::array<std::unique_ptr<Machine>, kMachines> machines_;
  std::map<int, int> peerMachine_;                               // peer -> machine
  std::map<int, std::array<std::uint8_t, kNonceBytes>> nonces_;  // peers not yet welcomed
  std::vector<PassInput> history_;                               // every pass run, index pass - 1
  Arbiter arbiter_;
  std::uint8_t standInSides_ = 0;

  int endPass_ = -1;
  bool finished_ = false;
  std::optional<std::array<std::uint8_t, 4>> wantOwners_;  // host: owners to switch to at the next safe pass
  std::optional<Verdict> desync_;
  std::string stopText_;
  bool quietLeave_ = false;  // the one log line is already written
  Roster roster_;
  std::deque<ChatLine> chatLines_;  // not yet taken
  std::function<void(const ChatLine&)> chatHook_;
  // Lines this machine may still send now (refilled at the chat's rate).
  double chatTokens_ = 0.0;
  std::chrono::steady_clock::time_point chatRefilled_{};
  Welcome welcome_;  // a joined machine: the host's latest; the host: its terms
  int awaited_ = -1;
  bool leftHere_ = false;
  bool behind_ = false;

  std::chrono::steady_clock::time_point begin_{};
  std::chrono::steady_clock::time_point joinedAt_{};
  bool caughtUp_ = false;
  bool begun_ = false;
  SessionFigures figures_;
  std::chrono::steady_clock::time_point waitSince_{};
};

}  // namespace dedaru::net
