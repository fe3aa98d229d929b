#pragma once
// Text layout: rich-text spans wrapped into lines within a box, aligned, measured and auto-sized,
// using the back-end's font metrics. The result is a list of positioned runs of one style each and
// of inline sprites, which a label turns into draw commands. Layout is geometry only: the label's
// colour is applied when drawing, so recolouring a label never lays it out again.

#include "platform/core/Math.h"
#include "platform/render/Color.h"
#include "platform/render/DrawList.h"
#include "platform/text/FontMetrics.h"
#include "platform/text/RichText.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextLayoutSettings {
    float fontSize = 16; // text outside <size> tags
    float tagScale = 1;  // multiplies <size> values; auto-size sets it so sized text keeps its proportion
    bool bold = false;
    bool italic = false;
    FontFamily family = FontFamily::Sans;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wrap = true;
    float characterSpacing = 0; // extra advance after every letter, in hundredths of its font size
    float lineSpacing = 0;      // extra gap between lines, in hundredths of the font size
    bool operator==(const TextLayoutSettings&) const = default;
};

// Positions are from the top left of the box, y down, in the units of the font sizes.
struct TextRun {
    std::string text; // no line breaks
    Vector2 position; // top left of the run's line box
    float width = 0;
    float lineHeight = 0;
    TextStyle style;
    std::optional<Color> color; // a colour tag's; none: the label's own colour
    float rotationDegrees = 0;
    std::size_t firstLetter = 0; // index of the run's first letter in the whole text
};

struct InlineSprite {
    std::string sprite;
    PixelRect rect; // a square as high as the sprite's line box
};

struct LaidOutText {
    std::vector<TextRun> runs;
    std::vector<InlineSprite> sprites;
    Vector2 size; // the widest line, and the height of all lines
    std::size_t lineCount = 0;
    float fontSize = 0; // the size used (the auto-sized one, when auto-sized)
};

class TextLayout {
public:
    static constexpr float NO_LIMIT = std::numeric_limits<float>::infinity();

    // Wraps at box.x (when settings.wrap) and aligns within the box. A box side of NO_LIMIT (or 0)
    // aligns against the text's own extent on that side.
    static LaidOutText Layout(const std::vector<TextSpan>& spans, const TextLayoutSettings& settings,
                              Vector2 box, const IFontMetrics& metrics);
    // The size the text takes when wrapped at `width` (NO_LIMIT: the unwrapped size).
    static Vector2 Measure(const std::vector<TextSpan>& spans, const TextLayoutSettings& settings,
                           float width, const IFontMetrics& metrics);
    // The largest whole font size from minSize to maxSize at which the text fits the box; minSize when
    // even that overflows. Sized tags scale along.
    static float AutoSize(const std::vector<TextSpan>& spans, const TextLayoutSettings& settings, Vector2 box,
                          float minSize, float maxSize, const IFontMetrics& metrics);
    // The settings at another base size, <size> tags scaled in proportion.
    static TextLayoutSettings AtSize(const TextLayoutSettings& settings, float fontSize);
};

} // namespace Platform
