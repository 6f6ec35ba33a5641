/*
 * Turns messages into byte frames and back: a kind byte, a two-byte length with the low byte
 * first, then the payload. encodeMessage() picks the encodeBody() overload for the message's type,
 * and Writer fills in the length at the end. decodeMessage() checks the frame and lets
 * decodeBody() read the fields through Reader, which keeps the first error. The payload carries no
 * field names, so each encodeBody() and its case in decodeBody() must agree on order and width. A
 * message that fails anywhere is dropped as a whole and only the error is handed on.
 */
#include "net/message.h"

#include <algorithm>
#include <cstring>

#include "platform/render/software_renderer.h"

namespace dedaru::net {

// Takes the text one UTF-8 sequence at a time and refuses control characters and malformed
// sequences; an empty text passes.
bool isCleanText(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t extra = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      if (c < 0x20 || c == 0x7f) return false;
      ++i;
      continue;
    }
    // The leading byte tells how many bytes follow and gives the top bits. 0xc0 and 0xc1 could
    // only start overlong forms of ASCII, and anything above 0xf4 lies beyond Unicode, so both end
    // in the refusal below.
    if (c >= 0xc2 && c <= 0xdf) {
      extra = 1;
      cp = c & 0x1f;
    } else if (c >= 0xe0 && c <= 0xef) {
      extra = 2;
      cp = c & 0x0f;
    } else if (c >= 0xf0 && c <= 0xf4) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // i + extra is the index of the sequence's last byte, so a character cut off at the text's end
    // is refused before it is read.
    if (i + extra >= s.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xc0) != 0x80) return false;
      // Each following byte adds six bits: d0 b8 gives (0x10 << 6) | 0x38 = 0x438.
      cp = (cp << 6) | (d & 0x3f);
    }
    // Overlong forms, the C1 controls, surrogates and beyond Unicode.
    if ((extra == 1 && cp < 0xa0) || (extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10ffff)) ||
        (cp >= 0xd800 && cp <= 0xdfff))
      return false;
    i += extra + 1;
  }
  return true;
}

namespace {

// Builds one frame from front to back; the length is known only in finish(), which may be called
// once because it moves the bytes out.
class Writer {
 public:
  // The two zeros keep the place of the length.
  explicit Writer(MessageKind kind) { bytes_ = {static_cast<std::uint8_t>(kind), 0, 0}; }
  void u8(std::uint8_t v) { bytes_.push_back(v); }
  void u16(std::uint16_t v) { le(v, 2); }
  void u32(std::uint32_t v) { le(v, 4); }
  // Goes through the unsigned type, so -1 is sent as four ff bytes and Reader's i32() turns it
  // back.
  void i32(std::int32_t v) { le(static_cast<std::uint32_t>(v), 4); }
  void u64(std::uint64_t v) { le(v, 8); }
  void bytes(std::span<const std::uint8_t> v) { bytes_.insert(bytes_.end(), v.begin(), v.end()); }
  // Strings longer than a length byte holds are cut (at a character's start).
  void text(const std::string& v, std::size_t limit) {
    // v[n] is the first byte left out; if it continues a character, the cut moves back to that
    // character's start. Three two-byte letters with a limit of 5 are cut to 4 bytes. The limit
    // must not exceed 255, or the length byte would wrap.
    std::size_t n = std::min(v.size(), limit);
    while (n > 0 && n < v.size() && (static_cast<unsigned char>(v[n]) & 0xc0) == 0x80) --n;
    u8(static_cast<std::uint8_t>(n));
    bytes_.insert(bytes_.end(), v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n));
  }
  std::vector<std::uint8_t> finish() {
    // The length counts the payload alone, without the three bytes of the frame.
    const std::size_t payload = bytes_.size() - 3;
    if (payload > 0xffff) return {};  // never sent: the callers keep below the limit
    bytes_[1] = static_cast<std::uint8_t>(payload & 0xff);
    bytes_[2] = static_cast<std::uint8_t>(payload >> 8);
    return std::move(bytes_);
  }

