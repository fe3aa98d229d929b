#pragma once
// The game's scenes as content builds them: the start-up scene "MainManager" (the root, the managers
// placed in scenes, the camera and the touch path) and the gameplay scene the root loads beside it,
// plus the templates the turn logic copies. Loading the start-up scene starts the game.

namespace Platform {
class Engine;
} // namespace Platform

namespace GameScenes {

inline constexpr const char* STARTUP_SCENE = "MainManager";
void Register(Platform::Engine& engine);
// Registers everything and loads the start-up scene.
void Boot(Platform::Engine& engine);
// After the engine of a run is gone: what outlives engines (touch tracking, the door hook, the
// preferences read) is forgotten, so a new run in the same process starts as a new process would.
void ForgetRun();

} // namespace GameScenes
