#include "shell/net_window.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "frontend/panel.h"
#include "frontend/panel_input.h"
#include "frontend/preview_platform.h"
#include "frontend/results_panel.h"
#include "net/address.h"
#include "net/texts.h"
#include "platform/translation.h"
#include "replay/recording.h"
#include "shell/shell.h"
#include "shell/state_hash.h"
#include "sides/sides.h"
#include "world/level_format.h"

namespace dedaru {

namespace {

// A wait shows its banner once it has lasted this long (a handover's usual
// wait, one round trip, shows nothing), and draws it again this often.
constexpr int kBannerAfterMs = 300;
constexpr double kBannerEveryMs = 250.0;
// The window's own events are read this often while others give the passes.
constexpr double kOwnEventsEveryMs = 10.0;
// A window waits for another machine as long as the connection lasts: ENet
// notices a lost one, and a gone player is stood in for by the computer.
constexpr int kWindowNetworkTimeoutMs = 24 * 60 * 60 * 1000;
constexpr int kSurfaceWidth = 800;

// The login name, cut to what a name in the match may hold, without
// control characters.
std::string loginName() {
  const char* user = std::getenv("USER");
  std::string name = user != nullptr ? user : "";
  if (name.empty())
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_name != nullptr) name = entry->pw_name;
  std::string clean;
  for (const char c : name)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) clean += c;
  std::size_t n = std::min(clean.size(), net::kMaxNameBytes);
  while (n > 0 && n < clean.size() && (static_cast<unsigned char>(clean[n]) & 0xc0) == 0x80) --n;
  clean.resize(n);
  return clean.empty() ? std::string(tr("игрок")) : clean;
}

std::uint8_t seatCode(Seat seat) { return static_cast<std::uint8_t>(seat); }
Seat seatOfCode(std::uint8_t code) { return code <= 3 ? static_cast<Seat>(code) : Seat::Person; }

std::string sideList(std::uint8_t sides) {
  std::string out;
  for (int s = 1; s <= 3; ++s)
    if (sides & (1u << s)) out += (out.empty() ? "" : ", ") + std::to_string(s);
  return out;
}

void drawNotice(Platform& p, int y, const std::vector<std::string>& lines) {
  constexpr int kWidth = 460;
  const int height = 10 + 18 * static_cast<int>(lines.size());
  const int x = (kSurfaceWidth - kWidth) / 2;
  p.beginScreenDrawing();
  p.setDrawMode(0);
  p.fillBox(x - 2, y - 2, kWidth + 4, height + 4, kPanelEdge);
  p.fillBox(x, y, kWidth, height, kPanelBack);
  p.endScreenDrawing();
  for (std::size_t i = 0; i < lines.size(); ++i)
    drawCentredText(p, x + kWidth / 2, y + 6 + 18 * static_cast<int>(i), lines[i], i == 0 ? kPanelGold : kPanelText);
}

}  // namespace

// --- the window's own events ------------------------------------------------------

bool NetMachine::ownEvent(int event) {
  if (event == kEventClose && inner().closingWindow() == 0) {
    left_ = true;
    closed_ = true;
    return true;
  }
  if (event != kEventButton || inner().eventKind() != kKindClick) return false;
  const int control = inner().lastControlId();
  if (control == kButtonQuit) left_ = true;
  return control == kButtonQuit || control == kButtonSettings || (ownControl_ && ownControl_(control));
}

int NetMachine::waitWindowEvent() {
  for (;;) {
    const bool paused = game_ != nullptr && game_->pausedFlag != 0;
    // Paused, the window would sleep until something happens; the network
    // is looked at meanwhile.
    const int event = paused ? inner().waitWindowEventFor(20) : inner().waitWindowEvent();
    if (game_ != nullptr && ownEvent(event)) return kEventNone;  // "Выход" ends the match here at the next pass
    if (!paused || event != kEventNone) return event;
    if (idle_) idle_();
  }
}

