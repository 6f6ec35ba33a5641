/*
 * Turns the program's arguments into a CommandLine, or into the text of the first thing found
 * wrong with them. parseCommandLine walks the arguments once from left to right, and an option
 * that takes a value moves the index past it. Ports, addresses and side lists are judged by
 * helpers that return an empty string when satisfied, and `error` follows the same convention.
 * Which options go together is decided by networkProblem after the walk, so the order in which
 * they were typed does not matter there. Nothing is printed or opened here; help and version only
 * set flags.
 */
#include "shell/command_line.h"

#include "net/address.h"
#include "net/session.h"

namespace dedaru {

// The defaults are written out in this text, not taken from constants such as net::kDefaultPort,
// so a changed default has to be changed here too.
const char* const kCommandLineHelp =
    "usage: dedaru [--bots LIST[:LEVEL]] [--replay RECORDING] [--final-dump FILE] [LEVEL]\n"
    "       dedaru --host [PORT] [--sides LIST] [--bots ...] [--password WORD] [LEVEL]\n"
    "       dedaru --join HOST[:PORT] [--room NAME] [--sides LIST | --watch] [--password WORD]\n"
    "  Without arguments plays the level \"Tur/1.txt\" of the game folder. Every\n"
    "  match is recorded in $XDG_DATA_HOME/dedaru/replays (~/.local/share/dedaru/replays).\n"
    "  LEVEL               a level file to play instead (made with dedaru-editor or dedaru-levelc)\n"
    "  --bots LIST[:LEVEL]\n"
    "                      the computer plays the sides in LIST, any of 1, 2 and 3 (e.g. 2,3);\n"
    "                      LEVEL is strong (the default) or easy; given again it adds sides:\n"
    "                      --bots 2 --bots 3:easy\n"
    "  --replay RECORDING  watch a recording in the window, on the level it names\n"
    "                      (or on LEVEL): Space pauses and resumes, Right steps one\n"
    "                      frame while paused, + and - change the speed (1/4x to 8x),\n"
    "                      Esc leaves\n"
    "  --host [PORT]       host a network match on UDP PORT (default 27960); the\n"
    "                      setup panel lists who joins, \"Играть\" starts the match\n"
    "  --join HOST[:PORT]  join the match hosted there, on the host's level and rules\n"
    "  --room NAME         with --join at a dedaru-server: the room (match) to join,\n"
    "                      opened by its first machine; it starts once its players are in\n"
    "  --sides LIST        the sides this machine plays (host: default 1, the sides\n"
    "                      set to \"по сети\" wait for others; joiner: default the\n"
    "                      lowest free one)\n"
    "  --watch             with --join: watch the match, play no side\n"
    "  --password WORD     the match's password (never sent: a challenge is answered)\n"
    "  --name NAME         this machine's name in the match (default the login name)\n"
    "  --final-dump FILE   when the game ends, write its whole state as one line of\n"
    "                      JSON to FILE (also asked for by DEDARU_FINAL_DUMP=FILE)\n"
    "  --version           the game's version and the commit it was built from\n"
    "  --help              this text\n";

namespace {

bool allDigits(const std::string& text) {
  // Empty text is no number, so an empty argument after --host is not taken for a port.
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// What the network options need of each other; empty when they fit.
std::string networkProblem(const CommandLine& line) {
  // An empty string or a zero side mask stands for an option that was not given.
  const bool network = line.host || !line.join.empty();
  if (line.host && !line.join.empty()) return "--host and --join exclude each other";
  if (!network && (line.sides != 0 || line.watch || !line.password.empty() || !line.name.empty()))
    return "--sides, --watch, --password and --name belong to a network match (--host or --join)";
  // Covers --host too, since a line with --host gets past the first check only without --join.
  if (!line.room.empty() && line.join.empty()) return "--room names a room at the server --join connects to";
  if (line.watch && (line.host || line.sides != 0)) return "--watch joins as a spectator: no --host or --sides";
  if (!line.join.empty() && (line.bots.any() || !line.levelFile.empty()))
    return "--join plays the host's level with the host's computer players: no LEVEL or --bots";
  if (network && !line.replay.empty()) return "--replay watches a recording: no --host or --join";
  // line.sides has bit N set for side N: sides 1 and 3 make 2 + 8 = 10, and --bots 3:easy then
  // clashes on side 3.
  if (line.host && line.bots.any())
    for (int side = 1; side <= 3; ++side)
      if ((line.sides & (1u << side)) && line.bots.of(side) != BotLevel::None)
        return "side " + std::to_string(side) + " is in both --sides and --bots";
  return {};
}

}  // namespace

// On a refusal `error` is set and a default CommandLine comes back, so no half-read options reach
// the caller; `error` has to be looked at before the result is used.
CommandLine parseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine line;
  // Stands unless --host is followed by a port.
  line.hostPort = net::kDefaultPort;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Bound to the option itself: when ++i moves on to the value, `arg` still names the option,
    // which the messages rely on.
    const std::string& arg = args[i];
    // Takes the next argument whatever it looks like, so a file name may begin with a dash; an
    // empty one is refused, as empty means not given.
    const auto fileAfter = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = arg + " needs a file name";
        return false;
      }
      out = args[++i];
      return true;
    };
    if (!optionsEnded && arg == "--") {
      // From here on each argument is read as a level file name, which is how a file beginning
      // with a dash can be played.
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
      line.help = true;
    } else if (!optionsEnded && arg == "--version") {
      line.version = true;
    } else if (!optionsEnded && arg == "--replay") {
      if (!fileAfter(line.replay)) return {};
    } else if (!optionsEnded && arg == "--final-dump") {
      if (!fileAfter(line.finalDump)) return {};
    } else if (!optionsEnded && arg == "--host") {
      line.host = true;
      // The port is optional, so the next argument is taken only when it is all digits: --host
      // 5000 a.txt gives both, --host a.txt leaves the name to be the level. A level file called 7
      // needs --host -- 7.
      if (i + 1 < args.size() && allDigits(args[i + 1])) {
        error = net::parsePort(args[++i], line.hostPort);
        if (!error.empty()) {
          error = "--host: " + error;
          return {};
        }
      }
    } else if (!optionsEnded && arg == "--join") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "--join needs the host, as in --join 192.168.1.5 or --join example.org:27960";
        return {};
      }
      line.join = args[++i];
      std::string host;
      std::uint16_t port = net::kDefaultPort;
      // Parsed only to refuse a bad address early; host and port are dropped, and line.join keeps
      // the text as typed.
      if (const std::string why = net::parseAddress(line.join, host, port); !why.empty()) {
        error = "--join: " + why;
        return {};
      }
    } else if (!optionsEnded && arg == "--watch") {
      line.watch = true;
    } else if (!optionsEnded && (arg == "--sides" || arg == "--password" || arg == "--name" || arg == "--room")) {
      // None of the four accepts an empty value, so the name check below has only the upper limit
      // left to test.
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = arg == "--sides"      ? "--sides needs the sides, as in --sides 2 or --sides 1,3"
                : arg == "--password" ? "--password needs the word"
                : arg == "--room"     ? "--room needs the room's name"
                                      : "--name needs a name";
        return {};
      }
      const std::string& value = args[++i];
      if (arg == "--sides") {
        error = net::parseSideList(value, line.sides);
        if (!error.empty()) {
          error = "--sides: " + error;
          return {};
        }
      } else if (arg == "--password") {
        line.password = value;
      } else {
        const std::string option = arg;
        // Counts bytes, not letters: "Лисы" is 8 bytes in UTF-8.
        if (value.size() > net::kMaxNameBytes) {
          error = option + " needs 1 to " + std::to_string(net::kMaxNameBytes) + " bytes";
          return {};
        }
        // The cast matters where char is signed: a UTF-8 byte such as 0xD0 would be -48, below
        // 0x20, and a Cyrillic name would be refused.
        for (const char c : value)
          if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            error = option + " must not hold control characters";
            return {};
          }
        (option == "--room" ? line.room : line.name) = value;
      }
    } else if (!optionsEnded && (arg == "--bots" || arg.rfind("--bots=", 0) == 0)) {
      std::string sides;
      if (arg != "--bots") {
        // Skips the seven characters of "--bots=", so "--bots=2,3" gives "2,3".
        sides = arg.substr(7);
      } else if (i + 1 < args.size()) {
        sides = args[++i];
      } else {
        error = "--bots needs the sides the computer plays, as in --bots 2,3";
        return {};
      }
      // Gets the same line.bots each time, which lets a repeated --bots add to the sides given
      // earlier.
      error = parseBotSides(sides, line.bots);
      if (!error.empty()) return {};
    } else if (!optionsEnded && !arg.empty() && arg[0] == '-') {
      // Reached once the known options have been tried; a lone "-" ends here too.
      error = "unknown option \"" + arg + "\"";
      return {};
    } else if (arg.empty()) {
      error = "the level file name is empty";
      return {};
    } else if (!line.levelFile.empty()) {
      error = "more than one level file (\"" + line.levelFile + "\" and \"" + arg + "\")";
      return {};
    } else {
      line.levelFile = arg;
    }
  }
  // Replaces whatever `error` held before, so it is empty on success.
  error = networkProblem(line);
  if (!error.empty()) return {};
  return line;
}

}  // namespace dedaru
