#include "shell/match_session.h"

#include <cstdio>

#include "frontend/help_panel.h"
#include "frontend/preview_platform.h"
#include "frontend/recordings_list.h"
#include "frontend/results_panel.h"
#include "frontend/settings_rows.h"
#include "frontend/setup_panel.h"
#include "frontend/weapon_hover.h"
#include "platform/files/shown_text.h"
#include "platform/translation.h"
#include "replay/recording.h"
#include "replay/recording_writer.h"
#include "replay/replay_viewer.h"
#include "sides/sides.h"

namespace dedaru {

namespace {

// The setup's picture: the chosen level's first frame with the match's seed,
// drawn on the machine's surface and not presented.
class Preview {
 public:
  // The reason the level cannot be played, in the player's words (the whole
  // reason goes to standard error), empty when it was drawn.
  std::string show(Platform& machine, const MatchSetup& setup, const std::string& level, std::uint64_t seed) {
    game_.reset();
    platform_ = std::make_unique<PreviewPlatform>(machine, seed);
    game_ = std::make_unique<Game>(*platform_);
    game_->rules = rulesOf(setup);
    if (const LevelRefusal refusal = startMatchInWindow(*game_, level)) {
      machine.clearScreen(kSkyColour);
      std::fprintf(stderr, "dedaru: the level \"%s\" cannot be played: %s\n", escapedText(level).c_str(),
                   escapedText(refusal.reason).c_str());
      return tr("Этот уровень нельзя сыграть:") + std::string(" ") + refusal.forPlayer();
    }
    firstFrame(*game_);
    return {};
  }