void NetMachine::readOwnEvents() {
  // Every event queued is looked at; none of them is anyone's input.
  for (int i = 0; i < 64; ++i) {
    const int event = inner().waitWindowEventFor(0);
    if (event == kEventNone) break;
    ownEvent(event);
  }
}

// --- starting ------------------------------------------------------------------------

NetWindow::~NetWindow() {
  if (session_ && !ended_) {
    own_->attach(nullptr, {});
    session_->finish();
  }
}

std::string NetWindow::start(Platform& machine, const CommandLine& line, std::uint64_t seed) {
  machine_ = &machine;
  own_ = std::make_unique<NetMachine>(machine);
  name_ = line.name.empty() ? loginName() : line.name;
  net::SessionOptions options;
  options.name = name_;
  options.password = line.password;
  options.networkTimeoutMs = kWindowNetworkTimeoutMs;
  options.log = [](const std::string& text) {
    std::fprintf(stderr, "dedaru: %s\n", text.c_str());
    std::fflush(stderr);
  };
  options.between = [this](int source, int waitedMs) { return between(source, waitedMs); };
  const auto sink = [this](const ScriptEvent& event) {
    if (sink_) sink_(event);
  };
  std::string error;
  if (line.host) {
    hosting_ = true;
    ownSides_ = line.sides != 0 ? line.sides : static_cast<std::uint8_t>(1u << 1);
    net::HostSetup setup;
    setup.port = line.hostPort;
    setup.seed = seed;
    session_ = net::NetSession::host(*own_, setup, options, sink, error);
    if (!session_)
      return net::fill(tr("Не открыть UDP-порт %1 для сетевой игры: %2"), {std::to_string(line.hostPort), error});
    // Scripts read the port from here (port 0 lets the system choose).
    std::fprintf(stderr, "dedaru: hosting on UDP port %u\n", static_cast<unsigned>(session_->port()));
    std::fflush(stderr);
  } else {
    net::JoinSetup setup;
    if (const std::string why = net::parseAddress(line.join, setup.host, setup.port); !why.empty()) return why;
    setup.sides = line.sides;
    setup.watch = line.watch;
    setup.room = line.room;
    room_ = line.room;
    // No level hash: a window plays the host's level, found by the welcome's hash.
    std::optional<net::Joined> joined = net::joinMatch(setup, options, error);
    if (!joined) return net::fill(tr("Не войти в матч на %1: %2"), {line.join, error});
    session_ = net::NetSession::joined(*own_, std::move(*joined), options, sink);
    std::fprintf(stderr, "dedaru: joined the match at %s as machine %d\n", line.join.c_str(), session_->machine());
    std::fflush(stderr);
  }
  own_->attach(nullptr, [this] { session_->serve(); });
  return {};
}

// --- the host's setup ----------------------------------------------------------------

Seats NetWindow::firstSeats(const BotSetup& bots) const {
  Seats seats = seatsOf(bots);
  for (int side = 1; side <= 3; ++side)
    if (bots.of(side) == BotLevel::None && !(ownSides_ & (1u << side))) seats.set(side, Seat::Remote);
  return seats;
}

std::string NetWindow::levelHashOf(const std::string& file) {
  const auto found = levelHashes_.find(file);
  if (found != levelHashes_.end()) return found->second;
  std::string bytes;
  const std::string hash = readWholeFile(file, bytes, kLargestLevelFile).empty() ? levelHash(bytes) : std::string();
  levelHashes_[file] = hash;
  return hash;
}

