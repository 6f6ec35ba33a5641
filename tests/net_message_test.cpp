// The network match's messages, their one decoder, the password's proof, the
// arbiter of state hashes and the chat's checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/address.h"
#include "net/arbiter.h"
#include "net/message.h"
#include "net/password.h"
#include "net/session.h"
#include "platform/headless_platform.h"

namespace dedaru::net {
namespace {

Passes samplePasses() {
  Passes p;
  p.source = 2;
  p.first = 41;
  PassInput a;
  a.hash = 0x0123456789abcdefull;
  a.events = {ScriptEvent(41, ScriptEvent::Kind::Mouse, 799, 0), ScriptEvent(41, ScriptEvent::Kind::Key, 57, 1),
              ScriptEvent(42, ScriptEvent::Kind::Button, 1, 0)};
  PassInput b;
  b.hash = 7;
  p.passes = {a, b};
  return p;
}

TEST(NetMessages, EveryKindReadsBackAsWritten) {
  Hello hello;
  hello.version = "0.1";
  hello.levelHash = "9f3c5e0a12b4c6d8";
  hello.hasProof = true;
  hello.proof[0] = 9;
  hello.sides = 0x0a;
  hello.name = "Вася";
  Passes relayed = samplePasses();
  relayed.withHashes = false;
  relayed.endsMatch = true;
  // A window host's welcome: the level by its hash and name, the optional
  // rules, renamed sides and who plays each side at the host.
  const auto welcomeOf = [](std::uint8_t machine, std::uint8_t sides, std::uint32_t held) {
    Welcome w;
    w.machine = machine;
    w.sides = sides;
    w.seed = 1234567890123ull;
    w.owners = {0, 0, 1, 3};
    w.passesHeld = held;
    return w;
  };
  Welcome setup = welcomeOf(3, 0x04, 0);
  setup.levelHash = "9f3c5e0a12b4c6d8";
  setup.levelName = "Каньон";
  setup.turnSeconds = 60;
  setup.ownSpawnBlocks = true;
  setup.sideNames = {"", "Лисы", "", "Совы"};
  setup.seats = {0, 0, 3, 1};
  const std::vector<Message> messages = {
      Challenge{},
      hello,
      welcomeOf(3, 0x04, 2000),
      setup,
      Refusal{RefusalReason::Level, "другой уровень"},
      samplePasses(),
      relayed,
      Hashes{5, {1, 2, 3}},
      Desync{2000, 2, "two"},
      Chat{1, "two", "привет"},
      End{2122},
      Roster{{{0, 0x02, false, true, "host"}, {4, 0, true, false, "зритель"}}},
      Owners{77, {0, 0, 2, 0}},
  };
  for (const Message& m : messages) {
    const std::vector<std::uint8_t> bytes = encodeMessage(m);
    const Decoded d = decodeMessage(bytes);
    ASSERT_EQ(d.error, "") << "kind " << m.index();
    ASSERT_EQ(d.message.index(), m.index());
    EXPECT_EQ(encodeMessage(d.message), bytes) << "kind " << m.index();
  }
  const Decoded passes = decodeMessage(encodeMessage(samplePasses()));
  const auto& p = std::get<Passes>(passes.message);
  ASSERT_EQ(p.passes.size(), 2u);
  EXPECT_EQ(p.passes[0].events[2].pass, 42);  // the busy wait's event for the next pass
  EXPECT_EQ(p.passes[0].events[0].a, 799);
  EXPECT_EQ(p.passes[0].hash, 0x0123456789abcdefull);
  const Welcome w = std::get<Welcome>(decodeMessage(encodeMessage(setup)).message);
  EXPECT_EQ(w.levelName, "Каньон");
  EXPECT_EQ(w.turnSeconds, 60);
  EXPECT_TRUE(w.ownSpawnBlocks);
  EXPECT_EQ(w.sideNames[3], "Совы");
  EXPECT_EQ(w.seats[3], 1);
}

// Bytes that are not a message: each is refused with a reason, never read past its end.
TEST(NetMessages, TheDecoderTrustsNoLength) {
  const std::vector<std::uint8_t> good = encodeMessage(samplePasses());
  const auto with = [&](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> bytes = good;
    bytes[at] = value;
    return bytes;
  };
  std::vector<std::uint8_t> trailing = good;
  trailing.push_back(0);
  trailing[1] = static_cast<std::uint8_t>(trailing[1] + 1);
  std::vector<std::uint8_t> oversized(kMaxMessageBytes + 1, 0);
  oversized[0] = 8;
  Hello badName;
  badName.name = "a";
  std::vector<std::uint8_t> controlInName = encodeMessage(badName);
  controlInName.back() = 0x07;
  std::vector<std::uint8_t> halfCharacter = encodeMessage(badName);
  halfCharacter.back() = 0xd0;
  // A welcome's last bytes: the turn time (2), the spawn rule, three empty
  // side names and the three seats.
  const std::vector<std::uint8_t> welcome = encodeMessage(Welcome{});
  const auto welcomeWith = [&](std::size_t fromEnd, std::uint8_t value) {
    std::vector<std::uint8_t> bytes = welcome;
    bytes[bytes.size() - fromEnd] = value;
    return bytes;
  };
  // A chat line ending in U+0085, a C1 control (a line break to some readers).
  std::vector<std::uint8_t> c1InChat = encodeMessage(Chat{1, "two", "ab"});
  c1InChat[c1InChat.size() - 2] = 0xc2;
  c1InChat.back() = 0x85;
  // Offsets in the sample: 3 source, 4 flags, 5-8 first pass, 9-10 pass count,
  // 11-18 hash, 19-20 event count, 21 kind (and next-pass flag), 22-25 a, 26-27 b.
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"shorter than the frame", {5, 0}},
      {"length longer than the packet", with(1, static_cast<std::uint8_t>(good[1] + 1))},
      {"length shorter than the packet", with(1, static_cast<std::uint8_t>(good[1] - 1))},
      {"bytes after the end", trailing},
      {"over the size limit", oversized},
      {"unknown kind", with(0, 99)},
      {"source out of range", with(3, kMachines)},
      {"unknown flags", with(4, 0x06)},
      {"pass count larger than the bytes", with(10, 0x0f)},
      {"no passes", with(9, 0)},
      {"event count larger than the bytes", with(20, 0x01)},
      {"unknown event kind", with(21, 0x0a)},
      {"event two passes ahead", with(21, 0x21)},
      {"pointer off the surface", with(23, 0x40)},
      {"name with a control character", controlInName},
      {"name ending in half a character", halfCharacter},
      {"turn time over an hour", welcomeWith(8, 0x10)},
      {"spawn rule neither yes nor no", welcomeWith(7, 2)},
      {"unknown seat", welcomeWith(1, 4)},
      {"chat with a C1 control", c1InChat},
  };
  for (const auto& c : cases) {
    const Decoded d = decodeMessage(c.bytes);
    EXPECT_NE(d.error, "") << c.what;
  }
}

