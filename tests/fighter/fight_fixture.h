/*
 * Builds a small fight scene anew for each test and offers helpers to feed keys, run frames and
 * read animator states. SetUp wires the objects together under an inactive root, activates it and
 * runs one frame, so a test starts with a fighter that is ready to act. Key helpers only queue a
 * change, and nothing happens until Step advances the world. The raw pointers refer to objects
 * created through the world, so they are usable only while those objects exist.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boss/BossBehaviour.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "fighter/CharacterBehaviour.h"
#include "fighter/ComboSystem.h"
#include "fighter/ControlsManager.h"
#include "fighter/Health.h"
#include "fighter/Power.h"
#include "fighter/PunchCollider.h"
#include "fighter/SimpleComboSystem.h"
#include "match/GameManager.h"
#include "support/fight_pieces.h"
#include "support/key_feed.h"

namespace fightertest {

using fightpieces::kFrame;

// Delivers queued presses and releases at the start of the next frame, as a
// backend does.
using ScriptedInput = KeyFeed;

using fightpieces::Clip;
using fightpieces::Controller;

// A fight scene in code: sampler, match, boss with one zone on the "Boss"
// layer (far away until a test moves it), and the fighter with both fists,
// both trackers and four powers. The fighter stands at the origin on its anchor.
class FightTest : public ::testing::Test {
public:
    engine::World world;
    engine::LogCapture log;
    // This pointer and those below stay null until SetUp fills them in.
    ScriptedInput* input = nullptr;
    engine::SceneObject* root = nullptr;
    ControlsManager* controls = nullptr;
    GameManager* match = nullptr;
    BossBehaviour* boss = nullptr;
    Health* bossHealth = nullptr;
    engine::SceneObject* bossZone = nullptr;
    CharacterBehaviour* fighter = nullptr;
    engine::Animator* animator = nullptr;
    engine::SceneObject* anchor = nullptr;
    PunchCollider* left = nullptr;
    PunchCollider* right = nullptr;
    SimpleComboSystem* x3 = nullptr;
    SimpleComboSystem* x4 = nullptr;
    Power* fireball = nullptr;
    Power* kick = nullptr;
    Power* claw = nullptr;
    Power* slap = nullptr;
    engine::Animator* fireballAnimator = nullptr;
    ComboSystem* fatality = nullptr;
    engine::SceneObject* row = nullptr;

    // The zone's radius is 5 and fists and powers are set up with radius 1 and distance 2, so 1000
    // units rules out contact by accident.
    static constexpr glm::vec3 kFar{1000.0f, 0.0f, 0.0f};

    void SetUp() override {
        // Reports that a test provokes on purpose stay out of the console; tests count them
        // through the log capture instead.
        engine::Log::setStderrEnabled(false);
        input = &world.system<ScriptedInput>();
        auto& physics = world.system<engine::Physics2D>();
        // The names must be set before the boss zone looks up its layer by name further down.
        physics.setLayerNames({"Default", "Boss"});

        root = &world.createObject("Fight");
        // The tree stays inactive while it is built, because components are added before the
        // references they need are assigned.
        root->setActive(false);
        controls = &world.createObject("Controls", root).addComponent<ControlsManager>();

        match = &world.createObject("Match", root).addComponent<GameManager>();
        match->setEnabled(false);  // hit chains stay open: tests read the pending score

        engine::SceneObject& bossObj = world.createObject("Boss", root);
        bossHealth = &bossObj.addComponent<Health>();
        boss = &bossObj.addComponent<BossBehaviour>();
        boss->setEnabled(false);  // it only receives blows here
        boss->health = bossHealth;
        bossZone = &world.createObject("Zone", &bossObj);
        bossZone->setLayer(physics.layer("Boss"));
        bossZone->addComponent<engine::CircleCollider2D>().radius = 5;
        bossZone->setPosition(kFar);

        anchor = &world.createObject("Anchor", root);
        engine::SceneObject& f = world.createObject("Fighter", root);
        animator = &f.addComponent<engine::Animator>();
        // The order of the layers matters: Move is 0, Arms is 1 and Block is 2, and the state
        // helpers below read them by index.
        animator->controller =
            Controller({{"Move", {"Idle", "Move_Left", "Move_Right"}},
                        {"Arms",
                         {"Idle", "Punch_Up_Right", "Punch_Up_Left", "Punch_Left", "Punch_Right",
                          "Power_Slap", "Power_Claw", "Power_Kick", "Power_Fireball"}},
                        {"Block", {"Idle", "Block", "Shake_Block"}}},
                       {"Gun"});
        Health& health = f.addComponent<Health>();
        fighter = &f.addComponent<CharacterBehaviour>();
        fighter->healthcomponent = &health;
        fighter->target = anchor;
        // At 60 frames a second this is 15 frames, and the 0.1 s below is 6; the punch tests count
        // on both numbers.
        fighter->cooldownTime = 0.25f;
        fighter->timeAttack = 0.1f;
        x3 = &f.addComponent<SimpleComboSystem>();
        x4 = &f.addComponent<SimpleComboSystem>();
        // Both trackers are the same type on the same object, so this limit is what makes the
        // second one keep four tokens.
        x4->maxcombosize = 4;
        fighter->power_combo_x3 = x3;
        fighter->power_combo_x4 = x4;
        fighter->bossBehaviour = boss;
        match->characterBehaviour = fighter;
        match->bossBehaviour = boss;  // the match listens to both from its creation

        // Fists and powers copy the boss pointer and write into the fighter, so both must exist by
        // now.
        left = &Fist("FistL", *fighter, &CharacterBehaviour::colliderPunchLeft);
        right = &Fist("FistR", *fighter, &CharacterBehaviour::colliderPunchRight);
        fireball = &MakePower("Fireball", &CharacterBehaviour::power_fireball);
        kick = &MakePower("Kick", &CharacterBehaviour::power_kick);
        claw = &MakePower("Claw", &CharacterBehaviour::power_claw);
        slap = &MakePower("Slap", &CharacterBehaviour::power_slap);
        kick->damage = 7;

        engine::SceneObject& fb = world.createObject("FireballShot", root);
        fireballAnimator = &fb.addComponent<engine::Animator>();
        fireballAnimator->controller = Controller({{"Shot", {"Idle", "Shoot"}}});
        fighter->fireball_animator = fireballAnimator;

        // The fatality row spells LR, HL, HL, HR, LL; press markers start hidden.
        fatality = &world.createObject("Fatality", root).addComponent<ComboSystem>();
        row = &world.createObject("FatalityRow", root);
        // HL occurs twice, so a token's place in the row identifies it, not its name.
        for (const char* token : {"LR", "HL", "HL", "HR", "LL"})
            world.createObject("press", &world.createObject(token, row)).setActive(false);
        fatality->ui_buttons_fatality = row;

        root->setActive(true);
        Step();  // first frame: every onStart has run
    }

    // Links both ways: the fist gets its owner, and the owner's given field gets the fist. The
    // member pointer lets one helper fill either side.
    PunchCollider& Fist(const char* name, CharacterBehaviour& owner,
                        engine::Ref<PunchCollider> CharacterBehaviour::*field) {
        engine::SceneObject& o = world.createObject(name, root);
        auto& c = o.addComponent<PunchCollider>();
        c.characterBehaviour = &owner;
        c.bossBehaviour = boss;
        c.target = &o;
        c.radius = 1;
        c.maxDistance = 2;
        owner.*field = &c;
        return c;
    }

    // Unlike a fist, a power is given no owner; only the fighter's field refers to it.
    Power& MakePower(const char* name, engine::Ref<Power> CharacterBehaviour::*field) {
        engine::SceneObject& o = world.createObject(name, root);
        auto& p = o.addComponent<Power>();
        p.bossBehaviour = boss;
        p.target = &o;
        p.radius = 1;
        p.maxDistance = 2;
        fighter->*field = &p;
        return p;
    }

    void Step(int frames = 1) { fightpieces::Step(world, frames); }
    // The key or button goes down at the start of the next frame and stays held.
    void Press(const std::string& key) {
        // The key is captured by value because the action runs in a later Step, when the caller's
        // string may be gone.
        input->then([key](engine::Input& in) { in.pressKey(key); });
    }
    void Release(const std::string& key) {
        input->then([key](engine::Input& in) { in.releaseKey(key); });
    }
    // Press, one frame, release before the next.
    void Tap(const std::string& key) {
        // The release is only queued when Tap returns. After Tap("Z") and then Tap("X"), the
        // release of Z and the press of X arrive in the same frame.
        Press(key);
        Step();
        Release(key);
    }
    void TouchBoss() { bossZone->setPosition({0.0f, 0.0f, 0.0f}); }
    // The index must be 0 to 4, one for each token in the row, since the result is dereferenced
    // unchecked.
    engine::SceneObject& Marker(int i) const { return *row->child(i)->findChild("press"); }
    int ArmsState() const { return animator->currentStateHash(1); }
    int BlockState() const { return animator->currentStateHash(2); }
};

}  // namespace fightertest
