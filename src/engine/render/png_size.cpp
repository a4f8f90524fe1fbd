/*
 * Reads a PNG's size from its first 24 bytes, without decoding the picture.
 */
#include <cstdint>

#include "engine/render/image_size.h"

namespace engine {

namespace {

// Most significant byte first: 0, 0, 1, 0 gives 256. The cast keeps bytes from 0x80 up from
// turning negative. The caller makes sure that four bytes exist at `at`.
std::uint32_t be32(std::string_view b, std::size_t at) {
    auto u = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(b[at + i])); };
    return u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3);
}

}  // namespace

std::optional<glm::vec2> pngSize(std::string_view bytes, std::string& error) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.substr(0, 8) != kSignature) {
        error = "not a PNG file (bad signature)";
        return std::nullopt;
    }
    // The first chunk must be IHDR: length 13, then width and height.
    if (bytes.size() < 24 || be32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR") {
        error = "no IHDR header";
        return std::nullopt;
    }
    const std::uint32_t w = be32(bytes, 16), h = be32(bytes, 20);
    // PNG limits both sides to 31 bits and forbids zero.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
        error = "bad image size " + std::to_string(w) + "x" + std::to_string(h);
        return std::nullopt;
    }
    return glm::vec2(static_cast<float>(w), static_cast<float>(h));
}

}  // namespace engine