 private:
  // Writes the lowest byte first whatever the machine's own byte order: 0x1234 becomes 34 12.
  void le(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::vector<std::uint8_t> bytes_;
};

// Reads a payload; every read checks what is left first, and once one fails
// every later one fails too, so a decoder checks `ok` once at its end (and
// before it sizes anything by a count it read).
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  bool atEnd() const { return at_ == bytes_.size(); }
  std::size_t left() const { return bytes_.size() - at_; }
  // The first reason is kept, because later failures mostly follow from the zeros that reads
  // return after it.
  void fail(const std::string& why) {
    if (error_.empty()) error_ = why;
  }

  // On failure it returns 0 and does not move on, so callers may go on reading but must not take
  // the 0 for a value that was sent.
  std::uint64_t le(int n, const char* what) {
    if (!ok()) return 0;
    if (left() < static_cast<std::size_t>(n)) {
      fail(std::string("cut short in ") + what);
      return 0;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(bytes_[at_ + static_cast<std::size_t>(i)]) << (8 * i);
    at_ += static_cast<std::size_t>(n);
    return v;
  }
  std::uint8_t u8(const char* what) { return static_cast<std::uint8_t>(le(1, what)); }
  std::uint16_t u16(const char* what) { return static_cast<std::uint16_t>(le(2, what)); }
  std::uint32_t u32(const char* what) { return static_cast<std::uint32_t>(le(4, what)); }
  std::int32_t i32(const char* what) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(le(4, what))); }
  std::uint64_t u64(const char* what) { return le(8, what); }
  template <std::size_t N>
  void bytes(std::array<std::uint8_t, N>& out, const char* what) {
    if (!ok()) return;
    if (left() < N) return fail(std::string("cut short in ") + what);
    std::memcpy(out.data(), bytes_.data() + at_, N);
    at_ += N;
  }
  // A length byte and that many bytes of UTF-8 without control characters.
  std::string text(std::size_t limit, const char* what) {
    const std::size_t n = u8(what);
    // A failed length read also gives 0, which would otherwise pass for an empty text.
    if (!ok()) return {};
    if (n > limit) {
      fail(std::string(what) + " longer than " + std::to_string(limit) + " bytes");
      return {};
    }
    if (left() < n) {
      fail(std::string("cut short in ") + what);
      return {};
    }
    std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), n);
    at_ += n;
    // The text is still returned; the error set here is what makes the message fail.
    if (!isCleanText(s)) fail(std::string(what) + " is not clean UTF-8 text");
    return s;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  std::string error_;
};

// An input event as the recorder makes it: each value in the range the
// script format allows, so a peer cannot hand the game an event no keyboard
// or mouse of ours would make.
std::string checkEvent(ScriptEvent::Kind kind, std::int32_t a, std::int32_t b) {
  using K = ScriptEvent::Kind;
  const auto upDown = [&] { return b == 0 || b == 1; };
  switch (kind) {
    case K::Key:
      if (a < 0 || a >= kKeyCount || !upDown()) return "a key event out of range";
      return {};
    case K::Mouse:
      if (a < 0 || a >= SoftwareRenderer::kWidth || b < 0 || b >= SoftwareRenderer::kHeight)
        return "a pointer position off the surface";
      return {};
    case K::Button:
      if ((a != kMouseLeft && a != kMouseRight) || !upDown()) return "a mouse button event out of range";
      return {};
    case K::Wheel:
      // Kinds that have no use for b must carry 0 in it, here and in the cases below.
      if (a < -1000 || a > 1000 || b != 0) return "a wheel event out of range";
      return {};
    case K::Click:
    case K::Select:
      if (a < 0 || a > 0xffff || b != 0) return "a control event out of range";
      return {};
    case K::Close:
      if ((a != 0 && a != 1) || b != 0) return "a close event out of range";
      return {};
    case K::Time:
      if (a < 0 || b != 0) return "a time event out of range";
      return {};
  }
  return "an unknown event";
}

// The highest event kind the decoder lets through; a kind added after Time needs this moved, or it
// will be refused.
constexpr std::uint8_t kLastEventKind = static_cast<std::uint8_t>(ScriptEvent::Kind::Time);