SetupRowMaker NetWindow::setupRows() {
  return [this](MatchSetup&, std::vector<SetupRow>& rows) {
    const net::Roster& roster = session_->roster();
    const auto nameOf = [&roster](int machine) {
      for (const net::RosterEntry& e : roster.machines)
        if (e.machine == machine) return e.name;
      return std::string();
    };
    // A side a machine claimed is that machine's until it leaves the match.
    for (SetupRow& row : rows) {
      if (row.namesSide == 0) continue;
      const int owner = session_->owners()[static_cast<std::size_t>(row.namesSide)];
      if (owner == 0) continue;
      row.choices = {net::fill(tr("%1 (по сети)"), {nameOf(owner)})};
      row.chosen = 0;
      row.choose = nullptr;
    }
    SetupRow port;
    port.label = tr("Сетевая игра");
    port.choices = {net::fill(tr("UDP-порт %1"), {std::to_string(session_->port())})};
    rows.push_back(std::move(port));
    // A row for each machine joined, as many as the panel holds; the rest counted.
    constexpr std::size_t kMachineRows = 3;
    std::size_t others = 0;
    for (const net::RosterEntry& e : roster.machines)
      if (e.machine != 0) ++others;
    std::size_t listed = 0;
    for (const net::RosterEntry& e : roster.machines) {
      if (e.machine == 0) continue;
      if (others > kMachineRows && listed + 1 == kMachineRows) {
        SetupRow more;
        more.label = "  …";
        more.choices = {net::fill(tr("ещё машин: %1"), {std::to_string(others - listed)})};
        rows.push_back(std::move(more));
        break;
      }
      ++listed;
      SetupRow row;
      row.label = "  " + e.name;
      const std::string what = e.watching ? std::string(tr("смотрит"))
                               : e.sides  ? net::fill(tr("играет: сторона %1"), {sideList(e.sides)})
                                          : std::string(tr("без стороны"));
      row.choices = {e.connected ? what : std::string(tr("нет на связи"))};
      rows.push_back(std::move(row));
    }
  };
}

bool NetWindow::setupShown(const MatchSetup& setup, const std::string& levelFile, const std::string& levelName) {
  session_->serve();
  net::Welcome terms;
  terms.levelHash = levelHashOf(levelFile);
  terms.levelName = levelName;
  terms.turnSeconds = static_cast<std::uint16_t>(std::clamp(setup.turnSeconds, 0, net::kLongestTurnSeconds));
  terms.ownSpawnBlocks = setup.ownSpawnBlocks;
  terms.sideNames = setup.sideNames;
  std::uint8_t claimable = 0;
  for (int side = 1; side <= 3; ++side) {
    const Seat seat = setup.seats.of(side);
    terms.seats[static_cast<std::size_t>(side)] = seatCode(seat);
    if (seat == Seat::Remote) claimable = static_cast<std::uint8_t>(claimable | (1u << side));
  }
  session_->setTerms(terms);
  session_->setClaimable(claimable);
  std::string shown;
  for (const net::RosterEntry& e : session_->roster().machines)
    shown += std::to_string(e.machine) + ":" + std::to_string(e.sides) + (e.watching ? "w" : "") +
             (e.connected ? "c" : "") + e.name + "\n";
  for (int side = 1; side <= 3; ++side) shown += std::to_string(session_->owners()[static_cast<std::size_t>(side)]);
  if (shown == rosterShown_) return false;
  rosterShown_ = shown;
  return true;
}

MatchSetup NetWindow::startingSetup(MatchSetup setup) {
  std::uint8_t claimed = 0;
  for (int side = 1; side <= 3; ++side) {
    if (session_->owners()[static_cast<std::size_t>(side)] != 0) {
      setup.seats.set(side, Seat::Remote);
      claimed = static_cast<std::uint8_t>(claimed | (1u << side));
    } else if (setup.seats.of(side) == Seat::Remote) {
      setup.seats.set(side, Seat::Person);  // nobody came for it: hot-seat here
    }
  }
  setupSeats_ = setup.seats;
  // The seats as they start go to everyone; later joiners take only a side
  // that was claimed (they come back to it).
  setupShown(setup, setup.levelFile, session_->welcome().levelName);
  session_->setClaimable(claimed);
  return setup;
}

// --- a joiner before the match -------------------------------------------------------

