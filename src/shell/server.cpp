/*
 * Runs network matches without a window, one room per match, over a single transport. The main
 * loop in `run` alternates between `receive`, which handles what arrived, and `runRooms`, which
 * gives every room a turn. A new connection gets a nonce and waits in `greeted_` until its hello
 * names a room; after that `roomOfPeer_` sends its messages straight to that room's session. Rooms
 * are owned by `rooms_`, while `roomOfPeer_` holds bare pointers to them, so its entries must go
 * before the room does. `start` must succeed before `run`, since it loads the level and opens the
 * port.
 */
#include "shell/server.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "bots/bot_platform.h"
#include "bots/match_tally.h"
#include "net/message.h"
#include "net/password.h"
#include "platform/headless_platform.h"
#include "replay/recording.h"
#include "shell/shell.h"
#include "shell/state_hash.h"
#include "world/world.h"

namespace dedaru {

namespace {

using Clock = std::chrono::steady_clock;

// A room runs at most this many passes before the others get theirs.
constexpr int kPassesPerTurn = 64;
// A room nobody is in closes after this long.
constexpr auto kEmptyRoomLife = std::chrono::seconds(60);

// Sets all three sides up as computer players, so that any of them can be switched on later;
// `setPlaying` decides which really play. Index 0 is left alone because sides count from 1.
BotSetup everySide() {
  BotSetup setup;
  for (int side = 1; side <= 3; ++side) setup.level[static_cast<std::size_t>(side)] = BotLevel::Strong;
  return setup;
}

}  // namespace

// The order of the members matters: each is built over an earlier one (bots over machine, session
// over bots, game over session), and C++ destroys them in reverse, so nothing outlives what it
// refers to.
struct Server::Room {
  Room(std::string roomName, std::uint64_t seed)
      : name(std::move(roomName)), machine(seed), bots(machine, everySide(), seed) {}

