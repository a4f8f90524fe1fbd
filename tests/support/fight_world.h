#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "boss/BossAttacksManager.h"
#include "boss/BossBehaviour.h"
#include "boss/DamageBehaviour.h"
#include "common/FightEnums.h"
#include "common/TemplateCopy.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_device.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "fighter/CharacterBehaviour.h"
#include "fighter/ComboSystem.h"
#include "fighter/ControlsManager.h"
#include "fighter/Health.h"
#include "fighter/Power.h"
#include "fighter/PunchCollider.h"
#include "fighter/SimpleComboSystem.h"
#include "match/GameManager.h"
#include "menus/LoadingManager.h"
#include "presentation/CameraManager.h"
#include "presentation/SFX_Manager.h"
#include "presentation/VFX_Manager.h"
#include "shooter/CharacterShooter.h"
#include "support/fight_pieces.h"
#include "support/key_feed.h"
#include "types/register_all.h"

// Which parts of the fight act from the start; the rest wait, as a scene's
// fighter and boss wait for the match's opening.
struct FightWorldOptions {
    std::uint64_t seed = 1;
    float bossHealth = 120;  // the boss's Health
    int damageLevels = DamageBehaviour::kLevels;
    bool punchPools = false;   // the boss's punch pools (BossAttacksManager)
    bool fighterActs = false;  // the fighter's behaviour enabled
    bool shooter = false;      // the player's fighter is the shooter, not the puncher
    bool bossActs = false;     // the boss's behaviour enabled
    bool matchRuns = false;    // the match's own loop (chains close by time)
    bool opening = false;      // with matchRuns: the opening goes on after the first frame
    bool firstFrame = true;    // one frame stepped on building: every onStart has run
};

// The fighter acts on a boss of 100 health who only takes blows; the match
// only counts.
inline FightWorldOptions FighterActs(FightWorldOptions o = {}) {
    o.bossHealth = 100;
    o.fighterActs = true;
    return o;
}
// The boss acts with its punch pools; the fighter is frozen, as before the
// match's opening; nothing is stepped yet.
inline FightWorldOptions BossActs(FightWorldOptions o = {}) {
    o.punchPools = true;
    o.bossActs = true;
    o.firstFrame = false;
    return o;
}
// The shooter acts on a boss of 100 health who only takes blows (and
// shakes the camera by 5 when it hurts the shooter); the match only counts.
inline FightWorldOptions ShooterActs(FightWorldOptions o = {}) {
    o = FighterActs(o);
    o.shooter = true;
    return o;
}
// The match runs (its opening too, unless told); fighter and boss wait for it.
inline FightWorldOptions MatchRuns(bool opening = true) {
    FightWorldOptions o;
    o.bossHealth = 100;
    o.matchRuns = true;
    o.opening = opening;
    return o;
}

// One fight scene in code, stepped at 60 frames per second: the sampler,
// the match with its interface controller, panels and texts, the fighter
// (both fists and their trackers, four powers, bars, rage loop and fist
// effects) or, asked for, the shooter (both fists, shot sounds and layers,
// the same bars, loop and effects; cooldowns left 0.5 s and right 0.25 s,
// a shot keeps its fist armed 0.1 s), the boss (three waypoints, head, spawn points, health and
// rage bars, damage sprites, a zone on the "Boss" layer far away until a test moves it), the
// fatality tracker and its row, sound, camera, effects, the loading manager and, if asked, the
// boss's punch pools. Pools copy templates as fresh empty objects. Every clip is named after what
// it is and lasts long enough to stay audible through a test.
class FightWorld {
public:
    static constexpr double kFrame = fightpieces::kFrame;
    // Well out of reach: a fist has radius 1 and maxDistance 2, and the boss's zone has radius 5,
    // against a distance of 1000.
    static constexpr glm::vec3 kFar{1000.0f, 0.0f, 0.0f};