namespace {

// The match's first picture behind the waiting panel, as the setup shows it:
// drawn on the window's surface with the match's seed and rules, with no
// input, no sound and nothing presented.
void drawPreview(Platform& window, const std::string& level, std::uint64_t seed, const MatchRules& rules) {
  PreviewPlatform preview(window, seed);
  Game game(preview);
  game.rules = rules;
  if (startMatchInWindow(game, level)) {
    window.clearScreen(kSkyColour);
    return;
  }
  firstFrame(game);
}

}  // namespace

bool NetWindow::awaitStart(Platform& window, const std::vector<LevelChoice>& levels, MatchSetup& setup,
                           std::string& problem) {
  window.releaseMouse(1);
  // Its file window would hold this machine's network unanswered.
  window.enableButton(kButtonSettings, false);
  // The sides' own names, for the sides the host did not rename.
  std::array<std::string, 4> ownNames;
  {
    Game names(window);
    buildSides(names);
    for (const Side& side : names.sides)
      if (side.id >= 1 && side.id <= 3) ownNames[static_cast<std::size_t>(side.id)] = side.name;
  }
  const auto rulesOfWelcome = [](const net::Welcome& w) {
    MatchSetup terms;
    terms.turnSeconds = w.turnSeconds;
    terms.ownSpawnBlocks = w.ownSpawnBlocks;
    terms.sideNames = w.sideNames;
    return rulesOf(terms);
  };
  PanelReader reader;
  std::string shown;
  std::string previewShown = "-";
  std::optional<ChoicePanel> panel;
  std::string levelFile;
  std::string localName;  // this machine's name of that level
  std::string hashFound;
  window.clearScreen(kSkyColour);
  for (;;) {
    session_->serve();
    const net::Welcome& w = session_->welcome();
    if (w.levelHash != hashFound) {
      hashFound = w.levelHash;
      levelFile.clear();
      localName.clear();
      for (const LevelChoice& level : levels)
        if (!w.levelHash.empty() && levelHashOf(level.file.string()) == w.levelHash) {
          levelFile = level.file.string();
          localName = level.name;
          break;
        }
    }
    if (session_->begun()) break;
    if (session_->hostGone()) {
      problem = tr("Ведущий закрыл соединение");
      return false;
    }
    // The host's setup as it stands, and who is in the match.
    std::vector<std::string> lines;
    // At a server's room nobody presses "Играть": the room starts once its players are in.
    lines.push_back(
        room_.empty()
            ? net::fill(tr("Ведущий: %1. Матч начнётся, когда он нажмёт «Играть»."), {session_->machineName(0)})
            : net::fill(tr("Комната «%1» на сервере. Матч начнётся, когда соберутся игроки."), {room_}));
    // A server names its level by its file; the setup's own name reads better.
    const std::string levelName = !room_.empty() && !localName.empty() ? localName : w.levelName;
    lines.push_back(net::fill(tr("Уровень: %1"), {levelName}) +
                    (levelFile.empty() && !w.levelHash.empty() ? std::string(" — ") + tr("у вас его нет") : ""));
    if (w.turnSeconds > 0) lines.push_back(net::fill(tr("Время на ход: %1 с"), {std::to_string(w.turnSeconds)}));
    if (w.ownSpawnBlocks) lines.push_back(tr("Своя точка появления у каждой стороны"));
    for (int side = 1; side <= 3; ++side) {
      const auto s = static_cast<std::size_t>(side);
      const int owner = session_->owners()[s];
      std::string who;
      if (owner == session_->machine())
        who = tr("вы");
      else if (owner != 0)
        who = session_->machineName(owner);
      else if (seatOfCode(w.seats[s]) == Seat::Remote)
        who = tr("ждёт игрока");
      else if (room_.empty())
        who = net::fill(tr("%1 у ведущего"), {seatName(seatOfCode(w.seats[s]))});
      else
        who = tr("компьютер на сервере");
      const std::string sideName = !w.sideNames[s].empty() ? w.sideNames[s]
                                   : !ownNames[s].empty()  ? ownNames[s]
                                                           : net::fill(tr("Сторона %1"), {std::to_string(side)});
      lines.push_back(net::fill(tr("%1 (сторона %2): %3"), {sideName, std::to_string(side), who}));
    }
    for (const net::RosterEntry& e : session_->roster().machines)
      if (e.watching) lines.push_back(net::fill(tr("Смотрит: %1"), {e.name}));
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    // The picture behind follows the level and the rules.
    const std::string preview = levelFile + "\n" + std::to_string(w.turnSeconds) + (w.ownSpawnBlocks ? "+" : "-") +
                                w.sideNames[1] + "\n" + w.sideNames[2] + "\n" + w.sideNames[3];
    bool dirty = !panel;
    if (preview != previewShown) {
      previewShown = preview;
      if (levelFile.empty())
        window.clearScreen(kSkyColour);
      else
        drawPreview(window, levelFile, session_->seed(), rulesOfWelcome(w));
      dirty = true;
    }
    if (all != shown) {
      shown = all;
      panel.emplace(tr("Сетевая игра"), lines, std::vector<std::pair<int, std::string>>{{kChoiceQuit, tr("Выход")}});
      dirty = true;
    }
    const PanelInput in = reader.read(window);
    if (in.close || in.clickedControl == kButtonQuit || panel->handle(in) == kChoiceQuit) return false;
    if (dirty || in.moved) {
      panel->draw(window);
      window.flipBuffers();
    }
  }
  const net::Welcome& w = session_->welcome();
  if (levelFile.empty()) {
    problem = room_.empty() ? net::fill(tr("Ведущий играет уровень «%1», которого у вас нет"), {w.levelName})
                            : net::fill(tr("Сервер играет уровень «%1», которого у вас нет"), {w.levelName});
    return false;
  }
  setup.levelFile = levelFile;
  setup.turnSeconds = w.turnSeconds;
  setup.ownSpawnBlocks = w.ownSpawnBlocks;
  setup.sideNames = w.sideNames;
  for (int side = 1; side <= 3; ++side) setupSeats_.set(side, seatOfCode(w.seats[static_cast<std::size_t>(side)]));
  setup.seats = seatsNow();
  return true;
}

