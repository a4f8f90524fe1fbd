// A steady player for each boss's fight, headless: it punches at a fixed
// rhythm (high left, high right, low left, low right, one every 0.35 s) and,
// when the boss winds up for an attack, holds its guard for half a second,
// seeing the wind-up a quarter of a second late as a person would. It plays
// the same way against every boss, so what it loses and how long it takes
// tell the bosses apart.
//
//   steady_player [--content DIR] [--seeds N] [NAME...]
//
// Prints one line per boss (default: every "GAME <NAME>" of the build list):
// the fights won, the health lost and the time until the boss is beaten (or
// until the player falls), averaged over seeds 1 to N.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "boss/BossWindUp.h"
#include "engine/content/member_address.h"
#include "engine/content/scene_loader.h"
#include "engine/core/frame_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_button.h"
#include "fighter/CharacterBehaviour.h"
#include "fighter/Health.h"
#include "match/GameManager.h"
#include "types/register_all.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kPunchEvery = 21;   // frames: 0.35 s
constexpr int kReaction = 15;     // frames: 0.25 s
constexpr int kGuard = 30;        // frames: 0.5 s
constexpr double kLive = 1.8;     // seconds: the match's opening
constexpr double kLongest = 600;  // seconds of fight before giving up
const char* const kPunches[] = {"HPLeft", "HPRight", "LPLeft", "LPRight"};

// Presses and releases the on-screen buttons in the frame's input phase, as
// a finger would (a disabled touch receiver blocks them too).
class SteadyHands : public engine::FrameSystem {
public:
    void runPhase(engine::FramePhase phase, engine::World& world) override {
        if (phase != engine::FramePhase::Input) return;
        ++frame_;
        for (const std::string& name : released_) press(world, name, false);
        released_.clear();
        engine::SceneObject* boss = engine::findWorldObject(world, "Boss");
        auto* windUp = boss ? boss->getComponent<BossWindUp>() : nullptr;
        seen_.push_back(windUp ? windUp->windUps : 0);
        if (seen_.size() > static_cast<std::size_t>(kReaction)) {
            if (seen_.front() > lastSeen_) guardUntil_ = frame_ + kGuard;
            lastSeen_ = seen_.front();
            seen_.pop_front();
        }
        const bool guard = frame_ < guardUntil_;
        if (guard != guarding_) {
            press(world, "SpaceBar", guard);
            guarding_ = guard;
        }
        if (!guarding_ && frame_ % kPunchEvery == 0) {
            const std::string name = kPunches[(frame_ / kPunchEvery) % 4];
            press(world, name, true);
            released_.push_back(name);
        }
    }

private:
    static void press(engine::World& world, const std::string& name, bool down) {
        for (engine::VirtualButton* vb : world.components<engine::VirtualButton>()) {
            if (vb->isActiveAndEnabled() && vb->buttonName == name) {
                down ? vb->press() : vb->release();
                return;
            }
        }
        down ? world.input().pressButton(name) : world.input().releaseButton(name);
    }

    long frame_ = 0;
    long guardUntil_ = 0;
    bool guarding_ = false;
    int lastSeen_ = 0;
    std::deque<int> seen_;  // the boss's wind-ups so far, frame by frame, kReaction frames back
    std::vector<std::string> released_;
};

struct Outcome {
    bool won = false;
    double healthLost = 0;  // of the player's 100
    double seconds = 0;     // from the opening's end to the boss beaten or the player down
};

bool play(const std::string& content, const std::string& scene, unsigned seed, Outcome& out) {
    engine::World world;
    world.random().setSeed(seed);
    auto& loader = world.system<engine::SceneLoader>();
    std::vector<std::string> errors;
    if (!loader.openProject(content, errors) || !loader.loadScene(scene)) {
        std::fprintf(stderr, "steady_player: %s does not load from %s\n", scene.c_str(),
                     content.c_str());
        return false;
    }
    world.addSystem(std::make_unique<SteadyHands>());
    for (double t = 0; t < kLive + kLongest; t += kDt) {
        world.step(kDt);
        auto* gm = GameManager::Instance(world);
        if (!gm || gm->gm_state == GM_State::Game) continue;
        engine::SceneObject* player = engine::findWorldObject(world, "Player");
        auto* health = player ? player->getComponent<Health>() : nullptr;
        out.won = gm->gm_state == GM_State::FinishHim;
        out.healthLost = 100.0 - (health ? health->health : 0.0);
        out.seconds = t + kDt - kLive;
        return true;
    }
    std::fprintf(stderr, "steady_player: %s seed %u: no end after %.0f s\n", scene.c_str(), seed,
                 kLongest);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::string content = BOSSBRAWL_SOURCE_CONTENT;
    int seeds = 10;
    std::vector<std::string> bosses;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else if (a == "--seeds" && i + 1 < argc) {
            seeds = std::max(1, std::atoi(argv[++i]));
        } else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "usage: steady_player [--content DIR] [--seeds N] [NAME...]\n");
            return 2;
        } else {
            bosses.push_back(a);
        }
    }
    registerAllTypes();
    engine::Log::setStderrEnabled(false);
    if (bosses.empty()) {
        engine::World world;
        std::vector<std::string> errors;
        if (!world.system<engine::SceneLoader>().openProject(content, errors)) {
            std::fprintf(stderr, "steady_player: no project in %s\n", content.c_str());
            return 1;
        }
        for (const auto& s : world.system<engine::SceneLoader>().project().buildList)
            if (s.rfind("GAME ", 0) == 0 && s != "GAME OVER") bosses.push_back(s.substr(5));
    }
    std::printf(
        "| Boss | Won | Health lost | Seconds to beat the boss | Seconds of every fight |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const auto& name : bosses) {
        int won = 0;
        double lost = 0, toWin = 0, all = 0;
        for (int seed = 1; seed <= seeds; ++seed) {
            Outcome o;
            if (!play(content, "GAME " + name, static_cast<unsigned>(seed), o)) return 1;
            lost += o.healthLost;
            all += o.seconds;
            if (o.won) {
                ++won;
                toWin += o.seconds;
            }
        }
        char beat[32] = "-";
        if (won) std::snprintf(beat, sizeof beat, "%.1f", toWin / won);
        std::printf("| %s | %d of %d | %.1f | %s | %.1f |\n", name.c_str(), won, seeds,
                    lost / seeds, beat, all / seeds);
    }
    return 0;
}
