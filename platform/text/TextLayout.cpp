/*
 * Turns styled spans into positioned runs and sprites. Layout feeds each span to a Typesetter,
 * which gathers pieces into words and words into lines; EmitLine then places a line's pieces from
 * the left and joins neighbours of one style. Alignment comes last, because the shift needs each
 * line's finished width and the total height. Measure runs the same layout and keeps its size, and
 * AutoSize searches whole font sizes by measuring at each one it tries.
 */
#include "platform/text/TextLayout.h"

#include "platform/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

// Room for float rounding when a measured text is compared with the box it must fit.
constexpr float FIT_SLACK = 0.01f;

bool IsLimit(float side) {
    return side > 0 && std::isfinite(side);
}

// Rests on the enumerators' order: 0, 1, 2 become 0, 0.5 and 1, the share of the free space put
// before the text.
float Fraction(HorizontalAlignment alignment) {
    return static_cast<float>(alignment) * 0.5f;
}
float Fraction(VerticalAlignment alignment) {
    return static_cast<float>(alignment) * 0.5f;
}

// A stretch of one style on a line: letters, spaces or one inline sprite.
struct Piece {
    std::string text;
    std::string sprite;
    TextStyle style;
    std::optional<Color> color;
    float width = 0;
    float lineHeight = 0;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0;
    float height = 0;
};

// Fills lines word by word: a word goes to the next line when it does not fit after what is there,
// and a word longer than a whole line is broken between letters.
class Typesetter {
public:
    Typesetter(const TextLayoutSettings& settings, float maxWidth, const IFontMetrics& metrics)
        : settings(settings), maxWidth(maxWidth), metrics(metrics) {}

    void Add(const TextSpan& span) {
        const TextStyle style = StyleOf(span.style);
        const std::optional<Color> color = span.style.color;
        // Set even for an empty span, so empty text still gets one line of the base height, while
        // no spans at all give no lines.
        seenAnything = true;
        if (span.IsSprite()) {
            // A sprite joins the pending word, so it never parts from letters touching it unless
            // the word itself must be broken.
            const float height = metrics.LineHeight(style);
            word.push_back({"", span.sprite, style, color, height, height});
            return;
        }
        AddText(span.text, style, color);
    }

    std::vector<Line> Finish() {
        // The last word has no separator after it, so it is flushed here. Spaces after it stay
        // pending and add no width. The lines are moved out, so this is called once, after the
        // last Add.
        FlushWord();
        if (seenAnything) {
            EndLine();
        }
        return std::move(lines);
    }

    // Spacing follows the last letter too: three letters at size 20 with spacing 10 gain 3 * 20 *
    // 10 / 100 = 6 units.
    float Advance(std::string_view text, const TextStyle& style) const {
        return metrics.Width(text, style) +
               static_cast<float>(Utf8::Count(text)) * style.pixelSize * settings.characterSpacing / 100.0f;
    }

private:
    TextStyle StyleOf(const RichStyle& rich) const {
        const float size = rich.size ? *rich.size * settings.tagScale : settings.fontSize;
        return {size, settings.bold || rich.bold, settings.italic || rich.italic, settings.family};
    }

