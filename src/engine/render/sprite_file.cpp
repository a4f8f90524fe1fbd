/*
 * Turns an image path into a filled Sprite: it reads the head of the file, picks a size reader by
 * extension, then lets an optional sidecar override pivot and scale. Each step reports trouble as
 * false plus an error text that names the file at fault, the image or its sidecar. The asset store
 * is handed the same readSpriteFile that code can call directly, so both routes apply the same
 * checks.
 */
#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/json_depth.h"

#include "engine/core/asset.h"
#include "engine/core/describe.h"
#include "engine/core/text_file.h"
#include "engine/render/image_size.h"
#include "engine/render/sprite.h"

namespace engine {

namespace {

// The root element of an SVG sits near its start; a sidecar is a few lines.
constexpr std::size_t kHeadBytes = 256 * 1024;

// The result is false in every case, so a caller can set the error and leave in one return
// statement.
bool fail(const std::filesystem::path& path, std::string& error, std::string_view why) {
    error = "sprite file '" + path.string() + "': " + std::string(why);
    return false;
}

std::string readHead(std::ifstream& in) {
    // As much as the file holds, up to kHeadBytes: most are far smaller.
    in.seekg(0, std::ios::end);
    // tellg gives -1 when it fails; the buffer then takes the full kHeadBytes, and the resize
    // after the read trims it to what arrived.
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    std::string bytes(size >= 0 ? std::min(static_cast<std::size_t>(size), kHeadBytes) : kHeadBytes,
                      '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// A number a float holds (and far from its edge).
bool finite(const nlohmann::json& j) {
    // The type test must come first: get<double> throws on a value that is not a number.
    return j.is_number() && std::abs(j.get<double>()) <= kMaxContentNumber;
}

std::string lowerExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // The lambda takes unsigned char because tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

bool readSidecar(const std::filesystem::path& path, Sprite& sprite, std::string& error) {
    if (std::string why = notRegularFile(path); !why.empty()) return fail(path, error, why);
    std::ifstream in(path);
    if (!in) return true;  // no sidecar: the defaults
    try {
        const std::string head = readHead(in);
        if (jsonNestsDeeperThan(head, kMaxJsonDepth)) return fail(path, error, jsonTooDeep());
        const auto j = nlohmann::json::parse(head);
        if (!j.is_object()) return fail(path, error, "expected an object");
        for (const auto& [key, value] : j.items()) {
            if (key == "pivot") {
                // The length is tested before value[0] and value[1] are touched, as indexing a
                // const array past its end is undefined.
                if (!value.is_array() || value.size() != 2 || !finite(value[0]) ||
                    !finite(value[1]))
                    return fail(path, error, "/pivot: expected [x, y]");
                sprite.pivot = {value[0].get<float>(), value[1].get<float>()};
            } else if (key == "pixelsPerUnit") {
                // Compared as a float, since that is what gets stored: 1e-60 is above 0 as a
                // double but rounds to 0, and worldSize divides by it.
                if (!finite(value) || value.get<float>() <= 0)
                    return fail(path, error, "/pixelsPerUnit: expected a number above 0");
                sprite.pixelsPerUnit = value.get<float>();
            } else {
                return fail(path, error, "unknown field '" + key + "'");
            }
        }
    } catch (const nlohmann::json::exception& e) {
        return fail(path, error, e.what());
    }
    return true;
}

}  // namespace

bool readSpriteFile(const std::filesystem::path& path, Sprite& sprite, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(path, error, "cannot be opened");
    const std::string head = readHead(in);
    const std::string ext = lowerExtension(path);
    std::string why;
    std::optional<glm::vec2> size;
    if (ext == ".png")
        size = pngSize(head, why);
    else if (ext == ".svg")
        size = svgSize(head, why);
    else
        why = "not an .svg or .png file";
    // An empty size covers both an unknown extension and a reader that gave up; `why` holds the
    // matching reason.
    if (!size) return fail(path, error, why);
    sprite.file = path.string();
    sprite.size = *size;
    std::filesystem::path sidecar = path;
    // Appended rather than replacing the extension, so head.svg and head.png in one folder keep
    // separate sidecars.
    sidecar += ".json";
    return readSidecar(sidecar, sprite, error);
}

void registerSpriteLoader() {
    AssetStore::registerFileLoader<Sprite>("sprite", &readSpriteFile);
}

}  // namespace engine
