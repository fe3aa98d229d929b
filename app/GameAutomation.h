#pragma once
// What the driver and the state dump know of the game: commands that do what the game's buttons
// will do, and the application state and the level in play in the dump.

#include <functional>
#include <string>

namespace Platform {
class Engine;
}

namespace App {

class Driver;
class StateDump;

// Starts the game again in the same process, with the same data folder and seed: after a normal quit
// (quit notifications and forced saves included) or, with quitFirst false, at once as after a crash.
// False when the quit was refused.
using RestartGame = std::function<bool(bool quitFirst)>;

void AddGameAutomation(Driver& driver, StateDump& dump, RestartGame restartGame);

} // namespace App
