/*
 * Runs one process's part in a network match, from opening the session to writing its results. The
 * calls must come in the order start, attach, afterPass for each pass, then finish, because start
 * creates the session that the others use without a check. The chat overlay wraps the inner
 * platform and the session is built over the overlay. The session's callbacks append input events
 * and chat lines to one recording text in memory, which finish writes out.
 */
#include "network.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "frontend/chat_link.h"
#include "net/address.h"
#include "platform/files/shown_text.h"
#include "replay/recording.h"
#include "replay/recording_writer.h"
#include "shell/shell.h"
#include "shell/state_hash.h"

namespace dedaru::sim {

namespace {

// The nonzero statuses finish can return. The help text in options.cpp lists the same numbers, so
// both must change together.
constexpr int kExitOutput = 3;
constexpr int kExitDesync = 5;
constexpr int kExitNetwork = 6;

}  // namespace

std::uint8_t claimableSides(const Options& options) {
  // Sides are bits 1 to 3, hence the mask 0x0e. With no --sides and a bot on side 2, own is 0x02
  // and bots is 0x04, which leaves 0x08, side 3.
  const std::uint8_t own = options.sides != 0 ? options.sides : static_cast<std::uint8_t>(1u << 1);
  std::uint8_t bots = 0;
  for (int s = 1; s <= 3; ++s)
    if (options.bots.of(s) != BotLevel::None) bots = static_cast<std::uint8_t>(bots | (1u << s));
  return static_cast<std::uint8_t>(0x0e & ~own & ~bots);
}

std::string SimNetwork::start(const Options& options, Platform& inner, const std::string& levelFile) {
  options_ = options;
  std::string level;
  if (const std::string why = readWholeFile(levelFile, level); !why.empty())
    return "cannot read the level \"" + levelFile + "\": " + why;
  net::SessionOptions session;
  session.name = options.name.empty() ? "sim-" + std::to_string(getpid()) : options.name;
  session.password = options.password;
  session.waitPlayers = options.waitPlayers;
  // With --pace-after the match starts unpaced, and afterPass sets the real pace once that pass is
  // reached.
  session.pace = options.paceAfter > 0 ? 0.0 : options.pace;
  session.networkTimeoutMs = options.netTimeoutSeconds * 1000;
  session.absenceMs = options.absenceSeconds * 1000;
  session.log = [](const std::string& line) {
    std::fprintf(stderr, "dedaru-sim: %s\n", line.c_str());
    std::fflush(stderr);
  };
  // Captures this, so the object must stay where it is while the session can call back. The
  // maximum holds in whatever order events arrive, and finish compares it with the last pass.
  const auto record = [this](const ScriptEvent& event) {
    recorded_ += formatScriptEvent(event) + "\n";
    lastRecordedPass_ = std::max(lastRecordedPass_, event.pass);
  };
  // The session does not exist yet, as it is built over the overlay made here, so the link looks
  // session_ up at call time.
  ChatLink link = chatLinkTo([this] { return session_.get(); });
  // The capture copies the old send before the assignment replaces it, so the wrapper calls the
  // original and not itself.
  link.send = [this, send = link.send](const std::string& text) {
    const std::string refused = send(text);
    if (!refused.empty()) std::fprintf(stderr, "dedaru-sim: chat line not sent: %s\n", refused.c_str());
    return refused;
  };
  chat_ = std::make_unique<ChatOverlay>(inner, kButtonChat, net::kMaxChatBytes, std::move(link));
  header_.version = std::string(gameVersion());
  header_.levelFile = levelFile;
  header_.levelHash = levelHash(level);
  header_.started = recordingStartedText();
  std::string error;
  if (options.host) {
    net::HostSetup setup;
    setup.port = options.hostPort;
    setup.claimable = claimableSides(options);
    setup.seed = options.seed;
    setup.levelHash = header_.levelHash;
    session_ = net::NetSession::host(*chat_, setup, session, record, error);
    if (!session_) return error;
    std::printf("dedaru-sim: hosting on UDP port %u\n", static_cast<unsigned>(session_->port()));
    std::fflush(stdout);
  } else {
    net::JoinSetup setup;
    if (const std::string why = net::parseAddress(options.join, setup.host, setup.port); !why.empty())
      return "--join: " + why;
    setup.sides = options.sides;
    setup.watch = options.watch;
    setup.room = options.room;
    setup.levelHash = header_.levelHash;
    std::optional<net::Joined> joined = net::joinMatch(setup, session, error);
    if (!joined) return "cannot join " + options.join + ": " + error;
    session_ = net::NetSession::joined(*chat_, std::move(*joined), session, record);
    std::fprintf(stderr, "dedaru-sim: joined as machine %d\n", session_->machine());
  }
  // Read back from the session because a joiner puts no seed of its own into JoinSetup.
  header_.seed = session_->seed();
  // Every line of chat, sent or received, is a comment of the recording.
  session_->onChat([this](const net::ChatLine& line) {
    recorded_ += "# " + chatComment(line.name, line.text) + "\n";
    std::fprintf(stderr, "dedaru-sim: chat %s: %s\n", escapedText(line.name).c_str(), escapedText(line.text).c_str());
    std::fflush(stderr);
  });
  return {};
}

void SimNetwork::attach(Game& game) {
  // Kept because afterPass rewrites game.drawing: after a catch-up, drawing comes back only if it
  // was on here.
  drawing_ = game.drawing;
  // Both callbacks hold the game by reference, so it must outlive the session's use of them.
  session_->attach(
      [&game] {
        return net::PassView{game.currentSide, game.pausedFlag != 0};
      },
      [&game] { return stateHash(game); });
}

void SimNetwork::afterPass(Game& game, int pass) {
  // Typed as a player types: the line is in the field for the next pass's
  // picture, and Enter sends it after that pass.
  for (const auto& [at, text] : options_.chats)
    if (at == pass) {
      // With two lines for pass 5, only the first was typed after pass 4. The second finds the
      // field closed here, so it is typed and sent at once.
      if (!chat_->fieldOpen() || chat_->field().text() != text) {
        chat_->close();
        chat_->open();
        chat_->field().type(text);
      }
      chat_->submit();
      chat_->close();  // a refused line is not typed again
    }
  // Runs after the sending loop, so a field just closed for this pass can take the next pass's
  // line.
  for (const auto& [at, text] : options_.chats)
    if (at == pass + 1 && !chat_->fieldOpen()) {
      chat_->open();
      chat_->field().type(text);
    }
  if (pass == options_.paceAfter) session_->setPace(options_.pace);
  // Catching up draws nothing, which leaves the state as it is.
  game.drawing = drawing_ && !session_->behind();
  if (options_.progress > 0 && pass > 0 && pass % options_.progress == 0) {
    std::fprintf(stderr, "dedaru-sim: pass %d\n", pass);
    std::fflush(stderr);
  }
  if (pass == options_.divergeAt) game.levelReserved ^= 0x40;  // one field no rule reads
  if (session_->overAfter(pass) || session_->stopped()) game.quitFlag = 1;
}

int SimNetwork::finish(const Game& game) {
  static_cast<void>(game);
  const int last = session_->passes();
  session_->finish();
  int status = 0;
  if (!options_.record.empty()) {
    // The last pass is named even when nothing happened in it, so the
    // recording replays to the same end.
    if (lastRecordedPass_ < last) recorded_ += std::to_string(last) + " time 0\n";
    std::ofstream out(options_.record, std::ios::binary);
    out << formatRecordingHeader(header_) << recorded_;
    if (!out) status = kExitOutput;
  }
  const net::SessionFigures f = session_->figures();
  if (!options_.netReport.empty()) {
    std::ofstream out(options_.netReport, std::ios::binary);
    out << "{\"machine\":" << session_->machine() << ",\"passes\":" << last << ",\"seconds\":" << f.seconds
        << ",\"bytesSent\":" << f.bytesSent << ",\"bytesPerSecond\":" << (f.seconds > 0 ? f.bytesSent / f.seconds : 0)
        << ",\"handovers\":" << f.handovers << ",\"longestHandoverMs\":" << f.longestHandoverMs
        << ",\"outOfTurnDropped\":" << f.outOfTurnDropped << ",\"disconnected\":" << f.disconnected
        << ",\"desync\":" << (session_->desynced() ? "true" : "false") << ",\"caughtUpPasses\":" << f.caughtUpPasses
        << ",\"caughtUpSeconds\":" << f.caughtUpSeconds << ",\"gaveAfter\":[";
    for (std::size_t i = 0; i < f.gaveAfter.size(); ++i)
      out << (i ? "," : "") << "[" << f.gaveAfter[i].first << "," << f.gaveAfter[i].second << "]";
    out << "],\"tookAt\":[";
    for (std::size_t i = 0; i < f.tookAt.size(); ++i)
      out << (i ? "," : "") << "[" << f.tookAt[i].first << "," << f.tookAt[i].second << "]";
    out << "]}\n";
    if (!out) status = kExitOutput;
  }
  // A stop outranks a failed write: status 3 gives way to 5 or 6. Both files have been attempted
  // by now.
  if (session_->stopped()) {
    std::fprintf(stderr, "dedaru-sim: the network match stopped after pass %d: %s\n", last,
                 session_->stopText().c_str());
    return session_->desynced() ? kExitDesync : kExitNetwork;
  }
  return status;
}

}  // namespace dedaru::sim
