/*
 * Builds a complete small fight in code, so that boss behaviour can be tested frame by frame with
 * repeatable random draws. The constructor prepares the shared services, seeds the generator and
 * calls Build, which creates all objects under an inactive root, links them and activates the root
 * last. Tests then step the world and read or change the pieces through the public pointers. The
 * template copier and the log's stderr switch are process-wide and are reset by the destructor, so
 * two of these worlds should not be alive at the same time.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "boss/BossAttacksManager.h"
#include "boss/BossBehaviour.h"
#include "boss/DamageBehaviour.h"
#include "common/FightEnums.h"
#include "common/TemplateCopy.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/ui_image.h"
#include "fighter/CharacterBehaviour.h"
#include "fighter/Health.h"
#include "match/GameManager.h"
#include "presentation/CameraManager.h"
#include "presentation/SFX_Manager.h"
#include "presentation/VFX_Manager.h"
#include "support/fight_pieces.h"
#include "types/register_all.h"

// Choices that must be known before the fight is built. They are read in the constructor, so a
// later change needs a new world.
struct BossTestOptions {
    // The same seed with the same steps gives the same draws.
    std::uint64_t seed = 1;
    float bossHealth = 120;
    // When false, the attacks manager is not created and `attacks` stays null.
    bool withPunchPools = true;
    // The number of damage sprite sets given to the boss; a lower value makes a boss with an
    // incomplete list.
    int damageLevels = DamageBehaviour::kLevels;
};

// A small fight stepped at 60 frames per second: the boss (enabled, three
// waypoints, head, spawn points, health bar, rage bar, damage sprites), the
// player's fighter (frozen by default, as before the match's opening), the
// match manager (registered, its own loop off), sound, camera and the punch
// pools. Pools copy templates as fresh empty objects.
class BossTestWorld {
public:
    static constexpr double kFrame = fightpieces::kFrame;

    explicit BossTestWorld(BossTestOptions options = BossTestOptions()) : options_(options) {
        // Types are registered before Build adds the first component.
        registerAllTypes();
        engine::Log::setStderrEnabled(false);  // the capture still reads every line
        // A copy takes over only the name with a suffix, the local scale and, where the template
        // has one, a new particle effect. Children, position, parent and other components are left
        // behind, so a test must not expect them on pooled objects. The lambda captures nothing
        // and works in whichever world is passed to it.
        SetTemplateCopier([](engine::World& w, engine::SceneObject& t) {
            engine::SceneObject& copy = w.createObject(t.name() + "(copy)");
            copy.setLocalScale(t.localScale());
            if (t.getComponent<engine::ParticleEffect>())
                copy.addComponent<engine::ParticleEffect>();
            return &copy;
        });
        // Seeded before Build, so that draws made by creation hooks are repeatable as well.
        world.random().setSeed(options.seed);
        Build();
    }
    ~BossTestWorld() {
        // Runs before the members are destroyed, so the copier is already gone while the world is
        // taken down.
        SetTemplateCopier({});
        engine::Log::setStderrEnabled(true);
    }
    // A copy would hold pointers into the first world's objects, and its destructor would reset
    // the shared copier and log switch too early.
    BossTestWorld(const BossTestWorld&) = delete;
    BossTestWorld& operator=(const BossTestWorld&) = delete;

    void Step(int frames = 1) { fightpieces::Step(world, frames); }
    // Steps until `seconds` of scaled time have passed (at the current scale).
    void StepSeconds(double seconds) { fightpieces::StepSeconds(world, seconds); }

    // Steps until the scaled clock reaches `time`.
    void StepTo(double time) {
        while (world.time().time() < time - 1e-9) world.step(kFrame);
    }

    float BossHealth() const { return bossHealth->health; }
    // Writes the field without a blow, so none of the boss's damage handling runs here. Zero takes
    // effect once the boss checks its health, which is why a test has to step after setting it.
    void SetBossHealth(float h) { bossHealth->health = h; }
    // Layers go by their order in Build: 0 is Move, 1 Arms, 2 Head and 3 Mouth.
    int PlayingOn(int layer) const { return bossAnimator->currentStateHash(layer); }
    int BloodShown() const {
        int n = 0;
        // Empty slots count as zero, and the null check has to come before the object is asked
        // whether it is active.
        for (const auto& e : vfx->vfx_blood_list) n += e && e->object().activeSelf();
        return n;
    }

    // Declared before the pointers and the capture, so it is destroyed after them.
    engine::World world;
    // Exists before the constructor's body runs, so lines logged during Build are captured too.
    engine::LogCapture log;

    // Build fills these pointers. They refer to objects that live in `world` and must not be
    // deleted or used after it is gone.
    BossBehaviour* boss = nullptr;
    Health* bossHealth = nullptr;
    engine::Animator* bossAnimator = nullptr;
    DamageBehaviour* damageBehaviour = nullptr;
    engine::SceneObject* head = nullptr;
    // The same objects, in the same order, as in boss->waypoints. It is a separate list, so
    // clearing the boss's list in a test leaves this one complete.
    std::vector<engine::SceneObject*> waypoints;
    CharacterBehaviour* fighter = nullptr;
    Health* fighterHealth = nullptr;
    GameManager* match = nullptr;
    engine::Animator* interface = nullptr;
    SFX_Manager* sfx = nullptr;
    VFX_Manager* vfx = nullptr;
    BossAttacksManager* attacks = nullptr;
    // Damage level each sprite set stands for: damageSprites[i].idle names "level<i>".
    std::vector<engine::Asset<engine::Sprite>> levelSprites;

private:
    using Layers = fightpieces::Layers;
    static engine::Asset<engine::AudioClip> Clip(const std::string& id, double length) {
        return fightpieces::Clip(id, length);
    }

    // The order of `layers` fixes the layer numbers used with currentStateHash, so adding a layer
    // anywhere but at the end shifts the numbers after it.
    engine::Animator& AddAnimator(engine::SceneObject& o, const Layers& layers,
                                  const std::string& id) {
        auto& a = o.addComponent<engine::Animator>();
        a.controller = fightpieces::Controller(layers, {}, id);
        return a;
    }

    // The order follows the links: the fighter exists before the boss that points to it, and the
    // links back from the fighter and the match are set once the boss exists.
    void Build() {
        // Everything is built under a hidden root, so every field is set
        // before any component's creation hook runs.
        engine::SceneObject& root = world.createObject("Fight");
        root.setActive(false);

        engine::SceneObject& matchObj = world.createObject("Match", &root);
        // Seven layers, numbered from 0 for Base to 6 for Boss.
        interface = &AddAnimator(matchObj,
                                 {{"Base", {"Idle"}},
                                  {"Fade", {"Idle", "Fade_In"}},
                                  {"Hud", {"Idle"}},
                                  {"Hits", {"Idle", "Hits"}},
                                  {"Fighter", {"Idle", "Danger"}},
                                  {"Rage", {"Idle", "Rage_Button", "RageMode"}},
                                  {"Boss", {"Idle", "Danger"}}},
                                 "interface");
        match = &matchObj.addComponent<GameManager>();
        match->animator = interface;
        match->setEnabled(false);  // its own loop would close chains by time

        engine::SceneObject& soundObj = world.createObject("Sound", &root);
        soundObj.addComponent<engine::AudioSource>();
        // Music gets a child object with its own source, so it does not share the one used for the
        // other sounds.
        auto& music = world.createObject("Music", &soundObj).addComponent<engine::AudioSource>();
        sfx = &soundObj.addComponent<SFX_Manager>();
        sfx->audioSource_Music = &music;
        // One clip serves all effects here, so a test cannot tell from the clip alone which effect
        // was played.
        const auto clip = Clip("sound", 0.2);
        sfx->sfx_hit = {clip, clip};
        sfx->sfx_damage = {clip};
        sfx->sfx_swoosh = {clip};
        sfx->sfx_block = sfx->sfx_explosion = clip;

        engine::SceneObject& cameraObj = world.createObject("Camera", &root);
        cameraObj.addComponent<engine::Camera>();
        auto& impulse = cameraObj.addComponent<engine::CameraImpulseSource>();
        auto& camera = cameraObj.addComponent<CameraManager>();
        camera.impulseSource = &impulse;

        engine::SceneObject& effectsObj = world.createObject("Effects", &root);
        vfx = &effectsObj.addComponent<VFX_Manager>();
        engine::SceneObject& blood = world.createObject("Blood", &root);
        vfx->blood = &blood.addComponent<engine::ParticleEffect>();
        // Only the template is hidden. Copies are new objects and do not take over its inactive
        // flag, so BloodShown can count those in use.
        blood.setActive(false);

        engine::SceneObject& fighterObj = world.createObject("Fighter", &root);
        fighterObj.setPosition({-300, 0, 0});
        AddAnimator(fighterObj,
                    {{"Move", {"Idle", "Move_Left", "Move_Right"}},
                     {"Arms", {"Idle"}},
                     {"Block", {"Idle"}}},
                    "fighter");
        fighterHealth = &fighterObj.addComponent<Health>();
        fighter = &fighterObj.addComponent<CharacterBehaviour>();
        fighter->healthcomponent = fighterHealth;
        // Switched off only after its fields are set; a test that needs the fighter to act enables
        // it again.
        fighter->setEnabled(false);

        engine::SceneObject& bossObj = world.createObject("Boss", &root);
        bossObj.setPosition({300, 0, 0});
        // The names listed here are the states the boss can be seen playing; a state that the
        // boss's code newly plays has to be added to its layer.
        bossAnimator = &AddAnimator(
            bossObj,

            {{"Move",
              {"Idle", "Move_Left", "Move_Right", "Taunted", "StartRage", "Death", "Resurrection",
               "Finish_Him"}},
             {"Arms", {"Idle", "Block", "Static", "StartRage", "Rage", "Death"}},
             {"Head", {"Idle", "Static", "Hit_Left", "Hit_Right", "Hit_Up", "Death", "Rage"}},
             {"Mouth", {"Idle", "Speak", "Rage", "Death"}}},
            "boss");
        auto& voice = bossObj.addComponent<engine::AudioSource>();
        bossHealth = &bossObj.addComponent<Health>();
        bossHealth->health = options_.bossHealth;
        damageBehaviour = &bossObj.addComponent<DamageBehaviour>();
        // Each level gets its own sprite, kept both in levelSprites and as the set's idle image. A
        // test can therefore find the level on show by comparing the head's sprite with
        // levelSprites[i]. With zero levels both lists stay empty.
        for (int i = 0; i < options_.damageLevels; ++i) {
            levelSprites.emplace_back(std::make_shared<engine::Sprite>(),
                                      "level" + std::to_string(i));
            DamageSprites level;
            level.idle = levelSprites.back();
            damageBehaviour->damageSprites.push_back(level);
        }
        engine::SceneObject& headObj = world.createObject("Head", &bossObj);
        headObj.setLocalPosition({0, 200, 0});
        head = &headObj;
        damageBehaviour->headSpriteIdle = &headObj.addComponent<engine::SpriteRenderer>();
        // The first letter picks the field: R goes to the right-hand renderer and anything else to
        // the upper one. A third name in this list would overwrite the upper one.
        for (const char* name : {"Right", "Up"})
            (name[0] == 'R' ? damageBehaviour->headSpriteRight : damageBehaviour->headSpriteUp) =
                &world.createObject(std::string("Head") + name, &bossObj)
                     .addComponent<engine::SpriteRenderer>();
        damageBehaviour->bodySprite =
            &world.createObject("Body", &bossObj).addComponent<engine::SpriteRenderer>();

        boss = &bossObj.addComponent<BossBehaviour>();
        boss->animator = bossAnimator;
        boss->health = bossHealth;
        boss->damageBehaviour = damageBehaviour;
        boss->characterBehaviour = fighter;
        // Boss and fighter point to each other, so this half of the link has to wait until the
        // boss exists.
        fighter->bossBehaviour = boss;
        match->characterBehaviour = fighter;
        match->bossBehaviour = boss;  // the match listens to both from its creation
        boss->head = head;
        boss->audioSource = &voice;
        boss->sfx_voices.emplace_back(
            std::make_shared<engine::AudioClip>(engine::AudioClip{"", 1.0, 0, 0}), "voice");
        // A separate clip from the voice above, so a test can recognise the taunt by the clip set
        // on the audio source.
        boss->sfx_taunted = engine::Asset<engine::AudioClip>(
            std::make_shared<engine::AudioClip>(engine::AudioClip{"", 3.0, 0, 0}), "taunt");
        auto& uiObj = world.createObject("UI", &root);
        boss->ui_health = &world.createObject("BossHealth", &uiObj).addComponent<engine::UIImage>();
        boss->ui_rage = &world.createObject("BossRage", &uiObj).addComponent<engine::UIImage>();
        boss->rage_eyes = &world.createObject("RageEyes", &bossObj);
        // Eyes and flag both start hidden, so finding them active later means that something in
        // the fight switched them on.
        boss->rage_eyes->setActive(false);
        engine::SceneObject& flag = world.createObject("Flag", &root);
        boss->flag_animator = &AddAnimator(flag, {{"Base", {"Idle"}}}, "flag");
        flag.setActive(false);
        boss->punch_left_pos = &world.createObject("PunchLeftPos", &bossObj);
        // The spawn points are children of the boss and move with it. With the boss at x = 300
        // they start at x = 200 on the left and 400 on the right, both at y = 50.
        boss->punch_left_pos->setLocalPosition({-100, 50, 0});
        boss->punch_right_pos = &world.createObject("PunchRightPos", &bossObj);
        boss->punch_right_pos->setLocalPosition({100, 50, 0});
        // The order matters because move animations are chosen by waypoint index: 0 is the centre,
        // where the boss already stands, 1 is 200 to the left and 2 is 200 to the right.
        for (glm::vec3 p : {glm::vec3(300, 0, 0), glm::vec3(100, 0, 0), glm::vec3(500, 0, 0)}) {
            engine::SceneObject& w = world.createObject("Waypoint", &root);
            w.setPosition(p);
            waypoints.push_back(&w);
            boss->waypoints.push_back(&w);
        }

        // Without the pools this whole block is skipped, and the rest of the fight is built just
        // the same.
        if (options_.withPunchPools) {
            engine::SceneObject& attacksObj = world.createObject("Attacks", &root);
            attacks = &attacksObj.addComponent<BossAttacksManager>();
            attacks->characterBehaviour = fighter;
            attacks->bossBehaviour = boss;
            // The tuples hold the addresses of the manager's own fields, so assigning through
            // `templ` and `parent` fills the manager and not a local copy.
            for (auto [templ, parent, name] :
                 {std::tuple{&attacks->punchleft, &attacks->punchLeftParent, "PunchLeft"},
                  std::tuple{&attacks->punchright, &attacks->punchRightParent, "PunchRight"}}) {
                *templ = &world.createObject(name, &root);
                (*templ)->setActive(false);
                *parent = &world.createObject(std::string(name) + "s", &attacksObj);
            }
            attacks->maxPunchLeft = 2;
            attacks->maxPunchRight = 2;
        }
        // Has to stay last: the creation hooks run from here and find every link in place. A field
        // that a test changes after construction comes too late for those hooks.
        root.setActive(true);
    }

    BossTestOptions options_;
};
