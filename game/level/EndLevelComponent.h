#pragma once
// EndLevelComponent: the stairs out of the end room. The level's content binds a click to it; the
// gameplay screen hears the game-wide event and asks whether to leave.

#include "framework/managers/ComponentWrapper.h"

class EndLevelComponent : public Vog::Managers::ComponentWrapper {
public:
    void OnElementClicked();
};