    void AddText(std::string_view text, const TextStyle& style, const std::optional<Color>& color) {
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t end = std::min(text.find_first_of(" \n\r", at), text.size());
            if (end > at) {
                // The word stays open across spans, so one whose letters change style midway still
                // wraps as a whole.
                word.push_back(Measured(std::string(text.substr(at, end - at)), style, color));
            }
            if (end < text.size()) {
                Separator(text[end], style, color);
            }
            at = end + 1;
        }
    }

    // The word goes first, as it uses up the spaces waiting before it. A carriage return merely
    // ends the word, so a return and line feed pair makes one line break.
    void Separator(char c, const TextStyle& style, const std::optional<Color>& color) {
        FlushWord();
        if (c == ' ') {
            spaces.push_back(Measured(" ", style, color));
        } else if (c == '\n') {
            spaces.clear();
            EndLine();
        }
    }

    Piece Measured(std::string text, const TextStyle& style, const std::optional<Color>& color) const {
        const float width = Advance(text, style);
        return {std::move(text), "", style, color, width, metrics.LineHeight(style)};
    }

    static float WidthOf(const std::vector<Piece>& pieces) {
        float width = 0;
        for (const Piece& piece : pieces) {
            width += piece.width;
        }
        return width;
    }

    void FlushWord() {
        if (word.empty()) {
            return;
        }
        const float wordWidth = WidthOf(word);
        // With a limit of 100, a line of 60, a space of 5 and a word of 40 make 105, so the word
        // wraps. An empty line never wraps here, which avoids a blank line before a long word.
        if (!line.pieces.empty() && line.width + WidthOf(spaces) + wordWidth > maxWidth) {
            spaces.clear(); // the space at a wrap is not drawn
            EndLine();
        }
        Place(spaces);
        if (line.width + wordWidth > maxWidth) {
            PlaceLetters();
        } else {
            Place(word);
        }
        word.clear();
        spaces.clear();
    }

    void Place(const std::vector<Piece>& pieces) {
        for (const Piece& piece : pieces) {
            Append(piece);
        }
    }

    void Append(Piece piece) {
        line.width += piece.width;
        line.pieces.push_back(std::move(piece));
    }

    void PlaceLetters() {
        for (Piece& piece : word) {
            if (piece.text.empty()) {
                WrapIfFull(piece.width);
                Append(std::move(piece));
                continue;
            }
            Piece chunk = piece;
            chunk.text.clear();
            chunk.width = 0;
            for (std::size_t at = 0; at < piece.text.size();) {
                const std::size_t next = Utf8::Next(piece.text, at);
                const std::string_view letter = std::string_view(piece.text).substr(at, next - at);
                const float width = Advance(letter, piece.style);
                // The second condition asks for something on the line already; without it a letter
                // wider than the limit would leave an empty line before it. At a limit of 100,
                // seven letters of 30 split 3, 3, 1.
                if (line.width + chunk.width + width > maxWidth &&
                    (!line.pieces.empty() || !chunk.text.empty())) {
                    AppendChunk(chunk);
                    EndLine();
                }
                chunk.text += letter;
                chunk.width += width;
                at = next;
            }
            AppendChunk(chunk);
        }
    }

    void WrapIfFull(float width) {
        if (!line.pieces.empty() && line.width + width > maxWidth) {
            EndLine();
        }
    }

    void AppendChunk(Piece& chunk) {
        if (!chunk.text.empty()) {
            Append(chunk);
        }
        chunk.text.clear();
        chunk.width = 0;
    }

    void EndLine() {
        // A blank line has no piece to take its height from, so it gets that of untagged text.
        line.height = metrics.LineHeight(StyleOf({}));
        if (!line.pieces.empty()) {
            line.height =
                std::max_element(line.pieces.begin(), line.pieces.end(), [](const Piece& a, const Piece& b) {
                    return a.lineHeight < b.lineHeight;
                })->lineHeight;
        }
        lines.push_back(std::move(line));
        line = {};
    }

    const TextLayoutSettings& settings;
    float maxWidth;
    const IFontMetrics& metrics;
    bool seenAnything = false;
    std::vector<Piece> word;
    // Drawn only when a word follows on the same line.
    std::vector<Piece> spaces;
    Line line;
    std::vector<Line> lines;
};

bool CanMerge(const TextRun& run, const Piece& piece) {
    return run.style == piece.style && run.color == piece.color;
}

struct LineOut {
    std::vector<TextRun> runs;
    std::vector<InlineSprite> sprites;
    float width = 0;
};

// Neighbouring pieces of one style become one run, measured once it is complete.
LineOut EmitLine(const Line& line, float top, const Typesetter& typesetter, std::size_t& letter) {
    LineOut out;
    bool runOpen = false;
    // out.width is up to date only while no run is open, so a run is closed before a sprite or a
    // new run reads it. Measuring the joined text puts what follows right after the run as a
    // whole, not after a sum of pieces.
    const auto closeRun = [&] {
        if (runOpen) {
            TextRun& run = out.runs.back();
            run.width = typesetter.Advance(run.text, run.style);
            out.width = run.position.x + run.width;
            runOpen = false;
        }
    };
    for (const Piece& piece : line.pieces) {
        const float y = top + line.height - piece.lineHeight; // line boxes share their bottom edge
        if (!piece.sprite.empty()) {
            closeRun();
            out.sprites.push_back({piece.sprite, {out.width, y, piece.width, piece.lineHeight}});
            out.width += piece.width;
            // A sprite takes one index: in "ab", sprite, "cd" the runs start at letters 0 and 3.
            // Spaces dropped at a wrap and line breaks take none.
            ++letter;
            continue;
        }
        if (runOpen && CanMerge(out.runs.back(), piece)) {
            out.runs.back().text += piece.text;
        } else {
            closeRun();
            out.runs.push_back(
                {piece.text, {out.width, y}, 0, piece.lineHeight, piece.style, piece.color, 0, letter});
            runOpen = true;
        }
        letter += Utf8::Count(piece.text);
    }
    closeRun();
    return out;
}

} // namespace