    explicit FightWorld(FightWorldOptions options = FighterActs()) : options_(options) {
        registerAllTypes();
        engine::Log::setStderrEnabled(false);  // the capture still reads every line
        SetTemplateCopier(world, [](engine::World& w, engine::SceneObject& t) {
            engine::SceneObject& copy = w.createObject(t.name() + "(copy)");
            copy.setLocalScale(t.localScale());
            if (t.getComponent<engine::ParticleEffect>())
                copy.addComponent<engine::ParticleEffect>();
            return &copy;
        });
        world.random().setSeed(options.seed);
        keys = &world.system<KeyFeed>();
        Build();
        if (!options.firstFrame) return;
        Step();
        if (options.matchRuns && !options.opening) match->stopAllRoutines();
    }
    ~FightWorld() { engine::Log::setStderrEnabled(true); }
    FightWorld(const FightWorld&) = delete;
    FightWorld& operator=(const FightWorld&) = delete;

    // ---- Time ----
    void Step(int frames = 1) { fightpieces::Step(world, frames); }
    // Steps until `seconds` of scaled time have passed (the time scale must not be 0).
    void StepSeconds(double seconds) { fightpieces::StepSeconds(world, seconds); }
    // Steps until the scaled clock reaches `time`.
    void StepTo(double time) {
        while (world.time().time() < time - 1e-9) world.step(kFrame);
    }
    // Scaled seconds until `done` holds, checked after each frame; -1 when
    // it does not within `limit`, or within ten times as many frames (a
    // stopped clock never reaches the limit).
    double SecondsUntil(const std::function<bool()>& done, double limit = 20) {
        const double start = world.time().time();
        // With the default limit of 20 this allows about 12000 frames. At a time scale of 0.05
        // those frames cover only 10 scaled seconds, so the frame cap ends the wait and the result
        // is -1.
        const int maxFrames = static_cast<int>(10 * limit / kFrame);
        for (int frame = 0; frame < maxFrames && world.time().time() - start < limit; ++frame) {
            // A frame is stepped before the first check, so a condition that already holds returns
            // one frame's time, not 0. The last frame may cross the limit and still succeed, which
            // makes a result slightly above it possible.
            world.step(kFrame);
            if (done()) return world.time().time() - start;
        }
        return -1;
    }

    // ---- Input ----
    // The key or button goes down at the start of the next frame and stays held.
    void Press(const std::string& key) {
        // The key is captured by value because the action runs in a later frame, when a string
        // made from a literal at the call is already gone.
        keys->then([key](engine::Input& in) { in.pressKey(key); });
    }
    void Release(const std::string& key) {
        keys->then([key](engine::Input& in) { in.releaseKey(key); });
    }
    // Press, one frame, release before the next.
    void Tap(const std::string& key) {
        Press(key);
        Step();
        // The release is only queued, so the key still counts as held when Tap returns. In
        // Tap("X") followed by Tap("M"), X goes up and M goes down before the same frame.
        Release(key);
    }

    // ---- What shows ----
    static bool Plays(const engine::Animator* a, int layer, std::string_view fullName) {
        // A null animator counts as not playing. The name is the layer and the state joined by a
        // dot, as in "Base.Death"; the state alone would give another hash.
        return a && a->currentStateHash(layer) == engine::animHash(fullName);
    }
    // Whether a clip of this name is sounding on any source.
    bool Sounding(std::string_view clipName) {
        // Clips carry their name in the file field, which is what is compared here. Paused voices
        // are passed over, unlike in Sounded, which counts them too.
        for (const auto& v : Device().voices())
            if (v.clip->file == clipName && !v.paused) return true;
        return false;
    }
    // Voices of this clip started so far and still held by the device.
    int Sounded(std::string_view clipName) {
        int n = 0;
        for (const auto& v : Device().voices()) n += v.clip->file == clipName;
        return n;
    }
    // The fists are built without a position, so they stand at the origin, and moving the zone
    // there puts it on them. The boss object itself stays where it is.
    void TouchBoss() { bossZone->setPosition({0.0f, 0.0f, 0.0f}); }
    // Markers are found by place because the token HL occurs twice: 0 is LR, 1 and 2 are HL, 3 is
    // HR and 4 is LL. The result is dereferenced unchecked, so i must be from 0 to 4.
    engine::SceneObject& Marker(int i) const { return *row->child(i)->findChild("press"); }
    int ArmsState() const { return fighterAnimator->currentStateHash(1); }
    int BlockState() const { return fighterAnimator->currentStateHash(2); }
    float BossHealth() const { return bossHealth->health; }
    // Writes the field directly, so nothing that goes with a blow, such as a sound or an effect,
    // comes from this call.
    void SetBossHealth(float h) { bossHealth->health = h; }
    int PlayingOn(int layer) const { return bossAnimator->currentStateHash(layer); }
    int BloodShown() const {
        int n = 0;
        // Adds one for each entry that is set and whose object is itself active; empty entries are
        // skipped before they are dereferenced.
        for (const auto& e : vfx->vfx_blood_list) n += e && e->object().activeSelf();
        return n;
    }

