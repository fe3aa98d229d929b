/*
 * Keeps the carried items as an ordered list of definition and count pairs. An add by id first
 * resolves the id to a definition, then goes through the same path as an add by object: refusals,
 * giving up a carried tool, stacking or appending, then the event and analytics. Lookups by object
 * compare addresses, while lookups by id search from the newest entry back. Removal raises its
 * event while the entry is still listed and erases it afterwards.
 */
#include "game/items/PlayerInventoryComponent.h"

#include "framework/managers/AnalyticsManager.h"
#include "game/GameData.h"
#include "game/items/BaseItem.h"
#include "game/items/IOneItemInventory.h"
#include "game/items/IStackable.h"
#include "game/items/ItemIds.h"
#include "game/items/ItemTemplates.h"
#include "game/turn/GameEventsManager.h"
#include "game/turn/GameplayManager.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"

#include <algorithm>

namespace {

constexpr std::string_view ITEM_COLLECTED_EVENT = "ev_item_collected";

// Two separate objects with the same id are different items here, because addresses are compared.
// The returned pointer leads into the vector, so a later push or erase can leave it dangling.
template <class Entries> auto FindIn(Entries& items, const BaseItem& item) {
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&item](const auto& entry) { return entry.item.get() == &item; });
    return found == items.end() ? nullptr : &*found;
}

} // namespace

bool PlayerInventoryComponent::AddItem(const std::shared_ptr<BaseItem>& item, int amount) {
    Platform::Log::Info(
        Platform::Format("Trying to add {0} amount {1}", item ? item->Id() : std::string("none"), amount));
    if (!item || amount == 0) {
        return false;
    }
    // Before anything about the item: a full inventory refuses even a tool that would replace another.
    if (static_cast<int>(items.size()) >= inventorySize) {
        return false;
    }
    const auto* stackable = dynamic_cast<const IStackable*>(item.get());
    if (!stackable) {
        return false;
    }
    // Follows the checks for a full inventory and a non-stacking item, so neither of those
    // refusals costs the player the tool already carried.
    if (dynamic_cast<const IOneItemInventory*>(item.get())) {
        GiveUpCarriedTool();
    }
    // Listeners get the resulting total for a kind already carried and the added amount for a new
    // one: 2 held plus 3 more raises the event with 5.
    int count = amount;
    if (Entry* entry = Find(*item)) {
        // With a MaxStack of 3, a count of 2 passes this test, and an amount of 4 then brings it
        // to 6.
        if (entry->count >= stackable->MaxStack()) {
            return false;
        }
        // More than one at once may overfill the stack; only a full stack refuses.
        entry->count += amount;
        count = entry->count;
    } else {
        items.push_back({item, amount});
    }

    if (GameEventsManager* events = GameEventsManager::Instance()) {
        events->OnItemAddedToInventory.Raise(*item, count);
    }
    const GameplayManager* gameplay = GameplayManager::Instance();
    Vog::Managers::AnalyticsManager::Send(
        ITEM_COLLECTED_EVENT,
        {{"level", gameplay ? gameplay->LevelName() : std::string()}, {"item", item->AssetName()}});
    return true;
}

bool PlayerInventoryComponent::AddItem(std::string_view id, int amount) {
    const GameData* data = GameplayManager::gameData();
    std::shared_ptr<BaseItem> item;
    if (data) {
        if (const auto name = ItemTemplates::FindTemplateOfItem(*data, data->items, id)) {
            item = ItemTemplates::ItemOfTemplate(*data, *name);
        }
    }
    // Missing game data ends here as well, with the same message as an unknown id.
    if (!item) {
        Platform::Log::Error(
            Platform::Format("PlayerInventoryComponent: no template of GameData.items holds {0}", id));
        return false;
    }
    return AddItem(item, amount);
}

void PlayerInventoryComponent::RemoveItem(const BaseItem& item, int amount) {
    Entry* entry = Find(item);
    if (!entry) {
        return;
    }
    // Not clamped: taking 3 from a count of 2 raises the event with -1, and the entry then goes
    // just as it would at 0.
    entry->count -= amount;
    const int count = entry->count;
    // The event may reach code that changes the inventory; the entry is looked up again afterwards.
    const std::shared_ptr<BaseItem> kept = entry->item;
    // `kept` shares ownership, so the item handed to listeners stays alive even if one of them
    // drops its entry.
    if (GameEventsManager* events = GameEventsManager::Instance()) {
        events->OnItemRemovedFromInventory.Raise(*kept, count);
    }
    if (count <= 0) {
        std::erase_if(items, [&kept](const Entry& carried) { return carried.item == kept; });
    }
}

bool PlayerInventoryComponent::HasItem(const BaseItem* item) const {
    return GetStackOfItem(item) > 0;
}

bool PlayerInventoryComponent::HasItem(std::string_view itemId) const {
    return GetStackOfItem(itemId) > 0;
}

BaseItem* PlayerInventoryComponent::GetItem(std::string_view itemId) const {
    const Entry* entry = FindById(itemId);
    // The count test matters while a removal's event runs: a used-up entry is still listed then,
    // and must read as not carried.
    return entry && entry->count > 0 ? entry->item.get() : nullptr;
}

int PlayerInventoryComponent::GetStackOfItem(const BaseItem* item) const {
    // A null item counts as 0, which makes HasItem false for it.
    const Entry* entry = item ? Find(*item) : nullptr;
    return entry ? entry->count : 0;
}

int PlayerInventoryComponent::GetStackOfItem(std::string_view itemId) const {
    const Entry* entry = FindById(itemId);
    return entry ? entry->count : 0;
}

std::string PlayerInventoryComponent::GetSingleUseItemName() const {
    for (const std::string_view tool : {ItemIds::SWORD, ItemIds::TELEPORT, ItemIds::LANTERN}) {
        if (HasItem(tool)) {
            return std::string(tool);
        }
    }
    return std::string(ItemIds::NONE);
}

PlayerInventoryComponent::Entry* PlayerInventoryComponent::Find(const BaseItem& item) {
    return FindIn(items, item);
}

const PlayerInventoryComponent::Entry* PlayerInventoryComponent::Find(const BaseItem& item) const {
    return FindIn(items, item);
}

const PlayerInventoryComponent::Entry* PlayerInventoryComponent::FindById(std::string_view itemId) const {
    const auto found = std::find_if(items.rbegin(), items.rend(),
                                    [itemId](const Entry& entry) { return entry.item->Id() == itemId; });
    return found == items.rend() ? nullptr : &*found;
}

void PlayerInventoryComponent::GiveUpCarriedTool() {
    const auto carried = std::find_if(items.rbegin(), items.rend(), [](const Entry& entry) {
        return dynamic_cast<const IOneItemInventory*>(entry.item.get()) != nullptr;
    });
    if (carried == items.rend()) {
        return;
    }
    // Copies the shared pointer because `carried` points into the vector, which the calls below
    // may change. RemoveItem takes the item by reference, so the item has to outlive the erasing
    // of its entry.
    const std::shared_ptr<BaseItem> tool = carried->item;
    if (GameplayManager* gameplay = GameplayManager::Instance()) {
        gameplay->PutItemInCurrentRoom(*tool);
    }
    RemoveItem(*tool, 1);
}
