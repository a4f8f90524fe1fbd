/*
 * Runs a table of small JSON texts through jsonNestsDeeperThan and compares each answer with the
 * expected one, so a new case is one more row.
 */
#include <gtest/gtest.h>

#include "engine/core/json_depth.h"

namespace {

TEST(JsonDepth, CountsNestingOutsideStringsOnly) {
    struct Case {
        const char* what;
        std::string text;
        int limit;
        // The limit itself is still allowed: [[1]] is two deep, so it fits a limit of 2 and
        // exceeds 1.
        bool deeper;
    };
    const Case cases[] = {
        {"two levels within two", R"([[1]])", 2, false},
        {"two levels over one", R"([[1]])", 1, true},
        {"siblings do not add up", R"([{}, {}, [], {"a": 1}])", 2, false},
        {"brackets in a string", R"(["[[[[", "{{{{"])", 1, false},
        {"an escaped quote keeps the string open", R"(["\"[[[["])", 1, false},
        {"a backslash before the closing quote", R"(["\\", [[1]]])", 2, true},
        {"an object in a list in an object", R"({"a": [{"b": 1}]})", 3, false},
        {"stray closers never go negative", R"(]]]][[)", 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::jsonNestsDeeperThan(c.text, c.limit), c.deeper) << c.what;
}

}  // namespace
