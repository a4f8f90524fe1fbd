/*
 * Binds each data member of BossRage to a text name for the engine's record builder, and marks the
 * four time values as seconds.
 */
#include "boss/BossRage.h"

#include "boss/BossBehaviour.h"
#include "boss/TNT_Manager.h"
#include "engine/core/describe.h"
#include "fighter/PlayerFighter.h"

// Names and member pointers are paired by hand, so a member added to the struct stays out of the
// record until it gets a line here. The names are plain strings that the compiler cannot check
// against the members.
void BossRage::describe(engine::RecordBuilder<BossRage>& r) {
    r.field("bossBehaviour", &BossRage::bossBehaviour);
    r.field("animator", &BossRage::animator);
    r.field("characterBehaviour", &BossRage::characterBehaviour);
    r.field("damage", &BossRage::damage);
    r.field("rageDuration", &BossRage::rageDuration).unit("s");
    r.field("cameraShake", &BossRage::cameraShake);
    r.field("rage_eyes", &BossRage::rage_eyes);
    r.field("flag_animator", &BossRage::flag_animator);
    r.field("startDelayedAttack", &BossRage::startDelayedAttack).unit("s");
    r.field("timeAttack", &BossRage::timeAttack).unit("s");
    r.field("delayedAttack", &BossRage::delayedAttack).unit("s");
    r.field("tnt_Manager", &BossRage::tnt_Manager);
    r.field("audioSource", &BossRage::audioSource);
    r.field("sfx_rage", &BossRage::sfx_rage);
    r.field("sfx_ragemode", &BossRage::sfx_ragemode);
    r.field("sfx_rage_music", &BossRage::sfx_rage_music);
    r.field("sfx_rage_voice", &BossRage::sfx_rage_voice);
}
