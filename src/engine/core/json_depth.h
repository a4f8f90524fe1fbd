#pragma once

#include <string>
#include <string_view>

namespace engine {

// The deepest nesting a file the game reads may have (content, settings,
// input scripts, recordings, --set values): far past anything they need, far
// short of the depth at which copying or writing a value back (an error
// message quoting it) runs out of stack.
inline constexpr int kMaxJsonDepth = 64;

// Whether JSON text nests lists and objects deeper than `limit` levels
// ("[[1]]" is two). One pass over the text, outside strings only, so a
// depth limit costs nothing per object; the parser itself then runs without
// a callback, which in nlohmann-json rescans siblings at every object end
// and made flat files of many objects quadratic. Malformed text is left to
// the parser to report.
//
//   if (jsonNestsDeeperThan(text, kMaxJsonDepth)) return fail(file + ": " + jsonTooDeep());
//   auto doc = nlohmann::ordered_json::parse(text);
bool jsonNestsDeeperThan(std::string_view text, int limit);

// "nested deeper than 64 levels", as every reader says it.
std::string jsonTooDeep(int limit = kMaxJsonDepth);

}  // namespace engine
