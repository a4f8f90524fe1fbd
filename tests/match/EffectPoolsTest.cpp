/*
 * Runs one set of expectations over the pools that hold the fight's blood, combo, explosion and
 * speech-bubble objects. PoolUnderTest builds a world with one manager, hides the differences
 * between VFX_Manager and DialogueManager behind a few shared calls, and runs the first frame, in
 * which the pool is filled. The tests then request effects and look at which objects turned on,
 * how the list grew and where the effect landed. The manager's fields must be set before that
 * first frame, since the pool is built from them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MatchTestWorld.h"
#include "engine/core/math.h"
#include "match/DialogueManager.h"
#include "presentation/VFX_Manager.h"
#include "support/case_printer.h"

namespace {

enum class Kind { Blood, Combo, Explosion, Bubble };

// The text also becomes part of GoogleTest's test names, so each kind needs its own result made of
// letters, digits or underscores.
std::string KindName(Kind k) {
    switch (k) {
        case Kind::Blood:
            return "Blood";
        case Kind::Combo:
            return "Combo";
        case Kind::Explosion:
            return "Explosion";
        case Kind::Bubble:
            return "Bubble";
    }
    return "";
}

void PrintTo(Kind k, std::ostream* os) {
    *os << KindName(k);
}

// One pool of the fight's presentation, seen the same way whatever it holds:
// its parent, its list's objects, its size field and a way to request one.
class PoolUnderTest {
public:
    PoolUnderTest(Kind kind, int size, bool withTemplate) : kind_(kind) {
        engine::World& w = t_.world;
        parent_ = &w.createObject("Parent");
        // The parent stands away from the origin, so an effect placed in the parent's local space
        // would land 5 units off in z and fail the position check in EffectOrigin.
        parent_->setPosition({0, 0, 5});
        engine::SceneObject& templ = w.createObject("Template");
        // 45 degrees differs from the 90 that Request asks for, which lets a test tell a kept
        // rotation from a requested one.
        templ.setRotation(engine::eulerDegrees(0, 0, 45));
        templ.setActive(false);
        engine::SceneObject& manager = w.createObject("Manager");
        if (kind == Kind::Bubble) {
            auto& bubble = templ.addComponent<DialogueAnim>();
            dialogue_ = &manager.addComponent<DialogueManager>();
            dialogue_->dialogueInstanceParent = parent_;
            dialogue_->pointRespawn = &w.createObject("Respawn");
            dialogue_->maxDialogueEffect = size;
            // A bubble every other frame: the frame that throws adds no time.
            dialogue_->startDelayTime = 0;
            dialogue_->delayedDialogue = 0;
            if (withTemplate) dialogue_->dialogue = &bubble;
        } else {
            auto& effect = templ.addComponent<engine::ParticleEffect>();
            effect.looping = true;  // stays busy until the test hides it
            vfx_ = &manager.addComponent<VFX_Manager>();
            // A null template leaves the manager with nothing to copy, the state that
            // WithoutATemplateReportsOnceAndDoesNothing needs.
            engine::Ref<engine::ParticleEffect> t = withTemplate ? &effect : nullptr;
            switch (kind) {
                case Kind::Blood:
                    vfx_->bloodInstanceParent = parent_, vfx_->blood = t,
                    vfx_->maxBloodEffect = size;
                    break;
                case Kind::Combo:
                    vfx_->comboInstanceParent = parent_, vfx_->combo = t,
                    vfx_->maxComboEffect = size;
                    break;
                default:
                    vfx_->explosionInstanceParent = parent_, vfx_->explosion = t,
                    vfx_->maxExplosionEffect = size;
            }
        }
        t_.Step();  // the first frame builds the pool
        // No frame runs after StartScript here, so a test still finds the bubbles hidden as they
        // were built; the first Request moves the rhythm on.
        if (dialogue_) dialogue_->StartScript();
    }

    // An empty reference comes out as nullptr rather than being dropped, so an index here is also
    // the index in the manager's own list.
    std::vector<engine::SceneObject*> Objects() const {
        std::vector<engine::SceneObject*> out;
        if (dialogue_)
            for (auto& b : dialogue_->vfx_dialogue_list) out.push_back(b ? &b->object() : nullptr);
        else
            for (auto& e : List()) out.push_back(e ? &e->object() : nullptr);
        return out;
    }
    int Size() const {
        if (dialogue_) return dialogue_->maxDialogueEffect;
        return kind_ == Kind::Blood   ? vfx_->maxBloodEffect
               : kind_ == Kind::Combo ? vfx_->maxComboEffect
                                      : vfx_->maxExplosionEffect;
    }
    int ActiveCount() const {
        int n = 0;
        for (auto* o : Objects()) n += o && o->activeSelf();
        return n;
    }
    // One request at a point away from the origin; bubbles come from the rhythm.
    void Request(glm::vec3 at = {10, 20, 0}) {
        if (dialogue_) {
            const int before = ActiveCount();
            // The manager throws bubbles by itself, so a request means running frames until one
            // more shows. With a bubble every other frame two frames are enough; the bound of
            // three also ends the loop when there is no template and the count stays the same.
            for (int i = 0; i < 3 && ActiveCount() == before; ++i) t_.Step();
            return;
        }
        const glm::quat turn = engine::eulerDegrees(0, 0, 90);
        if (kind_ == Kind::Blood) vfx_->Play_BloodImpact(at, turn);
        if (kind_ == Kind::Combo) vfx_->Play_Combo(at);
        if (kind_ == Kind::Explosion) vfx_->Play_Explosion(at, turn);
    }
    engine::SceneObject* Parent() const { return parent_; }
    MatchTestWorld& World() { return t_; }

private:
    // Valid only while dialogue_ is null, because vfx_ is unset for a bubble pool. The result
    // refers to the manager's live list, so it changes as the pool grows.
    const std::vector<engine::Ref<engine::ParticleEffect>>& List() const {
        return kind_ == Kind::Blood   ? vfx_->vfx_blood_list
               : kind_ == Kind::Combo ? vfx_->vfx_combo_list
                                      : vfx_->vfx_explosion_list;
    }

    MatchTestWorld t_;
    Kind kind_;
    engine::SceneObject* parent_ = nullptr;
    VFX_Manager* vfx_ = nullptr;
    DialogueManager* dialogue_ = nullptr;
};

class EveryPool : public ::testing::TestWithParam<Kind> {};

TEST_P(EveryPool, BuildsHiddenOnTheFirstFrameGrowsByOneWhenDryAndReusesTheLowestFree) {
    PoolUnderTest pool(GetParam(), 2, true);
    auto objects = pool.Objects();
    ASSERT_EQ(objects.size(), 2u);
    for (auto* o : objects) {
        EXPECT_FALSE(o->activeSelf()) << "pooled objects start hidden";
        EXPECT_EQ(o->parent(), pool.Parent());
    }

    // With two objects built, the first two requests take indexes 0 and 1, and the third finds
    // none free and adds index 2.
    for (int i = 0; i < 3; ++i) pool.Request();
    objects = pool.Objects();
    ASSERT_EQ(objects.size(), 3u) << "three requests while all are busy make exactly one more";
    EXPECT_EQ(pool.Size(), 3) << "the size field follows the list";
    EXPECT_EQ(pool.ActiveCount(), 3);
    EXPECT_EQ(objects[2]->parent(), pool.Parent());

    // An effect done with its particles hides itself; the lowest free index goes first.
    objects[0]->setActive(false);
    objects[1]->setActive(false);
    pool.Request();
    EXPECT_TRUE(objects[0]->activeSelf());
    EXPECT_FALSE(objects[1]->activeSelf());
    EXPECT_EQ(pool.Objects().size(), 3u) << "a free object is reused, not a new one made";
}

TEST_P(EveryPool, WithoutATemplateReportsOnceAndDoesNothing) {
    PoolUnderTest pool(GetParam(), 2, false);
    for (int i = 0; i < 3; ++i) pool.Request();
    // The extra frames give a report repeated on each frame the chance to show up, so a count of 1
    // proves that it is made once.
    pool.World().Step(5);
    EXPECT_TRUE(pool.Objects().empty());
    EXPECT_EQ(pool.Size(), 2) << "a failed request must not grow the size field";
    EXPECT_EQ(pool.World().log.count("is not set: the pool cannot create objects"), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryPool,
                         ::testing::Values(Kind::Blood, Kind::Combo, Kind::Explosion, Kind::Bubble),
                         [](const auto& info) { return KindName(info.param); });

class EffectPool : public ::testing::TestWithParam<Kind> {};

// A pool readies its copies as it makes them: the frame that first plays
// one makes no room for its particles.
TEST_P(EffectPool, EveryCopyHasRoomForItsParticlesBeforeItsFirstPlay) {
    PoolUnderTest pool(GetParam(), 2, true);
    std::vector<const engine::ParticleEffect*> effects;
    // A vector that grows moves to a new buffer, so an unchanged data() address after the play
    // proves that the copy needed no more room.
    std::vector<const void*> rooms;
    for (auto* o : pool.Objects()) {
        effects.push_back(o->getComponent<engine::ParticleEffect>());
        EXPECT_GT(effects.back()->particles().capacity(), 0u) << "not played yet";
        rooms.push_back(effects.back()->particles().data());
    }
    pool.Request();
    pool.Request();
    pool.World().Step(30);
    for (std::size_t i = 0; i < effects.size(); ++i) {
        EXPECT_FALSE(effects[i]->particles().empty());
        EXPECT_EQ(effects[i]->particles().data(), rooms[i]) << "copy " << i << " grew as it played";
    }
}

// Bubble is absent because its template carries a DialogueAnim and no ParticleEffect to inspect.
INSTANTIATE_TEST_SUITE_P(Kinds, EffectPool,
                         ::testing::Values(Kind::Blood, Kind::Combo, Kind::Explosion),
                         [](const auto& info) { return KindName(info.param); });

struct OriginCase {
    Kind kind;
    glm::vec3 position;
    bool plays;
    friend void PrintTo(const OriginCase& c, std::ostream* os) {
        *os << KindName(c.kind) << " at " << c.position;
    }
};

class EffectOrigin : public ::testing::TestWithParam<OriginCase> {};

TEST_P(EffectOrigin, RequestAtTheOriginIsIgnoredAndAnyOtherPointPlays) {
    const OriginCase& c = GetParam();
    // The pool starts with size 0, so an object in the list can only come from the request: an
    // empty list shows that nothing was created, and one entry shows that growth works from zero.
    PoolUnderTest pool(c.kind, 0, true);
    pool.Request(c.position);
    auto objects = pool.Objects();
    if (!c.plays) {
        EXPECT_TRUE(objects.empty()) << "nothing is shown nor created at the origin";
        return;
    }
    ASSERT_EQ(objects.size(), 1u);
    engine::SceneObject& o = *objects[0];
    EXPECT_TRUE(o.activeSelf());
    EXPECT_TRUE(o.getComponent<engine::ParticleEffect>()->isPlaying());
    EXPECT_TRUE(engine::approximatelyEqual(o.position(), c.position));
    // Blood and explosions turn as asked; the combo burst keeps its own turn.
    const float expectedAngle = c.kind == Kind::Combo ? 45.0f : 90.0f;
    EXPECT_NEAR(engine::toEulerDegrees(o.rotation()).z, expectedAngle, 1e-3f);
}

// Several cases share a kind, so the index keeps the test names unique: the combo at 0.001 on x is
// Combo_4. The two combo points near the origin bracket the tolerance, as 0.000001 is ignored and
// 0.001 plays.
INSTANTIATE_TEST_SUITE_P(
    Points, EffectOrigin,
    ::testing::Values(OriginCase{Kind::Blood, {0, 0, 0}, false},
                      OriginCase{Kind::Combo, {0, 0, 0}, false},
                      OriginCase{Kind::Explosion, {0, 0, 0}, false},
                      // Within the platform's equality of points: still the origin.
                      OriginCase{Kind::Combo, {0.000001f, 0, 0}, false},
                      OriginCase{Kind::Combo, {0.001f, 0, 0}, true},
                      OriginCase{Kind::Blood, {0, 0.001f, 0}, true},
                      OriginCase{Kind::Explosion, {0, 0, 0.001f}, true}),
    [](const auto& info) { return KindName(info.param.kind) + "_" + std::to_string(info.index); });

}  // namespace
