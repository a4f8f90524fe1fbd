#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "alloc_counter.h"
#include "boss/BossBehaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/content/member_address.h"
#include "engine/content/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/particle_effect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "types/register_all.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

// Every line a boss may say, one a frame, so that none is heard for the
// first time while frames are measured.
void playEveryVoiceLine(engine::World& world) {
    for (BossBehaviour* boss : world.components<BossBehaviour>()) {
        engine::AudioSource* source = boss->audioSource.get();
        if (!source) continue;
        std::vector<engine::Asset<engine::AudioClip>> lines = boss->sfx_voices;
        lines.push_back(boss->sfx_taunted);
        for (const auto& line : lines) {
            source->setClip(line);
            source->play();
            world.step(kDt);
        }
    }
}

// Steps on until a minute of fight allocates nothing (what is left to happen
// for the first time: the first rage shows its objects), at most a quarter
// of an hour; returns the frames it stepped.
int warmUntilSteady(engine::World& world) {
    constexpr int kQuietFrames = 3600;
    constexpr int kMaxFrames = 60000;
    int frames = 0;
    int quiet = 0;
    while (quiet < kQuietFrames && frames < kMaxFrames) {
        const std::size_t before = heapAllocations();
        world.step(kDt);
        ++frames;
        quiet = heapAllocations() == before ? quiet + 1 : 0;
    }
    return frames;
}

// A real fight scene, headless, in its steady state: both fighters kept
// alive so the fight goes on (the boss moves, attacks from its pools, the
// effects and dialogue run), warmed up so the pools have grown and every
// voice line has played.
bool startFight(engine::World& world, const char* scene, benchmark::State& state) {
    registerAllTypes();
    engine::Log::setStderrEnabled(false);
    auto& loader = world.system<engine::SceneLoader>();
    std::vector<std::string> errors;
    if (!loader.openProject(BOSSBRAWL_CONTENT, errors) || !loader.loadScene(scene)) {
        state.SkipWithError("the fight scene does not load");
        return false;
    }
    world.step(kDt);  // the scene becomes active at the end of the first frame
    std::string why;
    for (const char* field : {"Player#Health.health", "Boss#Health.health"}) {
        if (!engine::setField(world, field, 1e9, why)) {
            state.SkipWithError(why.c_str());
            return false;
        }
    }
    // Warm up: the opening, a few attack rounds, pools grown.
    for (int i = 0; i < 1800; ++i) world.step(kDt);
    playEveryVoiceLine(world);
    state.counters["warmup_frames"] = static_cast<double>(1800 + warmUntilSteady(world));
    return true;
}

// One fight frame per iteration, with its heap allocations per frame (those
// made inside the frames only, not the benchmark's own).
void measureFrames(engine::World& world, benchmark::State& state) {
    if (state.max_iterations > 1000) traceNextAllocations(2);
    std::size_t allocations = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        const std::size_t before = heapAllocations();
        world.step(kDt);
        allocations += heapAllocations() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
}

void BM_FightFrame(benchmark::State& state, const char* scene) {
    engine::World world;
    if (!startFight(world, scene, state)) return;
    measureFrames(world, state);
    state.counters["objects"] = static_cast<double>([&] {
        std::size_t n = 0;
        world.forEachObject([&](engine::SceneObject&) { ++n; });
        return n;
    }());
    state.SetLabel("goal <= 5 us, 0 allocs");
}
BENCHMARK_CAPTURE(BM_FightFrame, GRUMBOLT, "GAME GRUMBOLT")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FightFrame, FLAMBINI, "GAME FLAMBINI")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FightFrame, KALDERA, "GAME KALDERA")->Unit(benchmark::kMicrosecond);

// How a fight frame grows with what a scene holds: the GRUMBOLT fight plus
// N more of one kind. The time per added thing is (frame(N) - frame(0)) / N.
enum class Extra { Particles, InactivePooled, ActiveUI };

void addExtras(engine::World& world, Extra kind, int n) {
    if (n == 0) return;
    switch (kind) {
        case Extra::Particles: {
            // One looping stream keeping n particles alive.
            auto& fx = world.createObject("Bench Particles").addComponent<engine::ParticleEffect>();
            fx.looping = true;
            fx.lifetime = 1.0f;
            fx.rate = static_cast<float>(n);
            fx.maxParticles = n;
            fx.play();
            break;
        }
        case Extra::InactivePooled:
            // What an object pool keeps switched off: sprite, effect and sound.
            for (int i = 0; i < n; ++i) {
                auto& o = world.createObject("Bench Pooled " + std::to_string(i));
                o.addComponent<engine::SpriteRenderer>();
                o.addComponent<engine::ParticleEffect>();
                o.addComponent<engine::AudioSource>();
                o.setActive(false);
            }
            break;
        case Extra::ActiveUI: {
            engine::SceneObject* canvas = engine::findWorldObject(world, "Interface/Game");
            for (int i = 0; i < n; ++i) {
                auto& o = world.createObject("Bench UI " + std::to_string(i), canvas);
                o.addComponent<engine::UIRect>().size = {20, 20};
                o.addComponent<engine::UIImage>();
            }
            break;
        }
    }
}

void BM_FightFrameWith(benchmark::State& state, Extra kind) {
    engine::World world;
    if (!startFight(world, "GAME GRUMBOLT", state)) return;
    const int n = static_cast<int>(state.range(0));
    addExtras(world, kind, n);
    for (int i = 0; i < 120; ++i) world.step(kDt);  // particles up to their number
    measureFrames(world, state);
    state.counters["added"] = n;
}
BENCHMARK_CAPTURE(BM_FightFrameWith, particles, Extra::Particles)
    ->Arg(0)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FightFrameWith, inactive_pooled, Extra::InactivePooled)
    ->Arg(0)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FightFrameWith, active_ui, Extra::ActiveUI)
    ->Arg(0)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);

// Loading a scene of the build list into a fresh world, as a scene change
// does (the project is open already; every asset is read again).
void BM_SceneLoad(benchmark::State& state, const std::string& scene) {
    registerAllTypes();
    engine::Log::setStderrEnabled(false);
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::World world;
            auto& loader = world.system<engine::SceneLoader>();
            std::vector<std::string> errors;
            bool opened = loader.openProject(BOSSBRAWL_CONTENT, errors);
            state.ResumeTiming();
            if (!opened || !loader.loadScene(scene)) {
                state.SkipWithError(("'" + scene + "' does not load").c_str());
                return;
            }
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetLabel("goal <= 10 ms");
}

// One benchmark per scene of the build list.
const bool kSceneLoads = [] {
    std::ifstream in(std::string(BOSSBRAWL_CONTENT) + "/project.json");
    const auto project = nlohmann::json::parse(in, nullptr, false);
    if (!project.is_object() || !project.contains("build")) return false;
    for (const auto& scene : project["build"]) {
        if (!scene.is_string()) continue;
        benchmark::RegisterBenchmark(("BM_SceneLoad/" + scene.get<std::string>()).c_str(),
                                     BM_SceneLoad, scene.get<std::string>())
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
