/*
 * Plays one main voice and a list of overlapping one-shots through the world's AudioSystem. Voice
 * ids mean something only on the device that gave them out, so generation_ is compared with the
 * device's generation before ids are used. Methods that start or change sound get the system from
 * audio(), which is null while the component is inactive, and then prune stale ids. Stopping and
 * querying look the system up directly, so they also work on a disabled source. When the device is
 * replaced, carryOver starts the sounding voices again on the new one.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/describe.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/audio_system.h"
#include "engine/audio/pitch_variation.h"
#include "engine/core/world.h"

namespace engine {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.section("AUDIO")
        .field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("pitchVariation", &AudioSource::pitchVariation)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("bus", &AudioSource::bus);
    t.operation("Play", &AudioSource::play)
        .operation("Stop", &AudioSource::stop)
        .operation("Pause", &AudioSource::pause)
        .operation("UnPause", &AudioSource::resume)
        .operation("PlayOneShot", &AudioSource::playOneShotNamed)
        .operation("SetVolume", &AudioSource::setVolume);
    t.dumped("playing", [](const AudioSource& s) { return Json(s.isPlaying()); });
    // The clips of the one-shots still sounding, as content paths.
    t.dumped("oneShots", [](const AudioSource& s) {
        Json out = Json::array();
        World* w = s.object().world();
        AudioSystem* a = w ? w->findSystem<AudioSystem>() : nullptr;
        // Ids from an earlier device could match unrelated voices on this one.
        if (!a || s.generation_ != a->deviceGeneration()) return out;
        AssetStore* store = w->findSystem<AssetStore>();
        for (const OneShot& shot : s.oneShots_) {
            if (!shot.clip || !a->device().isPlaying(shot.voice)) continue;
            std::filesystem::path file(shot.clip->file);
            // With the root "/content", the file "/content/sounds/hit.wav" is listed as
            // "sounds/hit.wav".
            if (store && !store->root().empty()) file = file.lexically_relative(store->root());
            out.push_back(file.generic_string());
        }
        return out;
    });
}

AudioSystem* AudioSource::audio() const {
    World* w = object().world();
    if (!w || !isActiveAndEnabled()) return nullptr;
    return &w->system<AudioSystem>();
}

// A bus of "music" or "voices" wins over the clip's own kind: a spoken clip on a music source
// stays on Music. An unknown name is reported and then handled like "effects".
AudioBus AudioSource::busFor(const AudioClip* clip) const {
    if (bus == "music") return AudioBus::Music;
    if (bus == "voices") return AudioBus::Voices;
    if (bus != "effects")
        sceneError("bus", "bus '" + bus + "' is none of 'effects', 'music' and 'voices'");
    // Spoken lines are voices, whichever effects source says them.
    return clip && clip->spoken ? AudioBus::Voices : AudioBus::Effects;
}

// A factor on top of the source's pitch, which still applies to spoken clips.
float AudioSource::variedRate(AudioSystem& audio, const AudioClip* clip) const {
    // A voice stays itself: only effects vary.
    if (clip && clip->spoken) return 1.0f;
    return variedPitch(audio.variation(), pitchVariation);
}

// Call this before using stored ids. After a device change all of them are dropped without being
// stopped, as they belong to the old device. Otherwise the one-shots that have ended are removed.
void AudioSource::prune(AudioSystem& audio) {
    if (generation_ != audio.deviceGeneration()) {
        voice_ = 0;
        oneShots_.clear();
        generation_ = audio.deviceGeneration();
    }
    // A paused voice has not ended: keep it for resume.
    AudioDevice& d = audio.device();
    std::erase_if(oneShots_, [&](const OneShot& s) { return !paused_ && !d.isPlaying(s.voice); });
}

// Restarts the main voice, leaving one-shots sounding. With no clip set it still stops the old
// voice and ends a pause.
void AudioSource::play() {
    AudioSystem* a = audio();
    if (!a) return;
    prune(*a);
    if (voice_) a->device().stop(voice_);
    voice_ = 0;
    if (paused_) {
        // The new clip starts at once; paused one-shots resume with it.
        for (const OneShot& s : oneShots_) a->device().resume(s.voice);
        paused_ = false;
    }
    if (!clip) return;
    const float rate = pitch * variedRate(*a, clip.get());
    voice_ = a->device().play(clip.shared(), volume, loop, busFor(clip.get()), rate);
    // Clip, rate and loop are kept as they were at the start, because the public fields may change
    // while the voice sounds and carryOver must repeat what is actually playing.
    voiceClip_ = clip.shared();
    voicePitch_ = rate;
    voiceLoops_ = loop;
    a->noteVoice(clip.shared(), voice_, rate);
}

// Expects audio to be on the new device already, while old can still be asked what was playing.
// The device's play takes no position, so voices begin again from their start. Sounds of a paused
// or inactive source are dropped, not carried.
void AudioSource::carryOver(const AudioDevice& old, std::uint32_t oldGeneration,
                            AudioSystem& audio) {
    if (generation_ != oldGeneration) return;  // nothing of it sounds on the old device
    generation_ = audio.deviceGeneration();
    if (paused_ || !isActiveAndEnabled()) {
        voice_ = 0;
        oneShots_.clear();
        paused_ = false;
        return;
    }
    AudioDevice& d = audio.device();
    if (voice_ && old.isPlaying(voice_) && voiceClip_) {
        voice_ = d.play(voiceClip_, volume, voiceLoops_, busFor(voiceClip_.get()), voicePitch_);
        audio.noteVoice(voiceClip_, voice_, voicePitch_);
    } else {
        voice_ = 0;
    }
    // Must come before the loop below replaces the ids, since the old device knows only the old
    // ones.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !old.isPlaying(s.voice); });
    for (OneShot& s : oneShots_) {
        s.voice = d.play(s.clip, volume * s.scale, false, busFor(s.clip.get()), s.pitch);
        audio.noteVoice(s.clip, s.voice, s.pitch);
    }
    // An id of 0 means the new device started no voice.
    std::erase_if(oneShots_, [](const OneShot& s) { return s.voice == 0; });
}

// Does not use audio(), which returns null for an inactive source: onDisable and onDestroy rely on
// this to silence it.
void AudioSource::stop() {
    World* w = object().world();
    AudioSystem* a = w ? w->findSystem<AudioSystem>() : nullptr;
    if (a && generation_ == a->deviceGeneration()) {
        if (voice_) a->device().stop(voice_);
        for (const OneShot& s : oneShots_) a->device().stop(s.voice);
    }
    voice_ = 0;
    oneShots_.clear();
    paused_ = false;
}

// paused_ is set even when nothing sounds. Pruning comes first, while ended one-shots can still be
// told from paused ones.
void AudioSource::pause() {
    AudioSystem* a = audio();
    if (!a || paused_) return;
    prune(*a);
    if (voice_) a->device().pause(voice_);
    for (const OneShot& s : oneShots_) a->device().pause(s.voice);
    paused_ = true;
}

void AudioSource::resume() {
    AudioSystem* a = audio();
    if (!a || !paused_) return;
    // Must run while paused_ is still true. The device reports paused voices as not playing, so
    // with the flag cleared first prune would discard the one-shots about to be resumed.
    prune(*a);
    if (voice_) a->device().resume(voice_);
    for (const OneShot& s : oneShots_) a->device().resume(s.voice);
    paused_ = false;
}

// False while paused, as the device counts a paused voice as not playing.
bool AudioSource::isPlaying() const {
    World* w = object().world();
    AudioSystem* a = w ? w->findSystem<AudioSystem>() : nullptr;
    if (!a || generation_ != a->deviceGeneration()) return false;
    const AudioDevice& d = a->device();
    if (voice_ && d.isPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return d.isPlaying(s.voice); });
}

// Setting the same clip again leaves its voice running. A different one stops the main voice but
// does not start the new clip; that takes a call to play. One-shots go on.
void AudioSource::setClip(const Asset<AudioClip>& c) {
    if (c == clip) return;
    if (AudioSystem* a = audio(); a && voice_ && generation_ == a->deviceGeneration())
        a->device().stop(voice_);
    voice_ = 0;
    clip = c;  // shares the id: no allocation per voice line
}

void AudioSource::playOneShot(const Asset<AudioClip>& c, float volumeScale, float pitchScale) {
    AudioSystem* a = audio();
    if (!a || !c) return;
    prune(*a);
    const float rate = pitch * pitchScale * variedRate(*a, c.get());
    std::uint32_t v =
        a->device().play(c.shared(), volume * volumeScale, false, busFor(c.get()), rate);
    // The scale is stored, not the product, so setVolume can recompute it: at volume 0.5 and scale
    // 0.8 the shot plays at 0.4, and raising the volume to 1 makes it 0.8.
    if (v) oneShots_.push_back({v, volumeScale, rate, c.shared()});
    a->noteVoice(c.shared(), v, rate);
}

// Clips played by name are kept in named_, so a repeated id needs no load. A failed load is not
// remembered and is tried again at the next call.
void AudioSource::playOneShotNamed(std::string_view clipId) {
    for (const auto& c : named_)
        if (c.id() == clipId) return playOneShot(c);
    World* w = object().world();
    AssetStore* store = w ? w->findSystem<AssetStore>() : nullptr;
    if (!store) {
        sceneError("PlayOneShot", "no asset store to load '" + std::string(clipId) + "'");
        return;
    }
    std::string error;
    Asset<AudioClip> c = store->load<AudioClip>(clipId, error);
    if (!c) {
        sceneError("PlayOneShot:" + std::string(clipId), error);
        return;
    }
    named_.push_back(c);
    playOneShot(c);
}

// Loads the clip of a coming PlayOneShot call into named_, so that the call itself finds it there.
// Other operations, and arguments that are not a single string, are ignored.
void AudioSource::prepareCall(std::string_view operation, std::span<const Value> arguments,
                              AssetStore& assets) {
    if (operation != "PlayOneShot" || arguments.size() != 1) return;
    const auto* id = std::get_if<std::string>(&arguments[0]);
    if (!id) return;
    for (const auto& c : named_)
        if (c.id() == *id) return;
    // A clip that does not load is said when the call is made.
    std::string error;
    if (Asset<AudioClip> c = assets.load<AudioClip>(*id, error)) named_.push_back(std::move(c));
}

// The new value is stored even while the source is inactive and then applies to the next sound it
// plays.
void AudioSource::setVolume(float v) {
    volume = v;
    AudioSystem* a = audio();
    if (!a) return;
    prune(*a);
    if (voice_) a->device().setVolume(voice_, volume);
    for (const OneShot& s : oneShots_) a->device().setVolume(s.voice, volume * s.scale);
}

void AudioSource::onCreate() {
    // Room for the one-shots that overlap in a fight, so a steady frame never grows it.
    oneShots_.reserve(kOneShotsReserved);
    if (World* w = object().world()) w->system<AudioSystem>();
}

// Runs at every enabling, so a source switched off and on again starts its clip from the
// beginning.
void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

// Harmless after onDisable: the ids are cleared by then and there is nothing left to stop.
void AudioSource::onDestroy() {
    stop();
}

}  // namespace engine
