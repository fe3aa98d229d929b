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
};
GLOOMHALL_ENUM_NAMES(GuiFontStyle, Normal, Nunito, AveriaLibre_700_White, AveriaLibre_700_WhiteOutlined,
                     AveriaLibre_700_CyanOutlined, AveriaLibre_700_RedOutlined)

// A font style of the content data: per layer the colour it draws in; a layer it lacks is hidden.
struct FontStyle {
    float characterSpacing = 0;
    bool bold = false;
    std::optional<Platform::Color> white;
    std::optional<Platform::Color> black;
    std::optional<Platform::Color> underlay;
    std::optional<Platform::Color> outline;

    // The style of that name in gui/FontStyles.json; none (and one warning) when content lacks it.
    static const FontStyle* Find(GuiFontStyle style);
};

class TextApplier : public Managers::ComponentWrapper {
public:
    static constexpr std::string_view GUI_NAME = "TextApplier";
    static constexpr int MIN_VALUE = 10;
    static constexpr int MAX_VALUE = 300;
    static constexpr float UNDERLAY_CONST = -20;

    bool autosizeRectWidth = false;
    bool autosizeRectHeight = false;
    int fontSize = 36;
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
    void SetLocalizedText(const std::string& key);

    Platform::Vector2 PreferredSize() const { return GetPreferredSize(text); }
    Platform::Vector2 GetPreferredSize(const std::string& markup) const;
    // Without a label to measure: half the size per visible character, one size per line.
    static Platform::Vector2 CalculateSize(const std::string& markup, int size);
    void UpdateRectSize();
    const std::vector<Platform::Ref<Platform::Label>>& Texts();

    void Awake() override;

private:
    void RebuildTextTabIfEmpty();
    void ResetTextPosition(Platform::Label& label) const;
    Platform::Label* FirstActiveLabel() const;

    std::string text;
    std::vector<Platform::Ref<Platform::Label>> texts;
    std::string previousLocale;
};

} // namespace Vog::Gui