  std::string name;
  HeadlessPlatform machine;
  BotPlatform bots;  // plays the sides the server holds
  std::unique_ptr<net::NetSession> session;
  std::unique_ptr<Game> game;
  ShellOptions shell;
  MainLoopState loop;
  MatchTally tally;
  bool ended = false;
  // Refreshed on each turn that finds a machine connected, so it is the last moment the room was
  // in use, or its creation if nobody has been.
  Clock::time_point emptySince = Clock::now();
};

Server::Server(ServerOptions options) : options_(std::move(options)) {}

Server::~Server() = default;

void Server::log(const std::string& line) const {
  if (options_.log)
    options_.log(line);
  else
    std::fprintf(stderr, "dedaru-server: %s\n", line.c_str());
}

// Returns the reason as text when the level can't be read, otherwise whatever `listen` answers.
// The level is read once here, and its hash serves every room.
std::string Server::start() {
  const std::string level = options_.levelFile.empty() ? std::string(kLevelFile) : options_.levelFile;
  if (const std::string why = readWholeFile(level, levelBytes_); !why.empty())
    return "cannot read the level \"" + level + "\": " + why;
  options_.levelFile = level;
  levelHash_ = levelHash(levelBytes_);
  // A seed of 0 means none was given, so the clock supplies a starting value. `openRoom` then
  // counts up from it: if it were 100, the rooms would get 100, 101, 102.
  nextSeed_ = options_.seed != 0
                  ? options_.seed
                  : static_cast<std::uint64_t>(Clock::now().time_since_epoch().count()) ^ 0x9e3779b97f4a7c15ull;
  return transport_.listen(options_.port, 4095);
}

// Returns nullptr when the room limit is reached or the game doesn't start. The room enters
// `rooms_` only at the end, so a failed one is destroyed on return and is neither registered nor
// counted.
Server::Room* Server::openRoom(const std::string& name) {
  if (static_cast<int>(rooms_.size()) >= options_.maxRooms) return nullptr;
  // Every room on a fixed --seed plays that seed (for tests and load figures).
  const std::uint64_t seed = options_.seed != 0 ? options_.seed : nextSeed_++;
  auto room = std::make_unique<Room>(name, seed);
  // The callbacks below keep references to the room and its game. They stay valid when `room` is
  // moved into the map, because only the pointer moves and the objects stay where they are on the
  // heap.
  Room& r = *room;
  net::HostSetup setup;
  // Binary 1110: bits 1, 2 and 3 stand for sides 1, 2 and 3, and bit 0 is unused.
  setup.claimable = 0x0e;
  setup.seed = seed;
  setup.levelHash = levelHash_;
  net::SessionOptions session;
  session.name = "server";
  session.password = options_.password;
  session.waitPlayers = options_.players;
  session.pace = 35;
  session.absenceMs = options_.absenceSeconds * 1000;
  session.log = [this, roomName = name](const std::string& line) { log("room \"" + roomName + "\": " + line); };
  r.session = net::NetSession::room(r.bots, transport_, setup, session, {});
  // What a joiner's window shows while it waits and plays by: the level
  // (each machine finds its own copy by the hash) and the rules, which are
  // the game's own; every side waits for a player.
  net::Welcome terms;
  terms.levelHash = levelHash_;
  terms.levelName = std::filesystem::path(options_.levelFile).filename().string();
  for (int side = 1; side <= 3; ++side)
    terms.seats[static_cast<std::size_t>(side)] = static_cast<std::uint8_t>(Seat::Remote);
  r.session->setTerms(terms);
  r.game = std::make_unique<Game>(*r.session);
  Game& game = *r.game;
  game.drawing = false;  // the server only keeps the state
  r.bots.attach(game);
  // No computer player is active at first; `runRooms` sets this again on every turn from the sides
  // the session says the server holds.
  for (int side = 1; side <= 3; ++side) r.bots.setPlaying(side, false);
  r.session->attach(
      [&game] {
        return net::PassView{game.currentSide, game.pausedFlag != 0};
      },
      [&game] { return stateHash(game); });
  // The server presses "Играть" at its first pass, which waits for the players.
  r.machine.setScript({ScriptEvent(1, ScriptEvent::Kind::Click, 3)});
  r.shell.levelFile = options_.levelFile;
  // Ends the match by raising the game's own quit flag. Pass 0 is skipped, so neither the tally
  // nor the stop checks see it.
  r.shell.afterPass = [this, &r](Game& g, int pass) {
    if (pass == 0) return;
    r.tally.observe(g);
    if (options_.endWhenWon && r.tally.over()) g.quitFlag = 1;
    if (r.session->stopped()) g.quitFlag = 1;
  };
  int status = 0;
  if (!startGame(game, r.shell, status)) {
    log("room \"" + name + "\" cannot start its game");
    return nullptr;
  }
  ++figures_.roomsOpened;
  log("room \"" + name + "\" opened");
  Room* opened = room.get();
  rooms_[name] = std::move(room);
  return opened;
}

void Server::greet(int peer) {
  const auto nonce = net::freshNonce();
  greeted_[peer] = nonce;
  net::Challenge challenge;
  challenge.nonce = nonce;
  transport_.send(peer, net::encodeMessage(challenge));
}

// Sorts an event by how far its sender has come: just connected, gone, already in a room, or about
// to name one. The disconnect case must come before the room lookup's early return, or the peer's
// entries would never be erased.
void Server::receive(const net::TransportEvent& event) {
  using Type = net::TransportEvent::Type;
  if (event.type == Type::Connect) {
    greet(event.peer);
    return;
  }
  const auto inRoom = roomOfPeer_.find(event.peer);
  if (event.type == Type::Disconnect) {
    greeted_.erase(event.peer);
    if (inRoom != roomOfPeer_.end()) {
      if (!inRoom->second->ended) inRoom->second->session->deliver(event);
      roomOfPeer_.erase(inRoom);
    }
    return;
  }
  if (inRoom != roomOfPeer_.end()) {
    if (!inRoom->second->ended) inRoom->second->session->deliver(event);
    return;
  }
  // A machine's first message names its room.
  const auto greeted = greeted_.find(event.peer);
  // The size is checked first, so an oversized message is never decoded. `hello` points into
  // `decoded`, which must therefore live until the end of the function.
  const net::Decoded decoded =
      event.bytes.size() <= net::kMaxMessageBytes ? net::decodeMessage(event.bytes) : net::Decoded{{}, "oversized"};
  const net::Hello* hello = decoded.error.empty() ? std::get_if<net::Hello>(&decoded.message) : nullptr;
  if (greeted == greeted_.end() || hello == nullptr) {
    log("a machine disconnected: " + (decoded.error.empty() ? std::string("a message before its hello")
                                                            : "a malformed message (" + decoded.error + ")"));
    greeted_.erase(event.peer);
    transport_.drop(event.peer);
    return;
  }
  // A hello without a room name shares the room of one that names "default". The first hello for
  // an unknown name opens that room.
  const std::string name = hello->room.empty() ? "default" : hello->room;
  auto found = rooms_.find(name);
  Room* room = found != rooms_.end() ? found->second.get() : openRoom(name);
  if (room == nullptr || room->ended) {
    net::Refusal refusal;
    refusal.reason = net::RefusalReason::Full;
    refusal.text = "the server holds no more rooms";
    transport_.send(event.peer, net::encodeMessage(refusal));
    transport_.disconnect(event.peer);
    greeted_.erase(greeted);
    return;
  }
  // The session must know the peer and the nonce it was sent before it sees the hello, which is
  // then delivered whole, as any later message will be.
  room->session->acceptPeer(event.peer, greeted->second);
  greeted_.erase(greeted);
  roomOfPeer_[event.peer] = room;
  room->session->deliver(event);
}

// Gives each room one turn: network first, then the passes that are ready, then the checks for its
// end. An ended room is removed in the same turn.
void Server::runRooms() {
  for (auto it = rooms_.begin(); it != rooms_.end();) {
    Room& r = *it->second;
    if (!r.ended) {
      r.session->tick();
      // The computer plays the sides the server holds: nobody's, or a gone player's.
      const std::uint8_t held = r.session->hostSides();
      // Tests the side's bit: with `held` at 0x0a (binary 1010) the computer plays sides 1 and 3,
      // and side 2 is left to its player. It is set once per turn, before the passes, so all
      // passes of that turn share it.
      for (int side = 1; side <= 3; ++side) r.bots.setPlaying(side, (held & (1u << side)) != 0);
      // Stops early when the session isn't ready, so a room waiting for its players doesn't hold
      // up the others.
      for (int n = 0; n < kPassesPerTurn && r.session->ready(); ++n) {
        const auto start = Clock::now();
        // `runMainLoopPass` answers true when the game is over, hence the negation. Only this call
        // is timed, so `busySeconds` leaves out the network and the waiting.
        const bool goesOn = !runMainLoopPass(*r.game, r.shell, r.loop);
        figures_.busySeconds += std::chrono::duration<double>(Clock::now() - start).count();
        ++figures_.passesRun;
        if (!goesOn || r.session->overAfter(r.loop.pass)) {
          shutdownPlatform(*r.game);
          r.session->finish();
          r.ended = true;
          break;
        }
      }
      if (r.session->machinesConnected() > 0) r.emptySince = Clock::now();
      // If a machine was last seen at second 100, the room closes on the first turn after second
      // 160. A room with someone in it can't get here, as the line above has just reset the time.
      if (!r.ended && Clock::now() - r.emptySince > kEmptyRoomLife) {
        r.session->finish();
        r.ended = true;
      }
      if (r.ended) {
        ++figures_.roomsEnded;
        log("room \"" + r.name + "\" ended after pass " + std::to_string(r.loop.pass) +
            (r.session->desynced() ? " (desync)" : ""));
      }
    }
    if (r.ended) {
      // Forgets the room's peers before the room is destroyed, or `receive` would follow a
      // dangling pointer. A peer still connected is then in neither map, so its next message gets
      // it dropped.
      for (auto peer = roomOfPeer_.begin(); peer != roomOfPeer_.end();)
        peer = peer->second == &r ? roomOfPeer_.erase(peer) : std::next(peer);
      it = rooms_.erase(it);
    } else {
      ++it;
    }
  }
}

void Server::run(const volatile bool& stop) {
  while (!stop) {
    // Waits longer when there are no rooms, as nothing but the network can bring work; with rooms
    // open the wait is short so that their passes aren't delayed. The polls that follow use 0 to
    // take what has already arrived.
    net::TransportEvent event = transport_.poll(rooms_.empty() ? 20 : 1);
    for (int n = 0; event.type != net::TransportEvent::Type::None && n < 4096; ++n) {
      receive(event);
      event = transport_.poll(0);
    }
    runRooms();
    // Checked after `runRooms`, so rooms that ended in this turn count. Zero means no limit.
    if (options_.stopAfterRooms > 0 && figures_.roomsEnded >= options_.stopAfterRooms) break;
  }
  // The last goodbyes.
  const auto deadline = Clock::now() + std::chrono::milliseconds(500);
  // Ends at the first poll that brings nothing, or after half a second if events keep coming; what
  // arrives here is discarded.
  while (Clock::now() < deadline && transport_.poll(10).type != net::TransportEvent::Type::None) {
  }
}

}  // namespace dedaru
