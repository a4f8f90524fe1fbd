#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "engine/core/asset.h"
#include "engine/core/translation.h"
#include "engine/core/world.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

class Spinner : public engine::Component {
    BB_COMPONENT(Spinner)

protected:
    void onUpdate() override {
        auto p = object().localPosition();
        p.x += 10.0f * time().deltaTime();
        object().setLocalPosition(p);
    }
};

// One frame of a scene of 300 objects, each with an update hook.
void BM_Frame300Objects(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 300; ++i) {
        std::string name = "O";  // not "O" + ...: trips GCC 12's -Wrestrict
        name += std::to_string(i);
        world.createObject(name).addComponent<Spinner>();
    }
    world.step(kDt);
    for (auto _ : state) world.step(kDt);
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_Frame300Objects);

class Waiter : public engine::Component {
    BB_COMPONENT(Waiter)

public:
    engine::Routine OneFrame() { co_await engine::NextFrame(); }
    engine::Routine Loop(double wait) {
        co_await engine::Seconds(wait);
        // Restart itself: the steady state of a fight's timers.
        startRoutine(Loop(wait));
    }
};

// Time per item of a benchmark that handles `perIteration` items an
// iteration, in seconds (printed as, say, "7.1ns").
benchmark::Counter timePerItem(int perIteration) {
    return benchmark::Counter(
        perIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Start, resume once and finish 10 000 routines.
void BM_Routines10k(benchmark::State& state) {
    constexpr int kRoutines = 10000;
    engine::World world;
    auto& w = world.createObject("W").addComponent<Waiter>();
    for (auto _ : state) {
        for (int i = 0; i < kRoutines; ++i) w.startRoutine(w.OneFrame());
        world.step(kDt);
    }
    state.SetItemsProcessed(state.iterations() * kRoutines);
    state.counters["time_per_routine"] = timePerItem(kRoutines);
}
BENCHMARK(BM_Routines10k);

class Timer : public engine::Component {
    BB_COMPONENT(Timer)

public:
    engine::Routine Once(double wait) { co_await engine::Seconds(wait); }
    engine::Routine Forever() {
        for (;;) co_await engine::Seconds(0);
    }
};

// A timed routine's whole life, per routine: started (it runs to its wait),
// resumed once its wait is over, and finished. Batches of 100 per frame; the
// frame's own cost (BM_EmptyFrame) is counted in, a hundredth per routine.
void BM_RoutineStartFinish(benchmark::State& state) {
    constexpr int kBatch = 100;
    engine::World world;
    auto& t = world.createObject("T").addComponent<Timer>();
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) t.startRoutine(t.Once(0));
        world.step(kDt);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.counters["time_per_routine"] = timePerItem(kBatch);
    state.SetLabel("goal: time_per_routine <= 10 ns (start, its one resume, finish)");
}
BENCHMARK(BM_RoutineStartFinish);

// One resume of a timed routine whose wait is over, per routine: 1000
// routines waiting again every frame.
void BM_RoutineResume(benchmark::State& state) {
    constexpr int kRoutines = 1000;
    engine::World world;
    auto& t = world.createObject("T").addComponent<Timer>();
    for (int i = 0; i < kRoutines; ++i) t.startRoutine(t.Forever());
    world.step(kDt);
    for (auto _ : state) world.step(kDt);
    state.SetItemsProcessed(state.iterations() * kRoutines);
    state.counters["time_per_resume"] = timePerItem(kRoutines);
    state.SetLabel("goal: time_per_resume <= 2.5 ns");
}
BENCHMARK(BM_RoutineResume);

// An empty world's frame, the part of the figures above that is not routines.
void BM_EmptyFrame(benchmark::State& state) {
    engine::World world;
    world.createObject("T").addComponent<Timer>();
    world.step(kDt);
    for (auto _ : state) world.step(kDt);
}
BENCHMARK(BM_EmptyFrame);

// 100 routines that keep waiting and restarting: heap allocations per frame
// once warm (goal: 0).
void BM_SteadyStateAllocations(benchmark::State& state) {
    engine::World world;
    auto& w = world.createObject("W").addComponent<Waiter>();
    for (int i = 0; i < 100; ++i) w.startRoutine(w.Loop(0.01 * (i % 10 + 1)));
    for (int i = 0; i < 120; ++i) world.step(kDt);
    std::size_t before = heapAllocations();
    std::size_t frames = 0;
    for (auto _ : state) {
        world.step(kDt);
        ++frames;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(heapAllocations() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_SteadyStateAllocations);

// A new world's languages (the build's catalogues), as a bulk fight makes
// one per fight: read and parsed by each world alone (0), or parsed once
// and shared between worlds that share their content (1).
void BM_WorldLanguages(benchmark::State& state) {
    const auto content = std::make_shared<engine::SharedAssets>();
    for (auto _ : state) {
        engine::World world;
        if (state.range(0)) world.system<engine::AssetStore>().shareWith(content);
        benchmark::DoNotOptimize(world.system<engine::Translation>().languages().size());
    }
}
BENCHMARK(BM_WorldLanguages)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
