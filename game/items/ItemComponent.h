#pragma once
// ItemComponent: a pickup lying in a room. Tapped during the player's turn it is used at once (a
// heart) or goes into the inventory (a key, a tool); it disappears only when it was taken.

#include "framework/input/WorldPressReceiver.h"
#include "framework/managers/AudioClipName.h"
#include "platform/core/Event.h"

#include <memory>
#include <optional>
#include <string>

class BaseItem;

namespace Platform {
struct Touch;
} // namespace Platform

class ItemComponent : public Vog::Input::WorldPressReceiver {
public:
    std::shared_ptr<BaseItem> item;
    // Spawned and played when the pickup is taken; an effect template by name, none spawns nothing.
    std::optional<std::string> particleToSpawn;
    Vog::Sounds::AudioClipName soundToPlay = Vog::Sounds::AudioClipName::invalid;

    BaseItem* Item() const { return item.get(); }

    // Uses the item; the pickup goes only if the use took effect.
    virtual void OnInstantUsage();
    // Puts the item into the player's inventory; the pickup goes only if the inventory took it.
    virtual void OnStackable();

protected:
    // The effect, the sound, and the pickup gone at the end of the frame.
    void Collect();
    // Taken only on the player's turn.
    void OnPressedOnObject(const Platform::Touch& touch) override;
};
