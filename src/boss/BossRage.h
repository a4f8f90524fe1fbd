/*
 * Groups the references, tuning numbers and sound clips of one rage set-up in a plain struct,
 * whose only function lists them for the record builder.
 */
#pragma once

#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/ref.h"

// Forward declarations are enough for the Ref members below; BossRage.cpp includes the full
// headers.
class BossBehaviour;
class PlayerFighter;
class TNT_Manager;

// A passive description of a rage set-up; nothing in the game reads it.
struct BossRage {
    engine::Ref<BossBehaviour> bossBehaviour;
    engine::Ref<engine::Animator> animator;
    engine::Ref<PlayerFighter> characterBehaviour;
    float damage = 1.5f;
    float rageDuration = 15;  // seconds
    int cameraShake = 20;
    engine::Ref<engine::SceneObject> rage_eyes;
    engine::Ref<engine::Animator> flag_animator;
    float startDelayedAttack = 0;  // seconds
    float timeAttack = 0;          // seconds
    float delayedAttack = 0;       // seconds
    engine::Ref<TNT_Manager> tnt_Manager;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Asset<engine::AudioClip> sfx_rage;
    engine::Asset<engine::AudioClip> sfx_ragemode;
    engine::Asset<engine::AudioClip> sfx_rage_music;
    std::vector<engine::Asset<engine::AudioClip>> sfx_rage_voice;

    // Static because it works on member pointers and needs no BossRage object; a new member needs
    // a matching line in its body.
    static void describe(engine::RecordBuilder<BossRage>& r);
};
