#pragma once
// TextApplier: the framework's text label. It drives the rich-text labels on its direct children (a
// main label plus optional outline and underlay copies, named "Text.White", "Text.Black",
// "Text.Outline", "Text.OutlineUnderlay"), keeps them in one text, size and colour, applies the font
// style named in content (gui/FontStyles.json), and can size its rectangle to the text.

#include "framework/managers/ComponentWrapper.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"
#include "platform/services/EnumNames.h"
#include "platform/text/FontMetrics.h"
#include "platform/ui/LayoutElement.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class Label;
}

namespace Vog::Gui {

enum class GuiFontStyle {
    Normal = 0,
    Nunito = 20,
    AveriaLibre_700_White = 41,
    AveriaLibre_700_WhiteOutlined = 42,
    AveriaLibre_700_CyanOutlined = 43,
    AveriaLibre_700_RedOutlined = 44,
    // Every letter one advance wide: the developer console.
    Monospace = 60,
};
GLOOMHALL_ENUM_NAMES(GuiFontStyle, Normal, Nunito, AveriaLibre_700_White, AveriaLibre_700_WhiteOutlined,
                     AveriaLibre_700_CyanOutlined, AveriaLibre_700_RedOutlined, Monospace)

// A font style of the content data: per layer the colour it draws in; a layer it lacks is hidden.
struct FontStyle {
    float characterSpacing = 0;
    bool bold = false;
    Platform::FontFamily family = Platform::FontFamily::Sans;
    std::optional<Platform::Color> white;
    std::optional<Platform::Color> black;
    std::optional<Platform::Color> underlay;
    std::optional<Platform::Color> outline;

    // The style of that name in gui/FontStyles.json, as the language `locale` overrides it under
    // "localeOverrides" (an empty locale: as authored); none (and one warning) when content lacks it.
    static const FontStyle* Find(GuiFontStyle style, const std::string& locale = {});
    // The letters' face (family, weight, spacing); the colours are the caller's.
    void ApplyFace(Platform::Label& label) const;
};

// Style flags a text applier adds to every label it drives.
enum TextStyleFlags { TEXT_STYLE_BOLD = 1, TEXT_STYLE_ITALIC = 2 };

// A label's own spacings, kept so a font style does not overwrite them.
struct SpacingOptions {
    float characterSpacing = 0;
    float lineSpacing = 0;
};

class TextApplier : public Managers::ComponentWrapper, public Platform::ILayoutElement {
public:
    static constexpr std::string_view GUI_NAME = "TextApplier";
    static constexpr int MIN_VALUE = 10;
    static constexpr int MAX_VALUE = 300;
    static constexpr float UNDERLAY_CONST = -20;

    bool autosizeRectWidth = false;
    bool autosizeRectHeight = false;
    bool ignoreFontAtlasOverride = false;
    bool preserveSpacingOptions = false;
    // The inline sprite set every label draws its sprites from; empty leaves the labels' own.
    std::string spriteAsset;
    int fontSize = 36;
    int fontStyleOverride = 0; // TextStyleFlags
    GuiFontStyle fontStyle = GuiFontStyle::Normal;

    const std::string& Text() const { return text; }
    void SetText(const std::string& newText);
    void SetTextWithSize(const std::string& newText, int size);
    void RebuildText() { SetTextWithSize(text, fontSize); }
    int FontSize() const { return fontSize; }
    void SetFontsize(int size);
    void SetStyle(GuiFontStyle style);
    void UpdateStyle();
    void ChangeColor(Platform::Color color);
    // The style in use: the current language's override unless `ignoreFontAtlasOverride`.
    const FontStyle* GetFontStyle() const;
    void SetLocalizedText(const std::string& key);
    // Arguments that are keys themselves ("{Sword}") are translated first.
    void SetLocalizedText(const std::string& key, const std::vector<std::string>& args);
    // Fills a label whose key holds "{0}": the key registered with the GUI manager, else the text.
    void UpdateLocalizedText(const std::string& innerText) { UpdateLocalizedText(std::vector<std::string>{innerText}); }
    void UpdateLocalizedText(const std::vector<std::string>& innerText);
    void CacheSpacingOptions();
    void ApplyCachedSpacingOptions();
    // Gives every label `spriteAsset`, warning for a label that had another.
    void ApplySpriteAsset();
    bool AutosizeRectWidth() const { return autosizeRectWidth; }
    bool AutosizeRectHeight() const { return autosizeRectHeight; }
    Platform::RectTransform& LayoutRect();

    Platform::Vector2 PreferredSize() const { return GetPreferredSize(text); }
    Platform::Vector2 GetPreferredSize(const std::string& markup) const;
    // Without a label to measure: half the size per visible character, one size per line.
    static Platform::Vector2 CalculateSize(const std::string& markup, int size);
    void UpdateRectSize();
    const std::vector<Platform::Ref<Platform::Label>>& Texts();

    void Awake() override;

    // As a layout element: the text's own size on an autosized axis, else the first active label's.
    float MinSize(Platform::Axis axis) const override;
    float PreferredSize(Platform::Axis axis) const override;
    float FlexibleSize(Platform::Axis axis) const override;
    int LayoutPriority() const override;

private:
    void RebuildTextTabIfEmpty();
    void ResetTextPosition(Platform::Label& label) const;
    Platform::Label* FirstActiveLabel() const;
    bool Autosized(Platform::Axis axis) const;
    float LabelOpinion(Platform::Axis axis, float (Platform::ILayoutElement::*size)(Platform::Axis) const) const;
    void ApplyStyleFlags();

    std::string text;
    std::vector<Platform::Ref<Platform::Label>> texts;
    std::vector<SpacingOptions> cachedSpacingOptions;
    std::string previousLocale;
};

} // namespace Vog::Gui
