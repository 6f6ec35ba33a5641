// The simulator in a network match: hosting or joining, the session between
// the game and the headless platform, the recording and the figures.
#pragma once

#include <memory>
#include <string>

#include "core/game.h"
#include "frontend/chat_overlay.h"
#include "net/session.h"
#include "options.h"
#include "replay/recording.h"

namespace dedaru::sim {

// The sides a hosting process leaves to the others: those it neither plays
// (--sides, default 1) nor gives to the computer (--bots).
std::uint8_t claimableSides(const Options& options);

class SimNetwork {
 public:
  // Hosts or joins as the options say, over `inner` (the platform the
  // session reads when this process plays). The reason when it cannot.
  std::string start(const Options& options, Platform& inner, const std::string& levelFile);
  net::NetSession& session() { return *session_; }
  ChatOverlay& chat() { return *chat_; }
  // Ties the session to the game it plays.
  void attach(Game& game);
  // After each pass: the chat lines to type, the test knob, the end of the
  // match, a stop.
  void afterPass(Game& game, int pass);
  // After the match: the last messages, the recording and the figures.
  // Returns the exit status the match ends with (0, 3, 5 or 6).
  int finish(const Game& game);

 private:
  Options options_;
  // The chat over the picture, between the machine and the session.
  std::unique_ptr<ChatOverlay> chat_;
  std::unique_ptr<net::NetSession> session_;
  RecordingHeader header_;
  std::string recorded_;
  int lastRecordedPass_ = 0;
  bool drawing_ = true;  // as the options asked
};

}  // namespace dedaru::sim
