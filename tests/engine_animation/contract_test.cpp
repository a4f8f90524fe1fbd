/*
 * Compares the states and parameters a component declares for its animator field with those the
 * controller has. Puncher declares its needs in describe, SetUp registers the type and gives the
 * boss one, and the tests run the check on a component or on the whole world. The result is a list
 * of messages, empty when nothing is missing, and no frame has to be stepped.
 */
#include "anim_fixture.h"
#include "engine/animation/animator_contracts.h"

namespace animtest {
namespace {

// A component that plays states of its `animator` field.
class Puncher : public engine::Component {
    BB_COMPONENT(Puncher)
public:
    engine::Ref<engine::Animator> animator;
};

void Puncher::describe(engine::TypeBuilder<Puncher>& t) {
    t.field("animator", &Puncher::animator);
    t.animatorContract("animator", &Puncher::animator,
                       {"Arms.Idle", "Arms.Punch_Left", "Block.Block"}, {"Gun", "Rage"});
}

class Contracts : public AnimTest {
public:
    Puncher* puncher = nullptr;
    void SetUp() override {
        AnimTest::SetUp();
        engine::TypeRegistry::global().add<Puncher>();
        puncher = &boss->addComponent<Puncher>();
        // "Idle" and "Gun" are met. "Punch_Right" and "Move.Block" are near misses that must not
        // count.
        animator->controller =
            makeController({{"Arms", {{"Idle"}, {"Punch_Right"}}}, {"Move", {{"Block"}}}}, {"Gun"});
    }
};

TEST_F(Contracts, ListEveryMissingStateAndParameter) {
    // Set here and not in SetUp, because the next test needs the field unset.
    puncher->animator = animator;
    // Missing states come first, in the order declared, then missing parameters.
    const std::vector<std::string> expected = {
        "Boss#Puncher.animator: controller 'test/controller' has no state 'Arms.Punch_Left'",
        "Boss#Puncher.animator: controller 'test/controller' has no state 'Block.Block'",
        "Boss#Puncher.animator: controller 'test/controller' has no parameter 'Rage'"};
    EXPECT_EQ(engine::checkAnimatorContracts(*puncher), expected)
        << "'Move.Block' is not 'Block.Block': states are checked by full name";
    EXPECT_EQ(engine::checkAnimatorContracts(world), expected);

    animator->controller = makeController(
        {{"Arms", {{"Idle"}, {"Punch_Left"}}}, {"Block", {{"Block"}}}}, {"Gun", "Rage"});
    EXPECT_TRUE(engine::checkAnimatorContracts(world).empty());
}

TEST_F(Contracts, AnUnsetFieldIsReported) {
    const auto found = engine::checkAnimatorContracts(*puncher);
    // An unset field gives one message, not one for each of the three states and two parameters.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("Boss#Puncher.animator: not set"), std::string::npos) << found[0];
    EXPECT_TRUE(engine::checkAnimatorContracts(*animator).empty()) << "no contracts of its own";
}

}  // namespace
}  // namespace animtest
