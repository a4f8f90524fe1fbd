/*
 * Builds WAV files byte by byte in a temporary folder and checks what the readers make of them.
 * Small helpers put the chunks together, so a case can be whole or broken in one chosen place. The
 * first tests call readWavFile directly for length, rate, channels and error texts; the later ones
 * go through the asset store, the JSON caption file beside a clip, and the check that searches a
 * content folder for voice clips without captions. A failed read returns false and leaves a text
 * in error.
 */
#include <gtest/gtest.h>

#include "support/temp_folder.h"

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_types.h"
#include "engine/core/asset.h"
#include "engine/core/describe.h"

namespace {

namespace fs = std::filesystem;

// Little-endian RIFF pieces, so each case reads as the file it makes.
std::string u32(std::uint32_t v) {
    // Low byte first: 1000 is 0x3E8 and gives E8 03 00 00. The braces make a string of exactly
    // four chars, so zero bytes stay in.
    return {char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff), char(v >> 24 & 0xff)};
}
std::string u16(std::uint16_t v) {
    return {char(v & 0xff), char(v >> 8 & 0xff)};
}
// Takes the size apart from the body so that a header can claim more than follows, as in the file
// cut short. No pad byte is added: after an odd-sized body the caller appends it.
std::string chunk(const std::string& id, const std::string& body, std::uint32_t size) {
    return id + u32(size) + body;
}
std::string chunk(const std::string& id, const std::string& body) {
    return chunk(id, body, static_cast<std::uint32_t>(body.size()));
}
std::string fmt(std::uint16_t encoding, std::uint16_t channels, std::uint32_t rate,
                std::uint16_t bits) {
    // Bytes in one frame: 2 channels of 16 bits give 4, and at 8000 Hz a byte rate of 32000. The
    // division drops a remainder, so mono with 12 bits would give 1; that case writes its chunk by
    // hand.
    const std::uint16_t align = channels * bits / 8;
    return chunk("fmt ", u16(encoding) + u16(channels) + u32(rate) + u32(rate * align) +
                             u16(align) + u16(bits));
}
// Mono IMA ADPCM with 256-byte blocks of 505 frames; its byte rate rounds, as
// real files' do, so a length from it is off.
std::string imaFmt(std::uint32_t rate) {
    // A block has a 4-byte head holding one sample, then 252 bytes of two samples each: 505. At
    // 22050 Hz the byte rate is 22050 * 256 / 505 = 11177.8, cut to 11177. The last two values are
    // the size of the extra field, 2 bytes, and that field, the frames in a block.
    return chunk("fmt ", u16(0x11) + u16(1) + u32(rate) + u32(rate * 256 / 505) + u16(256) +
                             u16(4) + u16(2) + u16(505));
}
// The size counts what follows it: the four letters of WAVE and the chunks, not RIFF or the size
// itself.
std::string riff(const std::string& chunks) {
    return "RIFF" + u32(4 + chunks.size()) + "WAVE" + chunks;
}

class WavFile : public TempFolderTest {};

struct GoodCase {
    const char* what;
    std::string bytes;
    double length;
    int rate;
    int channels;
};

