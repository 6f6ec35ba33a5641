// The messages of a network match, one per ENet packet, in a small framed
// binary format of our own:
//
//   byte 0      message kind
//   bytes 1-2   payload length, little-endian; must equal the packet's rest
//   bytes 3...  payload: integers little-endian, strings as a length byte
//               and that many bytes of UTF-8
//
// Everything read from the network goes through decodeMessage, which checks
// every length against what is left of the packet and every value against
// its range before anything else looks at it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/input/scripted_input.h"

namespace dedaru::net {

// Raised whenever the messages change in a way an older game cannot read.
inline constexpr std::uint16_t kProtocolVersion = 2;

// No message is larger; a peer that sends one is disconnected.
inline constexpr std::size_t kMaxMessageBytes = 3 + 0xffff;
inline constexpr std::size_t kMaxNameBytes = 32;
inline constexpr std::size_t kMaxChatBytes = 200;
inline constexpr std::size_t kMaxLevelNameBytes = 64;
inline constexpr std::size_t kMaxSideNameBytes = 80;  // 20 characters of up to four bytes
inline constexpr int kLongestTurnSeconds = 3600;
// Input events of one pass: a person makes a handful, the recorder's limit
// on key presses between polls is 64.
inline constexpr std::size_t kMaxEventsPerPass = 512;
inline constexpr std::size_t kMaxPassesPerBatch = 4096;
inline constexpr std::size_t kMaxHashesPerAck = 4096;
inline constexpr std::size_t kMachines = 8;  // the host and up to seven others
inline constexpr std::uint8_t kNoMachine = 0xff;
inline constexpr std::size_t kNonceBytes = 16;
inline constexpr std::size_t kProofBytes = 32;

enum class MessageKind : std::uint8_t {
  Challenge = 1,
  Hello = 2,
  Welcome = 3,
  Refusal = 4,
  Passes = 5,
  Hashes = 6,
  Desync = 7,
  Chat = 8,
  End = 9,
  Roster = 10,
  Owners = 11,
};

// Host to a machine that just connected: answer with Hello.
struct Challenge {
  std::uint16_t protocol = kProtocolVersion;
  std::array<std::uint8_t, kNonceBytes> nonce{};
};

// A machine asking to join. `proof` is the password's answer to the nonce
// (password.h), all zero when the machine has no password.
struct Hello {
  std::uint16_t protocol = kProtocolVersion;
  std::string version;    // the game's version
  std::string levelHash;  // 16 hex digits over the level file's bytes
  bool hasProof = false;
  std::array<std::uint8_t, kProofBytes> proof{};
  std::uint8_t sides = 0;  // bit s: side s wanted (1..3); 0: the lowest free one
  bool watch = false;      // a spectator, never sends input
  std::string name;
  std::string room;  // the match to join at a server holding several; empty at a playing host
};

// Host to a machine it accepted: who it is and how the match is made.
struct Welcome {
  std::uint8_t machine = 0;              // its number in this match (the host is 0)
  std::uint8_t sides = 0;                // the sides it plays (bit s for side s)
  std::uint64_t seed = 0;                // the match's random seed
  std::array<std::uint8_t, 4> owners{};  // machine playing side s (1..3); [0] unused
  std::uint32_t passesHeld = 0;          // passes the host sends as the match so far
  // The match the host's setup makes. A window's host may change it until
  // the match starts; it then sends every machine its welcome again.
  std::string levelHash;          // the level's hash: each machine plays its own copy of that level
  std::string levelName;          // the name the host's setup shows for it
  std::uint16_t turnSeconds = 0;  // the time a turn may run, 0 no limit (at most kLongestTurnSeconds)
  bool ownSpawnBlocks = false;
  std::array<std::string, 4> sideNames;  // by side 1..3; empty: the side's own name
  // Who plays each side 1..3 at the host: 0 a person, 1 the strong computer,
  // 2 the weak one, 3 a player on another computer (the shell's seats).
  std::array<std::uint8_t, 4> seats{};
};

enum class RefusalReason : std::uint8_t {
  Protocol = 1,
  Version = 2,
  Level = 3,
  Password = 4,
  Full = 5,
  SidesTaken = 6,
};

struct Refusal {
  RefusalReason reason = RefusalReason::Protocol;
  std::string text;  // for the log; the refused machine words its own message
};

// The input of consecutive passes, each with the state hash its sender had
// after it (a source to the host; the host's relay to the others leaves the
// hashes out, since only the host compares them). Events are those the sender's recorder made during the pass (from
// its window-event wait to the next), so an event may belong to the next pass
// (the left button's release met by a busy wait is written ahead).
struct PassInput {
  std::uint64_t hash = 0;
  std::vector<ScriptEvent> events;  // `pass` is this pass or the next
};
struct Passes {
  std::uint8_t source = 0;  // the machine whose input these are
  bool endsMatch = false;   // the match ends after the last of these passes
  bool withHashes = true;   // the sender's hashes come along (the host's relay leaves them out)
  std::uint32_t first = 1;
  std::vector<PassInput> passes;
};

// A machine's state hashes after passes first, first + 1, ...
struct Hashes {
  std::uint32_t first = 1;
  std::vector<std::uint64_t> hashes;
};

// Host to everyone: the state of `machine` differed after `pass`.
struct Desync {
  std::uint32_t pass = 0;
  std::uint8_t machine = 0;
  std::string name;
};

// A line of chat. A machine sends only the text; the host fills in who sent
// it (its number and its name in the match) when it relays, so no machine
// can speak under another's name.
struct Chat {
  std::uint8_t machine = 0;
  std::string name;
  std::string text;
};

// Host to everyone: the match ends after this pass.
struct End {
  std::uint32_t lastPass = 0;
};

// Host to everyone: who is in the match.
struct RosterEntry {
  std::uint8_t machine = 0;
  std::uint8_t sides = 0;
  bool watching = false;
  bool connected = true;
  std::string name;
};
struct Roster {
  std::vector<RosterEntry> machines;
};

// Host to everyone: from pass `from` on, side s is played by owners[s]. The
// host changes owners only where it is itself the source of that pass under
// the old owners, so every machine switches at the same pass.
struct Owners {
  std::uint32_t from = 1;
  std::array<std::uint8_t, 4> owners{};  // [0] unused
};

using Message = std::variant<Challenge, Hello, Welcome, Refusal, Passes, Hashes, Desync, Chat, End, Roster, Owners>;

struct Decoded {
  Message message;
  std::string error;  // why the bytes are not a message; empty when they are
};

std::vector<std::uint8_t> encodeMessage(const Message& message);
// True for UTF-8 without control characters (C0, DEL, C1), overlong forms or
// surrogates: what every text in a message must be.
bool isCleanText(std::string_view text);
// The one way into the game for bytes from the network.
Decoded decodeMessage(std::span<const std::uint8_t> bytes);

}  // namespace dedaru::net
