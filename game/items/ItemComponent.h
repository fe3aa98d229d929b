#pragma once
// ItemComponent: a pickup lying in a room. Tapped during the player's turn it is used at once (a
// heart) or goes into the inventory (a key, a tool); it disappears only when it was taken.

#include "framework/input/WorldPressReceiver.h"
#include "framework/managers/AudioClipName.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
    // Says why a tap took nothing (a heart at full health): the hint's object and its text's key.
    // Without one the pickup just stays.
    Platform::Ref<Platform::Object> hint;
    std::string hintText;

    BaseItem* Item() const { return item.get(); }

    // Uses the item; the pickup goes only if the use took effect, and shows its hint if not.
    virtual void OnInstantUsage();
    // Puts the item into the player's inventory; the pickup goes only if the inventory took it.
    virtual void OnStackable();

    // The player has left the room: the hint goes, so a later visit shows it, sound and all, again.
    void OnDisable() override;

protected:
    // The effect, the sound, and the pickup gone at the end of the frame.
    void Collect();
    // Shows the hint with the translated text once; while it shows, more taps change nothing. True
    // when it shows now.
    static bool ShowHint(Platform::Object* hintObject, std::string_view textKey);
    static void HideHint(const Platform::Ref<Platform::Object>& hintObject);
    // Taken only on the player's turn.
    void OnPressedOnObject(const Platform::Touch& touch) override;
};
