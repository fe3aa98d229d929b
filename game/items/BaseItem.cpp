/*
 * Wraps an item's own effect with the steps common to every kind: the sound, the save and the
 * analytics event. The effect runs first, since its result decides the sound and the save has to
 * include what it changed.
 */
#include "game/items/BaseItem.h"

#include "framework/managers/AnalyticsManager.h"
#include "framework/managers/SoundManager.h"
#include "game/turn/GameplayManager.h"

namespace {

constexpr std::string_view ITEM_USED_EVENT = "ev_item_used";

} // namespace

bool BaseItem::Use() {
    const bool used = OnUse();
    if (used && soundToPlay != Vog::Sounds::AudioClipName::invalid) {
        Vog::Managers::SoundManager::Play(soundToPlay);
    }
    // Also after a refusal: the level is saved whatever the item did.
    if (GameplayManager* gameplay = GameplayManager::Instance()) {
        gameplay->SaveLevel();
    }
    return used;
}

void BaseItem::LogItemUsed(std::string_view itemName) {
    const GameplayManager* gameplay = GameplayManager::Instance();
    // Without a gameplay manager the event still goes out, carrying only the item name.
    auto params =
        gameplay ? gameplay->LevelEventParams(false, true) : Vog::Managers::AnalyticsManager::Params{};
    params.emplace_back("item", std::string(itemName));
    Vog::Managers::AnalyticsManager::Send(ITEM_USED_EVENT, std::move(params));
}