    // Declared first, so it is destroyed last, after the log capture and the sprite list. The
    // plain pointers below own nothing and are valid only as long as this world keeps their
    // objects.
    engine::World world;
    engine::LogCapture log;
    KeyFeed* keys = nullptr;
    engine::SceneObject* root = nullptr;
    ControlsManager* controls = nullptr;
    LoadingManager* loading = nullptr;

    GameManager* match = nullptr;
    engine::Animator* interface = nullptr;
    engine::PointerReceiver* canvas = nullptr;
    engine::UIText* hits = nullptr;
    engine::UIText* score = nullptr;
    engine::UIText* scoreWin = nullptr;

    PlayerFighter* player = nullptr;        // whichever fighter the world has
    CharacterBehaviour* fighter = nullptr;  // the punching fighter, unless the shooter
    CharacterShooter* shooter = nullptr;    // with options.shooter
    engine::Animator* fighterAnimator = nullptr;
    Health* fighterHealth = nullptr;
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
    engine::UIImage* healthBar = nullptr;
    engine::UIImage* flash = nullptr;
    engine::UIImage* rageMeter = nullptr;
    engine::SceneObject* rageButton = nullptr;
    engine::AudioSource* rageLoop = nullptr;
    engine::ParticleEffect* fistLeft = nullptr;
    engine::ParticleEffect* fistRight = nullptr;

    BossBehaviour* boss = nullptr;
    Health* bossHealth = nullptr;
    engine::Animator* bossAnimator = nullptr;
    DamageBehaviour* damageBehaviour = nullptr;
    engine::SceneObject* head = nullptr;
    engine::SceneObject* bossZone = nullptr;
    // In build order, the same as the boss's own list: x = 300, 100 and 500.
    std::vector<engine::SceneObject*> waypoints;
    // Stays null unless punchPools was set.
    BossAttacksManager* attacks = nullptr;  // with punchPools
    // Damage level each sprite set stands for: damageSprites[i].idle names "level<i>".
    std::vector<engine::Asset<engine::Sprite>> levelSprites;

    ComboSystem* combo = nullptr;
    engine::SceneObject* row = nullptr;
    SFX_Manager* sfx = nullptr;
    engine::AudioSource* music = nullptr;
    VFX_Manager* vfx = nullptr;
    engine::Camera* camera = nullptr;
    engine::Animator* cameraAnimator = nullptr;

private:
    using Layers = fightpieces::Layers;
    using Clip = engine::Asset<engine::AudioClip>;

    engine::HeadlessAudioDevice& Device() {
        // The cast is to a reference, so any other kind of device throws std::bad_cast at once
        // instead of yielding a null pointer.
        return dynamic_cast<engine::HeadlessAudioDevice&>(
            world.system<engine::AudioSystem>().device());
    }