 private:
  std::unique_ptr<PreviewPlatform> platform_;
  std::unique_ptr<Game> game_;
};

int runChoicePanel(MatchHost& host, ChoicePanel& panel) {
  return runChoicePanel(host.machine(), panel, [&host] { host.panelShown(); });
}

// The help over the picture on the surface, until it is closed; false when
// the window's close box was used meanwhile.
bool runHelp(MatchHost& host) {
  Platform& m = host.machine();
  m.releaseMouse(1);
  HelpPanel help;
  PanelReader reader;
  for (;;) {
    help.draw(m);
    m.flipBuffers();
    host.panelShown();
    const PanelInput in = reader.read(m);
    if (in.close) return false;
    if (!help.handle(in)) return true;
  }
}

// A message the player must read: what happened and what to do, the reason
// under it in the player's words; the whole reason on standard error.
void showMessage(MatchHost& host, const std::string& title, const std::string& advice, const std::string& shown,
                 const std::string& reason) {
  std::fprintf(stderr, "dedaru: %s: %s\n", title.c_str(), reason.c_str());
  std::vector<std::string> lines{advice};
  if (!shown.empty()) lines.push_back(shown);
  ChoicePanel panel(title, lines, {{kChoiceOk, tr("Понятно")}});
  runChoicePanel(host, panel);
}

enum class SetupEnd { Play, Quit };

// The recordings list until one is chosen (it is then watched) or the player
// goes back; false when the window's close box was used.
bool runRecordings(MatchHost& host, const std::vector<LevelChoice>& levels, const std::string& folderLevel) {
  Platform& m = host.machine();
  for (;;) {
    // The folder is read once: the list shows these entries and the choice names one of them.
    const std::vector<RecordingEntry> entries = listRecordings(replayFolder().path(), levels);
    RecordingsPanel list(entries);
    m.releaseMouse(1);
    PanelReader reader;
    int chosen = -1;
    while (chosen == -1) {
      list.draw(m);
      m.flipBuffers();
      host.panelShown();
      const PanelInput in = reader.read(m);
      if (in.close) return false;
      chosen = list.handle(in);
    }
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= entries.size()) return true;
    ReplaySource source;
    const std::string file = entries[static_cast<std::size_t>(chosen)].file.string();
    std::string shown;
    if (const std::string why = replaySourceOf(file, {}, folderLevel, source, &shown); !why.empty()) {
      showMessage(host, tr("Этот повтор нельзя посмотреть"), tr("Выберите другую запись."), shown, why);
      continue;
    }
    if (!watchInWindow(m, source, {}, [&host] { host.panelShown(); })) return false;
  }
}

// A match starts once the Enter key or the mouse button that chose "Играть"
// is up again: held into the match, they would end or begin its first turn.
// False when the window closed meanwhile.
bool waitForRelease(MatchHost& host, PanelReader& reader) {
  Platform& m = host.machine();
  while (m.keyDown(kKeyEnter) || m.mouseButton(kMouseLeft)) {
    if (reader.read(m).close) return false;
  }
  return true;
}

SetupEnd runSetup(MatchHost& host, SetupPanel& panel, std::uint64_t seed, const std::string& folderLevel) {
  Platform& m = host.machine();
  m.releaseMouse(1);
  m.enableButton(kButtonPlay, true);
  // A listening host's file window would hold the network unanswered until
  // it closed, and the joiners would time out: in a network match the level
  // row chooses the level, and "Настройки" stays grey.
  const bool fileWindow = !host.oneMatch();
  m.enableButton(kButtonSettings, fileWindow);
  Preview preview;
  panel.setNotice(preview.show(m, panel.setup(), panel.levelFile(), seed));
  {
    // The sides' own names, shown on the panel until a side is renamed.
    Game names(m);
    buildSides(names);
    std::array<std::string, 4> defaults;
    for (const Side& side : names.sides)
      if (side.id >= 1 && side.id <= 3) defaults[static_cast<std::size_t>(side.id)] = side.name;
    panel.setDefaultNames(defaults);
  }
  PanelReader reader;
  bool dirty = true;
  // The machine gathers typed text only while a side's name is typed (the
  // window's text input is off otherwise), and never after the panel.
  bool typing = false;
  struct TextInputOff {
    Platform& p;
    ~TextInputOff() { p.setTextInput(false); }
  } textInputOff{m};
  const auto levelName = [&panel] {
    const int chosen = panel.levelChoice();
    return chosen >= 0 && static_cast<std::size_t>(chosen) < panel.levels().size()
               ? panel.levels()[static_cast<std::size_t>(chosen)].name
               : std::string();
  };
  for (;;) {
    if ((panel.editingName() != 0) != typing) {
      typing = !typing;
      m.setTextInput(typing);
    }
    if (host.setupShown(panel.setup(), panel.levelFile(), levelName())) {
      panel.setSeatChoices(host.seatChoices());  // builds the rows again
      // The panel may have grown or shrunk: the picture behind it is drawn anew.
      panel.setNotice(preview.show(m, panel.setup(), panel.levelFile(), seed));
      dirty = true;
    }
    if (dirty) {
      panel.draw(m);
      m.flipBuffers();
      dirty = false;
    }
    host.panelShown();
    const PanelInput in = reader.read(m);
    if (in.close || in.clickedControl == kButtonQuit) return SetupEnd::Quit;
    if (in.clickedControl == kButtonSettings && fileWindow) {
      // A level opened in the settings window is played at once.
      const std::string chosen = showSettingsWindow(m);
      dirty = true;
      if (chosen.empty()) continue;
      panel.chooseLevelFile(chosen);
      panel.setNotice(preview.show(m, panel.setup(), panel.levelFile(), seed));
      if (panel.notice().empty()) return SetupEnd::Play;
      continue;
    }
    SetupAction action = panel.handle(in);
    if (in.clickedControl == kButtonPlay) action = SetupAction::Play;
    switch (action) {
      case SetupAction::Play:
        if (panel.notice().empty()) return waitForRelease(host, reader) ? SetupEnd::Play : SetupEnd::Quit;
        dirty = true;
        break;
      case SetupAction::Quit:
        return SetupEnd::Quit;
      case SetupAction::LevelChanged:
        panel.setNotice(preview.show(m, panel.setup(), panel.levelFile(), seed));
        dirty = true;
        break;
      case SetupAction::Redraw:
        dirty = true;
        break;
      case SetupAction::Help:
        if (!runHelp(host)) return SetupEnd::Quit;
        panel.setNotice(preview.show(m, panel.setup(), panel.levelFile(), seed));
        dirty = true;
        break;
      case SetupAction::Recordings:
        if (!runRecordings(host, panel.levels(), folderLevel)) return SetupEnd::Quit;
        panel.setNotice(preview.show(m, panel.setup(), panel.levelFile(), seed));
        m.enableButton(kButtonPlay, true);
        dirty = true;
        break;
      case SetupAction::None:
        break;
    }
  }
}

}  // namespace

// The recording's seat words follow the order of the game's kinds of player.
static_assert(static_cast<int>(Seat::Person) == 0 && static_cast<int>(Seat::ComputerStrong) == 1 &&
              static_cast<int>(Seat::ComputerEasy) == 2 && static_cast<int>(Seat::Remote) == 3 &&
              kRecordedSeats.size() == 4);

