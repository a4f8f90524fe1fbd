/*
 * Runs the content checker over the test data folder with a substitute animator check, then
 * compares the errors it returns with a fixed list, by number and by text.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/content_check.h"
#include "probe.h"

namespace {

TEST(ContentCheck, ReportsBrokenScenesAndUnmetContracts) {
    registerProbe();
    // Stands in for an animator: a Probe labelled "ok" holds every state.
    engine::ContractChecker checker = [](engine::Component& c,
                                         const engine::AnimatorContract& contract) {
        std::vector<std::string> missing;
        // The cast relies on the contract being declared on a Ref<Probe>, as Actor::anim is.
        if (static_cast<Probe&>(c).label != "ok")
            for (const auto& s : contract.states) missing.push_back("no state '" + s + "'");
        return missing;
    };
    auto errors = engine::checkContent(testData(), checker);
    const char* expected[] = {
        "scenes/MISSING.json: file not found",
        "scenes/BROKEN.json: malformed JSON at byte",
        "SECOND: Actor#Actor.anim: no state 'Arms.Idle'",
        "SECOND: Idle Actor#Actor.anim: no animator set",
        "templates/guard.json: Guard#Guard: required field 'watched' is not set: nothing is "
        "watched",
    };
    std::string all;
    for (const auto& e : errors) all += "\n  " + e;
    // The count catches errors nobody listed, the search below catches listed ones that are
    // absent. Entries match as substrings, so the byte position after "malformed JSON at byte"
    // stays free.
    EXPECT_EQ(errors.size(), std::size(expected)) << all;
    for (const char* want : expected) {
        bool found = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(want) != std::string::npos;
        });
        EXPECT_TRUE(found) << "want: " << want << "\ngot:" << all;
    }
}

}  // namespace
