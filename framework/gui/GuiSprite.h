#pragma once
// GuiSprite: an interface image that shows the sprite the GUI content data names for its slot
// (GuiSprites), so art of shared slots such as the error icon is chosen in content, not in layouts.
// GuiCanvasParameters: a canvas's own wishes of the GUI manager.

#include "framework/managers/ComponentWrapper.h"
#include "framework/managers/GuiContentData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform {
class Image;
}

namespace Vog::Gui {

class GuiSprite : public Managers::ComponentWrapper {
public:
    static constexpr std::string_view GUI_NAME = "GuiSprite";

    GuiSprites spriteTypeToSet = GuiSprites::Error;

    // The image it fills: the one it was given, else the one on its own object.
    Platform::Image* Image();
    void SetImage(Platform::Image* target);
    void UpdateImage(GuiSprites type);
    // Shows the slot's sprite again: on every enable, and whenever the slot or the image is edited.
    void Refresh();

    // The art name the GUI content data gives the slot; none, with a warning, when it gives none.
    static std::optional<std::string> SpriteOf(GuiSprites type);

    void AfterEnable() override { Refresh(); }

private:
    Platform::Ref<Platform::Image> image;
};

class GuiCanvasParameters : public Platform::Component {
public:
    static constexpr std::string_view GUI_NAME = "GuiCanvasParameters";

    // The GUI manager leaves this canvas's width/height match as authored.
    bool fixedCanvasScalerMatch = false;

    bool FixedCanvasScalerMatch() const { return fixedCanvasScalerMatch; }
};

} // namespace Vog::Gui
