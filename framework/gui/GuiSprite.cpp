/*
 * Fills an image with the art name that the GUI content data gives for a slot. Setting a slot or a
 * target image stores it and goes through Refresh, which writes the sprite only when both an image
 * and an art name were found.
 */
#include "framework/gui/GuiSprite.h"

#include "framework/managers/ContentManager.h"
#include "platform/core/Object.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"

namespace Vog::Gui {

std::optional<std::string> GuiSprite::SpriteOf(GuiSprites type) {
    const std::string slot(Platform::EnumNames<GuiSprites>::ToString(type));
    const auto* data = Managers::ContentManager::OpenContentData<GuiContentData>();
    if (!data) {
        Platform::Log::Warning("GuiSprite: no GUI content data, so no sprite for " + slot);
        return std::nullopt;
    }
    const auto found = data->guiSprites.find(type);
    // A slot listed with an empty asset name counts as missing, so callers never get an empty
    // name.
    if (found == data->guiSprites.end() || found->second.asset.empty()) {
        Platform::Log::Warning("GuiSprite: the GUI content data has no sprite for " + slot);
        return std::nullopt;
    }
    return found->second.asset;
}

Platform::Image* GuiSprite::Image() {
    // Looked up on first need and then kept. After SetImage with null, the image on this object is
    // used again.
    if (!image) {
        image = GetObject().GetComponent<Platform::Image>();
    }
    return image.Get();
}

void GuiSprite::SetImage(Platform::Image* target) {
    image = target;
    Refresh();
}

void GuiSprite::UpdateImage(GuiSprites type) {
    spriteTypeToSet = type;
    Refresh();
}

void GuiSprite::Refresh() {
    Platform::Image* target = Image();
    if (!target) {
        return;
    }
    // A slot the content lacks leaves the image as it was.
    if (const auto sprite = SpriteOf(spriteTypeToSet)) {
        target->sprite = *sprite;
    }
}

} // namespace Vog::Gui
