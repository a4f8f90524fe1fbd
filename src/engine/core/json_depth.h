#pragma once

#include <string_view>

namespace engine {

// Whether JSON text nests lists and objects deeper than `limit` levels
// ("[[1]]" is two). One pass over the text, outside strings only, so a
// depth limit costs nothing per object; the parser itself then runs without
// a callback, which in nlohmann-json rescans siblings at every object end
// and made flat files of many objects quadratic. Malformed text is left to
// the parser to report.
//
//   if (jsonNestsDeeperThan(text, kMaxContentDepth)) return tooDeep(file);
//   auto doc = nlohmann::ordered_json::parse(text);
bool jsonNestsDeeperThan(std::string_view text, int limit);

}  // namespace engine