TEST(NetMessages, ThePasswordProofIsSha256OfTheNonceAndTheWord) {
  const std::string abc = "abc";
  const auto digest = sha256(std::vector<std::uint8_t>(abc.begin(), abc.end()));
  EXPECT_EQ(digest[0], 0xba);
  EXPECT_EQ(digest[1], 0x78);
  EXPECT_EQ(digest[31], 0xad);
  std::array<std::uint8_t, kNonceBytes> nonce{};
  const auto proof = passwordProof(nonce, "secret");
  EXPECT_TRUE(sameProof(proof, passwordProof(nonce, "secret")));
  EXPECT_FALSE(sameProof(proof, passwordProof(nonce, "Secret")));
  nonce[0] = 1;
  EXPECT_FALSE(sameProof(proof, passwordProof(nonce, "secret")));  // a fresh nonce, a fresh answer
}

TEST(NetArbiter, NamesTheMachineThatLeftTheOthers) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::uint64_t>> hashes;  // machine, hash at pass 10
    int named;                                          // -1: agreed
  };
  const Case cases[] = {
      {"all agree", {{0, 5}, {1, 5}, {2, 5}}, -1},
      {"a joiner differs", {{0, 5}, {1, 5}, {2, 6}}, 2},
      {"the host differs", {{0, 4}, {1, 5}, {2, 5}}, 0},
      {"two machines: the one off the host", {{0, 5}, {1, 6}}, 1},
  };
  for (const Case& c : cases) {
    Arbiter arbiter;
    for (const auto& [machine, hash] : c.hashes) arbiter.expect(machine, 1);
    for (const auto& [machine, hash] : c.hashes) {
      EXPECT_FALSE(arbiter.verdict()) << c.what << ": decided before every hash was in";
      for (int pass = 1; pass < 10; ++pass) arbiter.record(machine, pass, 1);
      arbiter.record(machine, 10, hash);
    }
    if (c.named < 0) {
      EXPECT_FALSE(arbiter.verdict()) << c.what;
      EXPECT_EQ(arbiter.agreedUpTo(), 10) << c.what;
    } else {
      ASSERT_TRUE(arbiter.verdict()) << c.what;
      EXPECT_EQ(arbiter.verdict()->pass, 10) << c.what;
      EXPECT_EQ(arbiter.verdict()->machine, c.named) << c.what;
    }
  }
}