// --- the match ---------------------------------------------------------------------

BotSetup NetWindow::standInBots(const Seats& seats) const {
  BotSetup bots = botsOf(seats);
  if (!hosting_) return {};
  for (int side = 1; side <= 3; ++side)
    if (seats.of(side) == Seat::Remote) bots.level[static_cast<std::size_t>(side)] = BotLevel::Strong;
  return bots;
}

Platform& NetWindow::matchPlatform(Platform& input, Sink sink, std::function<void()> afterWait, BotPlatform* bots) {
  sink_ = std::move(sink);
  bots_ = bots;
  session_->readFrom(input);
  session_->afterWait(std::move(afterWait));
  session_->startClock();
  if (bots_ != nullptr)
    for (int side = 1; side <= 3; ++side)
      if (setupSeats_.of(side) == Seat::Remote) bots_->setPlaying(side, false);
  session_->onStandIn([this](std::uint8_t sides) {
    if (bots_ == nullptr) return;
    for (int side = 1; side <= 3; ++side)
      if (setupSeats_.of(side) == Seat::Remote) bots_->setPlaying(side, (sides & (1u << side)) != 0);
  });
  return *session_;
}

void NetWindow::matchStarted(Game& game) {
  game_ = &game;
  own_->attach(&game, [this] { session_->serve(); });
  session_->attach(
      [&game] {
        return net::PassView{game.currentSide, game.pausedFlag != 0};
      },
      [&game] { return stateHash(game); });
  game.seats = seatsNow();
}

