#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/describe_fwd.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"

// The scene's one place to make noise: one-shots on the game source, and
// named effects that pick a clip from a set or play a fixed one.
class SFX_Manager : public engine::Component {
    BB_COMPONENT(SFX_Manager)
public:
    using Clip = engine::Asset<engine::AudioClip>;

    static SFX_Manager* Instance(const engine::World& world);

    // Effects, voices and jingles; taken from this object on the first frame.
    engine::Ref<engine::AudioSource> audioSource_Game;
    // Background music: other components pause, resume and stop it.
    engine::Ref<engine::AudioSource> audioSource_Music;
    std::vector<Clip> sfx_hit;       // a landed punch's impact; Damage() also plays the second one
    std::vector<Clip> sfx_hit_body;  // the boss's body under a landed blow, played with the impact
    std::vector<Clip> sfx_damage;
    std::vector<Clip> sfx_swoosh;
    Clip sfx_block;
    Clip sfx_fire;
    Clip sfx_explosion;

    // Repeated effects (hits, damage, swooshes, blocks, fire, explosions) sound a
    // little different each time. Drawn from this manager's own generator,
    // so the fight's draws stay the same and a replay sounds the same.
    float pitchVariation = 0.06f;   // the pitch moves up or down by up to this fraction
    float volumeVariation = 0.15f;  // the volume drops by up to this fraction
    int variationSeed = 1;

    // Once on the game source; overlapping one-shots mix.
    void PlayOneShot(const Clip& sound);
    void PlayOneShot(const Clip& sound, float volume);
    // pitch: the playback rate (1 plain).
    void PlayOneShot(const Clip& sound, float volume, float pitch);

    // A landed blow in two layers at their own pitches: a random clip of
    // sfx_hit (or `impact`, a power's own, when set) and one of sfx_hit_body.
    void Hit();
    void HitWith(const Clip& impact);
    // A random damage sound and, at the same moment, the second hit clip.
    void Damage();
    void Swoosh();
    void Block();
    void Fire();
    void Explosion();

    // A playback rate near 1 (within pitchVariation) for a repeated sound
    // played on another source: swooshes, wind-ups, shots.
    float VariedPitch();
    // Once on the game source with a small random pitch and volume.
    void PlayVaried(const Clip& sound);
    // Once on `source` at a varied pitch (plain when the scene has no manager).
    static void PlayVaried(const engine::World& world, engine::AudioSource& source,
                           const Clip& sound);

    // Scene events name their clip by asset path.
    void PlayOneShotAsset(std::string path, float volume);

protected:
    void onCreate() override;
    void onStart() override;

private:
    // A clip drawn from a set; null, with a scene error, when the set is empty.
    const Clip* RandomClip(const std::vector<Clip>& clips, const char* field);

    engine::Random variation_;
};
