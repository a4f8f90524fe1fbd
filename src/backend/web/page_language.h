#pragma once

#include <string>

namespace backend {

// The languages the browser asks for, its first choice first, as its page
// names them (navigator.languages, else navigator.language), joined by ':'
// ("de-DE:de:en-US"); "" when it names none.
std::string pageLanguages();

}  // namespace backend
