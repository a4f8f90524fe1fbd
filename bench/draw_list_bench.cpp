#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/content/member_address.h"
#include "engine/content/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/draw_list.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/ui_draw_list.h"
#include "types/register_all.h"

namespace {

// The GRUMBOLT fight, headless, ten seconds in: the boss rig, the arena, the
// fighter's fists, effects and the fight's interface all showing.
bool openFight(engine::World& world, benchmark::State& state) {
    registerAllTypes();
    engine::Log::setStderrEnabled(false);
    auto& loader = world.system<engine::SceneLoader>();
    std::vector<std::string> errors;
    if (!loader.openProject(BOSSBRAWL_CONTENT, errors) || !loader.loadScene("GAME GRUMBOLT")) {
        state.SkipWithError("the fight scene does not load");
        return false;
    }
    // Both fighters kept alive, so the fight goes on.
    std::string why;
    for (const char* field : {"Player#Health.health", "Boss#Health.health"}) {
        if (!engine::setField(world, field, 1e9, why)) {
            state.SkipWithError(why.c_str());
            return false;
        }
    }
    for (int i = 0; i < 600; ++i) world.step(1.0 / 60.0);
    return true;
}

// The world's part of a frame's draw list: gathered in scene order, then
// put in drawing order; with N more particles from one effect drawn under
// the boss (an explosion's worth, or a thousand).
void BM_DrawList(benchmark::State& state) {
    engine::World world;
    if (!openFight(world, state)) return;
    if (const int extra = static_cast<int>(state.range(0)); extra > 0) {
        auto& fx = world.createObject("Bench Particles").addComponent<engine::ParticleEffect>();
        fx.looping = true;
        fx.lifetime = 1.0f;
        fx.rate = static_cast<float>(extra);
        fx.maxParticles = extra;
        fx.sortingOrder = -1;
        fx.play();
        for (int i = 0; i < 120; ++i) world.step(1.0 / 60.0);
    }
    engine::DrawList list;
    for (auto _ : state) {
        engine::buildDrawList(world, list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = static_cast<double>(list.items.size());
    // Measured on the build machine when items were sorted whole (median of
    // three runs; instructions by callgrind, per list).
    const int n = static_cast<int>(state.range(0));
    state.SetLabel(n == 0     ? "before: 1.3 us, 12.6k instructions"
                   : n == 100 ? "before: 8.5 us, 73k instructions"
                              : "before: 117 us, 1117k instructions");
}
BENCHMARK(BM_DrawList)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The interface's part: every image and text of the fight's canvases placed
// in its box and put in drawing order.
void BM_UiOverlay(benchmark::State& state) {
    engine::World world;
    if (!openFight(world, state)) return;
    engine::DrawList list;
    for (auto _ : state) {
        list.clear();
        engine::appendUiOverlay(world, list);
        list.endOverlay();
        benchmark::DoNotOptimize(list.overlay.data());
    }
    state.counters["items"] = static_cast<double>(list.overlay.size());
    // Measured as above when every box was placed again at each call.
    state.SetLabel("before: 3.2 us, 32k instructions");
}
BENCHMARK(BM_UiOverlay)->Unit(benchmark::kMicrosecond);

}  // namespace
