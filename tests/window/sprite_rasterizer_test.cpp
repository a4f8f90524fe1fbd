#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "backend/sdl/sprite_rasterizer.h"

namespace {

using backend::SpriteRasterizer;
using Job = SpriteRasterizer::Job;
using Result = SpriteRasterizer::Result;

// SVG files written for one test, removed after it.
class SvgFiles {
public:
    SvgFiles()
        : dir_(std::filesystem::temp_directory_path() /
               ("bb_raster_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)))) {
        std::filesystem::create_directories(dir_);
    }
    ~SvgFiles() { std::filesystem::remove_all(dir_); }
    std::string write(const std::string& name, const std::string& text) const {
        const auto path = dir_ / name;
        std::ofstream(path) << text;
        return path.string();
    }

private:
    std::filesystem::path dir_;
};

// A drawing with what strips could get wrong: gradients (placed in the
// drawing's own units), curves and slanted edges across strip boundaries, and
// a clear margin around it.
std::string drawing(const std::string& root) {
    return root +
           "<defs><linearGradient id='g' gradientUnits='userSpaceOnUse' x1='0' y1='20' x2='0' "
           "y2='180'><stop offset='0' stop-color='#2c1845'/><stop offset='1' "
           "stop-color='#ffb347'/></linearGradient><radialGradient id='r' "
           "gradientUnits='userSpaceOnUse' cx='200' cy='100' r='70'><stop offset='0' "
           "stop-color='#fff1a0'/><stop offset='1' stop-color='#ff8a3a' "
           "stop-opacity='0'/></radialGradient></defs>"
           "<rect x='20' y='20' width='360' height='160' fill='url(#g)'/>"
           "<circle cx='200' cy='100' r='70' fill='url(#r)'/>"
           "<path d='M40 170 L200 30 L360 170 Z' fill='none' stroke='#1a1020' "
           "stroke-width='5'/></svg>";
}

std::uint8_t channel(const SDL_Surface* s, int x, int y, int c) {
    return static_cast<const std::uint8_t*>(s->pixels)[y * s->pitch + x * 4 + c];
}

void expectSameImage(const Result& whole, const Result& strips) {
    ASSERT_TRUE(whole.surface) << whole.error;
    ASSERT_TRUE(strips.surface) << strips.error;
    // Size, visible part and opacity decide how the texture is placed.
    EXPECT_EQ(strips.w, whole.w);
    EXPECT_EQ(strips.h, whole.h);
    EXPECT_EQ(strips.content.x, whole.content.x);
    EXPECT_EQ(strips.content.y, whole.content.y);
    EXPECT_EQ(strips.content.w, whole.content.w);
    EXPECT_EQ(strips.content.h, whole.content.h);
    EXPECT_EQ(strips.opaque, whole.opaque);
    ASSERT_EQ(strips.surface->w, whole.surface->w);
    ASSERT_EQ(strips.surface->h, whole.surface->h);
    // Rows shifted or scaled differ everywhere; rounding differs only on a
    // few edge pixels.
    long off = 0, pixels = 0;
    int worst = 0;
    for (int y = 0; y < whole.surface->h; ++y)
        for (int x = 0; x < whole.surface->w; ++x) {
            ++pixels;
            int d = 0;
            for (int c = 0; c < 4; ++c)
                d = std::max(d, std::abs(channel(whole.surface, x, y, c) -
                                         channel(strips.surface, x, y, c)));
            if (d > 2) ++off;
            worst = std::max(worst, d);
        }
    EXPECT_LT(off * 200, pixels) << "more than 0.5 % of the pixels differ";
    EXPECT_LE(worst, 64);
}

struct StripCase {
    const char* name;
    std::string root;
    int width, height;  // pixels asked for
};

void PrintTo(const StripCase& c, std::ostream* os) {
    *os << c.name;
}

class StripsMatchWhole : public testing::TestWithParam<StripCase> {};

TEST_P(StripsMatchWhole, RowsComeOutAsInTheWholeImage) {
    SvgFiles files;
    const auto& c = GetParam();
    const std::string file = files.write("a.svg", drawing(c.root));
    const Job job{file, c.width, c.height, 1, false};
    const Result whole = SpriteRasterizer::rasterize(job);
    // Strips of a few rows, the last one shorter than the others.
    const Result strips = SpriteRasterizer::rasterize(job, c.width * 7);
    expectSameImage(whole, strips);
    SDL_FreeSurface(whole.surface);
    SDL_FreeSurface(strips.surface);
}

INSTANTIATE_TEST_SUITE_P(
    Roots, StripsMatchWhole,
    testing::Values(
        StripCase{"ViewBoxOfItsSize",
                  "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='200' "
                  "viewBox='0 0 400 200'>",
                  300, 150},
        StripCase{"NoViewBox", "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='200'>",
                  333, 167},
        StripCase{"ViewBoxMovedAndScaled",
                  "<svg xmlns='http://www.w3.org/2000/svg' width='200px' height='100px' "
                  "viewBox='20,10 400 200'>",
                  500, 250},
        // Not cut: made whole, exactly as before.
        StripCase{"AspectRuleOfItsOwn",
                  "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='200' "
                  "viewBox='0 0 400 200' preserveAspectRatio='xMinYMin slice'>",
                  300, 150},
        StripCase{"ViewBoxOfAnotherShape",
                  "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='200' "
                  "viewBox='0 0 400 400'>",
                  300, 150}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteRasterizer, ClearMarginsAreCutAndOpaqueImagesKnown) {
    SvgFiles files;
    const std::string margins = files.write(
        "m.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'><rect x='50' y='120' "
        "width='40' height='30' fill='#ff0000'/></svg>");
    const std::string opaque = files.write(
        "o.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'><rect x='0' y='0' "
        "width='200' height='200' fill='#00ff00'/></svg>");
    for (int stripPixels : {0, 200 * 9}) {
        SCOPED_TRACE(stripPixels);
        Result m = SpriteRasterizer::rasterize({margins, 200, 200, 1, false}, stripPixels);
        ASSERT_TRUE(m.surface) << m.error;
        EXPECT_EQ(m.content.x, 50);
        EXPECT_EQ(m.content.y, 120);
        EXPECT_EQ(m.content.w, 40);
        EXPECT_EQ(m.content.h, 30);
        EXPECT_EQ(m.surface->w, 40);  // only the visible part is kept
        EXPECT_FALSE(m.opaque);
        // ARGB order: red is the third byte of a little-endian pixel.
        EXPECT_EQ(static_cast<const std::uint32_t*>(m.surface->pixels)[0], 0xFFFF0000u);
        Result o = SpriteRasterizer::rasterize({opaque, 200, 200, 1, false}, stripPixels);
        ASSERT_TRUE(o.surface) << o.error;
        EXPECT_TRUE(o.opaque);
        EXPECT_EQ(o.content.w, 200);
        SDL_FreeSurface(m.surface);
        SDL_FreeSurface(o.surface);
    }
}

TEST(SpriteRasterizer, MissingOrBrokenFilesAreReported) {
    SvgFiles files;
    const std::string broken = files.write("b.svg", "<svg width='400' height='200'");
    for (const std::string& file :
         {files.write("n.txt", "not an image"), broken, std::string("/nonexistent/x.svg")}) {
        Result r = SpriteRasterizer::rasterize({file, 400, 200, 1, false}, 400 * 10);
        EXPECT_EQ(r.surface, nullptr) << file;
        EXPECT_FALSE(r.error.empty()) << file;
        EXPECT_EQ(r.job.file, file);
    }
    // Cut short after a whole root tag, and large enough to be made in strips.
    const std::string cut = files.write("c.svg", "<svg width='400' height='200'><rect/>\n");
    Result r = SpriteRasterizer::rasterize({cut, 400, 200, 1, false}, 400 * 10);
    EXPECT_EQ(r.surface, nullptr);
    EXPECT_NE(r.error.find("</svg>"), std::string::npos) << r.error;
}

// An SVG of 40,000 rectangles kept the first frame waiting for over a
// minute; a root a billion pixels wide overflowed the strips' sizes.
TEST(SpriteRasterizer, AnSvgTooLargeOrTooBusyIsRefusedSayingWhy) {
    SvgFiles files;
    std::string busy = "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='200'>";
    for (std::size_t i = 0; i < SpriteRasterizer::kMaxSvgElements; ++i)
        busy += "<rect width='4' height='4'/>";
    const std::string crowded = files.write("crowded.svg", busy + "</svg>");
    for (int strip : {0, 400 * 10}) {
        Result r = SpriteRasterizer::rasterize({crowded, 400, 200, 1, false}, strip);
        EXPECT_EQ(r.surface, nullptr);
        EXPECT_NE(r.error.find("an SVG of 10001 elements, more than the 10000 one may have"),
                  std::string::npos)
            << r.error;
    }
    // Made whole (by SDL_image, which says what is wrong with it), never cut.
    const std::string wide = files.write(
        "wide.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='2e300' height='1e300' viewBox='0 0 2 1'>"
        "<rect width='2' height='1' fill='#123456'/></svg>");
    Result r = SpriteRasterizer::rasterize({wide, 400, 200, 1, false}, 400 * 10);
    EXPECT_EQ(r.surface, nullptr);
    EXPECT_FALSE(r.error.empty());
}

// However large the image or its scale, a job is at most as large as asked.
TEST(SpriteRasterizer, AJobIsNeverLargerThanItsBounds) {
    struct Case {
        const char* what;
        float width, height, scale;
        int w, h;  // the job's, 0 for none
    };
    const Case cases[] = {
        {"an SVG 1e30 wide", 1e30f, 100, 1, 2560, 1},
        {"a scale of 1e9", 100, 50, 1e9f, 2560, 1280},
        {"an infinite scale", 100, 50, INFINITY, 2560, 1280},
        {"no scale", 100, 50, NAN, 0, 0},
    };
    for (const auto& c : cases) {
        SpriteRasterizer rasterizer(0, 1u << 20);
        auto job = rasterizer.jobAt("x.svg", c.width, c.height, c.scale, 2560, 1440);
        ASSERT_EQ(job.has_value(), c.w > 0) << c.what;
        if (!job) continue;
        EXPECT_EQ(job->width, c.w) << c.what;
        EXPECT_EQ(job->height, c.h) << c.what;
    }
}

// A job for a square image of `size` pixels (a file of its own).
Job square(const SvgFiles& files, const std::string& name, int size, bool shown = false) {
    const std::string file =
        files.write(name + ".svg",
                    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><rect "
                    "width='100' height='100' fill='#123456'/></svg>");
    return {file, size, size, static_cast<float>(size) / 100, shown};
}

std::vector<std::string> filesOf(const std::vector<Result>& results) {
    std::vector<std::string> out;
    for (const auto& r : results) out.push_back(std::filesystem::path(r.job.file).stem());
    return out;
}

void freeAll(std::vector<Result>& results) {
    for (auto& r : results) SDL_FreeSurface(r.surface);
    results.clear();
}

// Collects until `count` results are in, in the order they were finished.
std::vector<Result> collectAll(SpriteRasterizer& rasterizer, std::size_t count) {
    std::vector<Result> out;
    while (out.size() < count) {
        rasterizer.collect(out);
        std::this_thread::yield();
    }
    return out;
}

TEST(SpriteRasterizer, ShownImagesGoFirstTheLargestFirst) {
    SvgFiles files;
    // One worker: images are finished in the order they are in line.
    SpriteRasterizer rasterizer(1, 1u << 30);
    rasterizer.request({square(files, "a", 100), square(files, "small", 50, true),
                        square(files, "b", 100), square(files, "big", 200, true)});
    auto out = collectAll(rasterizer, 4);
    EXPECT_EQ(filesOf(out), (std::vector<std::string>{"big", "small", "a", "b"}));
    freeAll(out);
}

TEST(SpriteRasterizer, AFullHoldNeverKeepsBackShownOrAwaitedImages) {
    SvgFiles files;
    const Job a = square(files, "a", 100), b = square(files, "b", 100),
              s = square(files, "s", 100, true);
    // A hold of one byte: once `a` is finished and not collected, no other
    // image may start unless it is shown or awaited (else these waits hang).
    SpriteRasterizer rasterizer(1, 1);
    rasterizer.request({a, b});
    std::vector<Result> out;
    rasterizer.collectWaitingFor(b.file, out);
    EXPECT_EQ(filesOf(out), (std::vector<std::string>{"b"}));
    freeAll(out);
    rasterizer.request({s});
    rasterizer.collectWaitingFor(s.file, out);
    EXPECT_EQ(filesOf(out), (std::vector<std::string>{"s"}));
    freeAll(out);
    rasterizer.collectWaitingFor(a.file, out);
    EXPECT_EQ(filesOf(out), (std::vector<std::string>{"a"}));
    freeAll(out);
}

TEST(SpriteRasterizer, AFrameCollectsTheShownAndABudgetOfTheOthers) {
    SvgFiles files;
    // No workers: the frame makes them (a long slice makes them all).
    SpriteRasterizer rasterizer(0, 1u << 30);
    rasterizer.request({square(files, "a", 100), square(files, "b", 100), square(files, "c", 100),
                        square(files, "s", 100, true)});
    rasterizer.workFor(3600);
    std::vector<Result> out;
    // An image is 40000 bytes: a budget of 50000 takes one of the others,
    // and one at least however small the budget; shown ones always come.
    rasterizer.collect(out, 50000);
    EXPECT_EQ(filesOf(out), (std::vector<std::string>{"s", "a"}));
    freeAll(out);
    rasterizer.collect(out, 1);
    EXPECT_EQ(filesOf(out), (std::vector<std::string>{"b"}));
    freeAll(out);
    rasterizer.collect(out, 100000);
    EXPECT_EQ(filesOf(out), (std::vector<std::string>{"c"}));
    freeAll(out);
    rasterizer.collect(out, 1);
    EXPECT_TRUE(out.empty());
}

// A frame waits a little for an image being made, then goes on without
// it; the image still comes, to a later wait.
TEST(SpriteRasterizer, AWaitThatRunsOutLeavesTheImageToALaterOne) {
    SvgFiles files;
    const std::string file = files.write(
        "l.svg", drawing("<svg xmlns='http://www.w3.org/2000/svg' width='400' height='200'>"));
    SpriteRasterizer rasterizer(1, 1u << 20);
    rasterizer.request({Job{file, 1600, 800, 4, false}});
    std::vector<Result> out;
    EXPECT_FALSE(
        rasterizer.collectWaitingFor(file, out, std::chrono::steady_clock::time_point::min()));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(rasterizer.collectWaitingFor(file, out));
    ASSERT_EQ(filesOf(out), (std::vector<std::string>{"l"}));
    EXPECT_TRUE(out[0].surface) << out[0].error;
    freeAll(out);
}

// A page's one thread: a frame makes the images asked ahead a strip at a
// time, never past a full hold, and an image drawn now is made at once.
TEST(SpriteRasterizer, WithNoWorkersEachFrameMakesAStripAndTheDrawnOneAtOnce) {
    SvgFiles files;
    const std::string large = files.write(
        "l.svg", drawing("<svg xmlns='http://www.w3.org/2000/svg' width='400' height='200'>"));
    const Job big{large, 800, 400, 2, false};  // 320000 pixels: three strips
    const Job a = square(files, "a", 100), s = square(files, "s", 100, true);
    SpriteRasterizer rasterizer(0, 1);
    rasterizer.request({big, a});
    std::vector<Result> out;
    // Asking made nothing (a frame that asks a whole scene stays short).
    rasterizer.collect(out);
    EXPECT_TRUE(out.empty());
    // No time left: one strip, and the large image is not done before its last.
    for (int strip = 0; strip < 2; ++strip) {
        rasterizer.workFor(0);
        rasterizer.collect(out);
        EXPECT_TRUE(out.empty()) << "after strip " << strip;
    }
    rasterizer.workFor(0);
    rasterizer.collect(out);
    EXPECT_EQ(filesOf(out), (std::vector<std::string>{"l"}));
    freeAll(out);
    // A hold of one byte: once `a` waits uncollected, nothing more starts...
    rasterizer.request({square(files, "b", 100)});
    rasterizer.workFor(3600);
    rasterizer.workFor(3600);
    // ...but an image drawn now is made, without waiting for a frame.
    rasterizer.request({s});
    rasterizer.collectWaitingFor(s.file, out);
    EXPECT_EQ(filesOf(out), (std::vector<std::string>{"s"}));
    freeAll(out);
    rasterizer.collect(out);
    EXPECT_EQ(filesOf(out), (std::vector<std::string>{"a"}));
    freeAll(out);
    rasterizer.workFor(3600);
    rasterizer.collect(out);
    EXPECT_EQ(filesOf(out), (std::vector<std::string>{"b"}));
    freeAll(out);
}

TEST(SpriteRasterizer, WaitingForAnImageNeverAskedForReturns) {
    SpriteRasterizer rasterizer(2, 1u << 20);
    std::vector<Result> out;
    rasterizer.collectWaitingFor("never-asked.svg", out);
    EXPECT_TRUE(out.empty());
}

TEST(SpriteRasterizer, LargeImagesAreMadeBySeveralWorkersAsByOne) {
    SvgFiles files;
    const std::string file = files.write(
        "l.svg", drawing("<svg xmlns='http://www.w3.org/2000/svg' width='400' height='200'>"));
    const Job job{file, 1600, 800, 4, true};
    Result alone = SpriteRasterizer::rasterize(job, SpriteRasterizer::kStripPixels);
    SpriteRasterizer rasterizer(4, 1u << 20);
    rasterizer.request({job});
    std::vector<Result> out;
    rasterizer.collectWaitingFor(file, out);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_TRUE(out[0].surface) << out[0].error;
    ASSERT_TRUE(alone.surface) << alone.error;
    ASSERT_EQ(out[0].surface->h, alone.surface->h);
    for (int y = 0; y < alone.surface->h; ++y)
        ASSERT_EQ(std::memcmp(
                      static_cast<const char*>(out[0].surface->pixels) + y * out[0].surface->pitch,
                      static_cast<const char*>(alone.surface->pixels) + y * alone.surface->pitch,
                      static_cast<std::size_t>(alone.surface->w) * 4),
                  0)
            << "row " << y;
    SDL_FreeSurface(alone.surface);
    freeAll(out);
}

}  // namespace
