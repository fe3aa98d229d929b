#pragma once
// GuiContentData: the interface's content data: sprites for interface slots, the GUI event names,
// the font styles and their replacements per locale.

#include "framework/managers/ContentDataBase.h"
#include "platform/services/EnumNames.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Vog::Gui {

enum class GuiSprites { Error = 0 };
GLOOMHALL_ENUM_NAMES(GuiSprites, Error)

enum class GuiFontStyle {
    Normal = 0,
    Nunito = 20,
    AveriaLibre_700_White = 41,
    AveriaLibre_700_WhiteOutlined = 42,
    AveriaLibre_700_CyanOutlined = 43,
    AveriaLibre_700_RedOutlined = 44,
};
GLOOMHALL_ENUM_NAMES(GuiFontStyle, Normal, Nunito, AveriaLibre_700_White, AveriaLibre_700_WhiteOutlined,
                     AveriaLibre_700_CyanOutlined, AveriaLibre_700_RedOutlined)

struct SpriteField {
    std::string asset;
};

// How a label of that style looks.
struct FontStyle {
    std::string font;
    float size = 32;
    std::string color{"#FFFFFF"};
    bool outline = false;
    bool operator==(const FontStyle&) const = default;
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

class GuiContentData : public Managers::ContentDataBase {
public:
    static constexpr std::string_view TYPE_NAME = "GuiContentData";

    std::map<GuiSprites, SpriteField> guiSprites;
    std::vector<GuiEvent> guiEvents;
    std::map<GuiFontStyle, FontStyle> fontStyles;
    std::vector<LocaleFontStyleOverride> localeOverrides;

    std::vector<Managers::ContentDataListInfo> ListNames() const override;
    void Read(const Platform::Json& json, std::string_view source) override;

    // The style, or the current locale's replacement for it unless asked to ignore that. A style the
    // content lacks is a content error and falls back to Normal.
    FontStyle GetFontStyle(GuiFontStyle style, bool ignoreFontAtlasOverride) const;
    FontStyle GetFontStyleOverride(GuiFontStyle style) const;

private:
    FontStyle StyleOrNormal(GuiFontStyle style) const;
};

} // namespace Vog::Gui
