// The game's own costs: booting the start-up scene, and dealing the first chapter's largest level.

#include "framework/managers/EventManager.h"
#include "framework/managers/SoundManager.h"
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

// The game up to its first screen, quiet, on the build's content.
struct BootedGame {
    BootedGame() {
        UseBenchContent();
        Vog::Managers::EventManager::ResetForTesting();
        GameScenes::Boot(engine);
        engine.Run(3);
    }
    const Platform::LogCapture quiet;
    Platform::HeadlessBackend backend;
    Platform::Engine engine{&backend};
};

// From nothing to the first screen's request: the root, every manager and the gameplay scene.
void BootTheGame(benchmark::State& state) {
    for (auto _ : state) {
        const BootedGame game;
        benchmark::DoNotOptimize(LevelsManager::Prepared());
    }
}
BENCHMARK(BootTheGame)->Unit(benchmark::kMillisecond);

// A level button's tap on the 7 x 7 sanctum: the level built, dealt and announced.
void StartTheLargestLevel(benchmark::State& state) {
    BootedGame game;
    Platform::Engine& engine = game.engine;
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

// One gameplay frame with the ambient fading between the dungeon and the fight and ten clips starting
// on pooled sources, against a phone's frame budget of 1/60 s.
void AFrameWithTenClipsAndAFadingAmbient(benchmark::State& state) {
    using Vog::Sounds::AudioClipName;
    BootedGame game;
    Platform::Engine& engine = game.engine;
    GameplayManager::Instance()->StartLevel(
        *LevelsManager::Instance()->LevelsInfo().TryGetLevelByID(LARGEST_LEVEL));
    engine.Run(3);
    Vog::Managers::SoundManager& sound = *Vog::Managers::SoundManager::Instance();
    constexpr AudioClipName CLIPS[] = {AudioClipName::MonsterAttack,   AudioClipName::PlayerTakeDamage,
                                       AudioClipName::DaggerAttack,    AudioClipName::AttackMonsterDagger,
                                       AudioClipName::TakeKey,         AudioClipName::Heal,
                                       AudioClipName::PlayerFootsteps, AudioClipName::MonsterFootsteps,
                                       AudioClipName::OpenAndCloseMap, AudioClipName::SixthSenseActivation};
    // Every frame starts all ten; the cooldown of a name is shorter than a frame here.
    sound.audioClipCooldownDuration = 0;
    int frame = 0;
    for (auto _ : state) {
        // A switch every half second keeps a cross-fade running all the time.
        if (frame++ % 30 == 0) {
            sound.PlayAmbient(frame % 60 == 1 ? AudioClipName::Fight : AudioClipName::ambientDefault, -1);
        }
        for (const AudioClipName clip : CLIPS) {
            sound.PlayClip(clip);
        }
        engine.Step();
    }
}
BENCHMARK(AFrameWithTenClipsAndAFadingAmbient)->Unit(benchmark::kMicrosecond);
