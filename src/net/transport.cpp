/*
 * Carries a match's messages over ENet, with one ENet host per Transport. Either listen() or
 * connect() creates that host first; until then the other calls do nothing or return an empty
 * result. Afterwards poll() both hands over events, one per call, and drives ENet's own work, such
 * as acknowledgements and resends, so it has to be called regularly. Messages given to send() wait
 * in ENet's queue until the next poll() or flush().
 */
#include "net/transport.h"

#include <enet/enet.h>

#include <chrono>
#include <cstdlib>

#include "net/message.h"

namespace dedaru::net {

namespace {

// ENet keeps order only within a channel, so a single one keeps all messages between two machines
// in sequence.
constexpr std::size_t kChannels = 1;

// The static is set on the first call only, so ENet starts once per process however many
// transports there are. A failed start is remembered too and not tried again.
bool startEnet() {
  static const bool started = [] {
    if (enet_initialize() != 0) return false;
    std::atexit(enet_deinitialize);
    return true;
  }();
  return started;
}

// The peer's index in the host's array, which send(), disconnect() and drop() use to find it
// again.
int peerNumber(const ENetHost* host, const ENetPeer* peer) { return static_cast<int>(peer - host->peers); }

// A machine that stops answering counts as gone after a few seconds, not
// ENet's half a minute: the match waits for it meanwhile.
void shortTimeout(ENetPeer* peer) { enet_peer_timeout(peer, 32, 3000, 8000); }

void limitPackets(ENetHost* host) {
  // Packets somewhat over the largest message still arrive, so the session
  // can name the machine that sent one and disconnect it; ENet drops far
  // larger ones itself, before they are put together.
  host->maximumPacketSize = 16 * kMaxMessageBytes;
  // Bounds what ENet buffers for a peer until it is delivered: room for two packets of the largest
  // size allowed above.
  host->maximumWaitingData = 32 * kMaxMessageBytes;
}

}  // namespace

Transport::~Transport() {
  if (host_ != nullptr) {
    // Destroying the host discards its queues, so packets still waiting are sent first.
    enet_host_flush(host_);
    enet_host_destroy(host_);
  }
}

std::string Transport::listen(std::uint16_t port, std::size_t peers) {
  if (!startEnet()) return "the network library could not start";
  ENetAddress address{};
  address.host = ENET_HOST_ANY;
  address.port = port;
  host_ = enet_host_create(&address, peers, kChannels, 0, 0);
  if (host_ == nullptr) return "cannot listen on UDP port " + std::to_string(port) + " (is it in use?)";
  limitPackets(host_);
  ENetAddress bound{};
  // With port 0 the system picks the port, so the socket is asked which one it got. If that fails,
  // the requested number is kept.
  port_ = enet_socket_get_address(host_->socket, &bound) == 0 ? bound.port : port;
  return {};
}

std::string Transport::connect(const std::string& hostName, std::uint16_t port, int timeoutMs) {
  if (!startEnet()) return "the network library could not start";
  host_ = enet_host_create(nullptr, 1, kChannels, 0, 0);
  if (host_ == nullptr) return "cannot open a network socket";
  limitPackets(host_);
  ENetAddress address{};
  if (enet_address_set_host(&address, hostName.c_str()) != 0) return "unknown host \"" + hostName + "\"";
  address.port = port;
  ENetPeer* peer = enet_host_connect(host_, &address, kChannels, 0);
  if (peer == nullptr) return "cannot connect";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    ENetEvent event{};
    // enet_host_connect() only begins the connection; it is completed by servicing the host here.
    const int got = enet_host_service(host_, &event, 20);
    if (got < 0) break;
    if (got > 0 && event.type == ENET_EVENT_TYPE_CONNECT) {
      shortTimeout(peer);
      return {};
    }
    if (got > 0 && event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
    if (got > 0 && event.type == ENET_EVENT_TYPE_DISCONNECT) break;
  }
  // Frees the peer slot at once, without telling the other side.
  enet_peer_reset(peer);
  return "no answer from " + hostName + ":" + std::to_string(port);
}

// Type None covers a quiet wait, an ENet error and a transport that isn't open alike. A negative
// timeout counts as 0.
TransportEvent Transport::poll(int timeoutMs) {
  TransportEvent out;
  if (host_ == nullptr) return out;
  ENetEvent event{};
  const int got = enet_host_service(host_, &event, static_cast<enet_uint32>(timeoutMs < 0 ? 0 : timeoutMs));
  if (got <= 0) return out;
  out.peer = peerNumber(host_, event.peer);
  switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT:
      // Covers machines that connect to a listening host. On the joining side connect() takes the
      // event itself and sets the timeout there.
      shortTimeout(event.peer);
      out.type = TransportEvent::Type::Connect;
      break;
    case ENET_EVENT_TYPE_DISCONNECT:
      out.type = TransportEvent::Type::Disconnect;
      break;
    case ENET_EVENT_TYPE_RECEIVE:
      out.type = TransportEvent::Type::Receive;
      // The bytes are copied out because the packet is destroyed on the next line.
      out.bytes.assign(event.packet->data, event.packet->data + event.packet->dataLength);
      enet_packet_destroy(event.packet);
      break;
    case ENET_EVENT_TYPE_NONE:
      break;
  }
  return out;
}

void Transport::send(int peer, const std::vector<std::uint8_t>& bytes) {
  if (host_ == nullptr || peer < 0 || static_cast<std::size_t>(peer) >= host_->peerCount || bytes.empty()) return;
  ENetPeer* target = &host_->peers[peer];
  // A peer that is still connecting or already being disconnected gets nothing; the message is
  // dropped without a report.
  if (target->state != ENET_PEER_STATE_CONNECTED) return;
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
  // ENet takes over the packet only when the send succeeds; otherwise it must be freed here.
  if (packet != nullptr && enet_peer_send(target, 0, packet) != 0) enet_packet_destroy(packet);
}

void Transport::flush() {
  if (host_ != nullptr) enet_host_flush(host_);
}

void Transport::disconnect(int peer) {
  if (host_ == nullptr || peer < 0 || static_cast<std::size_t>(peer) >= host_->peerCount) return;
  enet_peer_disconnect_later(&host_->peers[peer], 0);
}

void Transport::drop(int peer) {
  if (host_ == nullptr || peer < 0 || static_cast<std::size_t>(peer) >= host_->peerCount) return;
  // ENet raises no disconnect event on this side for this call, so the caller has to note the
  // departure itself, as joinerReceive() does with `hostGone_`.
  enet_peer_disconnect_now(&host_->peers[peer], 0);
}

std::uint32_t Transport::roundTrip(int peer) const {
  if (host_ == nullptr || peer < 0 || static_cast<std::size_t>(peer) >= host_->peerCount) return 0;
  return host_->peers[peer].roundTripTime;
}

std::uint64_t Transport::bytesSent() {
  if (host_ == nullptr) return sentBefore_;
  // ENet's counter is 32 bits: it is moved into ours before it can wrap.
  sentBefore_ += host_->totalSentData;
  // Zeroed so that no byte is added twice: a total of 1000 and a counter of 500 give 1500, and 200
  // more bytes by the next call give 1700.
  host_->totalSentData = 0;
  return sentBefore_;
}

}  // namespace dedaru::net
