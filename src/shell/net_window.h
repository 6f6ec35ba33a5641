// The window's side of a network match. The session is made before the
// setup: a host listens from the start (its setup panel lists who joins and
// tells them the setup as it changes), a joiner is in the match from its
// welcome and waits, showing the host's setup, until the host presses
// "Играть". Then each match's own platforms (the computer players, the
// first click) stand behind the session, and the window adds what the
// network needs: its own "Выход" and close box leave the match on this
// machine whoever plays, a paused game still answers the network, the
// banner "Ждём: NAME" while a pass is awaited from another machine, the
// countdown while a gone player is waited for, and who plays each side.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bots/bot_platform.h"
#include "core/game.h"
#include "frontend/match_setup.h"
#include "frontend/setup_panel.h"
#include "net/session.h"
#include "platform/forwarding_platform.h"
#include "shell/command_line.h"

namespace dedaru {

// The window's own events in front of a network match's input. "Выход" and
// the game window's close box leave the match here and are no one's input
// (they never reach the recording or the others); while the game is paused
// the wait for an event still looks at the network, so a paused machine
// stays in the match.
class NetMachine : public ForwardingPlatform {
 public:
  explicit NetMachine(Platform& machine) : ForwardingPlatform(machine) {}

  // What the wait reads: whether the game is paused, and what looks at the
  // network meanwhile.
  void attach(const Game* game, std::function<void()> idle) {
    game_ = game;
    idle_ = std::move(idle);
  }
  // A push button of this machine alone (the chat's): `take` answers true
  // for the ones it takes, which are then no one's input.
  void takeControls(std::function<bool(int control)> take) { ownControl_ = std::move(take); }
  int waitWindowEvent() override;
  // Reads the window's own events without taking any input, while another
  // machine gives the passes.
  void readOwnEvents();
  bool left() const { return left_; }
  bool windowClosed() const { return closed_; }

 private:
  // True when `event` is this machine's alone: "Выход" or the close box
  // (the player has then left), "Настройки" (its file window would hold the
  // match for everyone), or a control takeControls takes.
  bool ownEvent(int event);

  const Game* game_ = nullptr;
  std::function<bool(int)> ownControl_;
  std::function<void()> idle_;
  bool left_ = false;
  bool closed_ = false;
};

class NetWindow {
 public:
  using Sink = net::NetSession::Sink;

  NetWindow() = default;
  NetWindow(const NetWindow&) = delete;
  NetWindow& operator=(const NetWindow&) = delete;
  // A machine that leaves before the match (or without one) says goodbye.
  ~NetWindow();

  // Hosts (listening at once) or joins (connecting and waiting for the
  // welcome) as the command line says, on `machine`. The reason, for the
  // player, when it cannot.
  std::string start(Platform& machine, const CommandLine& line, std::uint64_t seed);
  bool hosting() const { return hosting_; }
  // The machine as the match and the panels see it: the window's own events
  // first (NetMachine).
  NetMachine& machine() { return *own_; }
  net::NetSession& session() { return *session_; }
  // The session, or nullptr before start made it (the chat asks from the first).
  net::NetSession* sessionIfAny() { return session_.get(); }
  std::uint64_t seed() const { return session_->seed(); }

  // --- the host's setup panel ---------------------------------------------------
  // The setup's first seats: this machine's sides (--sides, default 1) a
  // person, the computer's (--bots) its own, the rest "по сети".
  Seats firstSeats(const BotSetup& bots) const;
  // Rows naming the port and every machine joined, and fixing the seat of
  // each side a machine claimed.
  SetupRowMaker setupRows();
  // Looks at the network and tells the session the setup as it stands; true
  // when who is in the match changed.
  bool setupShown(const MatchSetup& setup, const std::string& levelFile, const std::string& levelName);
  // The setup at "Играть": sides set to "по сети" that nobody claimed are
  // played here by a person.
  MatchSetup startingSetup(MatchSetup setup);

  // --- a joiner before the match --------------------------------------------------
  // Waits over the open window, showing the host's setup and who has joined,
  // until the host starts the match; fills `setup` from the host's welcome
  // with this machine's copy of the level (found in `levels` by its hash).
  // False when the player left (the reason, if any, in `problem`).
  bool awaitStart(Platform& window, const std::vector<LevelChoice>& levels, MatchSetup& setup, std::string& problem);

  // --- the match ------------------------------------------------------------------
  // The match's platform over `input` (the computer players and the first
  // click in front of the machine), recording into `sink`; `afterWait` runs
  // after every wait (the recording's writer). `bots` are the host's
  // computer players, which stand in for a gone player too.
  Platform& matchPlatform(Platform& input, Sink sink, std::function<void()> afterWait, BotPlatform* bots);
  // The computer players the host keeps for the sides a player may leave.
  BotSetup standInBots(const Seats& seats) const;
  void matchStarted(Game& game);
  void afterPass(Game& game, int pass);
  // The countdown line while a gone player is waited for.
  void drawOver(Game& game);
  // After the match: the last messages go out.
  void matchEnded();
  // Why the match stopped here before its end, for the player; empty when
  // it did not (or the player left). `decided`: the match has its winner.
  std::string stopText(bool decided) const;
  // The player on this machine: the name the others see.
  const std::string& name() const { return name_; }
  // Runs at every pass another machine gives, and every few milliseconds
  // while this machine waits for one, before the window's own events are
  // read: a platform between the machine and the match (the chat) looks at
  // the window there.
  void whileOthersPlay(std::function<void()> look) { othersPlay_ = std::move(look); }

 private:
  bool between(int source, int waitedMs);
  void showWaiting(int source, int waitedMs);
  Seats seatsNow() const;
  std::string levelHashOf(const std::string& file);

  Platform* machine_ = nullptr;
  std::unique_ptr<NetMachine> own_;
  std::unique_ptr<net::NetSession> session_;
  bool hosting_ = false;
  std::uint8_t ownSides_ = 0;  // --sides
  std::string room_;           // --room: joined a server's room, which nobody hosts
  std::string name_;
  Sink sink_;
  Game* game_ = nullptr;
  BotPlatform* bots_ = nullptr;
  Seats setupSeats_;  // the host: its setup's seats; a joiner: the host's, as welcomed
  std::function<void()> othersPlay_;
  std::map<std::string, std::string> levelHashes_;
  std::string rosterShown_;
  bool ended_ = false;
  // The wait's notice: when it was last drawn, and the window's events.
  double lastBanner_ = -1e9;
  double lastOwnRead_ = -1e9;
};

}  // namespace dedaru