std::array<std::uint8_t, 4> recordingSeats(const Seats& seats) {
  std::array<std::uint8_t, 4> kept = {};
  for (int side = 1; side <= 3; ++side)
    kept[static_cast<std::size_t>(side)] = static_cast<std::uint8_t>(seats.of(side));
  return kept;
}

Seats recordedSeats(const RecordingHeader& header) {
  Seats seats;
  for (int side = 1; side <= 3; ++side) {
    const std::uint8_t seat = header.seats[static_cast<std::size_t>(side)];
    if (seat < kRecordedSeats.size()) seats.set(side, static_cast<Seat>(seat));
  }
  return seats;
}

ReplaySource replaySourceOf(Recording& recording, const std::string& levelFile) {
  ReplaySource source;
  source.levelFile = levelFile;
  source.seed = recording.header.seed;
  source.events = std::move(recording.events);
  source.rules.turnFrameLimit = recording.header.turnSeconds * kFramesPerSecond;
  source.rules.ownSpawnBlocks = recording.header.ownSpawnBlocks;
  source.rules.sideNames = recording.header.sideNames;
  source.seats = recordedSeats(recording.header);
  return source;
}

std::string shownReplayRefusal(const ReplayDecision& decision, const Recording& recording) {
  using Problem = ReplayDecision::Problem;
  switch (decision.problem) {
    case Problem::Broken:
      return tr("запись повреждена, строка") + std::string(" ") + std::to_string(recording.errorLine) + ".";
    case Problem::NoHeader:
      return tr("это не запись матча.");
    case Problem::OtherVersion:
      return tr("её сделала другая версия игры:") + std::string(" ") + shownToken(recording.header.version) + ".";
    case Problem::NoLevel:
    case Problem::None:
      break;
  }
  return tr("нет уровня, на котором она сделана.");
}

std::string replaySourceOf(const std::string& file, const std::string& level, const std::string& folderLevel,
                           ReplaySource& source, std::string* shown) {
  std::string problem;
  Recording recording = readRecordingFile(file, problem);
  if (!problem.empty()) {
    if (shown != nullptr) *shown = tr("файл не прочесть.");
    return "cannot read the recording \"" + file + "\": " + problem;
  }
  std::vector<std::string> candidates{level};
  if (level.empty()) candidates = {recording.header.levelFile, folderLevel};
  const ReplayDecision decision = decideReplay(recording, candidates, kLargestLevelFile);
  if (!decision.refusal.empty()) {
    if (shown != nullptr) *shown = shownReplayRefusal(decision, recording);
    return "the recording \"" + file + "\" cannot be replayed: " + decision.refusal;
  }
  source = replaySourceOf(recording, decision.levelFile);
  return {};
}

bool watchInWindow(Platform& m, const ReplaySource& source, const std::function<void(Game&, int)>& firstEnd,
                   const std::function<void()>& panelShown) {
  for (bool first = true;; first = false) {
    ReplayViewer viewer(m, source.seed, source.events);
    Game game(viewer);
    game.seats = source.seats;
    game.rules = source.rules;
    if (startMatchInWindow(game, source.levelFile)) return true;
    firstFrame(game);
    MatchResults results;
    ShellOptions options;
    options.afterPass = [&](Game& g, int) { results.observe(g); };
    // The recorded match ends as it did: the banner's two seconds after the winner.
    options.matchOver = [&](const Game&) { return results.passesSinceDecided() >= 70; };
    const LoopEnd end = runPasses(game, options);
    if (first && firstEnd) firstEnd(game, viewer.passes());
    if (viewer.windowClosed()) return false;
    if (end == LoopEnd::Closed && viewer.left()) return true;  // the watcher left with Esc
    std::fprintf(stderr, "dedaru: the replay is over\n");
    ChoicePanel ended(tr("Повтор окончен"), {}, {{kChoiceAgain, tr("Ещё раз")}, {kChoiceQuit, tr("Выход")}});
    const int choice = runChoicePanel(m, ended, panelShown);
    if (choice == 0) return false;
    if (choice != kChoiceAgain) return true;
  }
}

