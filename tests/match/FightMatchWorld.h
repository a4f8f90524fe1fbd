/*
 * Gives tests a whole fight built in code, together with shortcuts to the parts they look at. The
 * constructor registers the types, builds the scene under a switched-off root, switches the root
 * on and steps one frame, so the match has started when a test takes over. From there a test moves
 * time with the stepping methods and asks Plays() and Sounding() what can be seen and heard. The
 * public pointers lead to objects of the world held here, so they last no longer than the fixture
 * or the object they point to.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boss/BossBehaviour.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_device.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "fighter/CharacterBehaviour.h"
#include "fighter/ComboSystem.h"
#include "fighter/Health.h"
#include "match/GameManager.h"
#include "menus/LoadingManager.h"
#include "presentation/CameraManager.h"
#include "presentation/SFX_Manager.h"
#include "support/fight_pieces.h"
#include "support/key_feed.h"
#include "types/register_all.h"

// A fight scene in code, stepped at 60 frames per second: the match with its
// interface controller and panels, the fighter and the boss (both disabled,
// as the scene has them before the opening), the fatality tracker and its
// row, sound, camera and the loading manager. Every clip is named after its
// field and lasts long enough to stay audible through a test.
class FightMatchWorld {
public:
    static constexpr double kFrame = fightpieces::kFrame;

    // Pass false to begin with the fight standing still. The first frame runs either way, so the
    // onStart hooks have done their work, and only then are the match's routines stopped, before
    // the opening gets any further.
    explicit FightMatchWorld(bool runOpening = true) {
        registerAllTypes();
        // This is a static switch, so it silences stderr for the whole process and not just for
        // this world. Tests read messages from `log` instead.
        engine::Log::setStderrEnabled(false);
        keys = &world.system<KeyFeed>();
        Build();
        Step();  // first frame: every onStart, the opening begins
        // This has to come after the step: before the first frame the opening has not begun, and
        // there would be nothing to stop.
        if (!runOpening) match->stopAllRoutines();
    }

    void Step(int frames = 1) { fightpieces::Step(world, frames); }
    // Steps until `seconds` of scaled time have passed (the time scale must not be 0).
    void StepSeconds(double seconds) { fightpieces::StepSeconds(world, seconds); }
    // Scaled seconds until `done` holds, checked after each frame; -1 when
    // it does not within `limit`.
    double SecondsUntil(const std::function<bool()>& done, double limit = 20) {
        // The time compared here is scaled, so it stands still at time scale 0 and the limit is
        // then not reached. At least one frame runs before `done` is asked, so a condition that
        // already holds gives one frame, not 0.
        const double start = world.time().time();
        while (world.time().time() - start < limit) {
            world.step(kFrame);
            if (done()) return world.time().time() - start;
        }
        return -1;
    }

    // The name is the layer and the state joined by a dot, such as "Base.Win", and the layer
    // number must match that layer's place in the list given to AddAnimator(). A null animator
    // plays nothing.
    static bool Plays(const engine::Animator* a, int layer, std::string_view fullName) {
        return a && a->currentStateHash(layer) == engine::animHash(fullName);
    }
    // Whether a clip of this name is sounding on any source.
    bool Sounding(std::string_view clipName) {
        // The cast to a reference throws std::bad_cast if the audio system runs on another device,
        // so a wrong setup stops the test instead of passing for silence.
        auto& device = dynamic_cast<engine::HeadlessAudioDevice&>(
            world.system<engine::AudioSystem>().device());
        // A paused voice stays in the device's list, so it has to be left out by hand. A clip held
        // by the pause does not count as sounding.
        for (const auto& v : device.voices())
            if (v.clip->file == clipName && !v.paused) return true;
        return false;
    }

    // Owns the scene. The pointers below are plain and null until Build() fills them in.
    engine::World world;
    engine::LogCapture log;
    KeyFeed* keys = nullptr;

    GameManager* match = nullptr;
    engine::Animator* interface = nullptr;
    engine::PointerReceiver* canvas = nullptr;
    engine::UIText* hits = nullptr;
    engine::UIText* score = nullptr;
    engine::UIText* scoreWin = nullptr;
    CharacterBehaviour* fighter = nullptr;
    engine::Animator* fighterAnimator = nullptr;
    BossBehaviour* boss = nullptr;
    engine::Animator* bossAnimator = nullptr;
    ComboSystem* combo = nullptr;
    SFX_Manager* sfx = nullptr;
    engine::AudioSource* music = nullptr;
    engine::Animator* cameraAnimator = nullptr;
    LoadingManager* loading = nullptr;

private:
    using Layers = fightpieces::Layers;

    // Each layer gets an "Idle" state first.
    engine::Animator& AddAnimator(engine::SceneObject& o, Layers layers) {
        // The layers arrive by value, so adding a state here does not change the caller's list.
        // {"Hits", {"Hits"}} becomes a layer with the states Idle and Hits, in that order.
        for (auto& [name, states] : layers) states.insert(states.begin(), "Idle");
        auto& a = o.addComponent<engine::Animator>();
        a.controller = fightpieces::Controller(layers, {}, o.name());
        return a;
    }

    GameManager::Clip Clip(const std::string& name) { return fightpieces::Clip(name); }

    // The object's own flag is off, so it stays hidden when Build() finally switches on the root
    // above it.
    engine::SceneObject& Hidden(const char* name, engine::SceneObject& parent) {
        engine::SceneObject& o = world.createObject(name, &parent);
        o.setActive(false);
        return o;
    }

    void Build() {
        // Built under a hidden root so that every field is set before any
        // creation hook runs.
        engine::SceneObject& root = world.createObject("Fight");
        root.setActive(false);

        // The loader stands outside the root, unlike the rest of the fight, so the root's switch
        // does not hold it back.
        loading = &world.createObject("Loader").addComponent<LoadingManager>();

        engine::SceneObject& matchObj = world.createObject("Match", &root);
        // The order of the layers is what gives them their numbers: Base is 0, Fade 1,
        // Congratulation 2, Hits 3. A layer put in the middle would shift the later ones and
        // mislead callers that pass a number.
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
        engine::SceneObject& ui = world.createObject("UI", &root);
        canvas = &ui.addComponent<engine::PointerReceiver>();
        // The on-screen controls start out dead, so a test can see them come alive when the
        // opening releases the fight.
        canvas->setEnabled(false);
        match->canvas_raycast = canvas;
        match->ui_game = &world.createObject("Game", &ui);
        match->ui_pause = &Hidden("Pause", ui);
        hits = &world.createObject("Hits", &ui).addComponent<engine::UIText>();
        score = &world.createObject("Score", &ui).addComponent<engine::UIText>();
        scoreWin = &world.createObject("ScoreWin", &ui).addComponent<engine::UIText>();
        match->ui_hits = hits;
        match->ui_score = score;
        match->ui_score_win = scoreWin;
        match->sprite_background = &Hidden("Backdrop", ui);
        match->ui_blood_screen = &Hidden("Blood", ui);
        // The limit of the finish-him phase in seconds. A test that wants the phase to run out
        // quickly sets a smaller one before it calls FinishHim().
        match->timeFatality = 5;
        // The code is a run of two-letter tokens without a separator: entering "HL" and then "LL"
        // completes it.
        match->_fatality_code = "HLLL";
        match->_fatality_anim = "Finisher";
        match->sfx_win = Clip("win");
        match->sfx_fatality = Clip("fatality");
        match->music_fatality = Clip("music_fatality");
        match->sfx_voice_fatality = Clip("voice_fatality");
        match->sfx_finish_him = Clip("finish_him");
        match->sfx_fight = Clip("fight");
        match->sfx_excellent = Clip("excellent");
        match->sfx_laugh = Clip("laugh");

        engine::SceneObject& soundObj = world.createObject("Sound", &root);
        soundObj.addComponent<engine::AudioSource>();
        // The music gets a source of its own on a child, apart from the one on the sound object,
        // so stopping it leaves the other source alone.
        music = &world.createObject("Music", &soundObj).addComponent<engine::AudioSource>();
        music->clip = Clip("music");
        music->loop = true;
        // The source is still under the hidden root here, so the clip and the loop flag are in
        // place by the time it can start.
        music->playOnAwake = true;
        sfx = &soundObj.addComponent<SFX_Manager>();
        sfx->audioSource_Music = music;

        engine::SceneObject& cameraObj = world.createObject("Camera", &root);
        cameraObj.addComponent<engine::Camera>();
        // The states are the ones a test looks for on the camera, such as "Base.Finisher" for the
        // fatality shot.
        cameraAnimator = &AddAnimator(cameraObj, {{"Base", {"Death", "Finisher"}}});
        auto& camera = cameraObj.addComponent<CameraManager>();
        camera.animator = cameraAnimator;
        camera.impulseSource = &cameraObj.addComponent<engine::CameraImpulseSource>();

        engine::SceneObject& fighterObj = world.createObject("Fighter", &root);
        // The fighter has three layers and the fatality uses a different state name on the first:
        // Finisher on Move, Fatality on Arms and Block.
        fighterAnimator = &AddAnimator(fighterObj, {{"Move", {"Death", "Finisher"}},
                                                    {"Arms", {"Death", "Fatality"}},
                                                    {"Block", {"Death", "Fatality"}}});
        Health& fighterHealth = fighterObj.addComponent<Health>();
        fighter = &fighterObj.addComponent<CharacterBehaviour>();
        fighter->healthcomponent = &fighterHealth;
        fighter->target = &world.createObject("Anchor", &root);
        // Disabled before the root goes live, so the fighter does not get a frame to act in ahead
        // of the opening.
        fighter->setEnabled(false);
        match->characterBehaviour = fighter;

        engine::SceneObject& bossObj = world.createObject("Boss", &root);
        // Finish_Him exists only on the Move layer, while the other three layers know just the
        // death.
        bossAnimator = &AddAnimator(bossObj, {{"Move", {"Death", "Fatality", "Finish_Him"}},
                                              {"Arms", {"Death"}},
                                              {"Head", {"Death"}},
                                              {"Mouth", {"Death"}}});
        Health& bossHealth = bossObj.addComponent<Health>();
        boss = &bossObj.addComponent<BossBehaviour>();
        boss->animator = bossAnimator;
        boss->health = &bossHealth;
        boss->characterBehaviour = fighter;
        // Fighter and boss point at each other, so this half of the link has to wait until the
        // boss exists.
        fighter->bossBehaviour = boss;
        boss->setEnabled(false);
        match->bossBehaviour = boss;

        // The fatality row spells HL, LL, LR, HR; press markers start hidden.
        combo = &world.createObject("Fatality", &root).addComponent<ComboSystem>();
        engine::SceneObject& row = Hidden("FatalityRow", root);
        // The token objects themselves are active and only their "press" child is hidden, so
        // showing the row shows the four tokens without their markers.
        for (const char* token : {"HL", "LL", "LR", "HR"})
            Hidden("press", world.createObject(token, &row));
        combo->ui_buttons_fatality = &row;

        // Has to stay the last step: objects added or fields set after it would miss the creation
        // hooks that run here.
        root.setActive(true);
    }
};
