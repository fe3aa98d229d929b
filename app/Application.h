#pragma once
// The program: reads the command line, picks the back-end, boots the game and runs it, by script,
// for a number of frames, or until the player quits.

#include <string>
#include <vector>

namespace App {

int RunApplication(const std::vector<std::string>& arguments);

} // namespace App