int runSession(MatchHost& host, const SessionOptions& options) {
  Platform& m = host.machine();
  Game boot(m);
  int status = 0;
  if (!openGameWindow(boot, status)) return status;
  std::error_code noFolder;
  const std::string folderLevel = std::filesystem::absolute(kLevelFile, noFolder).string();
  Settings settings = options.settings;
  applySettings(m, settings);
  SetupPanel panel(findLevels(options.gameFolder), options.setup);
  panel.setSeatChoices(host.seatChoices());
  if (SetupRowMaker rows = host.setupRows()) panel.addRowMaker(std::move(rows));
  panel.addRowMaker(settingsRows(settings, m));
  const auto keepSettings = [&] {
    settings.setup = panel.setup();
    settings.setup.levelFile = panel.levelFile();
    settings.fullscreen = m.fullscreen();
    host.saveSettings(settings);
  };
  bool toSetup = true;
  std::uint64_t seed = host.newSeed();
  for (;;) {
    MatchSetup setup;
    if (host.setUpElsewhere()) {
      if (!host.awaitSetup(setup)) break;
    } else {
      if (toSetup) {
        const SetupEnd end = runSetup(host, panel, seed, folderLevel);
        keepSettings();
        if (end == SetupEnd::Quit) break;
      }
      MatchSetup chosen = panel.setup();
      chosen.levelFile = panel.levelFile();
      setup = host.startingSetup(chosen);
    }
    toSetup = false;
    const std::string level = setup.levelFile;
    FirstClickPlatform click(m, kButtonPlay);
    auto game = std::make_unique<Game>(host.matchPlatform(click, setup, seed));
    game->seats = setup.seats;
    game->rules = rulesOf(setup);
    host.matchStarted(*game);
    if (const LevelRefusal refusal = startMatchInWindow(*game, level)) {
      showMessage(host, tr("Этот уровень нельзя сыграть"), tr("Выберите другой уровень."), refusal.forPlayer(),
                  refusal.reason);
      toSetup = true;
      continue;
    }
    firstFrame(*game);
    host.afterPass(*game, 0);
    MatchResults results;
    ShellOptions loop;
    loop.maxPasses = options.maxPasses;
    bool helpKeyHeld = false;
    bool closed = false;
    loop.afterPass = [&](Game& g, int pass) {
      results.observe(g);
      host.afterPass(g, pass);
      // F1 shows the help between two passes: no frame runs meanwhile, and
      // the recording, which never sees the help's input, stays exact.
      const bool helpKey = !host.oneMatch() && g.platform.keyDown(kKeyF1);
      if (helpKey && !helpKeyHeld) {
        if (!runHelp(host)) closed = true;
        if (g.pausedFlag == 0) m.releaseMouse(0);
      }
      helpKeyHeld = helpKey;
      if (closed) g.quitFlag = 1;
    };
    loop.matchOver = [&](const Game&) { return results.passesSinceDecided() >= options.resultsDelayPasses; };
    loop.drawOver = [&host](Game& g) {
      drawWeaponHover(g);
      host.drawOver(g);
    };
    std::string chosenLevel;
    if (!host.oneMatch()) loop.chosenLevel = &chosenLevel;
    loop.keepPicture = host.oneMatch();
    const LoopEnd end = runPasses(*game, loop);
    host.matchEnded(*game, results);
    if (const std::string why = host.matchStopped(); !why.empty()) {
      showMessage(host, tr("Сетевой матч остановлен"), why, std::string(), why);
      break;
    }
    if (end == LoopEnd::LevelChosen) {
      // A new match on the level opened in the settings window.
      panel.chooseLevelFile(chosenLevel);
      seed = host.newSeed();
      continue;
    }
    if (end != LoopEnd::MatchOver) break;
    int choice = 0;
    for (;;) {
      ResultsPanel resultsPanel(results, host.oneMatch());
      choice = runChoicePanel(host, resultsPanel);
      if (choice != kChoiceReplay) break;
      ReplaySource source;
      source.seed = seed;
      source.events = host.lastMatchInput();
      source.levelFile = level;
      source.rules = rulesOf(setup);
      source.seats = setup.seats;
      if (!watchInWindow(m, source, {}, [&host] { host.panelShown(); })) {
        choice = 0;
        break;
      }
      // "Выход" after a replay goes back to the match's results.
    }
    if (choice == kChoiceAgain) {
      seed = host.newSeed();
    } else if (choice == kChoiceNewGame) {
      seed = host.newSeed();
      toSetup = true;
    } else {
      break;
    }
  }
  shutdownPlatform(boot);
  return 0;
}

}  // namespace dedaru