void encodeBody(Writer& w, const Challenge& m) {
  w.u16(m.protocol);
  w.bytes(m.nonce);
}
void encodeBody(Writer& w, const Hello& m) {
  w.u16(m.protocol);
  w.text(m.version, kMaxNameBytes);
  w.text(m.levelHash, kMaxNameBytes);
  w.u8(m.hasProof ? 1 : 0);
  // Sent even when the flag before it is 0, so the fields after it stay where the decoder expects
  // them.
  w.bytes(m.proof);
  w.u8(m.sides);
  w.u8(m.watch ? 1 : 0);
  w.text(m.name, kMaxNameBytes);
  w.text(m.room, kMaxNameBytes);
}
void encodeBody(Writer& w, const Welcome& m) {
  w.u8(m.machine);
  w.u8(m.sides);
  w.u64(m.seed);
  // Sides are numbered from 1, so element 0 of these arrays is never sent.
  for (std::size_t s = 1; s <= 3; ++s) w.u8(m.owners[s]);
  w.u32(m.passesHeld);
  w.text(m.levelHash, kMaxNameBytes);
  w.text(m.levelName, kMaxLevelNameBytes);
  w.u16(m.turnSeconds);
  w.u8(m.ownSpawnBlocks ? 1 : 0);
  for (std::size_t s = 1; s <= 3; ++s) w.text(m.sideNames[s], kMaxSideNameBytes);
  for (std::size_t s = 1; s <= 3; ++s) w.u8(m.seats[s]);
}
void encodeBody(Writer& w, const Refusal& m) {
  w.u8(static_cast<std::uint8_t>(m.reason));
  w.text(m.text, 255);
}
// The flags byte of Passes.
constexpr std::uint8_t kEndsMatch = 1;
constexpr std::uint8_t kWithHashes = 2;

void encodeBody(Writer& w, const Passes& m) {
  w.u8(m.source);
  w.u8(static_cast<std::uint8_t>((m.endsMatch ? kEndsMatch : 0) | (m.withHashes ? kWithHashes : 0)));
  w.u32(m.first);
  w.u16(static_cast<std::uint16_t>(m.passes.size()));
  // Follows the pass being written, so that each event needs only one bit to say whether it
  // belongs to this pass or the next.
  std::uint32_t pass = m.first;
  for (const PassInput& p : m.passes) {
    if (m.withHashes) w.u64(p.hash);
    w.u16(static_cast<std::uint16_t>(p.events.size()));
    for (const ScriptEvent& e : p.events) {
      // The kind in the low half, whether it belongs to the next pass in the high.
      w.u8(static_cast<std::uint8_t>(static_cast<std::uint8_t>(e.kind) |
                                     (static_cast<std::uint32_t>(e.pass) > pass ? 0x10 : 0)));
      // With the kind byte before it and b after it an event takes 1 + 4 + 2 = 7 bytes, the figure
      // decodeBody() divides by.
      w.i32(e.a);
      // Only 16 bits of b travel, and the decoder widens them again with their sign.
      w.u16(static_cast<std::uint16_t>(e.b));
    }
    ++pass;
  }
}
void encodeBody(Writer& w, const Hashes& m) {
  w.u32(m.first);
  w.u16(static_cast<std::uint16_t>(m.hashes.size()));
  for (const std::uint64_t h : m.hashes) w.u64(h);
}
void encodeBody(Writer& w, const Desync& m) {
  w.u32(m.pass);
  w.u8(m.machine);
  w.text(m.name, kMaxNameBytes);
}
void encodeBody(Writer& w, const Chat& m) {
  w.u8(m.machine);
  w.text(m.name, kMaxNameBytes);
  w.text(m.text, kMaxChatBytes);
}
void encodeBody(Writer& w, const End& m) { w.u32(m.lastPass); }
void encodeBody(Writer& w, const Owners& m) {
  w.u32(m.from);
  for (std::size_t s = 1; s <= 3; ++s) w.u8(m.owners[s]);
}
void encodeBody(Writer& w, const Roster& m) {
  w.u8(static_cast<std::uint8_t>(m.machines.size()));
  for (const RosterEntry& e : m.machines) {
    w.u8(e.machine);
    w.u8(e.sides);
    // Bit 0 is watching and bit 1 is connected, so 3 is the highest value the decoder accepts.
    w.u8(static_cast<std::uint8_t>((e.watching ? 1 : 0) | (e.connected ? 2 : 0)));
    w.text(e.name, kMaxNameBytes);
  }
}

