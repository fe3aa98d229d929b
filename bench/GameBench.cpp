// The game's own costs: booting the start-up scene, and dealing the first chapter's largest level.

#include "framework/managers/EventManager.h"
#include "game/GameScenes.h"
#include "game/level/LevelsManager.h"
#include "game/turn/GameplayManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

constexpr const char* LARGEST_LEVEL = "ch_0_lvl_7";

void UseBenchContent() {
    Platform::Resources::SetContentRoot(GLOOMHALL_BUILD_CONTENT_DIR);
    const auto data = std::filesystem::temp_directory_path() / "gloomhall_bench";
    std::filesystem::create_directories(data);
    Platform::Files::SetDataDirectory(data);
}

// From nothing to the first screen's request: the root, every manager and the gameplay scene.
void BootTheGame(benchmark::State& state) {
    UseBenchContent();
    const Platform::LogCapture quiet;
    for (auto _ : state) {
        Vog::Managers::EventManager::ResetForTesting();
        Platform::HeadlessBackend backend;
        Platform::Engine engine(&backend);
        GameScenes::Boot(engine);
        engine.Run(3);
        benchmark::DoNotOptimize(LevelsManager::Prepared());
    }
}
BENCHMARK(BootTheGame)->Unit(benchmark::kMillisecond);

// A level button's tap on the 7 x 7 sanctum: the level built, dealt and announced.
void StartTheLargestLevel(benchmark::State& state) {
    UseBenchContent();
    const Platform::LogCapture quiet;
    Vog::Managers::EventManager::ResetForTesting();
    Platform::HeadlessBackend backend;
    Platform::Engine engine(&backend);
    GameScenes::Boot(engine);
    engine.Run(3);
    const auto level = LevelsManager::Instance()->LevelsInfo().TryGetLevelByID(LARGEST_LEVEL);
    for (auto _ : state) {
        GameplayManager::Instance()->StartLevel(*level);
        state.PauseTiming();
        GameplayManager::Instance()->UnloadCurrentLevel(false);
        engine.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(StartTheLargestLevel)->Unit(benchmark::kMillisecond);

} // namespace
