// dedaru-server: a headless host for network matches (rooms), playing no side.
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "net/address.h"
#include "platform/build_info.h"
#include "shell/game_folder.h"
#include "shell/server.h"

namespace {

// Turns the command line into server options, starts the server and stays in its run loop until a
// signal or the room limit ends it. Bad options end the process before any socket is opened. The
// signal handler and the loop share one flag: the handler sets it and the loop reads it through
// the reference passed to run. Once the loop returns, the time spent and the server's figures go
// into the optional report.
volatile bool stopRequested = false;

// Does nothing but set the flag, so the pass in progress finishes and the code after run,
// including the report, still executes.
void requestStop(int) { stopRequested = true; }

const char* const kHelp = R"(dedaru-server: a headless host for network matches of Dedaru.

Usage: dedaru-server [PORT] [options]

Listens on UDP PORT (default 27960) for the game's machines. Each match is a
room, opened by the first machine that names it (dedaru --join SERVER --room
NAME); the server plays no side, runs every room's game without drawing and
compares the machines' state hashes, so a desync names the machine that left
the server's state. Sides nobody claims are played by the computer, and so
are a gone player's sides once the server has waited for them.

  --level FILE           the level every room plays (default: the game folder's Tur/1.txt)
  --players N            a room starts once N players are in (1 to 3, default 3)
  --password WORD        machines must answer the password's challenge
  --seed N               every room plays seed N (default: a fresh seed each)
  --end-when-won         a room ends once at most one side has a living creature
  --absence-seconds N    wait N seconds for a gone player (default 60)
  --rooms N              hold at most N rooms at once (default 64)
  --stop-after-rooms N   leave once N rooms have ended
  --report FILE          write the figures at the end as one JSON line
  --version              the server's version and the commit it was built from
  --help                 this text

Stops on Ctrl+C (SIGINT) or SIGTERM. Exit status: 0 done, 2 bad options,
3 the report could not be written, 6 the server could not listen or read its level.
)";

// Accepts text only when the whole of it is a decimal number within the bounds: stoll stops at the
// first foreign character, so for "12x" `used` is 2 against a size of 3 and the result is false.
// Empty or overflowing text makes stoll throw, which also ends as false. `out` may already hold
// the parsed number when the range test fails, so use it only after true.
bool number(const std::string& text, long long low, long long high, long long& out) {
  try {
    std::size_t used = 0;
    out = std::stoll(text, &used);
    return used == text.size() && out >= low && out <= high;
  } catch (...) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  dedaru::ServerOptions options;
  std::string report;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the current option and steps `i` over it, so the loop does not read
    // it again as a port. With "--players 4" the range 1 to 3 fails, and the process exits with 2
    // from inside the lambda.
    const auto value = [&](long long low, long long high) -> long long {
      long long v = 0;
      if (i + 1 >= args.size() || !number(args[i + 1], low, high, v)) {
        std::fprintf(stderr, "dedaru-server: %s needs a number from %lld to %lld\n", a.c_str(), low, high);
        std::exit(2);
      }
      ++i;
      return v;
    };
    // Takes the next argument whatever it looks like, even one that starts with a dash; only a
    // missing one is an error.
    const auto text = [&]() -> std::string {
      if (i + 1 >= args.size()) {
        std::fprintf(stderr, "dedaru-server: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    } else if (a == "--version") {
      std::fputs(dedaru::versionText("dedaru-server").c_str(), stdout);
      return 0;
    } else if (a == "--level") {
      // Made absolute now because the working directory changes to the game folder before the
      // server starts; a relative path would then point somewhere else.
      options.levelFile = std::filesystem::absolute(text()).string();
    } else if (a == "--players") {
      options.players = static_cast<int>(value(1, 3));
    } else if (a == "--password") {
      options.password = text();
    } else if (a == "--seed") {
      // Zero is refused here because in the options it means a fresh seed for every room.
      options.seed = static_cast<std::uint64_t>(value(1, 1LL << 62));
    } else if (a == "--end-when-won") {
      options.endWhenWon = true;
    } else if (a == "--absence-seconds") {
      options.absenceSeconds = static_cast<int>(value(0, 3600));
    } else if (a == "--rooms") {
      options.maxRooms = static_cast<int>(value(1, 1000));
    } else if (a == "--stop-after-rooms") {
      options.stopAfterRooms = static_cast<int>(value(1, 1'000'000));
    } else if (a == "--report") {
      report = std::filesystem::absolute(text()).string();
    } else if (!a.empty() && a[0] != '-') {
      if (const std::string why = dedaru::net::parsePort(a, options.port); !why.empty()) {
        std::fprintf(stderr, "dedaru-server: %s\n", why.c_str());
        return 2;
      }
    } else {
      std::fprintf(stderr, "dedaru-server: unknown option \"%s\" (see --help)\n", a.c_str());
      return 2;
    }
  }
  std::error_code ignored;
  // A failed change is not fatal: the error code overload does not throw, and the directory stays
  // as it was.
  std::filesystem::current_path(dedaru::findGameFolder(), ignored);
  dedaru::Server server(options);
  if (const std::string why = server.start(); !why.empty()) {
    std::fprintf(stderr, "dedaru-server: %s\n", why.c_str());
    return 6;
  }
  std::signal(SIGINT, requestStop);
  std::signal(SIGTERM, requestStop);
  std::printf("dedaru-server: serving on UDP port %u\n", static_cast<unsigned>(server.port()));
  // Output to a pipe or file is buffered in full, so without the flush a supervising program might
  // not see this line while the server runs.
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  server.run(stopRequested);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // User and system time of the whole process, so start-up counts here but not in `wall`. For
  // example, 1 s + 1 s and 300000 µs + 200000 µs give 2.5.
  const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  const dedaru::ServerFigures& f = server.figures();
  if (!report.empty()) {
    std::ofstream out(report, std::ios::binary);
    out << "{\"roomsOpened\":" << f.roomsOpened << ",\"roomsEnded\":" << f.roomsEnded << ",\"passes\":" << f.passesRun
        << ",\"passSeconds\":" << f.busySeconds << ",\"cpuSeconds\":" << cpu << ",\"wallSeconds\":" << wall << "}\n";
    if (!out) return 3;
  }
  return 0;
}
