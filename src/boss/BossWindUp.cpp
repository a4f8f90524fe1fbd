/*
 * Each frame, onUpdate picks the one attack rhythm that applies, works out the seconds until its
 * next hit and calls WindUp once when that falls within the lead time. The rhythm, its clock and
 * the shown flag are carried from frame to frame, which is how one attack is told from the next.
 * RagePosition chooses the pose and lead time during a rage.
 */
#include "boss/BossWindUp.h"

#include <algorithm>

#include "boss/BossBehaviour.h"
#include "engine/core/describe.h"
#include "presentation/SFX_Manager.h"

void BossWindUp::describe(engine::TypeBuilder<BossWindUp>& t) {
    t.required("bossBehaviour", &BossWindUp::bossBehaviour, "no wind-ups");
    t.field("animator", &BossWindUp::animator);
    t.section("TIMING");
    t.field("leadTime", &BossWindUp::leadTime).unit("s");
    t.field("punchTravel", &BossWindUp::punchTravel).unit("s");
    t.field("rageAttackTravel", &BossWindUp::rageAttackTravel).unit("s");
    t.field("fadeTime", &BossWindUp::fadeTime).unit("s");
    t.section("ANIMATION");
    t.field("windUpState", &BossWindUp::windUpState);
    t.field("rageWindUpState", &BossWindUp::rageWindUpState);
    t.field("rageWindUpStates", &BossWindUp::rageWindUpStates);
    t.field("rageLeadTimes", &BossWindUp::rageLeadTimes).unit("s");
    t.section("AUDIO");
    t.field("audioSource", &BossWindUp::audioSource);
    t.field("sfx_windup", &BossWindUp::sfx_windup);
    t.runtime("windUps", &BossWindUp::windUps);
    t.runtime("lastWindUp", &BossWindUp::lastWindUp);
}

void BossWindUp::onUpdate() {
    const BossBehaviour* boss = bossBehaviour.get();
    if (!boss) return;
    Rhythm rhythm = Rhythm::None;
    float clock = 0;        // seconds since the last attack of the rhythm
    float untilHit = -1;    // seconds until the next attack lands; below 0: none coming
    float lead = leadTime;  // seconds
    const std::string* pose = &windUpState;
    // A pending counter is tested first, so it takes precedence over the punch rhythm while the
    // boss is in the attack state.
    if (boss->counterIn >= 0) {
        rhythm = Rhythm::Counter;
        // counterIn counts down, so it is negated to give a clock that rises like the others: 0.3
        // then 0.1 left reads as -0.3 then -0.1.
        clock = -boss->counterIn;
        untilHit = boss->counterIn + punchTravel;
    } else if (boss->bossState == BossState::Attack) {
        rhythm = Rhythm::Punches;
        clock = boss->timeAttack;
        const float untilLaunch = std::max(0.0f, boss->delayedAttack - boss->timeAttack);
        const float phaseLeft =
            static_cast<float>(boss->durationState) - boss->currentDurationState;
        // With 0.3 s until launch but 0.2 s of the phase left, untilHit stays -1 and no pose is
        // shown.
        if (untilLaunch < phaseLeft) untilHit = untilLaunch + punchTravel;
    } else if (boss->bossState == BossState::Rage && boss->rageState == RageState::RunRage) {
        rhythm = Rhythm::Rage;
        clock = boss->timeAttackRage;
        untilHit =
            std::max(0.0f, boss->delayedAttackRage - boss->timeAttackRage) + rageAttackTravel;
        pose = &rageWindUpState;
        // Without a mix the position is -1, and the single rage pose and leadTime stand.
        if (const int at = RagePosition(boss->rageAttacks); at >= 0) {
            pose = &rageWindUpStates[static_cast<std::size_t>(at)];
            if (at < static_cast<int>(rageLeadTimes.size()))
                lead = rageLeadTimes[static_cast<std::size_t>(at)];
        }
    }
    // A clock that went back, or a new rhythm, means a new attack to warn of.
    if (rhythm != rhythm_ || clock < lastClock_) warned_ = false;
    // Stored before the early return below, so the next frame has a clock to compare with even
    // when nothing was shown.
    rhythm_ = rhythm;
    lastClock_ = clock;
    // With leadTime 0.4 and punchTravel 0.1, the warning comes on the first frame with 0.3 s or
    // less until launch.
    if (warned_ || untilHit < 0 || untilHit > lead) return;
    warned_ = true;
    WindUp(*pose);
}

int BossWindUp::RagePosition(int rageAttacks) const {
    if (rageWindUpStates.empty()) return -1;
    // The attack coming is the one after those already raised.
    const auto count = static_cast<int>(rageWindUpStates.size());
    // With three poses, 4 attacks raised gives position 1. Adding count before the second
    // remainder keeps a negative input in range: -1 gives 2.
    return ((rageAttacks % count) + count) % count;
}

// The count and the pose name are updated even when no animator or sound is set.
void BossWindUp::WindUp(const std::string& state) {
    ++windUps;
    lastWindUp = state;
    if (animator) animator->crossFade(state, fadeTime);
    // Each whirr a little different, so a string of them does not drone.
    SFX_Manager* sfx = SFX_Manager::Instance(world());
    if (audioSource && sfx_windup)
        audioSource->playOneShot(sfx_windup, 1.0f, sfx ? sfx->VariedPitch() : 1.0f);
}
