#pragma once
// WorldPressReceiver: the base of every world object a finger can press (doors, pickups, tap
// sources). Every press outside the interface reaches every receiver, so each one listens while it is
// enabled and passes on only the presses that land on its own object.

#include "framework/managers/ComponentWrapper.h"
#include "platform/core/Event.h"

#include <functional>

namespace Platform {
struct Touch;
} // namespace Platform

namespace Vog::Input {

class WorldPressReceiver : public Managers::ComponentWrapper {
public:
    // Set by the game: while it answers true no world object takes a press (the player may not act),
    // and the press is dropped, not kept for later. Empty means every press is taken.
    static inline std::function<bool()> pressesRefused;

    // A subclass that needs its own enable step calls these first.
    void AfterEnable() override;
    void OnDisable() override;

protected:
    // A press outside the interface that lies over this object.
    virtual void OnPressedOnObject(const Platform::Touch& touch) = 0;

private:
    Platform::EventToken pressToken;
};

} // namespace Vog::Input
