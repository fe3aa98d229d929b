// What a tap, a turn and a level start cost as levels grow: the finger-down frame on a door in every
// shipped level, a whole turn (door press to the player's next turn) in the tutorial and the sanctum,
// and starting and unloading generated square levels of 9 to 1,600 rooms, per room.

#include "framework/managers/EventManager.h"
#include "game/GameScenes.h"
#include "game/MainManager.h"
#include "game/level/Door.h"
#include "game/level/Level.h"
#include "game/level/LevelsManager.h"
#include "game/level/Room.h"
#include "game/turn/GameplayManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/Resources.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int SEED = 7;
constexpr int MAX_TURN_FRAMES = 600;
constexpr int SCREEN_CHANGE_FRAMES = 60;
constexpr const char* FIRST_LEVEL = "ch_0_lvl_0";
constexpr double FINGER_DOWN_MIN_SECONDS = 0.05;

// The build's content with generated square levels beside the shipped ones.
fs::path BenchContent() {
    const fs::path built = GLOOMHALL_BUILD_CONTENT_DIR;
    const fs::path root = fs::temp_directory_path() / "gloomhall_bench_content";
    fs::remove_all(root);
    fs::create_directories(root / "levels");
    for (const auto& entry : fs::directory_iterator(built)) {
        if (entry.path().filename() != "levels") {
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        }
    }
    for (const auto& entry : fs::directory_iterator(built / "levels")) {
        fs::create_symlink(entry.path(), root / "levels" / entry.path().filename());
    }
    return root;
}

const char* PositionType(int x, int y, int side) {
    static const char* const NAMES[3][3] = {{"CornerBottomLeft", "BorderBottom", "CornerBottomRight"},
                                            {"BorderLeft", "Central", "BorderRight"},
                                            {"CornerTopLeft", "BorderTop", "CornerTopRight"}};
    const auto band = [side](int v) { return v == 0 ? 0 : v == side - 1 ? 2 : 1; };
    return NAMES[band(y)][band(x)];
}

// side x side rooms, the start in one corner and the end in the other, two monsters at random.
std::string SquareLevel(const fs::path& content, int side) {
    const std::string name = "bench_square_" + std::to_string(side);
    std::ofstream out(content / "levels" / (name + ".json"));
    out << R"({"monsters": 2, "itemsToSpawn": [], "rooms": [)";
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            out << (x + y > 0 ? "," : "") << R"({"roomPosition": [)" << x << "," << y
                << R"(], "positionType": ")" << PositionType(x, y, side) << '"'
                << (x + y == 0 ? R"(, "startingRoom": true)" : "")
                << (x == side - 1 && y == side - 1 ? R"(, "endingRoom": true)" : "") << "}";
        }
    }
    out << "]}\n";
    return name;
}

// A booted game, ready to start levels.
struct Game {
    Game() {
        Platform::Resources::SetContentRoot(content);
        // A fresh data folder: a level left in progress by an earlier run would be offered to resume,
        // in a popup over the doors.
        const fs::path data = fs::temp_directory_path() / "gloomhall_bench";
        fs::remove_all(data);
        fs::create_directories(data);
        Platform::Files::SetDataDirectory(data);
        Vog::Managers::EventManager::ResetForTesting();
        // Past the privacy step and on the gameplay screen, as a player is: presses reach the doors, not
        // an interface lying over them. Each level started later replaces the first one.
        MainManager::AssumePrivacyPolicyAccepted(true);
        MainManager::StartWithLevel(FIRST_LEVEL);
        GameScenes::Boot(engine);
        engine.Run(SCREEN_CHANGE_FRAMES);
        MainManager::StartWithLevel("");
    }

    GameplayManager& Gameplay() const { return *GameplayManager::Instance(); }

    // The catalogue's entry for a level template.
    static LevelInfo Entry(const std::string& templateName) {
        for (const auto& chapter : LevelsManager::Instance()->LevelsInfo().Chapters()) {
            for (const LevelInfo& level : chapter.levels) {
                if (level.level == templateName) {
                    return level;
                }
            }
        }
        return {"bench_" + templateName, "", templateName, false, 0};
    }

    // The same deal every time: the harness seeds the generator, the game never does at a start.
    void Seed() { Platform::Random::Seed(SEED); }
    // Kept out of line so that a profiler can count one start from the call to its return.
    [[gnu::noinline]] void Start(const LevelInfo& level) {
        Gameplay().StartLevel(level);
        engine.Step();
    }
    void SeedAndStart(const LevelInfo& level) {
        Seed();
        Start(level);
    }
    // Out of line too, for the same reason.
    [[gnu::noinline]] void Unload() {
        Gameplay().UnloadCurrentLevel(false);
        engine.Step();
    }

    // A door of the current room that leads to a room without a monster, else any door.
    Door* DoorOut() const {
        Room& room = *Gameplay().CurrentRoom;
        Door* any = nullptr;
        for (Door* door : room.GetObject().GetComponentsInChildren<Door>()) {
            if (!door->IsActiveAndEnabled()) {
                continue;
            }
            const auto& rooms = Gameplay().CurrentLevel->roomDictionary;
            const auto next = rooms.find(room.roomPosition + door->direction);
            if (next != rooms.end() && next->second && !next->second->enemy) {
                return door;
            }
            any = any ? any : door;
        }
        return any;
    }

