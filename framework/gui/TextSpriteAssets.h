#pragma once
// TextSpriteAssets: the inline sprite sets of content (content/Content/SpriteAssets.json), handed to
// the engine's labels, which name a set in `spriteAsset`. Each set maps a sprite name to its art, or
// to a sheet of pictures picked by index:
//
//   {"sets": {"HudIcons": {"heart": "heart_filled", "eye": ["hud_eye_open", "hud_eye_closed"]}}}

#include "framework/managers/ContentManagerSettings.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vog::Gui {

class TextSpriteAssets : public Managers::ContentDataBaseSingleton<TextSpriteAssets> {
public:
    static constexpr std::string_view TYPE_NAME = "SpriteAssets";

    // The names of the sets this content gave, in file order.
    std::vector<std::string> setNames;

    // Registers every readable set; a broken set or entry is a content error and left out.
    void Read(const Platform::Json& json, std::string_view source) override;
    // Opens the content data once (the content manager caches it), so its sets are known to labels.
    static void Load();
};

} // namespace Vog::Gui
