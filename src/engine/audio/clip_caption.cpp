/*
 * Loads a sound together with the words spoken in it, kept in a JSON sidecar beside the WAV file,
 * and checks a whole content folder for missing or malformed captions. readSoundFile and
 * checkVoiceCaptions share readCaption, so a sidecar that the check refuses is refused at load
 * too. The check reads sidecars only and never opens the WAV files.
 */
#include <algorithm>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/json_depth.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/text_file.h"

namespace engine {

namespace {

// A caption sidecar is one short line of words.
constexpr std::uintmax_t kMaxSidecarBytes = 64 * 1024;

// The ending is appended, not replaced: voice_a.wav gives voice_a.wav.json.
std::filesystem::path sidecarOf(const std::filesystem::path& wav) {
    std::filesystem::path p = wav;
    p += ".json";
    return p;
}

// Fills speaker and caption from the sidecar; true when there is none.
bool readCaption(const std::filesystem::path& sidecar, AudioClip& clip, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(sidecar, ec)) return true;
    std::string text;
    if (!readTextFile(sidecar, kMaxSidecarBytes, text, error)) {
        error = "caption file '" + sidecar.string() + "': " + error;
        return false;
    }
    const auto fail = [&](const std::string& why) {
        error = "caption file '" + sidecar.string() + "': " + why;
        return false;
    };
    // Depth is measured on the raw text, before any tree of values is built from it.
    if (jsonNestsDeeperThan(text, kMaxJsonDepth)) return fail(jsonTooDeep());
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        return fail(std::string("malformed JSON: ") + e.what());
    }
    if (!j.is_object()) return fail("expected an object");
    for (const auto& [key, value] : j.items()) {
        // Unknown keys are errors, so a misspelt "captoin" is reported instead of the words
        // silently going missing.
        if (key != "speaker" && key != "caption") return fail("/" + key + ": unknown key");
        if (!value.is_string()) return fail("/" + key + ": expected a text");
        (key == "speaker" ? clip.speaker : clip.caption) = value.get<std::string>();
    }
    return true;
}

}  // namespace

bool readSoundFile(const std::filesystem::path& path, AudioClip& clip, std::string& error) {
    // The sidecar is read only once the WAV is accepted, and a bad sidecar fails the whole load
    // even though the sound itself was readable.
    return readWavFile(path, clip, error) && readCaption(sidecarOf(path), clip, error);
}

bool isVoiceClipName(std::string_view fileName) {
    // Case counts: voice_01.wav matches, Voice_01.wav does not.
    return fileName.starts_with("voice_") && fileName.ends_with(".wav");
}

std::vector<std::string> checkVoiceCaptions(const std::filesystem::path& contentRoot) {
    std::vector<std::string> errors;
    std::error_code ec;
    std::vector<std::filesystem::path> wavs;
    for (auto it = std::filesystem::recursive_directory_iterator(contentRoot, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(ec) && name.ends_with(".wav")) wavs.push_back(it->path());
    }
    std::sort(wavs.begin(), wavs.end());  // the same order on every file system
    for (const auto& wav : wavs) {
        const std::string rel = wav.lexically_relative(contentRoot).generic_string();
        // A fresh clip for each file keeps one file's words from passing for the next one's.
        AudioClip clip;
        std::string why;
        // A sidecar must be well formed beside any WAV; only voice clips must also have both
        // speaker and caption filled.
        if (!readCaption(sidecarOf(wav), clip, why)) {
            errors.push_back(rel + ": " + why);
        } else if (isVoiceClipName(wav.filename().string()) &&
                   (clip.speaker.empty() || clip.caption.empty())) {
            errors.push_back(rel + ": a voice clip without its caption (speaker and words in " +
                             wav.filename().string() + ".json)");
        }
    }
    return errors;
}

}  // namespace engine
