#pragma once

#include <string>
#include <string_view>

namespace engine {
class TypeRegistry;
}

// --fields [TYPE]: what content may set on each described type, a block per
// type in name order (or TYPE's alone), a line per field with its kind of
// value, its unit and its default:
//   BossBehaviour
//     MOVEMENT
//       maxDurationMove   float   s   3
// Records list their own fields beneath, one step further in. False with
// `error` naming TYPE when no type has that name.
bool fieldListing(const engine::TypeRegistry& registry, std::string_view type, std::string& out,
                  std::string& error);
