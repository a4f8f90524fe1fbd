/*
 * Reads the header of a WAV file to learn its channels, sample rate and length; the samples
 * themselves are not loaded here. After the RIFF header it walks the chunks in file order and
 * returns at the first data chunk. So the format chunk must come before the data, and a fact chunk
 * counts only when it does too. How the length is worked out depends on the encoding.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"

namespace engine {

namespace {

// Built byte by byte, so the host's byte order and the pointer's alignment do not matter: 44 AC 00
// 00 (hex) gives 44100.
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

// Far outside these no player or mixer plays the file.
constexpr std::uint16_t kMaxChannels = 8;
constexpr std::uint32_t kMinSampleRate = 1000;    // samples per second
constexpr std::uint32_t kMaxSampleRate = 384000;  // samples per second
constexpr std::uint16_t kImaAdpcm = 0x11;

// Returns false in every case, so a caller can set the message and leave in one statement.
bool fail(const std::filesystem::path& path, std::string& error, std::string_view why) {
    error = "sound file '" + path.string() + "': " + std::string(why);
    return false;
}

}  // namespace

bool readWavFile(const std::filesystem::path& path, AudioClip& clip, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(path, error, "cannot be opened");
    std::error_code ec;
    const std::uint64_t fileSize = std::filesystem::file_size(path, ec);
    if (ec) return fail(path, error, "cannot be read");
    // Decided by the file name alone, before the header is looked at.
    clip.spoken = isVoiceClipName(path.filename().string());

    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()))
        return fail(path, error, "too short for a WAV header");
    if (!std::equal(riff.begin(), riff.begin() + 4, "RIFF") ||
        !std::equal(riff.begin() + 8, riff.end(), "WAVE"))
        return fail(path, error, "not a WAV file (no RIFF/WAVE header)");

    bool haveFormat = false;
    std::uint16_t encoding = 0, channels = 0, blockAlign = 0, samplesPerBlock = 0;
    std::uint32_t sampleRate = 0, byteRate = 0;
    std::uint64_t factFrames = 0;  // a compressed file's true length, when it says
    bool haveFact = false;
    std::uint64_t offset = 12;
    // Each chunk opens with 8 bytes, a four-letter name and the size of its body. The condition
    // also guarantees that body is at most fileSize, so the subtraction in the data branch cannot
    // wrap below 0. Offsets are 64 bits wide, so adding a 32-bit size cannot overflow.
    while (offset + 8 <= fileSize) {
        std::array<unsigned char, 8> head{};
        // Seeking to an absolute place lets the branches below read as much or as little of a
        // chunk as they need.
        in.seekg(static_cast<std::streamoff>(offset));
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) break;
        const std::uint32_t size = le32(head.data() + 4);
        const std::uint64_t body = offset + 8;
        if (std::equal(head.begin(), head.begin() + 4, "fmt ")) {
            std::array<unsigned char, 16> fmt{};
            if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size()))
                return fail(path, error, "format chunk is too short");
            encoding = le16(fmt.data());
            channels = le16(fmt.data() + 2);
            sampleRate = le32(fmt.data() + 4);
            byteRate = le32(fmt.data() + 8);
            blockAlign = le16(fmt.data() + 12);
            const std::uint16_t bits = le16(fmt.data() + 14);
            // sampleRate, byteRate and blockAlign are divisors in the length formulas below, so a
            // zero has to be refused here.
            if (channels == 0 || sampleRate == 0 || byteRate == 0 || blockAlign == 0)
                return fail(path, error, "format chunk has no channels, rate or block size");
            // Checked here, not when the sound first plays mid-fight.
            if (channels > kMaxChannels)
                return fail(path, error,
                            "format chunk has " + std::to_string(channels) + " channels (at most " +
                                std::to_string(kMaxChannels) + ")");
            if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate)
                return fail(path, error,
                            "format chunk has a sample rate of " + std::to_string(sampleRate) +
                                " (from " + std::to_string(kMinSampleRate) + " to " +
                                std::to_string(kMaxSampleRate) + ")");
            const bool plain = encoding == 1 || encoding == 3 || encoding == 0xFFFE;
            // One frame must be exactly one sample per channel: 2 channels of 16 bits need a block
            // size of 2 * (16 / 8) = 4.
            if (plain &&
                (bits == 0 || bits % 8 != 0 || bits > 64 || blockAlign != channels * (bits / 8)))
                return fail(path, error,
                            "format chunk's block size " + std::to_string(blockAlign) +
                                " does not fit " + std::to_string(channels) + " channels of " +
                                std::to_string(bits) + " bits");
            std::array<unsigned char, 4> extension{};
            // The second pair of these four bytes is the number of frames in a block. A format
            // chunk shorter than 20 bytes leaves samplesPerBlock at 0, and the length then comes
            // from the fact chunk or the byte rate.
            if (encoding == kImaAdpcm && size >= fmt.size() + extension.size() &&
                in.read(reinterpret_cast<char*>(extension.data()), extension.size()))
                samplesPerBlock = le16(extension.data() + 2);
            haveFormat = true;
        } else if (std::equal(head.begin(), head.begin() + 4, "fact") && size >= 4) {
            std::array<unsigned char, 4> fact{};
            if (in.read(reinterpret_cast<char*>(fact.data()), fact.size())) {
                factFrames = le32(fact.data());
                haveFact = true;
            }
        } else if (std::equal(head.begin(), head.begin() + 4, "data")) {
            if (!haveFormat) return fail(path, error, "data comes before the format chunk");
            // A file cut short (or written by a streaming recorder with a
            // placeholder size) plays what is there.
            const std::uint64_t bytes = std::min<std::uint64_t>(size, fileSize - body);
            clip.file = path.string();
            clip.channels = channels;
            clip.sampleRate = static_cast<int>(sampleRate);
            // Plain and float samples: whole frames over the rate (the header's
            // byte rate is often wrong); IMA ADPCM: the frames of its whole
            // blocks (SDL drops a cut-off one), down to the fact chunk's count
            // (the device keeps to it); other compressed ones: the fact chunk
            // or the byte rate.
            const bool plain = encoding == 1 || encoding == 3 || encoding == 0xFFFE;
            if (plain) {
                // The integer division drops a partial last frame: 176403 bytes in blocks of 4 are
                // 44100 frames, which is 1 second at 44100 per second.
                clip.length = static_cast<double>(bytes / blockAlign) / sampleRate;
            } else if (encoding == kImaAdpcm && samplesPerBlock > 0) {
                // Dividing before multiplying counts whole blocks only: 5000 bytes in blocks of
                // 1024 with 2041 frames each are 4 blocks, so 8164 frames. A fact count of 8000
                // would lower that to 8000, while a larger one changes nothing.
                std::uint64_t frames = bytes / blockAlign * samplesPerBlock;
                if (haveFact) frames = std::min(frames, factFrames);
                clip.length = static_cast<double>(frames) / sampleRate;
            } else if (haveFact) {
                clip.length = static_cast<double>(factFrames) / sampleRate;
            } else {
                clip.length = static_cast<double>(bytes) / byteRate;
            }
            return true;
        }
        // A chunk at offset 12 with a size of 5 has its body at 20 and one padding byte, so the
        // next chunk starts at 26.
        offset = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    // Reached when the chunks run out before any data chunk; the message tells which part was
    // lacking.
    return fail(path, error, haveFormat ? "no data chunk" : "no format chunk");
}

void registerAudioClipLoader() {
    // Registers readSoundFile rather than readWavFile, so clips loaded through the asset store
    // carry their captions.
    AssetStore::registerFileLoader<AudioClip>("sound", &readSoundFile);
}

}  // namespace engine
