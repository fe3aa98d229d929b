// The save's costs: the whole save of a 7 x 7 level in progress turned into its file text, written,
// read back, and the level resumed from it.

#include "framework/managers/EventManager.h"
#include "framework/saves/FileSerializer.h"
#include "framework/saves/SaveSystem.h"
#include "game/GameScenes.h"
#include "game/level/LevelsManager.h"
#include "game/saves/MainSave.h"
#include "game/turn/GameplayManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace {

constexpr const char* LARGEST_LEVEL = "ch_0_lvl_7";

// The booted game with the largest level in play and saved, every level of the catalogue with a
// result.
class GameWithLevelInProgress {
public:
    GameWithLevelInProgress() {
        Platform::Resources::SetContentRoot(GLOOMHALL_BUILD_CONTENT_DIR);
        const auto data = std::filesystem::temp_directory_path() / "gloomhall_save_bench";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        Platform::Files::SetDataDirectory(data);
        Vog::Managers::EventManager::ResetForTesting();
        GameScenes::Boot(engine);
        engine.Run(3);
        LevelsManager& levels = *LevelsManager::Instance();
        for (const Chapter& chapter : levels.LevelsInfo().Chapters()) {
            for (const LevelInfo& level : chapter.levels) {
                levels.Saves().SaveLevel({level.levelID, 2, true});
            }
        }
        levels.OpenLevel(LARGEST_LEVEL);
        engine.Run(3);
        GameplayManager::Instance()->SaveLevel();
    }

    MainSave& Save() { return *MainSave::Current(); }

    const Platform::LogCapture quiet;
    Platform::HeadlessBackend backend;
    Platform::Engine engine{&backend};
};

// Serialise, encipher and digest: the two lines, without the disk.
void PrepareTheFullSave(benchmark::State& state) {
    GameWithLevelInProgress game;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Vog::Saves::FileSerializer::PrepareText(game.Save().PrepareDataAsJSON()));
    }
    state.counters["bytes"] =
        static_cast<double>(Vog::Saves::FileSerializer::PrepareText(game.Save().PrepareDataAsJSON()).size());
}
BENCHMARK(PrepareTheFullSave)->Unit(benchmark::kMicrosecond);

// The same and the atomic replace of the file (the temporary file is flushed to disk first).
void WriteTheFullSave(benchmark::State& state) {
    GameWithLevelInProgress game;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Vog::Saves::SaveSystem::SaveToStorage(game.Save(), ""));
    }
}
BENCHMARK(WriteTheFullSave)->Unit(benchmark::kMicrosecond);

// Digest checked, deciphered and read into a fresh save object.
void ReadTheFullSave(benchmark::State& state) {
    GameWithLevelInProgress game;
    Vog::Saves::SaveSystem::SaveToStorage(game.Save(), "");
    for (auto _ : state) {
        MainSave read;
        benchmark::DoNotOptimize(Vog::Saves::SaveSystem::FromStorage("", read));
    }
}
BENCHMARK(ReadTheFullSave)->Unit(benchmark::kMicrosecond);

// The menu's resume of the 7 x 7 level: rebuilt, populated from the snapshot, the turn entered.
void ResumeTheLargestLevel(benchmark::State& state) {
    GameWithLevelInProgress game;
    GameplayManager& gameplay = *GameplayManager::Instance();
    const Platform::Json snapshot = game.Save().continueSave.ToJson();
    for (auto _ : state) {
        state.PauseTiming();
        gameplay.UnloadCurrentLevel(false);
        game.engine.Step();
        game.Save().continueSave.FromJson(snapshot);
        state.ResumeTiming();
        gameplay.ResumeLevel();
        game.engine.Step();
    }
}
BENCHMARK(ResumeTheLargestLevel)->Unit(benchmark::kMillisecond);

} // namespace
