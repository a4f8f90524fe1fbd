#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/describe.h"

namespace engine {

// Plays one clip at a time (play, stop, pause, resume, loop) plus any number
// of overlapping one-shots, mixed by the audio device. Playback runs in
// unscaled time, as real sound does; headless it is tracked by clip length.
class AudioSource : public Component {
    BB_COMPONENT(AudioSource)
public:
    Asset<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    bool playOnAwake = false;
    // Which mixer bus: "effects" or "music".
    std::string bus = "effects";

    void play();
    void stop();
    void pause();
    void resume();  // "unpause"
    bool isPlaying() const;
    void setClip(Asset<AudioClip> c);
    // Overlaps whatever plays; volumeScale multiplies `volume`.
    void playOneShot(const Asset<AudioClip>& c, float volumeScale = 1.0f);

protected:
    void onCreate() override;
    void onDisable() override;
    void onDestroy() override;
};

}  // namespace engine
