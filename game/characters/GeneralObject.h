#pragma once
// GeneralObject: the common base of the level's object components (characters first), so code that
// deals with whatever stands in a room can find them all by one type.

#include "framework/managers/ComponentWrapper.h"

class GeneralObject : public Vog::Managers::ComponentWrapper {};
