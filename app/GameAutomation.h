#pragma once
// What the driver and the state dump know of the game: commands that do what the game's buttons
// will do, and the application state and the level in play in the dump.

namespace App {

class Driver;
class StateDump;

void AddGameAutomation(Driver& driver, StateDump& dump);

} // namespace App
