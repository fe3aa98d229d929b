#pragma once
// PlayerInventoryComponent: what the player carries, on the player's object. A map from item
// definition to count, kept in the order the kinds were first taken, with a limit on the number of
// kinds, a stack limit per kind and at most one single-use tool.

#include "framework/managers/ComponentWrapper.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class BaseItem;

class PlayerInventoryComponent : public Vog::Managers::ComponentWrapper {
public:
    struct Entry {
        std::shared_ptr<BaseItem> item;
        int count = 0;
    };

    // The largest number of different kinds carried at once.
    int inventorySize = 1;

    // In the order the kinds were taken; no entry has a count of 0 or less.
    const std::vector<Entry>& Items() const { return items; }

    // False, changing nothing, when refused: no amount, a full inventory (even for a kind already
    // carried), an item that does not stack, or a full stack. A second tool sends the carried one back
    // into the current room.
    bool AddItem(const std::shared_ptr<BaseItem>& item, int amount);
    // The definition of the pickup template in GameData.items whose item has this id.
    bool AddItem(std::string_view id, int amount);
    // Nothing for an item not carried; the entry goes once its count reaches 0.
    void RemoveItem(const BaseItem& item, int amount);
    bool HasItem(const BaseItem* item) const;
    bool HasItem(std::string_view itemId) const;
    // The carried definition with that id, or none.
    BaseItem* GetItem(std::string_view itemId) const;
    int GetStackOfItem(const BaseItem* item) const;
    int GetStackOfItem(std::string_view itemId) const;
    // For analytics: "Item.Sword", else "Item.Teleport", else "Item.Lantern", else "none".
    std::string GetSingleUseItemName() const;

private:
    Entry* Find(const BaseItem& item);
    const Entry* Find(const BaseItem& item) const;
    // The last entry in order whose definition has that id.
    const Entry* FindById(std::string_view itemId) const;
    // Puts the carried tool back into the room, ahead of taking another.
    void GiveUpCarriedTool();

    std::vector<Entry> items;
};
