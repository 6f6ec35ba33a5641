// A session in one window: the setup panel over the paused start, the match,
// its results and what the player chooses next (the same setup again with a
// new seed, back to the setup, watching the match just played, leaving). The
// game and the simulator share it; what differs (the recorder and its file,
// the computer's sides, the seeds) is the program's MatchHost.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/match_results.h"
#include "frontend/match_setup.h"
#include "frontend/settings_file.h"
#include "frontend/setup_panel.h"
#include "platform/input/scripted_input.h"
#include "replay/recording.h"
#include "shell/shell.h"

namespace dedaru {

class MatchHost {
 public:
  virtual ~MatchHost() = default;
  // The machine: the panels read and draw on it.
  virtual Platform& machine() = 0;
  virtual std::uint64_t newSeed() = 0;
  // The platform a match of `setup` is played on, made in front of `firstClick`
  // (the machine with the click on "Играть" the panel took as its first
  // event): the computer's sides and the recorder.
  virtual Platform& matchPlatform(Platform& firstClick, const MatchSetup& setup, std::uint64_t seed) = 0;
  // The match's game, before its first frame (the computer's sides read it).
  virtual void matchStarted(Game& /*game*/) {}
  // After every pass of a match (or a replay).
  virtual void afterPass(Game& /*game*/, int /*pass*/) {}
  // A panel was presented (between matches no pass runs a frame).
  virtual void panelShown() {}
  // The match ended (its recording is finished there), with its figures.
  virtual void matchEnded(Game& /*game*/, const MatchResults& /*results*/) {}
  // Keeps the settings for the next start (the window writes its file; the
  // simulator writes nothing).
  virtual void saveSettings(const Settings& /*settings*/) {}
  // The input of the match just played, as its recording holds it.
  virtual std::vector<ScriptEvent> lastMatchInput() = 0;

  // --- a network match (the defaults: none) -----------------------------------
  // The session plays one match only: no rematch, no other level meanwhile,
  // no help that would hold the others' passes; the results offer "Повтор"
  // and "Выход".
  virtual bool oneMatch() const { return false; }
  // Another machine sets the match up (a network match joined): the session
  // asks awaitSetup instead of showing the setup panel.
  virtual bool setUpElsewhere() const { return false; }
  // Waits over the open window until that match starts and fills `setup`
  // with it; false when the player left meanwhile.
  virtual bool awaitSetup(MatchSetup& /*setup*/) { return false; }
  // The setup panel: who may play a side, and rows the host adds (the
  // machines joined over the network).
  virtual std::vector<Seat> seatChoices() const { return dedaru::seatChoices(); }
  virtual SetupRowMaker setupRows() { return {}; }
  // Asked at every round of the setup panel with the setup as it stands (the
  // level's file and shown name); true when the panel must be built and
  // drawn again (a machine joined).
  virtual bool setupShown(const MatchSetup& /*setup*/, const std::string& /*levelFile*/,
                          const std::string& /*levelName*/) {
    return false;
  }
  // The match's setup once "Играть" was pressed: a host gives the sides
  // nobody claimed to its own players.
  virtual MatchSetup startingSetup(const MatchSetup& setup) { return setup; }
  // Draws over every finished frame of a match (the network's notices).
  virtual void drawOver(Game& /*game*/) {}
  // Why the match stopped before its end on this machine (a desync, the host
  // gone), for the player; empty when it did not.
  virtual std::string matchStopped() { return {}; }
};

struct SessionOptions {
  MatchSetup setup;             // what the setup panel starts with
  Settings settings;            // the sound, the screen and the language
  std::string gameFolder;       // where the levels are found
  int resultsDelayPasses = 70;  // the winner banner's time before the results (2 s)
  int maxPasses = -1;           // stop after this many passes of matches; -1 no limit
};

// Runs the session to its end (the close box, "Выход") and returns the exit status.
int runSession(MatchHost& host, const SessionOptions& options);

// A recorded match to watch in the window: its seed, its input, the level it
// plays on, and what the match was set up with.
struct ReplaySource {
  std::uint64_t seed = 0;
  std::vector<ScriptEvent> events;
  std::string levelFile;
  MatchRules rules;
  Seats seats;
};

// Watches `source` in the open window: "Повтор", its speed and progress at
// the top; when the match it recorded ends, "Повтор окончен" with "Ещё раз"
// (again from the start) and "Выход". A recording that breaks off keeps its
// last picture until the watcher leaves (Esc). `firstEnd` is called with the
// game once the first watching ends. False when the window's close box was used.
bool watchInWindow(Platform& m, const ReplaySource& source, const std::function<void(Game&, int)>& firstEnd = {},
                   const std::function<void()>& panelShown = {});
// The seats as a recording's header keeps them, and the seats a header names
// (a person for every side of a recording that names none).
std::array<std::uint8_t, 4> recordingSeats(const Seats& seats);
Seats recordedSeats(const RecordingHeader& header);
// A recording read and accepted, to be watched on `levelFile` (its events move out).
ReplaySource replaySourceOf(Recording& recording, const std::string& levelFile);
// A recording file as a ReplaySource: on `level` when given, else on the
// level it names, else on `folderLevel`, whichever holds the recorded level.
// The whole reason (for standard error) when it cannot be watched, and in
// `shown` a few words of the player's language for the window.
std::string replaySourceOf(const std::string& file, const std::string& level, const std::string& folderLevel,
                           ReplaySource& source, std::string* shown = nullptr);
// Why a recording read cannot be replayed, in a few words of the player's
// language ("запись повреждена, строка 7.").
std::string shownReplayRefusal(const ReplayDecision& decision, const Recording& recording);

}  // namespace dedaru
