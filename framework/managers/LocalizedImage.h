#pragma once
// LocalizedImage: an interface image whose sprite follows the locale (a title drawn with its words, a
// flag). It refreshes when enabled and whenever the locale changes.

#include "framework/managers/ComponentWrapper.h"
#include "framework/managers/EventManager.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace Platform {
class Image;
} // namespace Platform

namespace Vog::Managers {

struct LocalizedImageData {
    std::string sprite;
    std::string language{"en-US"};
};

class LocalizedImage : public ComponentWrapper {
public:
    std::vector<LocalizedImageData> images;
    std::string defaultSprite;

    void Awake() override;
    void AfterEnable() override;
    void OnDestroy() override;
    // The first entry of the current locale, else the default sprite.
    void Refresh();

private:
    Platform::Ref<Platform::Image> image;
    EventManager::PlainBus::Token changedToken{};
};

} // namespace Vog::Managers
