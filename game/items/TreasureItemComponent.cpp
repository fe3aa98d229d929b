#include "game/items/TreasureItemComponent.h"

#include "framework/managers/I18n.h"
#include "framework/managers/SoundManager.h"
#include "game/characters/Player.h"
#include "game/items/ItemKey.h"
#include "game/items/PlayerInventoryComponent.h"
#include "game/turn/GameplayManager.h"
#include "platform/render/TextRenderer.h"

namespace {

// Localisation is not in the game yet: the hint shows its key until it is.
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
    // Once shown it says all there is to say; more taps change nothing.
    if (!lockedText || lockedText->ActiveSelf()) {
        return;
    }
    if (auto* text = lockedText->GetComponentInChildren<Platform::TextRenderer>(true)) {
        text->text = Vog::Managers::I18n::Instance().Translate(NO_KEY_TEXT);
    }
    lockedText->SetActive(true);
    Vog::Managers::SoundManager::Play(Vog::Sounds::AudioClipName::NoTreasureKey);
}
