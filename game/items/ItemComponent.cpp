/*
 * Turns a tap on a pickup into either an immediate use or a place in the inventory. A press is let
 * through only in the player's turn, and the item's interfaces decide which of the two paths runs.
 * Both paths end in the same collecting step, and they reach it only after the item reports
 * success, so a refused item stays in the room. The hint belongs to the immediate path, and
 * disabling the pickup hides it.
 */
#include "game/items/ItemComponent.h"

#include "framework/managers/AnalyticsManager.h"
#include "framework/managers/I18n.h"
#include "framework/managers/SoundManager.h"
#include "game/characters/Player.h"
#include "game/items/BaseItem.h"
#include "game/items/IInstantUsage.h"
#include "game/items/IStackable.h"
#include "game/items/ItemIds.h"
#include "game/items/ItemKey.h"
#include "game/items/ItemTemplates.h"
#include "game/items/PlayerInventoryComponent.h"
#include "game/level/Room.h"
#include "game/turn/GameplayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/TextRenderer.h"
#include "platform/services/Log.h"

#include <typeinfo>

namespace {

constexpr std::string_view KEY_COLLECTED_EVENT = "ev_key_collected";

// Null when there is no gameplay manager or no player yet, so callers must check the result.
PlayerInventoryComponent* Inventory() {
    const GameplayManager* gameplay = GameplayManager::Instance();
    return gameplay && gameplay->player ? gameplay->player->Inventory() : nullptr;
}

} // namespace

void ItemComponent::OnInstantUsage() {
    if (!item) {
        return;
    }
    if (!item->Use()) {
        ShowHint(hint.Get(), hintText);
        return;
    }
    Collect();
    // The use saved while this pickup still existed; once it is gone a quit must not bring it back.
    if (GameplayManager* gameplay = GameplayManager::Instance()) {
        gameplay->SaveLevelOneFrameLater();
    }
}

void ItemComponent::OnStackable() {
    PlayerInventoryComponent* inventory = Inventory();
    // AddItem comes last in the condition because it already changes the inventory; a missing item
    // or inventory must stop the line before it runs.
    if (!item || !inventory || !inventory->AddItem(item, 1)) {
        return;
    }
    // Only a plain key counts; a kind built on the key is not one.
    if (const BaseItem& kind = *item; typeid(kind) == typeid(ItemKey)) {
        const GameplayManager* gameplay = GameplayManager::Instance();
        // Sent after AddItem, so the count includes this key: picking one up with one already held
        // reports "2".
        Vog::Managers::AnalyticsManager::Send(
            KEY_COLLECTED_EVENT, {{"level", gameplay ? gameplay->LevelName() : std::string()},
                                  {"stars", std::to_string(gameplay ? gameplay->NumberOfStars() : 0)},
                                  {"keys", std::to_string(inventory->GetStackOfItem(ItemIds::KEY))}});
    }
    Collect();
}

void ItemComponent::Collect() {
    Platform::Object& object = GetObject();
    ItemTemplates::SpawnEffect(particleToSpawn, object.Position());
    if (soundToPlay != Vog::Sounds::AudioClipName::invalid) {
        Vog::Managers::SoundManager::Play(soundToPlay);
    }
    Platform::Destroy(object);
    // The room's map icons still count this pickup until the frame ends.
    if (Room* room = object.GetComponentInParent<Room>()) {
        // The callback holds a Ref rather than the raw pointer and tests it, because the room may
        // be gone by the time the next frame runs.
        room->StartRoutineAfterOneFrame([owner = Platform::Ref<Room>(room)] {
            if (owner) {
                owner->UpdateIconsState();
            }
        });
    }
}

void ItemComponent::OnDisable() {
    WorldPressReceiver::OnDisable();
    HideHint(hint);
}

void ItemComponent::HideHint(const Platform::Ref<Platform::Object>& hintObject) {
    if (hintObject) {
        hintObject->SetActive(false);
    }
}

// False means either that there is no hint object or that it is already showing, so a repeated tap
// doesn't translate the text again.
bool ItemComponent::ShowHint(Platform::Object* hintObject, std::string_view textKey) {
    if (!hintObject || hintObject->ActiveSelf()) {
        return false;
    }
    // The text is set while the hint is still inactive, so it never appears with an old line.
    if (auto* text = hintObject->GetComponentInChildren<Platform::TextRenderer>(true)) {
        text->text = Vog::Managers::I18n::Instance().Translate(textKey);
    }
    hintObject->SetActive(true);
    return true;
}

void ItemComponent::OnPressedOnObject(const Platform::Touch&) {
    const GameplayManager* gameplay = GameplayManager::InstanceIfPresent();
    if (!gameplay || gameplay->CurrentState() != GameplayState::PlayerTurn) {
        return;
    }
    // The order matters for an item with both interfaces: it would be used at once and not stored.
    // With no item both casts give null and the tap does nothing.
    if (dynamic_cast<const IInstantUsage*>(item.get())) {
        Platform::Log::Info("Instant usage");
        OnInstantUsage();
    } else if (dynamic_cast<const IStackable*>(item.get())) {
        Platform::Log::Info("Stackable");
        OnStackable();
    }
}
