// The cost of making every sound of the game, which each start of the game pays before the menu
// can play: the effects, and the two songs on threads of their own. Timed by the wall clock, as
// the work is spread over threads.
#include <benchmark/benchmark.h>

#include "content/SoundBank.h"

namespace {

void BM_BuildSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank;
        benchmark::DoNotOptimize(bank.gameSong.get());
    }
}

BENCHMARK(BM_BuildSoundBank)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
