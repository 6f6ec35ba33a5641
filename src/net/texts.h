// What a player reads about the network match, in the interface language.
#pragma once

#include <initializer_list>
#include <string>

namespace dedaru::net {

// `pattern` with %1, %2, ... replaced by the values in order.
std::string fill(const char* pattern, std::initializer_list<std::string> values);

std::string desyncText(int pass, const std::string& machineName);

enum class ChatRefusal;
// What the player is told when a chat line was not sent; empty when there is
// nothing to tell (sent, or an empty line).
std::string chatRefusalText(ChatRefusal refusal);

}  // namespace dedaru::net
