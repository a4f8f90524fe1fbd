#pragma once

#include <system_error>

namespace engine {

// std::from_chars for reals in the general format, for every C++ library the
// game builds with:
//
//     double v = 0;
//     auto [ptr, ec] = engine::parseReal(text.data(), text.data() + text.size(), v);
//
// The browser build's library (libc++ 13) has no floating-point from_chars;
// there the same text is read by the C library (correctly rounded, as
// from_chars is), after the same scan of what the number is.
struct ParseRealResult {
    const char* ptr;
    std::errc ec;
};
ParseRealResult parseReal(const char* first, const char* last, double& value);
ParseRealResult parseReal(const char* first, const char* last, float& value);

// The C library's reading, whatever the C++ library has (compared with
// from_chars by the tests).
ParseRealResult parseRealByStrtod(const char* first, const char* last, double& value);
ParseRealResult parseRealByStrtod(const char* first, const char* last, float& value);

}  // namespace engine