    // Each layer gets an "Idle" state first.
    engine::Animator& AddAnimator(engine::SceneObject& o, Layers layers,
                                  const std::vector<std::string>& bools = {}) {
        // Works on the by-value copy of the layers. An empty list, like the one for the boss's
        // flag, still ends up with one state, "Idle". GunMode calls fightpieces::Controller
        // directly and therefore lists "Idle" itself.
        for (auto& [name, states] : layers) states.insert(states.begin(), "Idle");
        auto& a = o.addComponent<engine::Animator>();
        a.controller = fightpieces::Controller(layers, bools, o.name());
        return a;
    }
    static Clip Sound(const std::string& name, double length = 60.0) {
        return fightpieces::Clip(name, length);
    }
    engine::SceneObject& Hidden(const char* name, engine::SceneObject& parent) {
        engine::SceneObject& o = world.createObject(name, &parent);
        o.setActive(false);
        return o;
    }
    template <class T>
    T& Ui(const char* name, engine::SceneObject& parent) {
        return world.createObject(name, &parent).addComponent<T>();
    }

    void Build() {
        // Everything is built under a hidden root, so every field is set
        // before any component's creation hook runs.
        root = &world.createObject("Fight");
        root->setActive(false);
        auto& physics = world.system<engine::Physics2D>();
        physics.setLayerNames({"Default", "Boss"});

        loading = &world.createObject("Loader").addComponent<LoadingManager>();
        controls = &world.createObject("Controls", root).addComponent<ControlsManager>();
        BuildMatch();
        BuildSound();
        BuildCamera();
        if (options_.shooter)
            BuildShooter();
        else
            BuildFighter();
        BuildBoss();
        BuildFatality();
        if (options_.punchPools) BuildPunchPools();

        match->characterBehaviour = player;
        match->bossBehaviour = boss;  // the match listens to both from its creation
        match->setEnabled(options_.matchRuns);
        player->setEnabled(options_.fighterActs);
        boss->setEnabled(options_.bossActs);
        root->setActive(true);
    }

    void BuildMatch() {
        engine::SceneObject& matchObj = world.createObject("Match", root);
        // The position in this list is the layer number a test passes to Plays: "Base" is 0,
        // "Fade" is 1, and so on to "BossDanger" at 6. Inserting a layer in the middle shifts
        // those after it.
        interface = &AddAnimator(
            matchObj,
            {{"Base", {"Start_Fight", "Finish_Him", "Fatality", "Win", "Rage_Button", "RageMode"}},
             {"Fade", {"Fade_Out", "Fade_In"}},
             {"Congratulation", {"Congratulation"}},
             {"Hits", {"Hits"}},
             {"Danger", {"Danger"}},
             {"BossRage", {"Rage_Button", "RageMode"}},
             {"BossDanger", {"Danger"}}});
        match = &matchObj.addComponent<GameManager>();
        match->animator = interface;
        engine::SceneObject& ui = world.createObject("UI", root);
        canvas = &ui.addComponent<engine::PointerReceiver>();
        canvas->setEnabled(false);
        match->canvas_raycast = canvas;
        match->ui_game = &world.createObject("Game", &ui);
        match->ui_pause = &Hidden("Pause", ui);
        hits = &Ui<engine::UIText>("Hits", ui);
        score = &Ui<engine::UIText>("Score", ui);
        scoreWin = &Ui<engine::UIText>("ScoreWin", ui);
        match->ui_hits = hits;
        match->ui_score = score;
        match->ui_score_win = scoreWin;
        match->sprite_background = &Hidden("Backdrop", ui);
        match->ui_blood_screen = &Hidden("Blood", ui);
        match->timeFatality = 5;
        match->_fatality_code = "HLLL";
        match->_fatality_anim = "Finisher";
        match->sfx_win = Sound("win");
        match->sfx_fatality = Sound("fatality");
        match->music_fatality = Sound("music_fatality");
        match->sfx_voice_fatality = Sound("voice_fatality");
        match->sfx_finish_him = Sound("finish_him");
        match->sfx_fight = Sound("fight");
        match->sfx_excellent = Sound("excellent");
        match->sfx_laugh = Sound("laugh");
    }

