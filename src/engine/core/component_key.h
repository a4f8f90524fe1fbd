#pragma once

// How content, scene events, the command line, the dump and template copies
// name one component of an object: "Type" is the first component of that
// type, "Type[n]" the one after n others of the same type (components being
// destroyed do not count). componentKey writes what findComponent reads.
//
//   findComponent(boss, "AudioSource[1]")  // the second AudioSource
//   componentKey(c) == "AudioSource[1]"    // and back

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Component;
class SceneObject;

// Splits "Name[2]" into ("Name", 2); anything else is (text, 0).
std::pair<std::string_view, std::size_t> splitOccurrence(std::string_view text);

// The component a key names on an object; null when there is none.
Component* findComponent(const SceneObject& object, std::string_view key);

// The key that finds `c` again on its object.
std::string componentKey(const Component& c);

}  // namespace engine
