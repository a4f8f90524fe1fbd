// BossBehaviour: what the boss does to a fighter who only mashes. A flurry
// of blows raises his guard; a blow thrown into his guard is answered by a
// counter punch, warned of by the usual wind-up.

#include <cmath>

#include "boss/BossBehaviour.h"
#include "engine/core/world.h"

void BossBehaviour::NoteLandedBlow() {
    if (guardAfterHits <= 0 || bossState == BossState::Death || Open()) return;
    const double now = time().time();
    landedAt_[landedNext_] = now;
    landedNext_ = (landedNext_ + 1) % landedAt_.size();
    const std::size_t wanted = static_cast<std::size_t>(guardAfterHits);
    // The blow `wanted` back (this one counted) within the window: a flurry.
    const double first = landedAt_[(landedNext_ + landedAt_.size() - wanted) % landedAt_.size()];
    if (first <= 0 || now - first > guardWindow) return;
    landedAt_.fill(0);
    StopCoroutines();
    ResetHead();
    CrossFade(_anim_block, 1);
    bossState = BossState::Block;
    // The state timer ends the guard after guardTime, as any block ends.
    durationState = static_cast<int>(std::ceil(guardTime));
    currentDurationState = static_cast<float>(durationState) - guardTime;
    guardUntil_ = now + guardTime;
}

void BossBehaviour::NoteBlockedBlow() {
    if (counterDamage <= 0 || counterIn >= 0) return;
    if (time().time() < counterReadyAt_) return;
    counterIn = counterDelay;
}

void BossBehaviour::RunCounter() {
    if (counterIn < 0) return;
    if (bossState == BossState::Rage || bossState == BossState::Static ||
        bossState == BossState::Death || bossState == BossState::Taunted) {
        counterIn = -1;
        return;
    }
    counterIn -= time().deltaTime();
    if (counterIn > 0) return;
    counterIn = -1;
    counterReadyAt_ = time().time() + counterCooldown;
    RandomAttack(counterDamage);
}

void BossBehaviour::AttackBlocked() {
    if (punishTime <= 0) return;
    if (bossState != BossState::Attack && bossState != BossState::Idle &&
        bossState != BossState::Block)
        return;
    openUntil_ = time().time() + punishTime;
    counterIn = -1;
    StopCoroutines();
    ResetHead();
    CrossFade("Idle", 1);
    CrossFade(_anim_hit_up, 2);
    bossState = BossState::Idle;
    // The state timer draws his next move once the opening has passed.
    durationState = static_cast<int>(std::ceil(punishTime));
    currentDurationState = static_cast<float>(durationState) - punishTime;
}

bool BossBehaviour::Open() const {
    return openUntil_ > time().time();
}