    void BuildSound() {
        engine::SceneObject& soundObj = world.createObject("Sound", root);
        soundObj.addComponent<engine::AudioSource>();
        music = &world.createObject("Music", &soundObj).addComponent<engine::AudioSource>();
        music->clip = Sound("music");
        music->loop = true;
        // The root is inactive here, so the music can start only once Build activates it, with the
        // clip and loop flag already set.
        music->playOnAwake = true;
        sfx = &soundObj.addComponent<SFX_Manager>();
        sfx->audioSource_Music = music;
        sfx->sfx_hit = {Sound("hit0"), Sound("hit1")};
        sfx->sfx_damage = {Sound("damage")};
        sfx->sfx_swoosh = {Sound("swoosh")};
        sfx->sfx_block = Sound("block");
        sfx->sfx_explosion = Sound("explosion");
    }

    void BuildCamera() {
        engine::SceneObject& cameraObj = world.createObject("Camera", root);
        camera = &cameraObj.addComponent<engine::Camera>();
        cameraAnimator = &AddAnimator(cameraObj, {{"Base", {"Death", "Finisher"}}});
        auto& manager = cameraObj.addComponent<CameraManager>();
        manager.animator = cameraAnimator;
        manager.impulseSource = &cameraObj.addComponent<engine::CameraImpulseSource>();

        vfx = &world.createObject("Effects", root).addComponent<VFX_Manager>();
        engine::SceneObject& blood = Hidden("BloodEffect", *root);
        vfx->blood = &blood.addComponent<engine::ParticleEffect>();
    }

    void BuildFighter() {
        anchor = &world.createObject("Anchor", root);
        engine::SceneObject& f = world.createObject("Fighter", root);
        fighterAnimator = &AddAnimator(
            f,
            {{"Move", {"Move_Left", "Move_Right", "Death", "Finisher"}},
             {"Arms",
              {"Punch_Up_Right", "Punch_Up_Left", "Punch_Left", "Punch_Right", "Power_Slap",
               "Power_Claw", "Power_Kick", "Power_Fireball", "Death", "Fatality"}},
             {"Block", {"Block", "Shake_Block", "Guard_Broken", "Death", "Fatality"}}},
            {"Gun"});
        fighterHealth = &f.addComponent<Health>();
        fighter = &f.addComponent<CharacterBehaviour>();
        player = fighter;
        fighter->target = anchor;
        fighter->cooldownTime = 0.25f;
        fighter->timeAttack = 0.1f;
        x3 = &f.addComponent<SimpleComboSystem>();
        x4 = &f.addComponent<SimpleComboSystem>();
        x4->maxcombosize = 4;
        fighter->power_combo_x3 = x3;
        fighter->power_combo_x4 = x4;

        left = &Fist("FistL", *fighter, &PlayerFighter::colliderPunchLeft);
        right = &Fist("FistR", *fighter, &PlayerFighter::colliderPunchRight);
        fireball = &MakePower("Fireball", &CharacterBehaviour::power_fireball);
        kick = &MakePower("Kick", &CharacterBehaviour::power_kick);
        claw = &MakePower("Claw", &CharacterBehaviour::power_claw);
        slap = &MakePower("Slap", &CharacterBehaviour::power_slap);
        kick->damage = 7;
        engine::SceneObject& shot = world.createObject("FireballShot", root);
        fireballAnimator = &AddAnimator(shot, {{"Shot", {"Shoot"}}});
        fighter->fireball_animator = fireballAnimator;
        WireFrame(*fighter);
    }

