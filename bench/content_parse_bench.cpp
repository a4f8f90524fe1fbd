#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/content/json_file.h"

namespace {

// A flat scene-sized list of N empty objects ("[{},{},...]"). With the depth
// limit checked in the parser's callback this was quadratic (400,000 objects:
// 34 s); the time per byte must stay flat as N grows.
void BM_ParseFlatContent(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::string text = "[";
    for (std::size_t i = 0; i < count; ++i) text += i ? ",{}" : "{}";
    text += "]";
    for (auto _ : state) {
        std::vector<std::string> errors;
        auto doc = engine::parseContent(text, "flat.json", errors);
        if (!doc || doc->size() != count) state.SkipWithError("did not parse");
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseFlatContent)
    ->RangeMultiplier(4)
    ->Range(25'000, 1'600'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
