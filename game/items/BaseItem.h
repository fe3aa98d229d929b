#pragma once
// Items: the definition of every kind of item and what using one does, the player's inventory, and
// the pickups and chests lying in rooms. Definitions are content (content/items.json, read by
// ItemDatabase), one per kind, shared by every pickup and inventory entry of that kind.

#include "framework/managers/AudioClipName.h"

#include <string>
#include <string_view>

class BaseItem {
public:
    BaseItem() = default;
    BaseItem(const BaseItem&) = delete;
    BaseItem& operator=(const BaseItem&) = delete;
    virtual ~BaseItem() = default;

    // The definition's name in content; analytics reports it rather than the id.
    std::string assetName;
    std::string id;
    // Art name.
    std::string icon;
    // Localisation key.
    std::string description;
    // Played when a use succeeds; invalid plays nothing.
    Vog::Sounds::AudioClipName soundToPlay = Vog::Sounds::AudioClipName::invalid;

    const std::string& AssetName() const { return assetName; }
    const std::string& Id() const { return id; }
    const std::string& Icon() const { return icon; }
    const std::string& Description() const { return description; }

    // True when the item took effect.
    virtual bool OnUse() = 0;
    // The one way to use an item: the effect, its sound if it worked, and a save of the level either way.
    bool Use();

protected:
    // "ev_item_used", sent before the effect itself.
    static void LogItemUsed(std::string_view itemName);
};
