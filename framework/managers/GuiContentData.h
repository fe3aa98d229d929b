#pragma once
// GuiContentData: the interface's content data: sprites for interface slots, the GUI event names,
// the font styles and their replacements per locale.

#include "framework/gui/TextApplier.h"
#include "framework/managers/ContentManagerSettings.h"
#include "platform/services/EnumNames.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Vog::Gui {

enum class GuiSprites { Error = 0 };
GLOOMHALL_ENUM_NAMES(GuiSprites, Error)

struct SpriteField {
    std::string asset;
};

// How a label of that style looks, as the GUI content data gives it (the text applier keeps its own
// detailed styles in gui/FontStyles.json).
struct ContentFontStyle {
    std::string font;
    float size = 32;
    std::string color{"#FFFFFF"};
    bool outline = false;
    bool operator==(const ContentFontStyle&) const = default;
};

struct GuiEvent : Managers::ContentDataRecordBase {};

struct FontStyleOverride {
    GuiFontStyle styleIdOld = GuiFontStyle::Normal;
    GuiFontStyle styleIdNew = GuiFontStyle::Normal;
};

// `id` is the locale code.
struct LocaleFontStyleOverride : Managers::ContentDataRecordBase {
    std::vector<FontStyleOverride> fonts;
};

class GuiContentData : public Managers::ContentDataBaseSingleton<GuiContentData> {
public:
    static constexpr std::string_view TYPE_NAME = "GuiContentData";

    std::map<GuiSprites, SpriteField> guiSprites;
    std::vector<GuiEvent> guiEvents;
    std::map<GuiFontStyle, ContentFontStyle> fontStyles;
    std::vector<LocaleFontStyleOverride> localeOverrides;

    std::vector<Managers::ContentDataListInfo> ListNames() const override;
    void Read(const Platform::Json& json, std::string_view source) override;

    // The style, or the current locale's replacement for it unless asked to ignore that. A style the
    // content lacks is a content error and falls back to Normal.
    ContentFontStyle GetFontStyle(GuiFontStyle style, bool ignoreFontAtlasOverride) const;
    ContentFontStyle GetFontStyleOverride(GuiFontStyle style) const;

private:
    ContentFontStyle StyleOrNormal(GuiFontStyle style) const;
};

} // namespace Vog::Gui