Seats NetWindow::seatsNow() const {
  Seats seats;
  const int me = session_->machine();
  for (int side = 1; side <= 3; ++side) {
    const int owner = session_->owners()[static_cast<std::size_t>(side)];
    const Seat atHost = setupSeats_.of(side);
    Seat seat = Seat::Remote;
    if (hosting_ && owner == 0)
      seat = atHost == Seat::Remote ? Seat::ComputerStrong : atHost;  // a gone player's side: the computer
    else if (hosting_)
      seat = Seat::Remote;
    else if (owner == me)
      seat = Seat::Person;
    else if (owner == 0 && (atHost == Seat::ComputerStrong || atHost == Seat::ComputerEasy))
      seat = atHost;
    seats.set(side, seat);
  }
  return seats;
}

void NetWindow::afterPass(Game& game, int pass) {
  // "Настройки": its file window would hold the match for every machine.
  if (pass == 0) machine_->enableButton(kButtonSettings, false);
  game.seats = seatsNow();
  // Catching up draws nothing, which leaves the state as it is.
  game.drawing = !session_->behind();
  // The match ends here where the host (or a server's room) ended it: a
  // room that ends once a side has won sends no close of its own.
  if (session_->overAfter(pass) || session_->stopped()) game.quitFlag = 1;
}

void NetWindow::drawOver(Game& game) {
  if (!hosting_) return;
  const int seconds = session_->absentSecondsLeft();
  if (seconds < 0 || session_->awaited() >= 0) return;
  std::string gone;
  for (const net::RosterEntry& e : session_->roster().machines)
    if (!e.connected && !e.watching && e.sides != 0) gone += (gone.empty() ? "" : ", ") + e.name;
  drawNotice(game.platform, 50,
             {net::fill(tr("Нет на связи: %1"), {gone}),
              net::fill(tr("Через %1 с его стороны сыграет компьютер"), {std::to_string(seconds)})});
}

bool NetWindow::between(int source, int waitedMs) {
  const double now = machine_->ticks();
  if (source != session_->machine() && now - lastOwnRead_ >= kOwnEventsEveryMs) {
    lastOwnRead_ = now;
    if (othersPlay_) othersPlay_();
    own_->readOwnEvents();
  }
  if (waitedMs >= kBannerAfterMs && source >= 0 && source != session_->machine() && game_ != nullptr &&
      game_->drawing && now - lastBanner_ >= kBannerEveryMs) {
    lastBanner_ = now;
    showWaiting(source, waitedMs);
  }
  return own_->left();
}

void NetWindow::showWaiting(int source, int waitedMs) {
  static_cast<void>(waitedMs);
  std::vector<std::string> lines{net::fill(tr("Ждём: %1"), {session_->machineName(source)})};
  for (const net::RosterEntry& e : session_->roster().machines) {
    if (e.machine != source || e.connected) continue;
    const int seconds = hosting_ ? session_->absentSecondsLeft() : -1;
    lines.push_back(seconds >= 0 ? net::fill(tr("Нет на связи; через %1 с его стороны сыграет компьютер"),
                                             {std::to_string(seconds)})
                                 : std::string(tr("Нет на связи")));
  }
  // Over the last picture, which the loop keeps on the surface meanwhile.
  drawNotice(*machine_, 50, lines);
  machine_->flipBuffers();
}

void NetWindow::matchEnded() {
  if (ended_) return;
  ended_ = true;
  // The game is gone after its match: the window's waits are plain again.
  own_->attach(nullptr, [this] { session_->serve(); });
  game_ = nullptr;
  machine_->enableButton(kButtonSettings, true);
  session_->finish();
}

std::string NetWindow::stopText(bool decided) const {
  if (session_->leftHere()) return {};
  if (session_->stopped()) return session_->stopText();
  // The host ended the match before it was decided: it left.
  if (!hosting_ && !decided && session_->overAfter(session_->passes())) return tr("Ведущий вышел из матча");
  return {};
}

}  // namespace dedaru
