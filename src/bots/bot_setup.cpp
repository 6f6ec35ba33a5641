/*
 * Turns the text of the bot option into a level for each named side, and a level back into its
 * name. parseBotSides fills a copy of the setup and stores it only at the end, so a refused text
 * leaves the caller's setup as it was.
 */
#include "bots/bot_setup.h"

namespace dedaru {

std::string parseBotSides(std::string_view text, BotSetup& setup) {
  std::string_view list = text;
  BotLevel level = BotLevel::Strong;
  if (const auto colon = text.find(':'); colon != std::string_view::npos) {
    list = text.substr(0, colon);
    const std::string_view name = text.substr(colon + 1);
    if (name == "strong")
      level = BotLevel::Strong;
    else if (name == "easy")
      level = BotLevel::Easy;
    else if (name == "walker")
      level = BotLevel::Walker;
    else
      return "unknown bot level \"" + std::string(name) + "\" (strong, easy or walker)";
  }
  if (list.empty()) return "no side given to --bots (sides 1, 2 and 3, as in 2,3)";
  BotSetup result = setup;
  std::size_t start = 0;
  // The <= lets a trailing comma be refused: in "2," start becomes 2, equal to the size, and the
  // empty item fails the test below. For "2,3" start goes from 0 to 2 and the missing comma ends
  // the loop.
  while (start <= list.size()) {
    const std::size_t comma = list.find(',', start);
    const std::string_view item = list.substr(start, comma == std::string_view::npos ? list.npos : comma - start);
    if (item.size() != 1 || item[0] < '1' || item[0] > '3')
      return "bad side \"" + std::string(item) + "\" in --bots (sides are 1, 2 and 3)";
    result.level[static_cast<std::size_t>(item[0] - '0')] = level;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  setup = result;
  return {};
}

const char* botLevelName(BotLevel level) {
  switch (level) {
    case BotLevel::Strong:
      return "strong";
    case BotLevel::Easy:
      return "easy";
    case BotLevel::Walker:
      return "walker";
    case BotLevel::None:
      break;
  }
  return "person";
}

}  // namespace dedaru
