/*
 * Turns the command line into an Options value and holds the help text. parseOptions walks the
 * arguments once from left to right, checks each value where it meets it and stops at the first
 * error. Rules between options wait until the loop is over, because options may come in any order.
 * Frame lists go through FrameSet, which stores them as ranges and later answers whether a pass is
 * listed. Failure is reported as text, with an empty string for success, so a caller must look at
 * the error before it uses the options.
 */
#include "options.h"

#include <charconv>
#include <limits>

#include "net/address.h"
#include "net/session.h"

namespace dedaru::sim {

// A raw string literal: everything up to the closing parenthesis and quote is text, line breaks
// included, so a C++ comment put inside would become part of the help. A closing parenthesis
// directly followed by a double quote would end the literal early. The limits, defaults and exit
// statuses named here are written by hand and nothing ties them to the code, so a changed range in
// parseOptions or a new exit status needs the same change here.
const char* const kHelpText =
    R"(dedaru-sim: the game on the headless platform (no window, no sound device).

Runs start-up, the first frame and the main loop exactly as the game does, with
input from a script, a fixed random seed and a virtual clock, so the same seed,
script and level give byte-identical dumps and screenshots.

Usage: dedaru-sim [options]

  --dir DIR            game folder with gfx/ sprite/ weapon/ harak/ fon/ music/ Tur/
                       (default: the working directory when it holds them, else
                       the game folder beside the program or the installed one)
  --level FILE         play FILE as Tur/1.txt; the game folder's own level is not
                       touched (the game runs in a scratch folder linking the assets)
  --language ru|en     the interface language (default ru, whatever the
                       environment names, so that pictures never depend on it)
  --seed N             random seed (default 1)
  --frames N           passes of the main loop to run after start-up (default 100);
                       pass k is the k-th return of the window-event wait
  --input SCRIPT       input script, one event per line: FRAME key CODE down|up,
                       FRAME mouse X Y, FRAME button left|right down|up,
                       FRAME wheel STEPS, FRAME click ID (3 = "Играть"),
                       FRAME select ID (a file list choice), FRAME close [1],
                       FRAME time MS (pacing only); '#' comments. A match
                       recording of the game is accepted as it stands: its
                       header sets the seed (unless --seed is given) and
                       --frames (unless given) to its last pass; without
                       --level it plays on the folder's level or on the one it
                       names, whichever it was made on. A recording of another
                       version of the game or of another level is refused
  --play               click "Играть" at pass 1 (the game starts paused)
  --editor             run the level editor on the level (--level FILE, or the game
                       folder's Tur/1.txt) instead of the game, always on a copy in a
                       scratch folder; --input, --frames, --screenshot and --bench
                       work as for the game (keys: W 17, S 31, Ctrl 29, Shift 42, F2
                       60, F3 61, M 50; FRAME wheel STEPS scrolls the palette)
  --dump FILE          write the state as JSON Lines, one object per listed pass:
                       frame, state, world, ambient, sides, rings, projectiles,
                       bursts, smokeFire, floatingNumbers
  --final-dump FILE    write the state after the last pass as one JSON line
  --dump-frames LIST   passes to dump: "all" or numbers and ranges, e.g. 0,10,20-30
                       (frame 0 is the state after start-up's first frame)
  --screenshot DIR     write the picture on screen after each listed pass as
                       DIR/frame_000010.png
  --shot-frames LIST   passes to photograph (as --dump-frames)
  --camera X,Y         hold the camera offsets (cameraX, cameraY) at X,Y before every
                       pass (a tool for pictures: it overrides the game's camera)
  --weapon-slot SIDE:SLOT
                       the side (1..3) starts with weapon slot SLOT (0..7) selected
                       instead of slot 0 (repeatable); the side display brings it
                       into play in the first frames of the side's turn
  --sweep              move the camera over the whole level, left and right while
                       going down, before every pass (for benchmarks)
  --bench              print the frames run, the median and worst milliseconds per
                       frame and the frames per second (the frame's steps and
                       drawing, measured with a real clock; the waits for events
                       are not counted)
  --no-draw            run every frame with its drawing switched off: the same
                       state, dumps and hashes as a drawn run, no pictures (as a
                       network catch-up runs); with --bench every pass counts
  --bots LIST[:LEVEL]  the computer plays the sides in LIST (e.g. 2,3), at LEVEL
                       strong (default), easy or walker (walks at random and passes);
                       repeatable, one level per list: --bots 1 --bots 2,3:easy
  --end-when-won       stop once at most one side has a living creature
  --max-turns N        stop after N turns
  --match-report FILE  write a JSON summary of the match: winner (0 a draw, -1 not
                       decided), turns, frames, and per side its player, weapon
                       releases, hits, health taken, deaths of its own doing, its
                       longest turn in frames, and the bots' turn records (commands,
                       heals, blocks, refusals, idle turns)
  --record-bot-input FILE
                       write the input the bots gave as an input script (--input);
                       with every side a bot it replays the match without them
  --soak N             play N passes of random input on the seed (the pointer, the
                       panel, both buttons, the keys, every weapon slot; "Играть"
                       after a pause) and check the game every --soak-check K
                       passes (default 1000): the unit pairs and list cursors,
                       every list bounded, resident memory not growing; prints
                       the figures; excludes --input, --frames and --play
  --front-end          play as the window does: the setup panel over the paused
                       start (keys 1, 2, 3, Left, Right, Enter, F1; "click 3"),
                       then each match to its results panel and what is chosen
                       there; the script's passes count the panels' passes too,
                       and every match is recorded in memory ("Повтор")
  --session-report FILE
                       with --front-end: one JSON line per match started (its
                       level, seed, who plays each side, the optional rules) and
                       one per match ended (the winner and each side's figures)

Network play (a match between several processes, over UDP):
  --host [PORT]        host a network match on UDP PORT (default 27960; 0 picks a
                       free port and prints it: "hosting on UDP port N")
  --join HOST[:PORT]   join the match hosted there
  --room NAME          at a dedaru-server: the room (match) to join or open
  --sides LIST         the sides this process plays (host: default 1; joiner:
                       default the lowest free one); with --bots for them the
                       computer plays them here
  --watch              join as a spectator (never sends input)
  --password WORD      the match's password (never sent: a challenge is answered)
  --name NAME          this machine's name in the match (default sim-PID)
  --wait-players N     host: click "Играть" by itself once N players have joined
  --pace N             run at most N passes a second while this process plays
                       (the window's pace is 35; default: as fast as it goes)
  --pace-after PASS    run as fast as it goes up to PASS, then at --pace (a long
                       match for a late joiner to catch up on)
  --record FILE        write the match's recording, as the game does, to FILE
  --net-report FILE    write the network figures as one JSON line: passes, seconds,
                       bytes sent, the longest handover wait, input dropped
  --absence-seconds N  host: wait N seconds for a gone player (default 60), then
                       the computer plays their sides until they return
  --net-timeout N      give up after N seconds without the network (default 30)
  --progress N         print "dedaru-sim: pass K" on standard error every N passes
  --chat PASS:TEXT     type TEXT into the chat field after pass PASS - 1 and
                       send it with Enter after PASS, as a player would (the
                       picture of PASS shows the field); repeatable
  --diverge-at PASS    test only: change one field of this process's state after
                       PASS, so the match stops naming PASS and this machine
  --version            the simulator's version and the commit it was built from
  --help               this text

Exit status: 0 done, 1 the game refused the level (its message is on standard
error), 2 bad options or a bad input script (refused lines are named), 3 an
output file could not be written, 4 a soak check failed (it is named), 5 a
network match stopped on a desync (the pass and the machine are named), 6 a
network match could not start or lost its host (refused: the reason is named).

Example:
  dedaru-sim --play --frames 60 --screenshot shots --shot-frames 0,60
)";

namespace {

// Accepts a text only if the whole of it is one decimal number. A minus sign is allowed, but a
// plus sign or a leading space is not, since std::from_chars takes neither. A number too large for
// long long fails through the error code. Callers must go by the result and not by value: for
// "12x" value is already 12 when the function returns false.
bool parseNumber(const std::string& text, long long& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  // The last test refuses trailing characters: for "12x" the conversion succeeds but end points at
  // the x.
  return first != last && error == std::errc() && end == last;
}

}  // namespace

// Both ends of a range count as listed. For "0,10,20-30" pass 30 is found in the third range and
// pass 15 in none. Ranges may overlap or stand in any order, because each is tried in turn until
// one fits. A set with no ranges and no "all" contains nothing.
bool FrameSet::contains(long long pass) const {
  if (all_) return true;
  for (const auto& [first, last] : ranges_)
    if (pass >= first && pass <= last) return true;
  return false;
}

// Starts by dropping what the set held, so when the option is repeated the last list replaces the
// earlier one. On an error the ranges before the bad item stay in the set, so the returned reason
// has to be checked first.
std::string FrameSet::parse(const std::string& text) {
  all_ = false;
  ranges_.clear();
  // Only the exact word by itself means every pass. In "all,5" the first item is "all", which is
  // no number, so the list is refused.
  if (text == "all") {
    all_ = true;
    return {};
  }
  // Cuts the text at commas. For "0,20-30" the first turn finds the comma at 1, takes "0" and sets
  // start to 2; the second finds no comma, takes "20-30" and ends the loop. A trailing comma
  // leaves start at the end of the text, which gives an empty item that is then refused. An empty
  // list is refused the same way.
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    long long first = 0;
    long long last = 0;
    // The first dash splits the item, so "-5" is read as a range with an empty beginning and
    // fails. In "5--3" the second half reads as -3, which the order test below then refuses.
    const std::size_t dash = item.find('-');
    bool ok;
    if (dash == std::string::npos) {
      ok = parseNumber(item, first);
      // A single number becomes a range of one pass, so contains needs no separate case for it.
      last = first;
    } else {
      ok = parseNumber(item.substr(0, dash), first) && parseNumber(item.substr(dash + 1), last);
    }
    // An item such as "30-20" is refused rather than turned round. Equal ends, as in "7-7", are
    // fine and mean one pass.
    if (!ok || first < 0 || last < first)
      return "\"" + item + "\" in frame list \"" + text + "\" is not a frame number or a range A-B";
    ranges_.emplace_back(first, last);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return {};
}

// The error text is both input and output: it must be empty on entry, or the loop does not run at
// all. The options come back on failure too, filled up to the point where parsing stopped.
Options parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  // These two remember that a list option was given, so that the checks after the loop can require
  // the list and its output path together, whichever came first.
  bool dumpFramesGiven = false;
  bool shotFramesGiven = false;
  for (std::size_t i = 0; i < args.size() && error.empty(); ++i) {
    // A reference to the option's own element. It keeps naming the option after value has moved i
    // on, which is why the messages below are still right.
    const std::string& name = args[i];
    // Takes the next argument and moves i past it, so that the loop does not read it as an option.
    // It takes whatever stands there: "--dir --play" makes "--play" the folder. At the end of the
    // arguments it sets the error and returns an empty string, so a caller that examines the text
    // has to test the error first.
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return {};
      }
      return args[++i];
    };
    // Both bounds are allowed values. A missing value returns 0 and keeps its own message, while a
    // bad number sets the range message. The caller may store the result without a test, because a
    // set error ends the loop before the next option.
    auto number = [&](long long low, long long high) -> long long {
      const std::string text = value();
      long long n = 0;
      if (!error.empty()) return 0;
      if (!parseNumber(text, n) || n < low || n > high)
        error = name + " needs a number from " + std::to_string(low) + " to " + std::to_string(high) + ", not \"" +
                text + "\"";
      return n;
    };
    if (name == "--help" || name == "-h") {
      // Reading goes on after this, so a mistake later in the line is still reported.
      options.help = true;
    } else if (name == "--version") {
      options.version = true;
    } else if (name == "--dir") {
      options.dir = value();
    } else if (name == "--level") {
      options.level = value();
    } else if (name == "--language") {
      options.language = value();
      if (error.empty() && options.language != "ru" && options.language != "en")
        error = "--language needs ru or en, not \"" + options.language + "\"";
    } else if (name == "--seed") {
      // The upper bound is the largest long long and the lower is 0, so the cast to an unsigned
      // type changes no accepted value.
      options.seed = static_cast<std::uint64_t>(number(0, std::numeric_limits<long long>::max()));
      // Recorded apart from the value, because a seed equal to the default must still count as
      // given: by the help text, a recording's seed applies only when --seed is absent.
      options.seedGiven = true;
    } else if (name == "--frames") {
      options.frames = static_cast<int>(number(0, 100'000'000));
      options.framesGiven = true;
    } else if (name == "--input") {
      options.input = value();
    } else if (name == "--final-dump") {
      options.finalDump = value();
    } else if (name == "--dump") {
      options.dump = value();
    } else if (name == "--dump-frames") {
      const std::string list = value();
      // Parsing runs only when there was a value. Otherwise the complaint about an empty item
      // would replace the clearer "needs a value".
      if (error.empty()) error = options.dumpFrames.parse(list);
      dumpFramesGiven = true;
    } else if (name == "--screenshot") {
      options.screenshotDir = value();
    } else if (name == "--shot-frames") {
      const std::string list = value();
      if (error.empty()) error = options.shotFrames.parse(list);
      shotFramesGiven = true;
    } else if (name == "--soak") {
      // The upper bounds of the counts read this way stay below 2147483647, the largest 32-bit
      // int, so the casts lose nothing.
      options.soakFrames = static_cast<int>(number(1, 1'000'000'000));
    } else if (name == "--soak-check") {
      options.soakCheckEvery = static_cast<int>(number(1, 1'000'000'000));
    } else if (name == "--bench") {
      options.bench = true;
    } else if (name == "--no-draw") {
      options.noDraw = true;
    } else if (name == "--play") {
      options.play = true;
    } else if (name == "--front-end") {
      options.frontEnd = true;
    } else if (name == "--session-report") {
      options.sessionReport = value();
    } else if (name == "--editor") {
      options.editor = true;
    } else if (name == "--sweep") {
      options.sweep = true;
    } else if (name == "--camera") {
      const std::string text = value();
      const std::size_t comma = text.find(',');
      long long x = 0;
      long long y = 0;
      // The order of the tests matters. The error comes first, so that a missing value keeps its
      // own message. The comma comes before both substr calls, because npos + 1 wraps to 0 and
      // would pass the whole text as Y. For "120,-40" the comma is at 3, x becomes 120 and y
      // becomes -40.
      if (error.empty() &&
          (comma == std::string::npos || !parseNumber(text.substr(0, comma), x) ||
           !parseNumber(text.substr(comma + 1), y) || x < -100000 || x > 100000 || y < -100000 || y > 100000))
        error = "--camera needs X,Y (two numbers from -100000 to 100000), not \"" + text + "\"";
      options.camera = std::make_pair(static_cast<int>(x), static_cast<int>(y));
    } else if (name == "--bots") {
      const std::string text = value();
      if (error.empty()) {
        // Each --bots passes the same object, so a repeated option works on what the earlier lists
        // left there.
        const std::string problem = parseBotSides(text, options.bots);
        if (!problem.empty()) error = problem;
      }
    } else if (name == "--end-when-won") {
      options.endWhenWon = true;
    } else if (name == "--max-turns") {
      options.maxTurns = static_cast<int>(number(1, 1'000'000));
    } else if (name == "--match-report") {
      options.matchReport = value();
    } else if (name == "--record-bot-input") {
      options.recordBotInput = value();
    } else if (name == "--weapon-slot") {
      const std::string text = value();
      const std::size_t colon = text.find(':');
      long long side = 0;
      long long slot = 0;
      // Follows the same order as --camera: error, separator, numbers, limits. "2:5" gives side 2
      // and slot 5, while "4:0" and "1:8" are refused by the limits.
      if (error.empty() && (colon == std::string::npos || !parseNumber(text.substr(0, colon), side) ||
                            !parseNumber(text.substr(colon + 1), slot) || side < 1 || side > 3 || slot < 0 || slot > 7))
        error = "--weapon-slot needs SIDE:SLOT (side 1..3, slot 0..7), not \"" + text + "\"";
      // Each use adds an entry, so several sides can be set, and the entries keep the order of the
      // command line.
      options.weaponSlots.emplace_back(static_cast<int>(side), static_cast<int>(slot));
    } else if (name == "--host") {
      options.host = true;
      // The default is set first because the port may be left out.
      options.hostPort = net::kDefaultPort;
      long long port = 0;
      // Looks at the next argument without taking it, and takes it only if it is wholly a number.
      // "--host --play" therefore keeps the default port and leaves --play for the next turn. The
      // number read here only decides that; the text itself goes to net::parsePort, which judges
      // whether it is a valid port.
      if (i + 1 < args.size() && parseNumber(args[i + 1], port)) {
        const std::string why = net::parsePort(args[++i], options.hostPort);
        if (!why.empty()) error = "--host: " + why;
      }
    } else if (name == "--join") {
      options.join = value();
    } else if (name == "--room") {
      options.room = value();
      // The length is counted in bytes, not letters: a Cyrillic letter takes two bytes in UTF-8.
      // The limit comes from net::kMaxNameBytes while the message spells out its number, so the
      // two must be changed together.
      if (error.empty() && (options.room.empty() || options.room.size() > net::kMaxNameBytes))
        error = "--room needs 1 to 32 bytes";
    } else if (name == "--sides") {
      const std::string text = value();
      if (error.empty()) {
        // The result is a mask with one bit per side, and 0 stands for "not given" both in the
        // checks below and in claimableSides.
        const std::string why = net::parseSideList(text, options.sides);
        if (!why.empty()) error = "--sides: " + why;
      }
    } else if (name == "--watch") {
      options.watch = true;
    } else if (name == "--password") {
      options.password = value();
    } else if (name == "--name") {
      options.name = value();
      // An empty name is refused here because SimNetwork::start reads an empty name as a request
      // for the default one made from the process number.
      if (error.empty() && (options.name.empty() || options.name.size() > net::kMaxNameBytes))
        error = "--name needs 1 to 32 bytes";
    } else if (name == "--wait-players") {
      // The range starts at 1 because 0 means "not given" to the checks after the loop; --pace
      // starts at 1 for the same reason.
      options.waitPlayers = static_cast<int>(number(1, 7));
    } else if (name == "--pace") {
      options.pace = static_cast<double>(number(1, 100000));
    } else if (name == "--pace-after") {
      options.paceAfter = static_cast<int>(number(1, 1'000'000'000));
    } else if (name == "--record") {
      options.record = value();
    } else if (name == "--net-report") {
      options.netReport = value();
    } else if (name == "--chat") {
      const std::string text = value();
      // Only the first colon splits, so the message may hold others: "12:ready: go" is pass 12
      // with the text "ready: go". The pass must be at least 1 because the line is typed one pass
      // before it is sent.
      const std::size_t colon = text.find(':');
      long long pass = 0;
      if (error.empty() &&
          (colon == std::string::npos || !parseNumber(text.substr(0, colon), pass) || pass < 1 || pass > 1'000'000'000))
        error = "--chat needs PASS:TEXT (pass 1 or later), not \"" + text + "\"";
      // Guarded because without a colon npos + 1 wraps to 0 and the whole text would be stored as
      // the message. Lines for the same pass keep their order, and SimNetwork::afterPass sends
      // them in it.
      if (colon != std::string::npos) options.chats.emplace_back(static_cast<int>(pass), text.substr(colon + 1));
    } else if (name == "--diverge-at") {
      options.divergeAt = static_cast<int>(number(1, 1'000'000'000));
    } else if (name == "--absence-seconds") {
      // Zero is allowed here but not for --net-timeout. SimNetwork::start multiplies both by 1000,
      // and the limit of 3600 keeps the product at 3600000 or less.
      options.absenceSeconds = static_cast<int>(number(0, 3600));
    } else if (name == "--progress") {
      options.progress = static_cast<int>(number(1, 1'000'000'000));
    } else if (name == "--net-timeout") {
      options.netTimeoutSeconds = static_cast<int>(number(1, 3600));
    } else {
      // Reached by anything not matched above, including a plain word without dashes, as there are
      // no positional arguments.
      error = "unknown option \"" + name + "\" (see --help)";
    }
  }
  // Help and version skip the checks below, so asking for them works even beside options that do
  // not fit together. An error from the loop also leaves here, which keeps its message from being
  // replaced.
  if (!error.empty() || options.help || options.version) return options;
  // Returns at once so that this message wins over the pairing messages below. Other clashes with
  // the editor, such as --bots, --front-end, --no-draw or a network match, are found in the chain
  // that follows.
  if (options.editor &&
      (!options.dump.empty() || options.play || options.sweep || options.camera || !options.weaponSlots.empty())) {
    error = "--editor takes --dir, --level, --seed, --frames, --input, --screenshot, --shot-frames and --bench only";
    return options;
  }
  // One chain, so only the first broken rule is reported. The order decides which: "--dump out
  // --bots 1 --soak 5" is told about the missing --dump-frames and not about --soak. The frame
  // lists are tested in both directions, as a list without a path and a path without a list would
  // each do nothing. The tests for network-only options tell "given" from each field's unset
  // value: 0 for sides, waitPlayers and pace, negative for divergeAt, and empty for texts and
  // lists. A new default for one of these must keep that meaning.
  if (dumpFramesGiven && options.dump.empty())
    error = "--dump-frames needs --dump FILE";
  else if (!options.dump.empty() && !dumpFramesGiven)
    error = "--dump needs --dump-frames LIST";
  else if (shotFramesGiven && options.screenshotDir.empty())
    error = "--shot-frames needs --screenshot DIR";
  else if (!options.screenshotDir.empty() && !shotFramesGiven)
    error = "--screenshot needs --shot-frames LIST";
  else if (!options.recordBotInput.empty() && !options.bots.any())
    error = "--record-bot-input needs --bots";
  else if (options.bots.any() && options.soakFrames > 0)
    error = "--bots plays a match, --soak plays random input: give one of them";
  else if (options.bots.any() && options.editor)
    error = "--bots plays a match, --editor edits a level: give one of them";
  else if (!options.sessionReport.empty() && !options.frontEnd)
    error = "--session-report needs --front-end";
  else if (options.frontEnd && (options.editor || options.soakFrames > 0 || options.play))
    error = "--front-end plays the window's flow: it excludes --editor, --soak and --play";
  else if (options.noDraw && (!options.screenshotDir.empty() || options.editor))
    error = "--no-draw draws nothing: it excludes --screenshot and --editor";
  else if (options.sweep && options.camera)
    error = "--sweep and --camera exclude each other";
  else if (options.soakFrames > 0 && (!options.input.empty() || options.play))
    error = "--soak makes its own input: it excludes --input and --play";
  else if (options.host && !options.join.empty())
    error = "--host and --join exclude each other";
  else if (options.network() && (options.soakFrames > 0 || options.editor || !options.input.empty()))
    error = "a network match takes its input from the players: no --soak, --editor or --input";
  else if (!options.network() && (options.sides != 0 || options.watch || !options.password.empty() ||
                                  options.waitPlayers > 0 || options.pace > 0 || !options.record.empty() ||
                                  options.divergeAt >= 0 || !options.netReport.empty() || !options.chats.empty()))
    error =
        "--sides, --watch, --password, --wait-players, --pace, --record, --net-report, --chat and --diverge-at "
        "belong to a network match (--host or --join)";
  else if (!options.room.empty() && options.join.empty())
    error = "--room names a room at the server --join connects to";
  else if (options.watch && (options.host || options.sides != 0))
    error = "--watch joins as a spectator: no --host or --sides";
  else if (options.waitPlayers > 0 && !options.host)
    error = "--wait-players is the host's";
  // Set after the checks, so that their rules about --play see only what was typed on the command
  // line.
  if (options.waitPlayers > 0) options.play = true;  // the host presses "Играть" once they are in
  return options;
}

}  // namespace dedaru::sim