TEST(NetArbiter, AMachineThatLeftIsNotWaitedFor) {
  Arbiter arbiter;
  arbiter.expect(0, 1);
  arbiter.expect(1, 1);
  arbiter.expect(2, 5);  // joined late: hashes from pass 5 on
  arbiter.record(0, 3, 9);
  arbiter.record(1, 3, 9);
  EXPECT_EQ(arbiter.agreedUpTo(), 3);
  arbiter.record(0, 5, 9);
  arbiter.record(1, 5, 9);
  EXPECT_EQ(arbiter.agreedUpTo(), 3);
  arbiter.forget(2);
  EXPECT_EQ(arbiter.agreedUpTo(), 5);
}

// A host with nobody joined yet: the lines it sends are its own lines at once.
TEST(NetChat, LinesAreCheckedAndCannotFlood) {
  HeadlessPlatform machine;
  HostSetup setup;
  setup.port = 0;
  SessionOptions options;
  options.name = "Зарпо";
  options.log = [](const std::string&) {};
  std::string error;
  const auto host = NetSession::host(machine, setup, options, {}, error);
  ASSERT_TRUE(host) << error;
  std::vector<ChatLine> recorded;
  host->onChat([&](const ChatLine& line) { recorded.push_back(line); });
  const struct {
    const char* what;
    std::string text;
    ChatRefusal refusal;
  } cases[] = {
      {"nothing", "", ChatRefusal::Empty},
      {"only spaces", "   ", ChatRefusal::Empty},
      {"a control character", "a\x1b[2Jb", ChatRefusal::NotText},
      {"a line break", "a\nb", ChatRefusal::NotText},
      {"a broken character", "a\xd0", ChatRefusal::NotText},
      {"over the limit", std::string(kMaxChatBytes + 1, 'x'), ChatRefusal::TooLong},
      {"the limit", std::string(kMaxChatBytes, 'x'), ChatRefusal::None},
      {"spaces at the ends are left off", "  привет  ", ChatRefusal::None},
  };
  for (const auto& c : cases) EXPECT_EQ(host->sendChat(c.text), c.refusal) << c.what;
  // Five at once, then no more until the rate lets one through.
  EXPECT_EQ(host->sendChat("3"), ChatRefusal::None);
  EXPECT_EQ(host->sendChat("4"), ChatRefusal::None);
  EXPECT_EQ(host->sendChat("5"), ChatRefusal::None);
  EXPECT_EQ(host->sendChat("6"), ChatRefusal::TooFast);
  const std::vector<ChatLine> lines = host->takeChat();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1].name, "Зарпо");
  EXPECT_EQ(lines[1].machine, 0);
  EXPECT_EQ(lines[1].text, "привет");
  EXPECT_TRUE(host->takeChat().empty()) << "each line is taken once";
  EXPECT_EQ(recorded.size(), 5u) << "every line sent goes to the recording";
}

TEST(NetOptions, SidesAndAddresses) {
  std::uint8_t sides = 0;
  EXPECT_EQ(parseSideList("1,3", sides), "");
  EXPECT_EQ(sides, 0x0a);
  EXPECT_NE(parseSideList("4", sides), "");
  EXPECT_NE(parseSideList("1,", sides), "");
  std::string host;
  std::uint16_t port = kDefaultPort;
  EXPECT_EQ(parseAddress("example.org", host, port), "");
  EXPECT_EQ(host, "example.org");
  EXPECT_EQ(port, kDefaultPort);
  EXPECT_EQ(parseAddress("10.0.0.2:4000", host, port), "");
  EXPECT_EQ(port, 4000);
  EXPECT_EQ(parseAddress("[::1]:4001", host, port), "");
  EXPECT_EQ(host, "::1");
  EXPECT_NE(parseAddress("host:99999", host, port), "");
  EXPECT_NE(parseAddress(":4000", host, port), "");
}

}  // namespace
}  // namespace dedaru::net