    void Finger(Platform::RawInputEvent::Kind kind, const Door& door) {
        Platform::RawInputEvent event;
        event.kind = kind;
        event.position = Platform::Camera::Main()->WorldToScreen(door.GetObject().Position());
        backend.Queue(event);
    }

    const Platform::LogCapture quiet;
    fs::path content = BenchContent();
    Platform::HeadlessBackend backend;
    Platform::Engine engine{&backend};
};

// The frame in which a finger goes down on a door of the start room.
void FingerDownOnADoor(benchmark::State& state, const std::string& templateName) {
    Game game;
    const LevelInfo level = game.Entry(templateName);
    game.SeedAndStart(level);
    for (auto _ : state) {
        Door* door = game.DoorOut();
        game.Finger(Platform::RawInputEvent::Kind::PointerDown, *door);
        game.engine.Step();
        state.PauseTiming();
        game.Finger(Platform::RawInputEvent::Kind::PointerUp, *door);
        game.engine.Step();
        game.Unload();
        game.SeedAndStart(level);
        state.ResumeTiming();
    }
    state.counters["rooms"] = double(game.Gameplay().CurrentLevel->rooms.size());
}

// From the finger going down on a door to the player's next turn, every frame of it. The player walks
// to a room without a monster and back, so every turn is a plain one.
void ATurn(benchmark::State& state, const std::string& templateName) {
    Game game;
    game.SeedAndStart(game.Entry(templateName));
    double frames = 0;
    for (auto _ : state) {
        Door* door = game.DoorOut();
        game.Finger(Platform::RawInputEvent::Kind::PointerDown, *door);
        game.engine.Step();
        game.Finger(Platform::RawInputEvent::Kind::PointerUp, *door);
        int frame = 1;
        // The door waits a moment before the walk starts; the turn is over once the player may act again.
        bool walked = false;
        while (frame < MAX_TURN_FRAMES && !(walked && game.Gameplay().CurrentState() == GameplayState::PlayerTurn)) {
            game.engine.Step();
            walked = walked || game.Gameplay().CurrentState() != GameplayState::PlayerTurn;
            ++frame;
        }
        frames += frame;
    }
    state.counters["frames"] = frames / double(state.iterations());
}

// Starts a generated square level of state.range(0) on a side each iteration (the unload and the
// seeding untimed), and prints the cost per room.
void StartASquareLevel(benchmark::State& state) {
    Game game;
    const int side = int(state.range(0));
    const LevelInfo level{"bench_" + std::to_string(side), "", SquareLevel(game.content, side), false, 0};
    game.Seed();
    for (auto _ : state) {
        game.Start(level);
        state.PauseTiming();
        game.Unload();
        game.Seed();
        state.ResumeTiming();
    }
    state.counters["rooms"] = side * side;
    state.counters["perRoom"] = benchmark::Counter(
        double(side * side), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(StartASquareLevel)->Arg(3)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

double ProcessorMicroseconds() { return double(std::clock()) * 1e6 / CLOCKS_PER_SEC; }

// Unloading a square level of state.range(0) on a side: the call and the frame that destroys it. Two
// costs come with every unload, whatever the level's size: the save written at once and the frame
// itself. Both are timed on their own in the same run (`saveWrite`, `frame`, processor µs) and taken
// off in `ownPerRoom`, what each room costs to take down; `perRoom` keeps them in.
void UnloadASquareLevel(benchmark::State& state) {
    Game game;
    const int side = int(state.range(0));
    const double rooms = side * side;
    const LevelInfo level{"bench_" + std::to_string(side), "", SquareLevel(game.content, side), false, 0};
    double unloads = 0;
    double frames = 0;
    double saves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.SeedAndStart(level);
        state.ResumeTiming();
        const double began = ProcessorMicroseconds();
        game.Unload();
        const double unloaded = ProcessorMicroseconds();
        state.PauseTiming();
        game.engine.Step();
        const double framed = ProcessorMicroseconds();
        MainManager::SaveManager()->SaveLocalForce();
        const double saved = ProcessorMicroseconds();
        unloads += unloaded - began;
        frames += framed - unloaded;
        saves += saved - framed;
        state.ResumeTiming();
    }
    const double fixed = (frames + saves) / double(state.iterations());
    state.counters["rooms"] = rooms;
    state.counters["perRoom"] = benchmark::Counter(
        rooms, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["frame"] = frames / double(state.iterations());
    state.counters["saveWrite"] = saves / double(state.iterations());
    state.counters["ownPerRoom"] = (unloads / double(state.iterations()) - fixed) / rooms;
}
BENCHMARK(UnloadASquareLevel)->Arg(3)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

// One per shipped level file, and the turn in the smallest and the largest.
const bool REGISTERED = [] {
    for (const auto& entry : fs::directory_iterator(fs::path(GLOOMHALL_BUILD_CONTENT_DIR) / "levels")) {
        const std::string name = entry.path().stem().string();
        // Each timed press carries an untimed unload and start; a short timed budget keeps every level's
        // run to seconds.
        benchmark::RegisterBenchmark(("FingerDownOnADoor/" + name).c_str(), FingerDownOnADoor, name)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(FINGER_DOWN_MIN_SECONDS);
        if (name == "tutorial" || name == "sanctum") {
            benchmark::RegisterBenchmark(("ATurn/" + name).c_str(), ATurn, name)->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}();

} // namespace
