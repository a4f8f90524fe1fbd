#include "bots/BotPlayer.h"

#include <array>
#include <cstdio>

#include "boss/BossBehaviour.h"
#include "boss/BossWindUp.h"
#include "engine/content/member_address.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_button.h"
#include "fighter/CharacterBehaviour.h"
#include "fighter/FightActions.h"
#include "fighter/Health.h"
#include "fighter/PlayerFighter.h"
#include "match/GameManager.h"

namespace {

constexpr int kReaction = 15;      // frames before a wind-up is seen (0.25 s)
constexpr int kGuard = 12;         // frames the guard is held after it (0.2 s: past the blow)
constexpr int kChainEvery = 15;    // frames between punches of a chain (0.25 s)
constexpr int kTntPunchAt = 21;    // frames after a TNT shows that it is punched back (0.35 s)
constexpr int kCodeEvery = 21;     // frames between fatality tokens (0.35 s)
constexpr int kReplayAfter = 240;  // frames from the end screen to Replay (4 s: past an ad)
// From a guard break's wind-up seen to the fresh guard (0.25 s: the blow falls about 0.2 s
// later), and how long that guard is held (0.35 s: past the blow).
constexpr int kBreakWait = 15;
constexpr int kBreakGuard = 21;
constexpr std::string_view kBreakPose = "Arms.RageWindUp_Break";

// A fight token's punch: high/low, left/right.
const engine::InputAction* punchOf(std::string_view token) {
    if (token == "HL") return &FightActions::PunchHighLeft;
    if (token == "LL") return &FightActions::PunchLowLeft;
    if (token == "LR") return &FightActions::PunchLowRight;
    if (token == "HR") return &FightActions::PunchHighRight;
    return nullptr;
}

// The key (or, with none, the pad button) the player would press for it.
std::string_view boundName(engine::World& world, const engine::InputAction& action) {
    const auto& b = world.input().bindings();
    if (int key = b.codes(action, engine::InputDevice::Keyboard)[0]; key != engine::kNoCode)
        return engine::keyName(key);
    return engine::padButtonName(b.codes(action, engine::InputDevice::Pad)[0]);
}

// The good player's round: the four power combos, then a plain chain.
const std::string kPlan = std::string(CharacterBehaviour::p_fire_combo) +
                          CharacterBehaviour::p_kick_combo + CharacterBehaviour::p_claw_combo +
                          CharacterBehaviour::p_slap_combo + "HLHRLLLR";

bool AnyShown(engine::World& world, const char* pool) {
    engine::SceneObject* parent = engine::findWorldObject(world, pool);
    if (!parent) return false;
    for (std::size_t i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->activeSelf()) return true;
    return false;
}

bool TntLit(engine::World& world) {
    return AnyShown(world, "Attack Pools/TNT");
}

bool ProjectileInSight(engine::World& world) {
    return AnyShown(world, "Attack Pools/Shots") || AnyShown(world, "Attack Pools/Photos");
}

}  // namespace

BotPlayer::BotPlayer(BotStyle style, std::uint64_t seed, bool replay)
    : style_(style), replay_(replay), random_(seed ^ 0xb07b07ULL) {}

std::optional<BotStyle> BotPlayer::styleNamed(std::string_view name) {
    if (name == "idle") return BotStyle::Idle;
    if (name == "masher") return BotStyle::Masher;
    if (name == "blocker") return BotStyle::Blocker;
    if (name == "good") return BotStyle::Good;
    return std::nullopt;
}

std::string describeEnd(const MatchEnd& end) {
    char line[160];
    std::snprintf(line, sizeof line, "%s after %.1f s, health %.1f, score %d",
                  end.won ? "won" : "lost", end.seconds, end.health, end.score);
    return line;
}

const char* BotPlayer::styleNames() {
    return "idle, masher, blocker, good";
}

void BotPlayer::tap(engine::World& world, const engine::InputAction& action) {
    const std::string_view key = boundName(world, action);
    world.input().pressKey(key);
    tapped_.push_back(key);
}

void BotPlayer::hold(engine::World& world, const engine::InputAction& action, bool down) {
    const std::string_view key = boundName(world, action);
    down ? world.input().pressKey(key) : world.input().releaseKey(key);
}

void BotPlayer::runPhase(engine::FramePhase phase, engine::World& world) {
    if (phase != engine::FramePhase::Input) return;
    ++frame_;
    for (std::string_view key : tapped_) world.input().releaseKey(key);
    tapped_.clear();

    // Replay, as soon as the end screen's button takes a click (the win's
    // panel shows only after its sequence).
    if (replayAt_ >= 0 && frame_ >= replayAt_) {
        for (const char* path : {"Canvas/Buttons/Replay", "Interface/End Panel/Replay"})
            if (engine::SceneObject* o = engine::findWorldObject(world, path))
                if (auto* b = o->getComponent<engine::UIButton>(); b && b->click()) replayAt_ = -1;
    }

    GameManager* gm = GameManager::Instance(world);
    if (!gm) {
        // The game-over screen, after a lost match.
        if (matchOver_ && replay_ && replayAt_ < 0 &&
            engine::findWorldObject(world, "Canvas/Buttons/Replay"))
            replayAt_ = frame_ + kReplayAfter;
        return;
    }
    if (matchOver_ && gm->gm_state == GM_State::Game && !gm->isDestroying()) {
        matchOver_ = false;  // a new match: the replay worked
        plan_ = 0;
        code_ = 0;
    }
    if (matchOver_) return;
    if (matchStart_ <= 0) matchStart_ = world.time().time();

    // The match's fighter, punching or shooting.
    const PlayerFighter* me = gm->characterBehaviour.get();
    if (gm->gm_state != GM_State::FinishHim) beaten_ = false;
    if (gm->gm_state == GM_State::FinishHim && !beaten_) {
        beaten_ = true;
        noteStanding(world);
    }
    if (gm->gm_state == GM_State::FinishHim) {
        if (guarding_) hold(world, FightActions::Block, guarding_ = false);
        if (style_ == BotStyle::Good) typeCode(world, gm->_fatality_code);
        return;
    }
    if (gm->gm_state == GM_State::Gameover) {
        // A match with no fighter to ask ended with nobody winning.
        endOfMatch(world, me && me->State() != PlayerState::Death);
        return;
    }
    if (me && me->State() == PlayerState::Death) return;
    noteStanding(world);
    fight(world, me);
}