// Depends on the variant listing its types in the order of MessageKind, whose values start at 1; a
// type put in the middle of one list alone would shift every kind after it.
MessageKind kindOf(const Message& m) { return static_cast<MessageKind>(m.index() + 1); }

// Only bits 1 to 3 may be set: 0x0a means sides 1 and 3, while 0x01 is refused because there is no
// side 0.
bool sidesMask(std::uint8_t v) { return (v & ~0x0e) == 0; }
bool machineOrNone(std::uint8_t v) { return v < kMachines || v == kNoMachine; }

// Reads the fields in the order they were written and reports bad values through r.fail(). It
// mostly reads on after a failure, as Reader then yields zeros, but it returns early wherever a
// count is about to size a vector. What it returns counts only if r.ok() still holds.
Message decodeBody(Reader& r, MessageKind kind) {
  switch (kind) {
    case MessageKind::Challenge: {
      Challenge m;
      m.protocol = r.u16("the protocol");
      r.bytes(m.nonce, "the challenge");
      return m;
    }
    case MessageKind::Hello: {
      Hello m;
      m.protocol = r.u16("the protocol");
      m.version = r.text(kMaxNameBytes, "the version");
      m.levelHash = r.text(kMaxNameBytes, "the level hash");
      const std::uint8_t proof = r.u8("the password flag");
      if (proof > 1) r.fail("a password flag out of range");
      m.hasProof = proof == 1;
      r.bytes(m.proof, "the password proof");
      m.sides = r.u8("the sides");
      if (!sidesMask(m.sides)) r.fail("sides out of range");
      const std::uint8_t watch = r.u8("the watch flag");
      if (watch > 1) r.fail("a watch flag out of range");
      m.watch = watch == 1;
      m.name = r.text(kMaxNameBytes, "the name");
      m.room = r.text(kMaxNameBytes, "the room");
      return m;
    }
    case MessageKind::Welcome: {
      Welcome m;
      m.machine = r.u8("the machine");
      if (m.machine >= kMachines) r.fail("a machine number out of range");
      m.sides = r.u8("the sides");
      if (!sidesMask(m.sides)) r.fail("sides out of range");
      m.seed = r.u64("the seed");
      for (std::size_t s = 1; s <= 3; ++s) {
        m.owners[s] = r.u8("the owners");
        // Owners are machine numbers, so unlike the machine in Desync they cannot be kNoMachine.
        if (m.owners[s] >= kMachines) r.fail("an owner out of range");
      }
      m.passesHeld = r.u32("the passes held");
      if (m.passesHeld > 1'000'000'000) r.fail("a pass count out of range");
      m.levelHash = r.text(kMaxNameBytes, "the level hash");
      m.levelName = r.text(kMaxLevelNameBytes, "the level name");
      m.turnSeconds = r.u16("the turn time");
      if (m.turnSeconds > kLongestTurnSeconds) r.fail("a turn time out of range");
      const std::uint8_t own = r.u8("the spawn rule");
      if (own > 1) r.fail("a spawn rule out of range");
      m.ownSpawnBlocks = own == 1;
      for (std::size_t s = 1; s <= 3; ++s) m.sideNames[s] = r.text(kMaxSideNameBytes, "a side name");
      for (std::size_t s = 1; s <= 3; ++s) {
        m.seats[s] = r.u8("the seats");
        if (m.seats[s] > 3) r.fail("a seat out of range");
      }
      return m;
    }
    case MessageKind::Refusal: {
      Refusal m;
      const std::uint8_t reason = r.u8("the reason");
      // Covers the 0 that a failed read gives as well; the first error stays in place.
      if (reason < 1 || reason > static_cast<std::uint8_t>(RefusalReason::SidesTaken)) r.fail("an unknown reason");
      m.reason = static_cast<RefusalReason>(reason);
      m.text = r.text(255, "the refusal");
      return m;
    }
    case MessageKind::Passes: {
      Passes m;
      m.source = r.u8("the source");
      if (m.source >= kMachines) r.fail("a machine number out of range");
      const std::uint8_t flags = r.u8("the flags");
      if ((flags & ~(kEndsMatch | kWithHashes)) != 0) r.fail("flags out of range");
      m.endsMatch = (flags & kEndsMatch) != 0;
      m.withHashes = (flags & kWithHashes) != 0;
      m.first = r.u32("the first pass");
      const std::size_t count = r.u16("the pass count");
      if (m.first < 1 || m.first > 1'000'000'000) r.fail("a pass number out of range");
      // An empty batch is refused, so the last pass, first + count - 1, never falls before the
      // first.
      if (count == 0 || count > kMaxPassesPerBatch) r.fail("a pass count out of range");
      // Each pass takes at least its event count (and its hash): a count larger than that is a lie.
      if (count > r.left() / (m.withHashes ? 10 : 2)) r.fail("more passes than bytes");
      // Needed before the resize: until the checks above have passed, count is just a number the
      // sender chose.
      if (!r.ok()) return m;
      m.passes.resize(count);
      // Fits an int because first is at most 1,000,000,000 by now and count is at most 65535.
      int pass = static_cast<int>(m.first);
      for (PassInput& p : m.passes) {
        if (m.withHashes) p.hash = r.u64("a hash");
        const std::size_t events = r.u16("an event count");
        if (events > kMaxEventsPerPass) r.fail("too many events in a pass");
        // Seven bytes is the size of one event, so this bounds the resize below by the bytes that
        // really arrived.
        if (events > r.left() / 7) r.fail("more events than bytes");
        if (!r.ok()) return m;
        p.events.resize(events);
        bool ahead = false;
        for (ScriptEvent& e : p.events) {
          const std::uint8_t kindAndPass = r.u8("an event kind");
          const std::uint8_t eventKind = kindAndPass & 0x0f;
          const std::uint8_t next = kindAndPass >> 4;
          if (eventKind > kLastEventKind) r.fail("an unknown event kind");
          if (next > 1) r.fail("an event's pass out of range");
          // Within a pass its own events come first and those of the next pass after them; once
          // one has been marked as next, an unmarked one is an error.
          if (next == 0 && ahead) r.fail("events out of order");
          ahead = next == 1;
          e.kind = static_cast<ScriptEvent::Kind>(eventKind);
          // The pass number is not sent with the event: an event marked 1 in the batch's pass 40
          // gets 41.
          e.pass = pass + next;
          e.a = r.i32("an event value");
          // The cast to 16 signed bits brings the sign back: ffff becomes -1.
          e.b = static_cast<std::int16_t>(r.u16("an event value"));
          // Checked before checkEvent(), so that the zeros of a failed read are not judged as an
          // event.
          if (!r.ok()) return m;
          if (const std::string why = checkEvent(e.kind, e.a, e.b); !why.empty()) r.fail(why);
        }
        ++pass;
      }
      // Tests the batch's last pass too: a first pass of 1,000,000,000 is allowed alone, but not
      // with a second one behind it.
      if (m.first + count - 1 > 1'000'000'000) r.fail("a pass number out of range");
      return m;
    }
    case MessageKind::Hashes: {
      Hashes m;
      m.first = r.u32("the first pass");
      const std::size_t count = r.u16("the hash count");
      if (m.first < 1 || m.first > 1'000'000'000) r.fail("a pass number out of range");
      if (count == 0 || count > kMaxHashesPerAck) r.fail("a hash count out of range");
      // Each hash takes eight bytes, so 100 bytes left can hold 12 hashes and a count of 13 fails.
      if (count > r.left() / 8) r.fail("more hashes than bytes");
      if (!r.ok()) return m;
      m.hashes.resize(count);
      for (std::uint64_t& h : m.hashes) h = r.u64("a hash");
      return m;
    }
    case MessageKind::Desync: {
      Desync m;
      m.pass = r.u32("the pass");
      m.machine = r.u8("the machine");
      if (!machineOrNone(m.machine)) r.fail("a machine number out of range");
      m.name = r.text(kMaxNameBytes, "the name");
      return m;
    }
    case MessageKind::Chat: {
      Chat m;
      m.machine = r.u8("the machine");
      if (m.machine >= kMachines) r.fail("a machine number out of range");
      m.name = r.text(kMaxNameBytes, "the name");
      m.text = r.text(kMaxChatBytes, "the chat line");
      return m;
    }
    case MessageKind::End: {
      End m;
      m.lastPass = r.u32("the last pass");
      if (m.lastPass > 1'000'000'000) r.fail("a pass number out of range");
      return m;
    }
    case MessageKind::Roster: {
      Roster m;
      const std::size_t count = r.u8("the machine count");
      if (count > kMachines) r.fail("too many machines");
      // A count over kMachines stops here, before the vector is sized by it.
      if (!r.ok()) return m;
      m.machines.resize(count);
      for (RosterEntry& e : m.machines) {
        e.machine = r.u8("a machine");
        if (e.machine >= kMachines) r.fail("a machine number out of range");
        e.sides = r.u8("the sides");
        if (!sidesMask(e.sides)) r.fail("sides out of range");
        const std::uint8_t flags = r.u8("the flags");
        if (flags > 3) r.fail("flags out of range");
        e.watching = (flags & 1) != 0;
        e.connected = (flags & 2) != 0;
        e.name = r.text(kMaxNameBytes, "the name");
      }
      return m;
    }
    case MessageKind::Owners: {
      Owners m;
      m.from = r.u32("the first pass");
      if (m.from < 1 || m.from > 1'000'000'000) r.fail("a pass number out of range");
      for (std::size_t s = 1; s <= 3; ++s) {
        m.owners[s] = r.u8("the owners");
        if (m.owners[s] >= kMachines) r.fail("an owner out of range");
      }
      return m;
    }
  }
  // Reached only by a kind that has no case above; the Challenge merely gives the function
  // something to return.
  r.fail("an unknown message kind");
  return Challenge{};
}

}  // namespace

// Returns an empty vector when the payload does not fit the two-byte length, so a caller has to
// check for that before sending.
std::vector<std::uint8_t> encodeMessage(const Message& message) {
  Writer w(kindOf(message));
  std::visit([&w](const auto& m) { encodeBody(w, m); }, message);
  return w.finish();
}

// Expects exactly one whole frame. An empty error means success; otherwise the message is a
// default one and says nothing about what was received.
Decoded decodeMessage(std::span<const std::uint8_t> bytes) {
  Decoded out;
  if (bytes.size() < 3) {
    out.error = "a message shorter than its frame";
    return out;
  }
  if (bytes.size() > kMaxMessageBytes) {
    out.error = "a message over " + std::to_string(kMaxMessageBytes) + " bytes";
    return out;
  }
  // The low byte comes first: 05 01 means 5 + 256 = 261 bytes of payload.
  const std::size_t length = bytes[1] | (static_cast<std::size_t>(bytes[2]) << 8);
  if (length != bytes.size() - 3) {
    out.error = "a frame whose length (" + std::to_string(length) + ") is not its payload's (" +
                std::to_string(bytes.size() - 3) + ")";
    return out;
  }
  const std::uint8_t kind = bytes[0];
  // Owners has to stay the highest kind; one added after it would be refused here.
  if (kind < 1 || kind > static_cast<std::uint8_t>(MessageKind::Owners)) {
    out.error = "an unknown message kind " + std::to_string(kind);
    return out;
  }
  Reader r(bytes.subspan(3));
  out.message = decodeBody(r, static_cast<MessageKind>(kind));
  // A payload longer than its fields is refused too, so a message with extra fields at its end
  // does not pass for the shorter one.
  if (r.ok() && !r.atEnd()) r.fail("bytes after the message's end");
  if (!r.ok()) {
    out.error = r.error();
    // Replaces the half-read message, so its values cannot be used by mistake.
    out.message = Challenge{};
  }
  return out;
}

}  // namespace dedaru::net
