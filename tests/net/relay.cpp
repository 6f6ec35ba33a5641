// dedaru-net-relay: a UDP relay between the machines of a network match and
// their host that makes the network worse on purpose: every datagram is
// delayed (with jitter, so some overtake others), some are lost, some come
// twice. The machines join the relay's port instead of the host's.
//
//   dedaru-net-relay TARGET_PORT [--delay MS] [--jitter MS] [--loss PERCENT]
//                    [--duplicate PERCENT] [--seed N]
//
// Prints "relaying on UDP port N" once it listens; runs until killed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <queue>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Datagram {
  Clock::time_point due;
  int socket;
  sockaddr_in to;
  bool connected;  // to the host through the client's own socket
  std::vector<unsigned char> bytes;
  bool operator>(const Datagram& o) const { return due > o.due; }
};

bool sameAddress(const sockaddr_in& a, const sockaddr_in& b) {
  return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

int udpSocket(std::uint16_t port) {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    std::perror("dedaru-net-relay: socket");
    std::exit(1);
  }
  return fd;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: dedaru-net-relay TARGET_PORT [--delay MS] [--jitter MS] [--loss PERCENT] "
                 "[--duplicate PERCENT] [--seed N]\n");
    return 2;
  }
  const auto target = static_cast<std::uint16_t>(std::atoi(argv[1]));
  double delay = 100, jitter = 30, loss = 10, duplicate = 5;
  unsigned seed = 1;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const double value = std::atof(argv[i + 1]);
    if (name == "--delay")
      delay = value;
    else if (name == "--jitter")
      jitter = value;
    else if (name == "--loss")
      loss = value;
    else if (name == "--duplicate")
      duplicate = value;
    else if (name == "--seed")
      seed = static_cast<unsigned>(value);
  }
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> percent(0.0, 100.0);
  std::uniform_real_distribution<double> spread(-jitter, jitter);

  const int front = udpSocket(0);
  sockaddr_in bound{};
  socklen_t length = sizeof bound;
  getsockname(front, reinterpret_cast<sockaddr*>(&bound), &length);
  std::printf("relaying on UDP port %u\n", static_cast<unsigned>(ntohs(bound.sin_port)));
  std::fflush(stdout);

  sockaddr_in host{};
  host.sin_family = AF_INET;
  host.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  host.sin_port = htons(target);

  struct Client {
    sockaddr_in address;
    int upstream;
  };
  std::vector<Client> clients;
  std::priority_queue<Datagram, std::vector<Datagram>, std::greater<>> queue;

  const auto schedule = [&](int socket, const sockaddr_in& to, const unsigned char* data, std::size_t size) {
    if (percent(random) < loss) return;
    const int copies = percent(random) < duplicate ? 2 : 1;
    for (int c = 0; c < copies; ++c) {
      const double ms = std::max(0.0, delay + spread(random));
      queue.push(Datagram{Clock::now() + std::chrono::microseconds(static_cast<long long>(ms * 1000)), socket, to,
                          false, std::vector<unsigned char>(data, data + size)});
    }
  };

  std::vector<unsigned char> buffer(65536);
  for (;;) {
    std::vector<pollfd> fds{{front, POLLIN, 0}};
    for (const Client& c : clients) fds.push_back({c.upstream, POLLIN, 0});
    int timeout = 50;
    if (!queue.empty()) {
      const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(queue.top().due - Clock::now()).count();
      timeout = static_cast<int>(std::max<long long>(0, std::min<long long>(wait, 50)));
    }
    poll(fds.data(), fds.size(), timeout);
    if (fds[0].revents & POLLIN) {
      sockaddr_in from{};
      socklen_t fromLength = sizeof from;
      const ssize_t got =
          recvfrom(front, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
      if (got > 0) {
        Client* client = nullptr;
        for (Client& c : clients)
          if (sameAddress(c.address, from)) client = &c;
        if (client == nullptr) {
          clients.push_back(Client{from, udpSocket(0)});
          client = &clients.back();
        }
        schedule(client->upstream, host, buffer.data(), static_cast<std::size_t>(got));
      }
    }
    for (std::size_t i = 1; i < fds.size(); ++i) {
      if (!(fds[i].revents & POLLIN)) continue;
      const ssize_t got = recv(fds[i].fd, buffer.data(), buffer.size(), 0);
      if (got > 0) schedule(front, clients[i - 1].address, buffer.data(), static_cast<std::size_t>(got));
    }
    while (!queue.empty() && queue.top().due <= Clock::now()) {
      const Datagram& d = queue.top();
      sendto(d.socket, d.bytes.data(), d.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&d.to), sizeof d.to);
      queue.pop();
    }
  }
}
