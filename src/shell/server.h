// The network server: a headless host for machines that cannot host
// themselves. It plays no side; it holds many matches at once, each a room
// named by the machine that opens it, runs every room's game without drawing
// as the arbiter of its state hashes, and lets the computer play the sides
// nobody claims. One thread, one UDP port: the loop reads the network, hands
// each room its machines' messages, and runs a room's pass as soon as its
// input is there (the computer's passes at the window's pace).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "net/session.h"
#include "net/transport.h"

namespace dedaru {

struct ServerOptions {
  std::uint16_t port = net::kDefaultPort;
  std::string levelFile;  // the level every room plays; empty: the game folder's
  std::string password;
  int players = 3;          // a room starts once this many players are in
  std::uint64_t seed = 0;   // 0: a fresh seed for every room
  bool endWhenWon = false;  // a room ends once at most one side is alive
  int absenceSeconds = 60;  // a gone player's wait before the computer plays for them
  int maxRooms = 64;        // rooms open at once
  int stopAfterRooms = 0;   // leave once this many rooms have ended (0: run until stopped)
  std::function<void(const std::string&)> log;
};

struct ServerFigures {
  int roomsOpened = 0;
  int roomsEnded = 0;
  long long passesRun = 0;
  double busySeconds = 0.0;  // spent running passes (the rest: waiting for the network)
};

class Server {
 public:
  explicit Server(ServerOptions options);
  ~Server();
  // Listens; the reason when it cannot.
  std::string start();
  std::uint16_t port() const { return transport_.port(); }
  // Serves until `stop` turns true (checked between passes) or the rooms to
  // end have ended.
  void run(const volatile bool& stop);
  const ServerFigures& figures() const { return figures_; }

 private:
  struct Room;
  void greet(int peer);
  void receive(const net::TransportEvent& event);
  Room* openRoom(const std::string& name);
  void runRooms();
  void log(const std::string& line) const;

  ServerOptions options_;
  net::Transport transport_;
  std::string levelBytes_;
  std::string levelHash_;
  std::map<std::string, std::unique_ptr<Room>> rooms_;
  std::map<int, Room*> roomOfPeer_;
  std::map<int, std::array<std::uint8_t, net::kNonceBytes>> greeted_;  // peers before their hello
  std::uint64_t nextSeed_ = 0;
  ServerFigures figures_;
};

}  // namespace dedaru
