#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/frame_system.h"
#include "engine/core/input_action.h"
#include "engine/core/random.h"

class PlayerFighter;

// A player for headless runs that presses the fight's keys as a person
// would, one style each:
//   idle     does nothing
//   masher   a random punch every few frames, never blocks
//   blocker  holds the guard, punches now and then
//   good     reads the boss's wind-up and an incoming shot or photo (a quarter
//            second late) and guards; on the long wind-up of a guard break
//            it lets the guard go and raises it again as the blow falls,
//            chains punches into the four power combos, spends a full rage
//            meter, and enters the fatality code when the boss is beaten
// It says how each match ended ("bot: won after 61.2 s, health 40.0, score
// 5200") and, with `replay`, presses the end screen's Replay a few seconds
// later, so fights follow one another.
//
//   world.addSystem(std::make_unique<BotPlayer>(BotStyle::Good, seed, true));
enum class BotStyle { Idle, Masher, Blocker, Good };

// How a match ended, as the bot's line says it.
struct MatchEnd {
    bool won = false;
    double seconds = 0;  // of fight, to the boss's defeat or the player's
    float health = 0;    // the player's, 0 after a loss
    int score = 0;
};
// "won after 61.2 s, health 40.0, score 5200".
std::string describeEnd(const MatchEnd& end);

class BotPlayer : public engine::FrameSystem {
public:
    BotPlayer(BotStyle style, std::uint64_t seed, bool replay);

    static std::optional<BotStyle> styleNamed(std::string_view name);
    static const char* styleNames();  // "idle, masher, blocker, good"

    // Input phase: last frame's taps released, this frame's decided.
    void runPhase(engine::FramePhase phase, engine::World& world) override;

    int matchesEnded() const { return ended_; }
    // The first match's end, once it has ended.
    const std::optional<MatchEnd>& firstEnd() const { return firstEnd_; }

private:
    void fight(engine::World& world, const PlayerFighter* me);
    void typeCode(engine::World& world, const std::string& code);
    void endOfMatch(engine::World& world, bool won);
    void tap(engine::World& world, const engine::InputAction& action);
    void hold(engine::World& world, const engine::InputAction& action, bool down);
    void guardFor(engine::World& world);
    void noteStanding(engine::World& world);

    BotStyle style_;
    bool replay_;
    engine::Random random_;
    long frame_ = 0;
    std::vector<std::string_view> tapped_;  // keys released at the next frame
    bool guarding_ = false;
    long guardUntil_ = 0;
    struct WindUpSeen {
        int count = 0;       // the boss's wind-ups so far
        bool heavy = false;  // the latest was a guard break's
    };
    std::deque<WindUpSeen> windUpsSeen_;  // frame by frame, a reaction back
    int windUpsHandled_ = 0;
    long guardFrom_ = 0;    // frame: a guard timed for a guard break goes up then
    std::size_t plan_ = 0;  // the good player's next token
    std::size_t code_ = 0;  // the fatality code's next token
    long nextTap_ = 0;
    int tntFrames_ = 0;      // frames a lit TNT has been seen
    int inSightFrames_ = 0;  // frames a shot or photo has been in sight
    bool matchOver_ = false;
    double matchStart_ = 0;       // seconds
    bool beaten_ = false;         // the boss is down: finish-him
    bool standingNoted_ = false;  // the standing at the boss's defeat is kept
    double seconds_ = 0;          // of fight, to the boss's defeat or the player's
    float health_ = 0;
    long replayAt_ = -1;  // frame
    int ended_ = 0;
    std::optional<MatchEnd> firstEnd_;
};
