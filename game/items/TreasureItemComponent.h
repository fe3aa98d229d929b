#pragma once
// TreasureItemComponent: a chest. It holds the treasure and stays locked until the player brings the
// key that opens it; without one, a tap shows a hint once.

#include "game/items/ItemComponent.h"
#include "game/items/ItemIds.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <string>

class TreasureItemComponent : public ItemComponent {
public:
    std::string keyItemId{ItemIds::KEY};
    // Holds the hint's text; shown when the chest is tapped without a key.
    Platform::Ref<Platform::Object> lockedText;

    bool IsLocked() const { return isLocked; }
    void Unlock() { isLocked = false; }

    // Opens with the key if the player carries it; otherwise shows the hint.
    void OnInstantUsage() override;
    // The chest's own hint goes with the room too.
    void OnDisable() override;

private:
    void ShowLockedText();

    bool isLocked = true;
};
