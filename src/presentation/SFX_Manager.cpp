/*
 * Turns named effects into one-shots on one audio source. Plays on the manager's own source end in
 * the three-argument PlayOneShot, which finds that source and skips an unset clip; the static
 * PlayVaried plays on the caller's source and borrows only the pitch. Two generators are in use:
 * the world's picks clips in RandomClip, while variation_ sets pitch and volume and picks the body
 * thud.
 */
#include "presentation/SFX_Manager.h"

#include "common/RandomDraw.h"
#include "engine/audio/pitch_variation.h"
#include "engine/core/describe.h"
#include "engine/core/world.h"

SFX_Manager* SFX_Manager::Instance(const engine::World& world) {
    return world.service<SFX_Manager>();
}

void SFX_Manager::describe(engine::TypeBuilder<SFX_Manager>& t) {
    t.section("AUDIO");
    t.field("audioSource_Game", &SFX_Manager::audioSource_Game);
    t.field("audioSource_Music", &SFX_Manager::audioSource_Music);
    t.section("CLIPS");
    t.field("sfx_hit", &SFX_Manager::sfx_hit);
    t.field("sfx_hit_body", &SFX_Manager::sfx_hit_body);
    t.field("sfx_damage", &SFX_Manager::sfx_damage);
    t.field("sfx_swoosh", &SFX_Manager::sfx_swoosh);
    t.field("sfx_block", &SFX_Manager::sfx_block);
    t.field("sfx_fire", &SFX_Manager::sfx_fire);
    t.field("sfx_explosion", &SFX_Manager::sfx_explosion);
    t.section("VARIATION");
    t.field("pitchVariation", &SFX_Manager::pitchVariation);
    t.field("volumeVariation", &SFX_Manager::volumeVariation);
    t.field("variationSeed", &SFX_Manager::variationSeed);
    t.operation("PlayOneShot", &SFX_Manager::PlayOneShotAsset);
    t.operation("Hit", &SFX_Manager::Hit);
    t.operation("Damage", &SFX_Manager::Damage);
    t.operation("Swoosh", &SFX_Manager::Swoosh);
    t.operation("Block", &SFX_Manager::Block);
    t.operation("Fire", &SFX_Manager::Fire);
    t.operation("Explosion", &SFX_Manager::Explosion);
}

void SFX_Manager::onCreate() {
    // From here on Instance() can find this manager, even though onStart has not run yet; plays in
    // that gap rely on the fallback lookup in PlayOneShot.
    world().registerService(*this, engine::DuplicateRemoval::WholeObject);
}

void SFX_Manager::onStart() {
    // Replaces whatever the scene gave the field: the source that counts is the one on this same
    // object.
    audioSource_Game = object().getComponent<engine::AudioSource>();
    variation_.setSeed(static_cast<std::uint32_t>(variationSeed));
}

void SFX_Manager::PlayOneShot(const Clip& sound) {
    PlayOneShot(sound, 1.0f);
}

float SFX_Manager::VariedPitch() {
    return engine::variedPitch(variation_, pitchVariation);
}

void SFX_Manager::PlayVaried(const Clip& sound) {
    const float pitch = VariedPitch();
    // The volume only ever drops: at a volumeVariation of 0.15 it lies between 0.85 and 1. The
    // pitch is drawn first, and swapping the two draws would change what a given seed sounds like.
    const float volume = 1.0f - variation_.range(0.0f, volumeVariation);
    PlayOneShot(sound, volume, pitch);
}

void SFX_Manager::PlayVaried(const engine::World& world, engine::AudioSource& source,
                             const Clip& sound) {
    SFX_Manager* sfx = Instance(world);
    source.playOneShot(sound, 1.0f, sfx ? sfx->VariedPitch() : 1.0f);
}

void SFX_Manager::PlayOneShot(const Clip& sound, float volume) {
    PlayOneShot(sound, volume, 1.0f);
}

void SFX_Manager::PlayOneShot(const Clip& sound, float volume, float pitch) {
    // Callers that play before this manager's first frame still sound.
    engine::AudioSource* source =
        audioSource_Game ? audioSource_Game.get() : object().getComponent<engine::AudioSource>();
    if (!source) {
        sceneError("audioSource_Game", "no sound source on this object: sounds are not played");
        return;
    }
    // An unset clip, such as an sfx_block the scene left out, ends here in silence and without a
    // scene error.
    if (sound) source->playOneShot(sound, volume, pitch);
}

void SFX_Manager::PlayOneShotAsset(std::string path, float volume) {
    auto* store = world().findSystem<engine::AssetStore>();
    // This text is the reason reported when there is no store at all.
    std::string error = "no asset store";
    Clip clip = store ? store->load<engine::AudioClip>(path, error) : Clip();
    if (!clip) {
        sceneError("PlayOneShot:" + path, "cannot play '" + path + "': " + error);
        return;
    }
    PlayOneShot(clip, volume);
}

const SFX_Manager::Clip* SFX_Manager::RandomClip(const std::vector<Clip>& clips,
                                                 const char* field) {
    if (clips.empty()) {
        sceneError(field, std::string("field '") + field + "' has no clips: nothing is played");
        return nullptr;
    }
    // The pointer leads into the caller's vector, so it holds only while that vector is unchanged.
    // The draw comes from the world's generator: adding or dropping one shifts what its later
    // users get.
    return &clips[DrawIndex(world().random(), clips.size())];
}

void SFX_Manager::Hit() {
    // An unset clip makes HitWith fall through to a random one of sfx_hit.
    HitWith(Clip());
}

void SFX_Manager::HitWith(const Clip& impact) {
    if (impact)
        PlayVaried(impact);
    else if (const Clip* clip = RandomClip(sfx_hit, "sfx_hit"))
        PlayVaried(*clip);
    // A scene without body thuds lands its blows with the impact alone.
    if (!sfx_hit_body.empty()) PlayVaried(sfx_hit_body[DrawIndex(variation_, sfx_hit_body.size())]);
}

void SFX_Manager::Damage() {
    // The second hit clip always plays with the damage sound; without it the
    // call does nothing rather than read past the list.
    if (sfx_hit.size() < 2) {
        sceneError("sfx_hit",
                   "field 'sfx_hit' needs at least 2 clips for Damage(): nothing is played");
        return;
    }
    const Clip* clip = RandomClip(sfx_damage, "sfx_damage");
    // With no damage clip the second hit clip stays silent too.
    if (!clip) return;
    PlayVaried(*clip);
    PlayVaried(sfx_hit[1]);
}

void SFX_Manager::Swoosh() {
    if (const Clip* clip = RandomClip(sfx_swoosh, "sfx_swoosh")) PlayVaried(*clip);
}

void SFX_Manager::Block() {
    PlayVaried(sfx_block);
}
void SFX_Manager::Fire() {
    PlayVaried(sfx_fire);
}
void SFX_Manager::Explosion() {
    PlayVaried(sfx_explosion);
}
