#pragma once

// Readable parameters in test output ("GetParam() = Idle, left punch" rather
// than "16-byte object <F7-B2 ...>"). A case struct declares
//   friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
// and these cover what such lines print.

#include <cctype>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/describe_fwd.h"

namespace glm {
inline void PrintTo(const vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, const vec3& v) {
    PrintTo(v, &os);
    return os;
}
}  // namespace glm

// A described enumeration as its name (game enumerations live here).
template <engine::NamedEnum E>
void PrintTo(const E& value, std::ostream* os) {
    *os << engine::enumName(value);
}

namespace casetext {

inline std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : " ") + p;
    return out.empty() ? "(none)" : out;
}

template <engine::NamedEnum E>
std::string name(E value) {
    return std::string(engine::enumName(value));
}

// A test name from a case's `name`: every other character than a letter or
// digit becomes '_'.
//   INSTANTIATE_TEST_SUITE_P(Table, Blows, ::testing::ValuesIn(kBlows), casetext::TestName());
struct TestName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    }
};

}  // namespace casetext