    void BuildShooter() {
        engine::SceneObject& f = world.createObject("Fighter", root);
        fighterAnimator = &AddAnimator(f, {{"Move", {"Death"}},
                                           {"Arms", {"Punch_Up_Right", "Punch_Up_Left", "Death"}},
                                           {"Block", {"Block", "Shake_Block", "Death"}},
                                           {"Shooter Left", {"Shoot_Left"}},
                                           {"Shooter Right", {"Shoot_Right"}}});
        fighterHealth = &f.addComponent<Health>();
        shooter = &f.addComponent<CharacterShooter>();
        player = shooter;
        shooter->cooldownTime = 0.5f;
        shooter->cooldownTime_ = 0.25f;
        shooter->timeAttack = 0.1f;
        shooter->sfx_shot_left = Sound("shot_left");
        shooter->sfx_shot_right = Sound("shot_right");
        left = &Fist("FistL", *shooter, &PlayerFighter::colliderPunchLeft);
        right = &Fist("FistR", *shooter, &PlayerFighter::colliderPunchRight);
        WireFrame(*shooter);
    }

    // What either fighter has alike: health, bars, flash, rage button, rage
    // loop, fist effects and their sounds.
    void WireFrame(PlayerFighter& f) {
        f.healthcomponent = fighterHealth;
        engine::SceneObject& ui = *root->findChild("UI");
        healthBar = &Ui<engine::UIImage>("Health", ui);
        flash = &Ui<engine::UIImage>("Flash", ui);
        flash->object().setActive(false);
        rageMeter = &Ui<engine::UIImage>("Rage", ui);
        rageMeter->setFillAmount(0);
        rageButton = &Hidden("RageButton", ui);
        f.ui_health = healthBar;
        f.ui_damage = flash;
        f.ui_rage_field = rageMeter;
        f.ui_rage_button = rageButton;
        f.sfx_danger = Sound("danger");
        f.sfx_death = Sound("death");
        f.sfx_rage = Sound("rage_ready");
        rageLoop = &f.object().template addComponent<engine::AudioSource>();
        rageLoop->clip = Sound("rage_loop");
        rageLoop->loop = true;
        f.audioSource = rageLoop;
        fistLeft = &Ui<engine::ParticleEffect>("FistFxL", *root);
        fistRight = &Ui<engine::ParticleEffect>("FistFxR", *root);
        fistLeft->looping = fistRight->looping = true;
        f.ps_punch_l = fistLeft;
        f.ps_punch_r = fistRight;
    }

    PunchCollider& Fist(const char* name, PlayerFighter& f,
                        engine::Ref<PunchCollider> PlayerFighter::*field) {
        engine::SceneObject& o = world.createObject(name, root);
        auto& c = o.addComponent<PunchCollider>();
        c.characterBehaviour = &f;
        c.target = &o;
        c.radius = 1;
        c.maxDistance = 2;
        f.*field = &c;
        return c;
    }

    Power& MakePower(const char* name, engine::Ref<Power> CharacterBehaviour::*field) {
        engine::SceneObject& o = world.createObject(name, root);
        auto& p = o.addComponent<Power>();
        p.target = &o;
        p.radius = 1;
        p.maxDistance = 2;
        fighter->*field = &p;
        return p;
    }