void BotPlayer::guardFor(engine::World& world) {
    engine::SceneObject* boss = engine::findWorldObject(world, "Boss");
    auto* windUp = boss ? boss->getComponent<BossWindUp>() : nullptr;
    windUpsSeen_.push_back(
        {windUp ? windUp->windUps : 0, windUp && windUp->lastWindUp == kBreakPose});
    if (windUpsSeen_.size() > static_cast<std::size_t>(kReaction)) {
        const WindUpSeen seen = windUpsSeen_.front();
        if (seen.count > windUpsHandled_) {
            // A guard held through the heavy blow breaks: let go, and guard again as it falls.
            guardFrom_ = seen.heavy ? frame_ + kBreakWait : 0;
            guardUntil_ = seen.heavy ? guardFrom_ + kBreakGuard : frame_ + kGuard;
        }
        windUpsHandled_ = seen.count;
        windUpsSeen_.pop_front();
    }
    // A shot or photo seen coming (a reaction after it shows) is blocked too.
    inSightFrames_ = ProjectileInSight(world) ? inSightFrames_ + 1 : 0;
    if (inSightFrames_ == kReaction) guardUntil_ = frame_ + kGuard;
}

void BotPlayer::fight(engine::World& world, const PlayerFighter* me) {
    switch (style_) {
        case BotStyle::Idle:
            return;
        case BotStyle::Masher:
            if (frame_ >= nextTap_) {
                tap(world, *FightActions::Punches[random_.range(0, 4)]);
                nextTap_ = frame_ + random_.range(8, 17);
            }
            return;
        case BotStyle::Blocker:
            if (!guarding_) hold(world, FightActions::Block, guarding_ = true);
            if (frame_ % 90 == 0) {
                hold(world, FightActions::Block, guarding_ = false);
                tap(world, *FightActions::Punches[random_.range(0, 4)]);
            }
            return;
        case BotStyle::Good:
            break;
    }
    // A lit TNT goes through the guard: wait for its fuse to shorten, then punch it back.
    if (TntLit(world)) {
        if (guarding_) hold(world, FightActions::Block, guarding_ = false);
        if (++tntFrames_ == kTntPunchAt) tap(world, FightActions::PunchHighLeft);
        return;
    }
    tntFrames_ = 0;
    guardFor(world);
    const bool guard = frame_ >= guardFrom_ && frame_ < guardUntil_;
    if (guard != guarding_) {
        hold(world, FightActions::Block, guarding_ = guard);
        if (guard) plan_ -= plan_ % 2;  // a guard breaks the chain: start the combo again
    }
    if (guarding_) return;
    if (me && me->RageReady()) {
        tap(world, FightActions::Rage);
        return;
    }
    if (frame_ < nextTap_) return;
    if (plan_ + 2 > kPlan.size()) plan_ = 0;
    if (const auto* punch = punchOf(std::string_view(kPlan).substr(plan_, 2))) tap(world, *punch);
    plan_ += 2;
    nextTap_ = frame_ + kChainEvery;
}

void BotPlayer::typeCode(engine::World& world, const std::string& code) {
    // Over and over: presses made while the finish-him banner still plays
    // do not count, and a wrong token starts the row again.
    if (frame_ < nextTap_ || code.size() < 2) return;
    if (code_ + 2 > code.size()) code_ = 0;
    if (const auto* punch = punchOf(std::string_view(code).substr(code_, 2))) tap(world, *punch);
    code_ += 2;
    nextTap_ = frame_ + kCodeEvery;
}

// The match so far: its length and the player's health, until the boss is
// beaten (what the fatality's show does after that is not the fight).
void BotPlayer::noteStanding(engine::World& world) {
    if (beaten_ && standingNoted_) return;
    standingNoted_ = beaten_;
    engine::SceneObject* p = engine::findWorldObject(world, "Player");
    Health* health = p ? p->getComponent<Health>() : nullptr;
    health_ = health ? health->health : 0.0f;
    seconds_ = world.time().time() - matchStart_;
}

void BotPlayer::endOfMatch(engine::World& world, bool won) {
    matchOver_ = true;
    ++ended_;
    GameManager* gm = GameManager::Instance(world);
    if (!won) noteStanding(world);
    const MatchEnd end{won, seconds_, won ? health_ : 0.0f, gm ? gm->currentScore : 0};
    if (!firstEnd_) firstEnd_ = end;
    engine::Log::info("bot: " + describeEnd(end));
    matchStart_ = 0;
    standingNoted_ = false;
    if (guarding_) hold(world, FightActions::Block, guarding_ = false);
    if (replay_ && won) replayAt_ = frame_ + kReplayAfter;
}
