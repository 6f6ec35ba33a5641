// dedaru-loadgen: many fake machines playing recorded matches at a
// dedaru-server, to measure how many matches one server holds.
//
//   dedaru-loadgen PORT RECORDING ROOMS [--dir GAME_FOLDER] [--report FILE] [--pace N]
//
// RECORDING is a network match recorded by one of its machines at a server
// room (dedaru-sim --join ... --room R --record FILE). The generator replays
// it once, headless, to learn each pass's input as its machine sent it, the
// side whose turn it is and the state hash after it; then it opens ROOMS rooms
// of three fake machines each (one per side), which play the recording at the
// window's pace (or N passes a second): each sends its own passes' input with the hash, and the hash
// of every other pass, as a real machine would. The server, running every room
// with its own game, agrees with each hash or names a desync.
//
// Prints, and writes as one JSON line to --report: rooms, machines, passes,
// the lag of the server's relayed passes behind the recording's own clock
// (median and worst, milliseconds), and desyncs reported.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/game.h"
#include "net/message.h"
#include "net/transport.h"
#include "platform/headless_platform.h"
#include "replay/match_recorder.h"
#include "replay/recording.h"
#include "shell/shell.h"
#include "shell/state_hash.h"
#include "world/world.h"

namespace fs = std::filesystem;
using namespace dedaru;
using Clock = std::chrono::steady_clock;

namespace {

struct PassPlan {
  net::PassInput input;  // the events its machine sent, and the hash after it
  int sideAfter = 1;     // whose turn the next pass is
  bool pausedAfter = true;
};

// A recorder that knows whether it is inside its wait, so each event goes to
// the pass whose input it is (the busy wait writes the next pass's ahead).
class PlanRecorder : public MatchRecorder {
 public:
  using MatchRecorder::MatchRecorder;
  bool waiting = false;
  int waitWindowEvent() override {
    waiting = true;
    const int event = MatchRecorder::waitWindowEvent();
    waiting = false;
    return event;
  }
};

std::vector<PassPlan> planOf(const Recording& recording, const std::string& level) {
  const int last = recording.lastPass();
  std::vector<PassPlan> plan(static_cast<std::size_t>(last) + 2);
  HeadlessPlatform machine(recording.header.seed);
  machine.setScript(recording.events);
  std::unique_ptr<PlanRecorder> recorder;
  recorder = std::make_unique<PlanRecorder>(machine, recording.header.seed, [&](const ScriptEvent& e) {
    const int pass = recorder->waiting ? e.pass : recorder->passes();
    if (pass >= 1 && pass <= last) plan[static_cast<std::size_t>(pass)].input.events.push_back(e);
  });
  Game game(*recorder);
  game.drawing = false;
  ShellOptions shell;
  shell.levelFile = level;
  shell.maxPasses = last;
  shell.afterPass = [&](Game& g, int pass) {
    PassPlan& p = plan[static_cast<std::size_t>(pass)];
    p.input.hash = stateHash(g);
    p.sideAfter = g.currentSide;
    p.pausedAfter = g.pausedFlag != 0;
  };
  runGame(game, shell);
  plan.resize(static_cast<std::size_t>(last) + 1);
  return plan;
}

struct Fake {
  net::Transport link;
  int room = 0;
  int side = 0;
  int machine = -1;
  bool running = false;
  bool done = false;
  Clock::time_point start{};
  int nextPass = 1;  // the next pass this machine has to tell about
  net::Hashes acks;
  Clock::time_point lastAck{};
  net::Passes own;
  Clock::time_point lastOwn{};
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: dedaru-loadgen PORT RECORDING ROOMS [--dir GAME_FOLDER] [--report FILE] [--pace N]\n");
    return 2;
  }
  const auto port = static_cast<std::uint16_t>(std::atoi(argv[1]));
  const std::string recordingFile = fs::absolute(argv[2]).string();
  const int rooms = std::max(1, std::atoi(argv[3]));
  std::string dir, report;
  double pace = 35.0;  // the window's
  for (int i = 4; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    if (name == "--dir") dir = argv[i + 1];
    if (name == "--report") report = fs::absolute(argv[i + 1]).string();
    if (name == "--pace") pace = std::max(1.0, std::atof(argv[i + 1]));
  }
  std::string text;
  if (const std::string why = readWholeFile(recordingFile, text); !why.empty()) {
    std::fprintf(stderr, "dedaru-loadgen: %s\n", why.c_str());
    return 2;
  }
  const Recording recording = readRecording(text);
  if (!recording.error.empty() || !recording.hasHeader) {
    std::fprintf(stderr, "dedaru-loadgen: not a recording: %s\n", recording.error.c_str());
    return 2;
  }
  if (!dir.empty()) fs::current_path(dir);
  std::string levelBytes;
  readWholeFile(kLevelFile, levelBytes);
  const std::string level = levelHash(levelBytes);
  const std::vector<PassPlan> plan = planOf(recording, kLevelFile);
  const int last = static_cast<int>(plan.size()) - 1;
  // Who gives each pass: the server until the match has run once, then the side whose turn it is.
  std::vector<int> sourceSide(plan.size() + 1, 0);
  bool started = false;
  for (int p = 1; p <= last; ++p) {
    sourceSide[static_cast<std::size_t>(p)] = started ? plan[static_cast<std::size_t>(p - 1)].sideAfter : 0;
    if (!plan[static_cast<std::size_t>(p)].pausedAfter) started = true;
  }
  std::printf("dedaru-loadgen: the recording has %d passes; %d rooms of 3 machines\n", last, rooms);
  std::fflush(stdout);

