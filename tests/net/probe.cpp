// dedaru-net-probe: a machine that misbehaves towards a network match's host,
// for the refusal tests. Each mode joins (or tries to) and does one wrong
// thing, then prints what the host did: "refused REASON: TEXT",
// "disconnected", or "still connected".
//
//   dedaru-net-probe PORT MODE LEVEL_FILE [PASSWORD]
//
// MODE: version, level, password, full (a player asking for any side),
// watch (a spectator: must be welcomed), malformed, oversized, flood,
// outofturn (a spectator sending input).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "net/message.h"
#include "net/password.h"
#include "net/transport.h"
#include "replay/recording.h"

using namespace dedaru;
using namespace dedaru::net;
using Clock = std::chrono::steady_clock;

namespace {

// The next message, or nothing once `seconds` passed or the host hung up.
bool next(Transport& t, Message& out, bool& disconnected, double seconds) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < deadline) {
    TransportEvent e = t.poll(10);
    if (e.type == TransportEvent::Type::Disconnect) {
      disconnected = true;
      return false;
    }
    if (e.type != TransportEvent::Type::Receive) continue;
    Decoded d = decodeMessage(e.bytes);
    if (!d.error.empty()) continue;
    out = d.message;
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: dedaru-net-probe PORT MODE LEVEL_FILE [PASSWORD]\n");
    return 2;
  }
  const auto port = static_cast<std::uint16_t>(std::atoi(argv[1]));
  const std::string mode = argv[2];
  std::string levelBytes;
  if (const std::string why = readWholeFile(argv[3], levelBytes); !why.empty()) {
    std::printf("cannot read the level: %s\n", why.c_str());
    return 2;
  }
  const std::string level = levelHash(levelBytes);
  const std::string password = argc > 4 ? argv[4] : "";
  Transport t;
  if (const std::string why = t.connect("127.0.0.1", port, 5000); !why.empty()) {
    std::printf("no connection: %s\n", why.c_str());
    return 1;
  }
  Message m;
  bool disconnected = false;
  if (!next(t, m, disconnected, 5) || !std::holds_alternative<Challenge>(m)) {
    std::printf("no challenge\n");
    return 1;
  }
  Hello hello;
  hello.version = std::string(gameVersion());
  hello.levelHash = level;
  hello.name = "probe-" + mode;
  hello.watch = mode != "full" && mode != "password" && mode != "version" && mode != "level";
  if (mode == "version") hello.version = "0.0-elsewhere";
  if (mode == "level") hello.levelHash = "0123456789abcdef";
  const Challenge challenge = std::get<Challenge>(m);
  if (!password.empty()) {
    hello.hasProof = true;
    hello.proof = passwordProof(challenge.nonce, password);
  }
  if (mode == "password") {
    hello.hasProof = true;
    hello.proof.fill(0x5a);
  }
  t.send(0, encodeMessage(hello));
  t.flush();
  if (!next(t, m, disconnected, 5)) {
    std::printf(disconnected ? "disconnected\n" : "no answer\n");
    return 1;
  }
  if (const Refusal* r = std::get_if<Refusal>(&m)) {
    std::printf("refused %d: %s\n", static_cast<int>(r->reason), r->text.c_str());
    return 0;
  }
  if (!std::holds_alternative<Welcome>(m)) {
    std::printf("unexpected answer\n");
    return 1;
  }
  const Welcome welcome = std::get<Welcome>(m);
  if (mode == "malformed") {
    t.send(0, {5, 200, 0, 1, 2, 3});  // a frame claiming 200 bytes, holding 3
  } else if (mode == "oversized") {
    std::vector<std::uint8_t> big(200000, 0);
    big[0] = static_cast<std::uint8_t>(MessageKind::Chat);
    t.send(0, big);
  } else if (mode == "flood") {
    Hashes h;
    h.first = 1;
    h.hashes = {1};
    const auto bytes = encodeMessage(h);
    for (int i = 0; i < 3000 && !disconnected; ++i) {
      t.send(0, bytes);
      // The host may hang up halfway: that is the answer looked for.
      if (i % 100 == 0 && t.poll(0).type == TransportEvent::Type::Disconnect) disconnected = true;
    }
  } else if (mode == "outofturn") {
    Passes p;
    p.source = welcome.machine;
    p.first = 1'000'000;  // passes that are not its to give
    p.passes.resize(3);
    t.send(0, encodeMessage(p));
  }
  t.flush();
  while (!disconnected && next(t, m, disconnected, 3)) {
  }
  std::printf(disconnected ? "disconnected\n" : "still connected\n");
  return 0;
}
