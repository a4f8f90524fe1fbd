/*
 * Writes small PNG and SVG files into a temporary folder and checks what the sprite reader makes
 * of them: the pixel size, the errors, the settings from a JSON sidecar, and loading through an
 * asset store. PNG bytes are put together by png() and be32(), while SVG files are literal text.
 * The reader reports failure by returning false and filling an error string, so the failure tests
 * look at both.
 */
#include <gtest/gtest.h>

#include "support/temp_folder.h"

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/asset.h"
#include "engine/core/describe.h"
#include "engine/render/render_types.h"
#include "engine/render/sprite.h"

namespace {

namespace fs = std::filesystem;

// Most significant byte first, as PNG stores its integers: 640 is 0x280 and becomes 00 00 02 80.
// The braces build the string from four characters, so zero bytes are kept.
std::string be32(std::uint32_t v) {
    return {char(v >> 24 & 0xff), char(v >> 16 & 0xff), char(v >> 8 & 0xff), char(v & 0xff)};
}
// Signature and IHDR of a PNG; the pixels are the backend's business.
std::string png(std::uint32_t w, std::uint32_t h) {
    // The 13 is the IHDR data length: two 4-byte sides plus the 5 bytes that follow. Those 5 need
    // an explicit length, since a plain C string would end at the first zero byte. The checksum is
    // written as 0, so the tests rely on the reader not verifying it.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) +
           std::string("\x08\x06\x00\x00\x00", 5) + be32(0);
}

class SpriteFile : public TempFolderTest {};

TEST_F(SpriteFile, ReadsPixelSizeFromPngAndSvgHeaders) {
    // With one side and a viewBox, the ratio fills in the other: 200 wide over 100 x 50 gives a
    // height of 200 * 50 / 100 = 100. Units count 96 pixels to the inch, so 1in and 72pt both come
    // to 96.
    const std::tuple<const char*, const char*, std::string, glm::vec2> cases[] = {
        {"png", "a.png", png(640, 360), {640, 360}},
        {"svg width and height",
         "a.svg",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80px"/>)",
         {120, 80}},
        {"svg viewBox only", "a.svg", R"(<svg viewBox="0 0 300,150"></svg>)", {300, 150}},
        // A relative width says nothing about pixels: the viewBox decides.
        {"svg percent width",
         "a.svg",
         R"(<svg width="100%" height="100%" viewBox="-10 -10 64 32"/>)",
         {64, 32}},
        {"svg one side and viewBox",
         "a.svg",
         R"(<svg width="200" viewBox="0 0 100 50"/>)",
         {200, 100}},
        {"svg units", "a.svg", R"(<svg width="1in" height="72pt"/>)", {96, 96}},
        // Declarations, comments and a doctype with an internal subset come
        // before the root; a scanner that stops at the first '<' gets them.
        {"svg prolog",
         "a.svg",
         "\xEF\xBB\xBF<?xml version='1.0'?>\n<!-- <svg width='1' height='1'/> -->\n"
         "<!DOCTYPE svg [ <!ENTITY e 'x'> ]>\n<svg:svg height='20' width='10'>",
         {10, 20}},
    };
    for (const auto& [what, name, bytes, size] : cases) {
        SCOPED_TRACE(what);
        engine::Sprite sprite;
        std::string error;
        ASSERT_TRUE(engine::readSpriteFile(write(name, bytes), sprite, error)) << error;
        EXPECT_EQ(sprite.size, size);
        // No sidecar is written in this test, so these are the defaults.
        EXPECT_EQ(sprite.pivot, glm::vec2(0.5f)) << "the centre by default";
        EXPECT_EQ(sprite.pixelsPerUnit, 1.0f);
    }
}

TEST_F(SpriteFile, BrokenImagesAreErrorsNamingTheFile) {
    // The first field is both the trace label and a piece of text the error must contain, so
    // rewording a message in the reader breaks its row here.
    const std::tuple<const char*, const char*, std::string> cases[] = {
        {"bad signature", "broken.png", "GIF89a and more bytes than a header"},
        {"no IHDR header", "broken.png", std::string("\x89PNG\r\n\x1a\n", 8) + "short"},
        {"bad image size", "broken.png", png(0, 10)},
        {"no <svg> root element", "broken.svg", "<html><svg width='1' height='1'/></html>"},
        {"no <svg> root element", "broken.svg", "<svg width='10"},
        {"no usable width and height", "broken.svg", "<svg width='10'/>"},
        {"size is not a positive finite number", "broken.svg", "<svg width='-4' height='4'/>"},
        {"size is not a positive finite number", "broken.svg", "<svg width='nan' height='4'/>"},
        {"size is not a positive finite number", "broken.svg", "<svg width='4' height='inf'/>"},
        // Sizes worked out from it once overflowed in the window.
        {"size 1e+30 x 4 is above the 65536 pixels a side", "huge.svg",
         "<svg width='1e30' height='4'/>"},
        {"size 4 x 70000 is above the 65536", "huge.svg",
         "<svg viewBox='0 0 1 1' height='7e4' width='4'/>"},
        {"not an .svg or .png file", "broken.bmp", "BM"},
    };
    for (const auto& [why, name, bytes] : cases) {
        SCOPED_TRACE(why);
        engine::Sprite sprite;
        std::string error;
        EXPECT_FALSE(engine::readSpriteFile(write(name, bytes), sprite, error));
        EXPECT_NE(error.find(name), std::string::npos) << error;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
}

TEST_F(SpriteFile, SidecarSetsPivotAndPixelsPerUnit) {
    const fs::path image = write("head.svg", "<svg width='100' height='50'/>");
    // The sidecar's name is the full image name plus .json, extension included.
    write("head.svg.json", R"({"pivot": [0.5, 0], "pixelsPerUnit": 2})");
    engine::Sprite sprite;
    std::string error;
    ASSERT_TRUE(engine::readSpriteFile(image, sprite, error)) << error;
    EXPECT_EQ(sprite.pivot, glm::vec2(0.5f, 0.0f));
    // World size is pixels divided by pixelsPerUnit: 100 x 50 at 2 gives 50 x 25.
    EXPECT_EQ(sprite.worldSize(), glm::vec2(50, 25));

    // The image stays valid, so each failure comes from the sidecar: a wrong type, a zero scale, a
    // misspelt key and cut-off JSON. The error has to name the sidecar; the image's name alone
    // would not match.
    for (const char* bad :
         {R"({"pivot": 1})", R"({"pixelsPerUnit": 0})", R"({"pivto": [0, 0]})", "{"}) {
        SCOPED_TRACE(bad);
        write("head.svg.json", bad);
        EXPECT_FALSE(engine::readSpriteFile(image, sprite, error));
        EXPECT_NE(error.find("head.svg.json"), std::string::npos) << error;
    }
}

TEST_F(SpriteFile, AssetStoreLoadsSpritesOnceRegistered) {
    engine::TypeRegistry registry;
    engine::registerRenderTypes(registry);
    for (const char* type : {"SpriteRenderer", "ParticleEffect", "Camera", "CameraImpulseSource"})
        EXPECT_NE(registry.find(type), nullptr) << type;
    write("boss.png", png(32, 64));
    engine::AssetStore store;
    // Asset names are resolved against this root, the folder write() fills.
    store.setRoot(dir);
    std::string error;
    auto sprite = store.load<engine::Sprite>("boss.png", error);
    ASSERT_TRUE(sprite) << error;
    EXPECT_EQ(sprite->size, glm::vec2(32, 64));
    // A failed load gives an empty asset, which tests as false, and puts the reason in error.
    EXPECT_FALSE(store.load<engine::Sprite>("missing.svg", error));
    EXPECT_NE(error.find("missing.svg"), std::string::npos) << error;
}

}  // namespace