// Going from size 20 to 10 takes a tagScale of 1 to 0.5, so a tag of 40 is laid out at 20. A base
// of 0 has no proportion to keep and leaves tagScale alone.
TextLayoutSettings TextLayout::AtSize(const TextLayoutSettings& settings, float fontSize) {
    TextLayoutSettings sized = settings;
    if (settings.fontSize > 0) {
        sized.tagScale = settings.tagScale * fontSize / settings.fontSize;
    }
    sized.fontSize = fontSize;
    return sized;
}

LaidOutText TextLayout::Layout(const std::vector<TextSpan>& spans, const TextLayoutSettings& settings,
                               Vector2 box, const IFontMetrics& metrics) {
    Typesetter typesetter(settings, settings.wrap && IsLimit(box.x) ? box.x : NO_LIMIT, metrics);
    for (const TextSpan& span : spans) {
        typesetter.Add(span);
    }
    const std::vector<Line> lines = typesetter.Finish();

    LaidOutText out;
    out.fontSize = settings.fontSize;
    out.lineCount = lines.size();
    const float gap = settings.fontSize * settings.lineSpacing / 100.0f;
    std::vector<LineOut> emitted;
    std::size_t letter = 0;
    float top = 0;
    for (const Line& line : lines) {
        emitted.push_back(EmitLine(line, top, typesetter, letter));
        out.size.x = std::max(out.size.x, emitted.back().width);
        top += line.height + gap;
    }
    // The loop adds a gap after the last line as well: three lines of 24 with gaps of 5 leave top
    // at 87, and the height is 82.
    out.size.y = lines.empty() ? 0 : top - gap;

    const float boxWidth = IsLimit(box.x) ? box.x : out.size.x;
    const float boxHeight = IsLimit(box.y) ? box.y : out.size.y;
    // Negative when the text is taller than the box: middle then overflows evenly at top and
    // bottom, and bottom overflows upwards.
    const float dy = (boxHeight - out.size.y) * Fraction(settings.vertical);
    for (LineOut& line : emitted) {
        const Vector2 shift{(boxWidth - line.width) * Fraction(settings.horizontal), dy};
        for (TextRun& run : line.runs) {
            run.position += shift;
            out.runs.push_back(std::move(run));
        }
        for (InlineSprite& sprite : line.sprites) {
            sprite.rect.x += shift.x;
            sprite.rect.y += shift.y;
            out.sprites.push_back(std::move(sprite));
        }
    }
    return out;
}

Vector2 TextLayout::Measure(const std::vector<TextSpan>& spans, const TextLayoutSettings& settings,
                            float width, const IFontMetrics& metrics) {
    return Layout(spans, settings, {width, NO_LIMIT}, metrics).size;
}

float TextLayout::AutoSize(const std::vector<TextSpan>& spans, const TextLayoutSettings& settings,
                           Vector2 box, float minSize, float maxSize, const IFontMetrics& metrics) {
    const auto fits = [&](float size) {
        const Vector2 measured = Measure(spans, AtSize(settings, size), box.x, metrics);
        return measured.x <= box.x + FIT_SLACK && measured.y <= box.y + FIT_SLACK;
    };
    if (!std::isfinite(minSize) || !std::isfinite(maxSize)) {
        return settings.fontSize; // an authoring slip; the label keeps its own size
    }
    // Bigger letters never take less room, so the sizes that fit form a prefix of the range.
    int low = static_cast<int>(std::ceil(std::clamp(minSize, 0.0f, RichText::MAX_TAG_SIZE)));
    // Both ends are rounded inwards to whole sizes: 12.5 to 20.9 searches 13 to 20.
    int high = static_cast<int>(std::floor(std::clamp(maxSize, 0.0f, RichText::MAX_TAG_SIZE)));
    // Kept as given, unrounded, and returned if nothing fits or the range is empty.
    float best = minSize;
    // With 10 to 20 and 13 the largest that fits, this tries 15, 12, 13, 14 and returns 13.
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        if (fits(static_cast<float>(middle))) {
            best = static_cast<float>(middle);
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return best;
}

} // namespace Platform
