/*
 * Checks how punch tokens are collected and how the fatality row reacts to them. PushToken keeps
 * the newest tokens together with their joined string, and ComboSystem additionally compares each
 * token with a fixed sequence, lighting one of five markers per match when its state is Animated.
 * A mismatch clears the row but not the collected tokens, so the tests look at the two separately.
 */
#include <string>
#include <vector>

#include "fighter/TokenList.h"
#include "support/case_printer.h"
#include "support/fight_world.h"

namespace fightertest {
namespace {

using Tokens = std::vector<std::string>;

// Tokens are listed oldest first in both lists, and kept is what must be left once all of fed has
// been pushed.
struct KeepCase {
    int maxSize;
    Tokens fed;
    Tokens kept;
    friend void PrintTo(const KeepCase& c, std::ostream* os) {
        *os << "keep " << c.maxSize << " of " << casetext::join(c.fed);
    }
};

class TokenKeeping : public ::testing::TestWithParam<KeepCase> {};

TEST_P(TokenKeeping, KeepsTheNewestAndTheirConcatenation) {
    const KeepCase& c = GetParam();
    Tokens list;
    std::string joined;
    // One call updates both the list and the joined string, so a token dropped from the front must
    // leave the string too. Keeping 3 of HL, HR, LR, LL must end with "HRLRLL".
    for (const auto& t : c.fed) PushToken(list, joined, c.maxSize, t);
    EXPECT_EQ(list, c.kept);
    std::string expected;
    for (const auto& t : c.kept) expected += t;
    EXPECT_EQ(joined, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TokenKeeping,
    ::testing::Values(
        KeepCase{3, {"HL", "HR", "LR"}, {"HL", "HR", "LR"}},
        KeepCase{3, {"HL", "HR", "LR", "LL"}, {"HR", "LR", "LL"}},
        KeepCase{5, {"LR", "HL", "HL", "HR", "LL", "BL"}, {"HL", "HL", "HR", "LL", "BL"}},
        KeepCase{4, {"HL", "HR", "HR", "HL", "LL", "LL"}, {"HR", "HL", "LL", "LL"}},
        // A size of 0 or less keeps only the newest token instead of failing on an empty list.
        KeepCase{0, {"HL", "HR"}, {"HR"}}));

TEST_F(FightTest, SimpleTrackerCleanEmptiesBoth) {
    x3->AddCombo("HL");
    x3->AddCombo("LL");
    x3->Clean();
    EXPECT_TRUE(x3->comboList.empty());
    EXPECT_EQ(x3->currentCombo, "");
}

TEST_F(FightTest, FatalityTrackerFindsThePressMarkersOnTheFirstFrame) {
    // Fatal on failure, because the loop below indexes five entries.
    ASSERT_EQ(combo->ui_combo.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(combo->ui_combo[i].get(), &Marker(i));
    EXPECT_EQ(ComboSystem::Instance(world), combo);
}

TEST_F(FightTest, FatalityRowLightsInOrderAndClearsOnAMismatch) {
    combo->comboState = ComboState::Animated;
    combo->AddCombo("LR");
    combo->AddCombo("HL");
    EXPECT_TRUE(Marker(0).activeSelf());
    EXPECT_TRUE(Marker(1).activeSelf());
    EXPECT_EQ(combo->positioncombo, 2);
    // LR does not match position 2 and is not tried again at position 0.
    combo->AddCombo("LR");
    EXPECT_EQ(combo->positioncombo, 0);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Marker(i).activeSelf()) << i;
    // The mismatching LR was used up by clearing the row, so it takes another LR to light the
    // first marker.
    combo->AddCombo("LR");
    EXPECT_TRUE(Marker(0).activeSelf());
    EXPECT_EQ(combo->currentCombo, "LRHLLRLR") << "tokens are kept whatever the row shows";
}

TEST_F(FightTest, FatalityTokenPastTheEndOfTheRowClearsIt) {
    combo->comboState = ComboState::Animated;
    // Calls the matching step directly, without collecting tokens. These five are the row's whole
    // sequence, and each must match at its own position.
    for (const char* t : {"LR", "HL", "HL", "HR", "LL"}) EXPECT_TRUE(combo->GetPosCombo(t)) << t;
    // LR would match position 0, but the position is now 5, past the last marker, so it counts as
    // a mismatch.
    EXPECT_FALSE(combo->GetPosCombo("LR"));
    EXPECT_EQ(combo->positioncombo, 0);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Marker(i).activeSelf()) << i;
}

TEST_F(FightTest, FatalitySimpleModeOnlyCollects) {
    for (const char* t : {"LR", "HL"}) combo->AddCombo(t);
    EXPECT_EQ(combo->positioncombo, 0);
    EXPECT_FALSE(Marker(0).activeSelf());
    EXPECT_EQ(combo->currentCombo, "LRHL");
}

TEST_F(FightTest, FatalityCleanComboKeepsTheRowLit) {
    combo->comboState = ComboState::Animated;
    combo->AddCombo("LR");
    combo->CleanCombo();
    EXPECT_TRUE(combo->comboList.empty());
    EXPECT_EQ(combo->currentCombo, "");
    EXPECT_TRUE(Marker(0).activeSelf());
    // Cleaning drops the collected tokens only; the next token is still compared at position 1.
    EXPECT_EQ(combo->positioncombo, 1);
}

TEST_F(FightTest, FatalityPopsAnimateIndependentlyAndStopOnAMismatch) {
    combo->comboState = ComboState::Animated;
    combo->AddCombo("LR");
    EXPECT_FLOAT_EQ(Marker(0).localScale().x, 2.0f) << "pops in at double size";
    Step(9);  // 0.15 s
    // A pop shrinks from 2 to 1 in a straight line over 18 frames (0.3 s), so after 9 frames the
    // scale is 2 - 9/18 = 1.5.
    EXPECT_NEAR(Marker(0).localScale().x, 1.5f, 1e-4f);
    combo->AddCombo("HL");
    Step();
    // The first pop is now 10 frames old and the second 1 frame old; a shared timer would give
    // both the same scale.
    EXPECT_NEAR(Marker(0).localScale().x, 2.0f - 10.0f / 18.0f, 1e-4f);
    EXPECT_NEAR(Marker(1).localScale().x, 2.0f - 1.0f / 18.0f, 1e-4f);
    Step(8);  // the first pop is done
    EXPECT_FLOAT_EQ(Marker(0).localScale().x, 1.0f);
    const float second = Marker(1).localScale().x;
    combo->AddCombo("LL");
    Step(5);
    EXPECT_FLOAT_EQ(Marker(1).localScale().x, second) << "a mismatch stops the pop where it is";
    EXPECT_FALSE(Marker(1).activeSelf());
    // The pop scales z along with x, so the stopped value must be found there too.
    EXPECT_EQ(Marker(1).localScale().z, second);
}

TEST_F(FightTest, ASecondFatalityTrackerRemovesOnlyItself) {
    engine::SceneObject& o = world.createObject("Second");
    o.addComponent<ComboSystem>();
    // The extra tracker is gone only after a step; its object must survive, since it may carry
    // other components.
    Step();
    EXPECT_EQ(ComboSystem::Instance(world), combo);
    EXPECT_EQ(o.getComponent<ComboSystem>(), nullptr);
    EXPECT_FALSE(o.isDestroying());
}

}  // namespace
}  // namespace fightertest
