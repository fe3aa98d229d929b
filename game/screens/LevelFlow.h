#pragma once
// The steps the popups share to move a level along: leaving it for the main menu, and the star row of
// a level's result.

#include <vector>

class StarElement;

namespace LevelFlow {

// The level is unloaded (its result recorded, `isGameFinished` telling whether it was won), the
// application goes back to the main menu and its screen opens, closing the popup on the way.
void LeaveToMainMenu(bool isGameFinished);

// Star i stroked while i is below the level's treasure count and hidden from there on; then the first
// `collected` stars filled. Both counts are bounded by the row, however many the level reports.
void ShowStars(const std::vector<StarElement*>& stars, int treasures, int collected);

} // namespace LevelFlow
