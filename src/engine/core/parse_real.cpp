/*
 * Reads a real number from a character range with std::from_chars or, where the C++ library has
 * none for reals, with the C library; __cpp_lib_to_chars decides at compile time. The second way
 * first scans for the number's end, then gives strtod or strtof a copy of just that text and
 * carries the stop position back into the caller's range. On failure `value` keeps what it held.
 */
#include "engine/core/parse_real.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool startsWithWord(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p)
        if (p == last || lower(*p) != *word) return false;
    return true;
}

// The end of the number from_chars would read at `first` (general format),
// or null when there is none.
const char* scanReal(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // The longer word goes first: "inf" also matches "infinity" and would end the number after
    // three letters.
    if (startsWithWord(p, last, "infinity")) return p + 8;
    if (startsWithWord(p, last, "inf")) return p + 3;
    if (startsWithWord(p, last, "nan")) {
        p += 3;
        // nan(n-char-sequence) is taken whole, or not at all.
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last &&
                   (isDigit(*q) || (lower(*q) >= 'a' && lower(*q) <= 'z') || *q == '_'))
                ++q;
            if (q != last && *q == ')') return q + 1;
        }
        return p;
    }
    bool digits = false;
    while (p != last && isDigit(*p)) ++p, digits = true;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && isDigit(*p)) ++p, digits = true;
    }
    // A lone sign or point is no number, nor is a leading '+' taken; "5." and ".5" pass.
    if (!digits) return nullptr;
    if (p != last && lower(*p) == 'e') {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        // An exponent counts only with a digit in it: "2e+" ends after the 2, "2e+3" is taken
        // whole.
        if (q != last && isDigit(*q)) {
            while (q != last && isDigit(*q)) ++q;
            p = q;
        }
    }
    return p;
}

template <class Real, class Read>
ParseRealResult byStrtod(const char* first, const char* last, Real& value, Read read) {
    const char* end = scanReal(first, last);
    if (!end) return {first, std::errc::invalid_argument};
    // The copy supplies the terminating null and stops strtod from reading on: of "0x10" the scan
    // took only "0", where strtod would read 16.
    const std::string text(first, end);
    // strtod sets errno on a range error but never clears it, so an old ERANGE would count against
    // this number.
    errno = 0;
    char* stop = nullptr;
    const Real v = read(text.c_str(), &stop);
    // A subnormal result is a value (from_chars keeps it); only one beyond
    // the type's range either way is not.
    if (errno == ERANGE && (v == 0 || std::isinf(v))) return {end, std::errc::result_out_of_range};
    value = v;
    return {first + (stop - text.c_str()), std::errc()};
}

}  // namespace

ParseRealResult parseRealByStrtod(const char* first, const char* last, double& value) {
    return byStrtod(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
}

// strtof rounds once, straight to float. 1e39 is out of range here, though a double holds it.
ParseRealResult parseRealByStrtod(const char* first, const char* last, float& value) {
    return byStrtod(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
}

#ifdef __cpp_lib_to_chars
ParseRealResult parseReal(const char* first, const char* last, double& value) {
    auto [ptr, ec] = std::from_chars(first, last, value);
    return {ptr, ec};
}
ParseRealResult parseReal(const char* first, const char* last, float& value) {
    auto [ptr, ec] = std::from_chars(first, last, value);
    return {ptr, ec};
}
#else
ParseRealResult parseReal(const char* first, const char* last, double& value) {
    return parseRealByStrtod(first, last, value);
}
ParseRealResult parseReal(const char* first, const char* last, float& value) {
    return parseRealByStrtod(first, last, value);
}
#endif

}  // namespace engine
