/*
 * Turns a tap on the chest into a try with the carried key, followed by either the base class's
 * item use or the locked hint. The lock is read after the key has had its turn, so a key that
 * unlocks the chest opens it on the same tap.
 */
#include "game/items/TreasureItemComponent.h"

#include "framework/managers/SoundManager.h"
#include "game/characters/Player.h"
#include "game/items/ItemKey.h"
#include "game/items/PlayerInventoryComponent.h"
#include "game/turn/GameplayManager.h"

namespace {

constexpr const char* NO_KEY_TEXT = "{treasureNoKey}";

} // namespace

void TreasureItemComponent::OnInstantUsage() {
    const GameplayManager* gameplay = GameplayManager::Instance();
    PlayerInventoryComponent* inventory =
        gameplay && gameplay->player ? gameplay->player->Inventory() : nullptr;
    if (auto* key = dynamic_cast<ItemKey*>(inventory ? inventory->GetItem(keyItemId) : nullptr)) {
        key->Use(this);
    }
    if (!IsLocked()) {
        ItemComponent::OnInstantUsage();
        return;
    }
    ShowLockedText();
}

void TreasureItemComponent::ShowLockedText() {
    // The sound depends on ShowHint's result, so a tap for which it returns false stays silent.
    if (ShowHint(lockedText.Get(), NO_KEY_TEXT)) {
        Vog::Managers::SoundManager::Play(Vog::Sounds::AudioClipName::NoTreasureKey);
    }
}

void TreasureItemComponent::OnDisable() {
    ItemComponent::OnDisable();
    HideHint(lockedText);
}
