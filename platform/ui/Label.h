#pragma once
// Label: rich text in a rectangle on the interface canvas, wrapped, aligned, optionally auto-sized
// and jittered. The layout is kept until the text, the style or the box changes, so a label that
// stands still costs one layout, not one a frame.

#include "platform/text/TextJitter.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Label final : public Graphic, public ILayoutElement {
public:
    std::string text; // rich text (see RichText)
    // The sprite set its inline sprites are drawn from (see SpriteAssets); empty: a sprite's name is
    // its art. A sprite with no art takes no room and draws nothing.
    std::string spriteAsset;
    float fontSize = 36;
    bool bold = false;
    bool italic = false;
    FontFamily family = FontFamily::Sans;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    bool wrap = true;
    bool autoSize = false; // the largest whole size from autoSizeMin to autoSizeMax that fits the box
    float autoSizeMin = 10;
    float autoSizeMax = 72;
    float characterSpacing = 0; // hundredths of the font size
    float lineSpacing = 0;      // hundredths of the font size
    JitterSettings jitter;

    // The back-end's font metrics; the approximation when there is no back-end.
    static const IFontMetrics& Fonts();

    TextLayoutSettings Settings() const;
    // In canvas units from the rectangle's top left.
    const LaidOutText& LaidOut() const;
    float ResolvedFontSize() const { return LaidOut().fontSize; }
    // Any text in this label's style, wrapped at `width`.
    Vector2 Measure(std::string_view markup, float width = TextLayout::NO_LIMIT) const;
    // How many times the text has been laid out; tests read it.
    std::uint64_t LayoutCount() const { return layoutCount; }

    void Draw(DrawContext& context) const override;

    // Preferred width: the text on one line (but for its own line breaks); height: wrapped in the
    // current width.
    float PreferredSize(Axis axis) const override;
    int LayoutPriority() const override { return 0; }

private:
    struct LayoutKey {
        std::string text;
        TextLayoutSettings settings;
        bool autoSize = false;
        float autoSizeMin = 0;
        float autoSizeMax = 0;
        Vector2 box;
        const IFontMetrics* fonts = nullptr;
        std::string spriteAsset;
        std::uint64_t spriteAssetsVersion = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    struct Memo {
        std::optional<LayoutKey> key;
        LaidOutText result;
    };

    LayoutKey KeyFor(Vector2 box, bool sized) const;
    const LaidOutText& Remember(Memo& memo, LayoutKey key) const;
    const std::vector<TextSpan>& Spans() const;
    // The markup's spans with each inline sprite's art from the set; sprites without art left out.
    std::vector<TextSpan> ParseWithArt(std::string_view markup) const;
    void DrawRuns(const std::vector<TextRun>& runs, const DrawState& state, DrawContext& context) const;
    void DrawSprites(const LaidOutText& laid, const DrawState& state, DrawContext& context) const;

    mutable std::string parsedText;
    mutable std::string parsedAsset;
    mutable std::uint64_t parsedVersion = 0;
    mutable std::vector<TextSpan> spans;
    mutable bool parsed = false;
    mutable Memo boxLayout;
    mutable Memo lineLayout;
    mutable std::uint64_t layoutCount = 0;
};

} // namespace Platform