TEST_F(WavFile, ReadsRateChannelsAndLengthFromTheHeader) {
    // Plain samples last their bytes over the byte rate: 16000 / 32000 = 0.5 s for the stereo row.
    // The row cut short has 100 of its claimed 1000 bytes, so 0.1 s. For IMA ADPCM, 512 bytes are
    // two blocks or 1010 frames, but the fact chunk says 1000 and wins. Without it, 612 bytes
    // still make only two whole blocks.
    const GoodCase cases[] = {
        {"16-bit stereo",
         riff(fmt(1, 2, 8000, 16) + chunk("data", std::string(8000 * 4 / 2, '\0'))), 0.5, 8000, 2},
        {"8-bit mono", riff(fmt(1, 1, 1000, 8) + chunk("data", std::string(250, '\0'))), 0.25, 1000,
         1},
        {"float samples", riff(fmt(3, 1, 1000, 32) + chunk("data", std::string(4000, '\0'))), 1.0,
         1000, 1},
        // An odd-sized chunk is padded: a reader that forgets the pad byte
        // never finds the data chunk.
        {"odd chunk before data",
         riff(fmt(1, 1, 1000, 8) + chunk("LIST", "abc") + '\0' +
              chunk("data", std::string(500, '\0'))),
         0.5, 1000, 1},
        // A file cut short plays what is there instead of claiming its header's length.
        {"data cut short", riff(fmt(1, 1, 1000, 8) + chunk("data", std::string(100, '\0'), 1000)),
         0.1, 1000, 1},
        // IMA ADPCM: the fact chunk's frames (the audio is padded to whole blocks) ...
        {"IMA ADPCM with its length",
         riff(imaFmt(22050) + chunk("fact", u32(1000)) + chunk("data", std::string(512, '\0'))),
         1000.0 / 22050, 22050, 1},
        // ... and without one, the whole blocks' frames; a cut-off block is not played.
        {"IMA ADPCM in whole blocks",
         riff(imaFmt(22050) + chunk("data", std::string(2 * 256 + 100, '\0'))), 1010.0 / 22050,
         22050, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::AudioClip clip;
        std::string error;
        ASSERT_TRUE(engine::readWavFile(write("a.wav", c.bytes), clip, error)) << error;
        // Tight enough to catch a length taken from the rounded byte rate: 512 / 11177 differs
        // from 1010 / 22050 by about 3e-6.
        EXPECT_NEAR(clip.length, c.length, 1e-9);
        EXPECT_EQ(clip.sampleRate, c.rate);
        EXPECT_EQ(clip.channels, c.channels);
        EXPECT_EQ(clip.file, (dir / "a.wav").string());
    }
}

TEST_F(WavFile, BrokenFilesAreErrorsNamingTheFile) {
    // The first text does two jobs: it names the row and must appear in the error. With 200
    // channels the block size still fits, so only the limit on channels can catch that row.
    const std::pair<const char*, std::string> cases[] = {
        {"too short", "RIFF"},
        {"not a WAV file", "RIFF" + u32(4) + "AVI "},
        {"before the format chunk", riff(chunk("data", std::string(10, '\0')))},
        {"no data chunk", riff(fmt(1, 1, 1000, 8))},
        {"no format chunk", riff(chunk("LIST", "ab"))},
        {"format chunk has no channels", riff(fmt(1, 0, 1000, 8) + chunk("data", "x"))},
        {"format chunk is too short", riff(chunk("fmt ", "abcd") + chunk("data", "x"))},
        // Once only found when the sound first played, mid-fight.
        {"format chunk has 200 channels (at most 8)",
         riff(fmt(1, 200, 1000, 8) + chunk("data", "x"))},
        {"format chunk has a sample rate of 10 (from 1000 to 384000)",
         riff(fmt(1, 1, 10, 8) + chunk("data", "x"))},
        {"format chunk has a sample rate of 4000000000",
         riff(fmt(1, 1, 4000000000u, 8) + chunk("data", "x"))},
        {"format chunk's block size 3 does not fit 2 channels of 16 bits",
         riff(chunk("fmt ", u16(1) + u16(2) + u32(8000) + u32(8000 * 4) + u16(3) + u16(16)) +
              chunk("data", "xxxx"))},
        {"does not fit 1 channels of 12 bits",
         riff(chunk("fmt ", u16(1) + u16(1) + u32(8000) + u32(8000 * 2) + u16(2) + u16(12)) +
              chunk("data", "xxxx"))},
    };
    for (const auto& [why, bytes] : cases) {
        SCOPED_TRACE(why);
        engine::AudioClip clip;
        std::string error;
        EXPECT_FALSE(engine::readWavFile(write("broken.wav", bytes), clip, error));
        EXPECT_NE(error.find("broken.wav"), std::string::npos) << error;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
    engine::AudioClip clip;
    std::string error;
    // A file that is not there is reported the same way as a broken one.
    EXPECT_FALSE(engine::readWavFile(dir / "missing.wav", clip, error));
    EXPECT_NE(error.find("missing.wav"), std::string::npos) << error;
}

TEST_F(WavFile, AssetStoreLoadsClipsOnceRegistered) {
    engine::TypeRegistry registry;
    // Comes before the store's first load of a clip. The registry is not handed to the store; here
    // it is only asked for AudioSource.
    engine::registerAudioTypes(registry);
    EXPECT_NE(registry.find("AudioSource"), nullptr);
    write("hit.wav", riff(fmt(1, 1, 1000, 8) + chunk("data", std::string(300, '\0'))));
    write("bad.wav", "not a sound");
    engine::AssetStore store;
    store.setRoot(dir);

    std::string error;
    auto clip = store.load<engine::AudioClip>("hit.wav", error);
    ASSERT_TRUE(clip) << error;
    // 300 bytes at 1000 bytes a second.
    EXPECT_NEAR(clip->length, 0.3, 1e-9);

    EXPECT_FALSE(store.load<engine::AudioClip>("bad.wav", error));
    EXPECT_NE(error.find("bad.wav"), std::string::npos) << error;
    // Ids that climb out of the content folder are refused, not opened.
    EXPECT_FALSE(store.load<engine::AudioClip>("../hit.wav", error));
}

TEST_F(WavFile, CaptionsComeFromTheSidecarAndEveryVoiceClipNeedsOne) {
    const std::string wav = riff(fmt(1, 1, 1000, 8) + chunk("data", std::string(300, '\0')));
    write("sounds/voice_ok.wav", wav);
    write("sounds/voice_ok.wav.json", R"({"speaker": "GRUMBOLT", "caption": "Eat this!"})");
    write("sounds/hit.wav", wav);  // an effect needs no caption
    write("sounds/voice_missing.wav", wav);
    // In a subfolder, which the caption check has to enter as well.
    write("sounds/roster/voice_silent.wav", wav);
    write("sounds/roster/voice_silent.wav.json", R"({"speaker": "KALDERA"})");
    write("sounds/voice_broken.wav", wav);
    write("sounds/voice_broken.wav.json", R"({"speaker": "X", "caption": 3})");

    engine::AudioClip clip;
    std::string error;
    // Fills the clip from both files: speaker and caption from the sidecar, length from the WAV
    // header.
    ASSERT_TRUE(engine::readSoundFile(dir / "sounds/voice_ok.wav", clip, error)) << error;
    EXPECT_EQ(clip.speaker, "GRUMBOLT");
    EXPECT_EQ(clip.caption, "Eat this!");
    EXPECT_NEAR(clip.length, 0.3, 1e-9);
    // A broken sidecar fails the clip when it loads, not silently later.
    EXPECT_FALSE(engine::readSoundFile(dir / "sounds/voice_broken.wav", clip, error));
    // The text names the sidecar, not the sound, and the place in the JSON where the value has the
    // wrong type.
    EXPECT_NE(error.find("voice_broken.wav.json': /caption: expected a text"), std::string::npos)
        << error;

    // Three of the four voice clips are at fault: one sidecar lacks the caption, one holds a
    // number for it and one is not there. The errors are expected in path order: roster before the
    // voice_ files, broken before missing.
    const auto errors = engine::checkVoiceCaptions(dir);
    // Joined so that a wrong count or text prints the whole list.
    std::string all;
    for (const auto& e : errors) all += "\n  " + e;
    // Ends the test on a wrong count, since the checks below index up to 2.
    ASSERT_EQ(errors.size(), 3u) << all;
    EXPECT_NE(errors[0].find("sounds/roster/voice_silent.wav: a voice clip without its caption"),
              std::string::npos)
        << all;
    EXPECT_NE(errors[1].find("sounds/voice_broken.wav: caption file"), std::string::npos) << all;
    EXPECT_NE(errors[2].find("sounds/voice_missing.wav: a voice clip without its caption"),
              std::string::npos)
        << all;
}

}  // namespace
