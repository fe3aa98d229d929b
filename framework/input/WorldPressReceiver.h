#pragma once
// WorldPressReceiver: the base of every world object a finger can press (doors, pickups, tap
// sources). The touch translator finds what a press hit with one raycast and hands the press to the
// receiver on that object alone; a receiver never hears a press meant for another object.

#include "framework/managers/ComponentWrapper.h"

#include <functional>

namespace Platform {
class Object;
struct Touch;
} // namespace Platform

namespace Vog::Input {

class WorldPressReceiver : public Managers::ComponentWrapper {
public:
    // Set by the game: while it answers true no world object takes a press (the player may not act),
    // and the press is dropped, not kept for later. Empty means every press is taken.
    static inline std::function<bool()> pressesRefused;

    // The one place a world press reaches its receiver: the first enabled receiver on the object the
    // collider rule picked, nothing else. O(components of that object).
    static void HandPress(Platform::Object& hit, const Platform::Touch& touch);

protected:
    // A press outside the interface that lies over this object.
    virtual void OnPressedOnObject(const Platform::Touch& touch) = 0;
};

} // namespace Vog::Input
