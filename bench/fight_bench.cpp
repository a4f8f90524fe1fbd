#include <benchmark/benchmark.h>

#include <cstdio>

#include "alloc_counter.h"
#include "engine/content/member_address.h"
#include "engine/content/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "types/register_all.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

// A real fight scene, headless, in its steady state: both fighters kept
// alive so the fight goes on (the boss moves, attacks from its pools, the
// effects and dialogue run), measured after the pools are warm. One run for
// each boss of the roster.
void BM_FightFrame(benchmark::State& state, const char* scene) {
    registerAllTypes();
    engine::Log::setStderrEnabled(false);
    engine::World world;
    auto& loader = world.system<engine::SceneLoader>();
    std::vector<std::string> errors;
    if (!loader.openProject(BOSSBRAWL_CONTENT, errors) || !loader.loadScene(scene)) {
        state.SkipWithError("the fight scene does not load");
        return;
    }
    world.step(kDt);  // the scene becomes active at the end of the first frame
    std::string why;
    for (const char* field : {"Player#Health.health", "Boss#Health.health"}) {
        if (!engine::setField(world, field, 1e9, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
    }
    // Warm up: the opening, a few attack rounds, pools grown.
    for (int i = 0; i < 1800; ++i) world.step(kDt);

    if (state.max_iterations > 1000) traceNextAllocations(2);
    std::size_t before = heapAllocations();
    std::size_t frames = 0;
    for (auto _ : state) {
        world.step(kDt);
        ++frames;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(heapAllocations() - before) / static_cast<double>(frames));
    state.counters["objects"] = static_cast<double>([&] {
        std::size_t n = 0;
        world.forEachObject([&](engine::SceneObject&) { ++n; });
        return n;
    }());
}
BENCHMARK_CAPTURE(BM_FightFrame, GRUMBOLT, "GAME GRUMBOLT")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FightFrame, FLAMBINI, "GAME FLAMBINI")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FightFrame, KALDERA, "GAME KALDERA")->Unit(benchmark::kMicrosecond);

}  // namespace
