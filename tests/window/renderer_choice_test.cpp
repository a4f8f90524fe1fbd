#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "backend/sdl/renderer_choice.h"

namespace {

using backend::chooseRenderers;
using backend::hasGpu;
using backend::RendererKind;
using Kinds = std::vector<RendererKind>;

struct ChoiceCase {
    const char* name;
    const char* videoDriver;
    const char* renderDriver;  // SDL_RENDER_DRIVER, null when unset
    bool gpu;
    Kinds expected;
    bool gpuAsked;  // the render nodes are looked at only when they decide
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class RendererChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(RendererChoice, PicksTheRendererAndItsFallback) {
    const auto& c = GetParam();
    bool asked = false;
    const Kinds kinds = chooseRenderers(c.videoDriver, c.renderDriver, [&] {
        asked = true;
        return c.gpu;
    });
    EXPECT_EQ(kinds, c.expected);
    EXPECT_EQ(asked, c.gpuAsked);
}

using K = RendererKind;
INSTANTIATE_TEST_SUITE_P(
    Inputs, RendererChoice,
    testing::Values(
        // No screen to present to: the window draws into memory, whatever is asked.
        ChoiceCase{"DummyDriver", "dummy", nullptr, true, {K::Offscreen}, false},
        ChoiceCase{"DummyDriverOpenGlAsked", "dummy", "opengl", true, {K::Offscreen}, false},
        // Without a GPU, OpenGL would be a CPU rasteriser behind the window.
        ChoiceCase{"NoGpu", "x11", nullptr, false, {K::Software, K::Default}, true},
        ChoiceCase{"Gpu", "x11", nullptr, true, {K::Default, K::Software}, true},
        ChoiceCase{"Wayland", "wayland", nullptr, true, {K::Default, K::Software}, true},
        // A page's WebGL, never SDL's software renderer on the page's one thread.
        ChoiceCase{"BrowserPage", "emscripten", nullptr, false, {K::Default, K::Software}, false},
        // Asked for by name: used as asked, GPU or not.
        ChoiceCase{"SoftwareAsked", "x11", "software", true, {K::Software, K::Default}, false},
        ChoiceCase{
            "SoftwareAskedInCapitals", "x11", "SOFTWARE", true, {K::Software, K::Default}, false},
        ChoiceCase{
            "OpenGlAskedWithoutGpu", "x11", "opengl", false, {K::Default, K::Software}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder standing in for /dev/dri.
class DriFolder {
public:
    explicit DriFolder(const std::vector<std::string>& nodes)
        : dir_(std::filesystem::temp_directory_path() /
               ("bb_dri_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)))) {
        std::filesystem::create_directories(dir_);
        for (const auto& n : nodes) std::ofstream(dir_ / n) << "";
    }
    ~DriFolder() { std::filesystem::remove_all(dir_); }
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
};

TEST(RendererChoice, AGpuIsARenderNodeThisProcessMayUse) {
    // Card nodes alone (display only, or another user's) are no GPU to draw with.
    DriFolder cards({"card0", "card1"});
    EXPECT_FALSE(hasGpu(cards.path(), [](const auto&) { return true; }));
    DriFolder nodes({"card0", "renderD128", "renderD129"});
    std::set<std::string> usable = {"renderD129"};
    EXPECT_TRUE(hasGpu(nodes.path(), [&](const std::filesystem::path& p) {
        return usable.count(p.filename().string()) > 0;
    }));
    usable.clear();
    EXPECT_FALSE(hasGpu(nodes.path(), [&](const std::filesystem::path& p) {
        return usable.count(p.filename().string()) > 0;
    }));
    // No such folder (containers, CI): no GPU, no error.
    EXPECT_FALSE(hasGpu(nodes.path() / "missing"));
}

}  // namespace