  // The machines connect one at a time inside the loop, so those already in
  // keep being served while the server opens the next rooms.
  std::vector<std::unique_ptr<Fake>> fakes;
  const std::size_t machines = static_cast<std::size_t>(rooms) * 3;
  const double period = 1.0 / pace;
  std::vector<double> lags;
  bool allRunning = false;
  int desyncs = 0;
  long long sent = 0;
  for (;;) {
    if (fakes.size() < machines) {
      auto f = std::make_unique<Fake>();
      f->room = static_cast<int>(fakes.size() / 3);
      f->side = static_cast<int>(fakes.size() % 3) + 1;
      if (const std::string why = f->link.connect("127.0.0.1", port, 10000); !why.empty()) {
        std::fprintf(stderr, "dedaru-loadgen: %s\n", why.c_str());
        return 1;
      }
      fakes.push_back(std::move(f));
    }
    bool anyLeft = fakes.size() < machines;
    const auto now = Clock::now();
    for (auto& fp : fakes) {
      Fake& f = *fp;
      if (f.done) continue;
      anyLeft = true;
      for (net::TransportEvent e = f.link.poll(0); e.type != net::TransportEvent::Type::None; e = f.link.poll(0)) {
        if (e.type == net::TransportEvent::Type::Disconnect) f.done = true;
        if (e.type != net::TransportEvent::Type::Receive) continue;
        const net::Decoded d = net::decodeMessage(e.bytes);
        if (!d.error.empty()) continue;
        if (const auto* c = std::get_if<net::Challenge>(&d.message)) {
          static_cast<void>(c);
          net::Hello hello;
          hello.version = std::string(gameVersion());
          hello.levelHash = level;
          hello.sides = static_cast<std::uint8_t>(1u << f.side);
          hello.name = "load-" + std::to_string(f.room) + "-" + std::to_string(f.side);
          hello.room = "load-" + std::to_string(f.room);
          f.link.send(0, net::encodeMessage(hello));
        } else if (const auto* w = std::get_if<net::Welcome>(&d.message)) {
          f.machine = w->machine;
        } else if (const auto* p = std::get_if<net::Passes>(&d.message)) {
          const int lastIn = static_cast<int>(p->first + p->passes.size() - 1);
          if (!f.running) {
            f.running = true;
            f.start = Clock::now() -
                      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>((lastIn - 1) * period));
          } else {
            // How late the server relays a pass, against when this machine ran it.
            const double at = std::chrono::duration<double>(Clock::now() - f.start).count();
            lags.push_back(std::max(0.0, (at - (lastIn - 1) * period) * 1000.0));
          }
        } else if (std::holds_alternative<net::Desync>(d.message)) {
          ++desyncs;
        } else if (const auto* r = std::get_if<net::Refusal>(&d.message)) {
          std::fprintf(stderr, "dedaru-loadgen: refused: %s\n", r->text.c_str());
          f.done = true;
        }
      }
      if (!f.running || f.done) continue;
      // The recording's own clock: the passes this machine has run by now. `now`
      // was read before the polls, so on a busy machine it may lie before a start
      // set in them: such a machine has run no pass yet.
      const double elapsed = std::max(0.0, std::chrono::duration<double>(now - f.start).count());
      const int clock = static_cast<int>(std::min<double>(last, 1.0 + elapsed / period));
      // As a real machine sends: its own passes at a handover or every 25 ms.
      f.own.source = static_cast<std::uint8_t>(f.machine);
      const auto sendOwn = [&] {
        if (f.own.passes.empty()) return;
        f.link.send(0, net::encodeMessage(f.own));
        ++sent;
        f.own.passes.clear();
        f.lastOwn = now;
      };
      for (; f.nextPass <= clock; ++f.nextPass) {
        const auto p = static_cast<std::size_t>(f.nextPass);
        if (sourceSide[p] == f.side) {
          if (f.own.passes.empty()) f.own.first = static_cast<std::uint32_t>(f.nextPass);
          f.own.passes.push_back(plan[p].input);
          if (f.own.passes.size() >= 1024) sendOwn();
          continue;
        }
        sendOwn();
        // Hashes go out for consecutive passes only: a run of its own passes breaks them.
        if (!f.acks.hashes.empty() && static_cast<int>(f.acks.first + f.acks.hashes.size()) != f.nextPass) {
          f.link.send(0, net::encodeMessage(f.acks));
          ++sent;
          f.acks = {};
        }
        if (f.acks.hashes.empty()) f.acks.first = static_cast<std::uint32_t>(f.nextPass);
        f.acks.hashes.push_back(plan[p].input.hash);
      }
      const bool handover = clock < last && sourceSide[static_cast<std::size_t>(clock) + 1] != f.side;
      if (handover || clock >= last || now - f.lastOwn >= std::chrono::milliseconds(25)) sendOwn();
      if (!f.acks.hashes.empty() && (now - f.lastAck > std::chrono::milliseconds(200) || clock >= last)) {
        f.link.send(0, net::encodeMessage(f.acks));
        ++sent;
        f.acks = {};
        f.lastAck = now;
      }
      if (f.nextPass > last && f.acks.hashes.empty()) {
        f.link.flush();
        f.link.disconnect(0);
      }
    }
    if (!anyLeft) break;
    if (!allRunning && fakes.size() == machines &&
        std::all_of(fakes.begin(), fakes.end(), [](const auto& f) { return f->running || f->done; })) {
      allRunning = true;
      std::printf("dedaru-loadgen: every room is playing\n");
      std::fflush(stdout);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::sort(lags.begin(), lags.end());
  const double median = lags.empty() ? 0.0 : lags[lags.size() / 2];
  const double p99 = lags.empty() ? 0.0 : lags[std::min(lags.size() - 1, lags.size() * 99 / 100)];
  const double worst = lags.empty() ? 0.0 : lags.back();
  char line[512];
  std::snprintf(
      line, sizeof line,
      "{\"rooms\":%d,\"machines\":%zu,\"passes\":%d,\"lagMedianMs\":%.1f,\"lagP99Ms\":%.1f,\"lagWorstMs\":%.1f,"
      "\"desyncs\":%d,\"messagesSent\":%lld}\n",
      rooms, fakes.size(), last, median, p99, worst, desyncs, sent);
  std::fputs(line, stdout);
  if (!report.empty()) std::ofstream(report) << line;
  return desyncs == 0 ? 0 : 1;
}
