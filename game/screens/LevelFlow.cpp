/*
 * Unloads a level and returns to the main menu, and draws the star row for a level's result.
 */
#include "game/screens/LevelFlow.h"

#include "game/MainManager.h"
#include "game/screens/HudPieces.h"
#include "game/turn/GameplayManager.h"

#include <algorithm>

namespace LevelFlow {

void LeaveToMainMenu(bool isGameFinished) {
    if (GameplayManager* gameplay = GameplayManager::Instance()) {
        gameplay->UnloadCurrentLevel(isGameFinished);
    }
    if (MainManager* root = MainManager::Instance()) {
        root->ChangeGameState(GameStates::MainMenu);
        root->OpenScreen(Screens::MainMenu);
    }
}

void ShowStars(const std::vector<StarElement*>& stars, int treasures, int collected) {
    const int slots = static_cast<int>(stars.size());
    for (int i = 0; i < slots; ++i) {
        // The looks must be found first, or the Display calls would have nothing to switch.
        stars[i]->FindLooks();
        stars[i]->DisplayStroked();
        stars[i]->GetObject().SetActive(i < treasures);
    }
    // With three slots, 5 collected fills three and -1 fills none.
    for (int i = 0; i < std::clamp(collected, 0, slots); ++i) {
        stars[i]->DisplayFilled();
    }
}

} // namespace LevelFlow
