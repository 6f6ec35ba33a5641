// The network under a match: ENet's reliable ordered channel between the host
// and each machine, packets capped at the largest message. Peers are known by
// a small number (their slot in the ENet host).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct _ENetHost;

namespace dedaru::net {

struct TransportEvent {
  enum class Type { None, Connect, Receive, Disconnect };
  Type type = Type::None;
  int peer = -1;
  std::vector<std::uint8_t> bytes;  // Receive
};

class Transport {
 public:
  Transport() = default;
  Transport(const Transport&) = delete;
  Transport& operator=(const Transport&) = delete;
  ~Transport();

  // Listens on UDP `port` (0: any free port, see port()) for up to `peers`
  // machines. The reason when it cannot, empty when it listens.
  std::string listen(std::uint16_t port, std::size_t peers);
  // Connects to HOST:PORT and waits up to `timeoutMs` for the connection.
  std::string connect(const std::string& host, std::uint16_t port, int timeoutMs);
  std::uint16_t port() const { return port_; }
  bool open() const { return host_ != nullptr; }

  // The next event, waiting up to `timeoutMs` for one (0: only what is there).
  TransportEvent poll(int timeoutMs);
  void send(int peer, const std::vector<std::uint8_t>& bytes);
  // Sends what is queued now instead of at the next poll.
  void flush();
  // Ends the connection once what is queued for it is delivered.
  void disconnect(int peer);
  // Ends it at once, without waiting for the peer.
  void drop(int peer);
  // The peer's mean round trip in milliseconds (ENet's figure).
  std::uint32_t roundTrip(int peer) const;
  // Bytes handed to the network since the transport opened (UDP payloads).
  std::uint64_t bytesSent();

 private:
  _ENetHost* host_ = nullptr;
  std::uint16_t port_ = 0;
  std::uint64_t sentBefore_ = 0;
};

}  // namespace dedaru::net