    void BuildBoss() {
        engine::SceneObject& bossObj = world.createObject("Boss", root);
        bossObj.setPosition({300, 0, 0});
        bossAnimator = &AddAnimator(
            bossObj, {{"Move",
                       {"Move_Left", "Move_Right", "Taunted", "StartRage", "Death", "Resurrection",
                        "Finish_Him", "Fatality"}},
                      {"Arms", {"Block", "Static", "StartRage", "Rage", "Death"}},
                      {"Head", {"Static", "Hit_Left", "Hit_Right", "Hit_Up", "Death", "Rage"}},
                      {"Mouth", {"Speak", "Rage", "Death"}}});
        auto& voice = bossObj.addComponent<engine::AudioSource>();
        bossHealth = &bossObj.addComponent<Health>();
        bossHealth->health = options_.bossHealth;
        damageBehaviour = &bossObj.addComponent<DamageBehaviour>();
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
        damageBehaviour->headSpriteRight = &Ui<engine::SpriteRenderer>("HeadRight", bossObj);
        damageBehaviour->headSpriteUp = &Ui<engine::SpriteRenderer>("HeadUp", bossObj);
        damageBehaviour->bodySprite = &Ui<engine::SpriteRenderer>("Body", bossObj);

        bossZone = &world.createObject("Zone", &bossObj);
        bossZone->setLayer(world.system<engine::Physics2D>().layer("Boss"));
        bossZone->addComponent<engine::CircleCollider2D>().radius = 5;
        bossZone->setPosition(kFar);

        boss = &bossObj.addComponent<BossBehaviour>();
        boss->animator = bossAnimator;
        boss->health = bossHealth;
        boss->damageBehaviour = damageBehaviour;
        boss->characterBehaviour = player;
        if (fighter) fighter->bossBehaviour = boss;
        if (shooter) {
            shooter->bossBehaviour = boss;
            boss->cameraShake = 5;
        }
        for (PunchCollider* fist : {left, right}) fist->bossBehaviour = boss;
        for (Power* power : {fireball, kick, claw, slap})
            if (power) power->bossBehaviour = boss;
        boss->head = head;
        boss->audioSource = &voice;
        boss->sfx_voices.push_back(Sound("voice", 1.0));
        boss->sfx_taunted = Sound("taunt", 3.0);
        engine::SceneObject& ui = *root->findChild("UI");
        boss->ui_health = &Ui<engine::UIImage>("BossHealth", ui);
        boss->ui_rage = &Ui<engine::UIImage>("BossRage", ui);
        boss->rage_eyes = &Hidden("RageEyes", bossObj);
        engine::SceneObject& flag = Hidden("Flag", *root);
        boss->flag_animator = &AddAnimator(flag, {{"Base", {}}});
        boss->punch_left_pos = &world.createObject("PunchLeftPos", &bossObj);
        boss->punch_left_pos->setLocalPosition({-100, 50, 0});
        boss->punch_right_pos = &world.createObject("PunchRightPos", &bossObj);
        boss->punch_right_pos->setLocalPosition({100, 50, 0});
        for (glm::vec3 p : {glm::vec3(300, 0, 0), glm::vec3(100, 0, 0), glm::vec3(500, 0, 0)}) {
            engine::SceneObject& w = world.createObject("Waypoint", root);
            w.setPosition(p);
            waypoints.push_back(&w);
            boss->waypoints.push_back(&w);
        }
    }

    void BuildFatality() {
        // The fatality row spells LR, HL, HL, HR, LL; press markers start
        // hidden, and so does the row until the finish-him phase.
        combo = &world.createObject("Fatality", root).addComponent<ComboSystem>();
        row = &Hidden("FatalityRow", *root);
        // The order of creation is the order of the row, which Marker relies on. Each token object
        // stays active under the row, and only its "press" child is hidden on its own.
        for (const char* token : {"LR", "HL", "HL", "HR", "LL"})
            Hidden("press", world.createObject(token, row));
        combo->ui_buttons_fatality = row;
    }

    void BuildPunchPools() {
        engine::SceneObject& attacksObj = world.createObject("Attacks", root);
        attacks = &attacksObj.addComponent<BossAttacksManager>();
        attacks->characterBehaviour = player;
        attacks->bossBehaviour = boss;
        for (auto [templ, parent, name] :
             {std::tuple{&attacks->punchleft, &attacks->punchLeftParent, "PunchLeft"},
              std::tuple{&attacks->punchright, &attacks->punchRightParent, "PunchRight"},
              std::tuple{&attacks->punchheavy, &attacks->punchHeavyParent, "PunchHeavy"}}) {
            *templ = &Hidden(name, *root);
            *parent = &world.createObject(std::string(name) + "s", &attacksObj);
        }
        attacks->maxPunchLeft = 2;
        attacks->maxPunchRight = 2;
        attacks->maxPunchHeavy = 1;
    }

    // Kept for Build and its helpers, which run after the constructor has stored its argument
    // here.
    FightWorldOptions options_;
};

// The same world as a GoogleTest fixture: the fighter acts.
class FightTest : public ::testing::Test, public FightWorld {};
