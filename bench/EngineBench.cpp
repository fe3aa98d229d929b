// The engine's per-frame costs at the sizes a busy level reaches. Budgets (release build): a frame of
// 10,000 updating objects under 1 ms, 100,000 one-frame routines started and resumed under 20 ms, an
// event raised to 1,000 listeners under 20 µs.

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace {

using Platform::Component;
using Platform::Engine;
using Platform::HeadlessBackend;
using Platform::Routine;
using Platform::Wait;

class Counter : public Component {
public:
    void Update() override { ++count; }
    std::uint64_t count = 0;
};

void FrameOfUpdatingObjects(benchmark::State& state) {
    HeadlessBackend backend;
    Engine engine(&backend);
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        Platform::CreateObject("Counter").AddComponent<Counter>();
    }
    engine.Step(); // every Start out of the way
    for (auto _ : state) {
        engine.Step();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameOfUpdatingObjects)->Arg(10'000)->Unit(benchmark::kMicrosecond);

Routine OneFrame() {
    co_await Wait::NextFrame();
}

void StartAndResumeOneFrameRoutines(benchmark::State& state) {
    HeadlessBackend backend;
    Engine engine(&backend);
    Component& owner = Platform::CreateObject("Owner").AddComponent<Component>();
    engine.Step();
    for (auto _ : state) {
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            owner.StartRoutine(OneFrame());
        }
        engine.Step();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(StartAndResumeOneFrameRoutines)->Arg(100'000)->Unit(benchmark::kMillisecond);

void RaiseToListeners(benchmark::State& state) {
    Platform::Event<int> event;
    std::int64_t sum = 0;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        event.Add([&sum](int value) { sum += value; });
    }
    for (auto _ : state) {
        event.Raise(1);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RaiseToListeners)->Arg(1'000)->Unit(benchmark::kMicrosecond);

} // namespace
