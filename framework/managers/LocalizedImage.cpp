/*
 * Shows the sprite that belongs to the current locale. Awake finds the image and subscribes to
 * locale changes, and both that event and enabling lead to Refresh, which chooses the sprite
 * afresh each time.
 */
#include "framework/managers/LocalizedImage.h"

#include "framework/managers/LocalizationManager.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace Vog::Managers {

void LocalizedImage::Awake() {
    image = GetObject().GetComponent<Platform::Image>();
    // Without the event buses it still refreshes each time it is enabled.
    if (EventManager::InstanceIfPresent()) {
        // The listener captures this, so OnDestroy must remove it. It is bound to the object's
        // life, not to its being enabled, so a disabled image follows the locale too.
        changedToken = EventManager::StartListening(std::string(LocalizationManager::CHANGED_EVENT),
                                                    [this] { Refresh(); });
    }
}

void LocalizedImage::AfterEnable() {
    Refresh();
}

void LocalizedImage::OnDestroy() {
    if (EventManager::InstanceIfPresent()) {
        EventManager::StopListening(LocalizationManager::CHANGED_EVENT, changedToken);
    }
}

void LocalizedImage::Refresh() {
    if (!image) {
        return;
    }
    const LocalizationManager* localization = LocalizationManager::InstanceIfPresent();
    const std::string locale = localization ? localization->CurrentLocale() : std::string();
    // Set first so that it remains when no entry matches; with duplicate languages the first entry
    // wins.
    image->sprite = defaultSprite;
    for (const LocalizedImageData& entry : images) {
        if (entry.language == locale) {
            image->sprite = entry.sprite;
            break;
        }
    }
}

} // namespace Vog::Managers
