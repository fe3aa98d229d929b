/*
 * Turns marked-up text into letter and sprite draw commands. The text is parsed into spans, the
 * spans are laid out in canvas units, and drawing scales that layout to the screen. Spans and
 * layouts are kept in mutable fields and checked against their inputs on every use, so public
 * fields can be changed freely with no call to mark the label as changed.
 */
#include "platform/ui/Label.h"

#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/text/ApproximateFontMetrics.h"
#include "platform/text/SpriteAssets.h"

namespace Platform {
namespace {

// With the rectangle at x = 100 and a scale of 2, a local x of 15 lands at 130.
Vector2 ToScreen(const PixelRect& rect, Vector2 scale, Vector2 local) {
    return {rect.x + local.x * scale.x, rect.y + local.y * scale.y};
}

double UiTime() {
    return Engine::HasCurrent() ? Engine::Current().GetClock().unscaledTime : 0;
}

} // namespace

const IFontMetrics& Label::Fonts() {
    // Static because callers get a reference and layout keys hold its address.
    static const ApproximateFontMetrics approximate;
    const Backend* backend = Engine::HasCurrent() ? Engine::Current().GetBackend() : nullptr;
    return backend ? backend->Fonts() : approximate;
}

TextLayoutSettings Label::Settings() const {
    return {.fontSize = fontSize,
            .tagScale = 1,
            .bold = bold,
            .italic = italic,
            .family = family,
            .horizontal = horizontalAlignment,
            .vertical = verticalAlignment,
            .wrap = wrap,
            .characterSpacing = characterSpacing,
            .lineSpacing = lineSpacing};
}

std::vector<TextSpan> Label::ParseWithArt(std::string_view markup) const {
    std::vector<TextSpan> found = RichText::Parse(markup);
    std::vector<TextSpan> drawn;
    drawn.reserve(found.size());
    for (TextSpan& span : found) {
        if (span.IsSprite()) {
            const auto art = SpriteAssets::Resolve(spriteAsset, span.sprite, span.spriteIndex);
            if (!art) {
                continue;
            }
            span.sprite = *art;
            span.spriteIndex = 0;
        }
        drawn.push_back(std::move(span));
    }
    return drawn;
}

const std::vector<TextSpan>& Label::Spans() const {
    const std::uint64_t version = SpriteAssets::Version();
    // The version is compared too, since the same asset name can resolve to other art once the
    // sprite assets change.
    if (!parsed || parsedText != text || parsedAsset != spriteAsset || parsedVersion != version) {
        spans = ParseWithArt(text);
        parsedText = text;
        parsedAsset = spriteAsset;
        parsedVersion = version;
        parsed = true;
    }
    return spans;
}

// Whatever a layout depends on must be in this key, or a change to it would leave the old layout
// showing. Fonts are compared by address, so a switch from the approximation to a back-end's
// metrics lays the text out again.
Label::LayoutKey Label::KeyFor(Vector2 box, bool sized) const {
    return {text,     Settings(), sized && autoSize, autoSizeMin, autoSizeMax, box, &Fonts(),
            spriteAsset, SpriteAssets::Version()};
}

// The result lives in the memo, so the returned reference shows other contents after a later call
// with a different key. An empty memo equals no key, which makes the first call lay out.
const LaidOutText& Label::Remember(Memo& memo, LayoutKey key) const {
    if (memo.key == key) {
        return memo.result;
    }
    // Auto-sizing alters this copy alone; the key keeps the size asked for, so the next identical
    // request still matches.
    TextLayoutSettings settings = key.settings;
    if (key.autoSize) {
        settings =
            TextLayout::AtSize(settings, TextLayout::AutoSize(Spans(), settings, key.box, key.autoSizeMin,
                                                              key.autoSizeMax, *key.fonts));
    }
    memo.result = TextLayout::Layout(Spans(), settings, key.box, *key.fonts);
    // Moved last, because the layout above still reads the key.
    memo.key = std::move(key);
    ++layoutCount;
    return memo.result;
}

const LaidOutText& Label::LaidOut() const {
    return Remember(boxLayout, KeyFor(Rect().Size(), true));
}

// Parses and lays out on each call, outside both memos, and at the plain font size even when
// auto-sizing is on.
Vector2 Label::Measure(std::string_view markup, float width) const {
    return TextLayout::Measure(ParseWithArt(markup), Settings(), width, Fonts());
}

float Label::PreferredSize(Axis axis) const {
    if (axis == Axis::Vertical) {
        return LaidOut().size.y;
    }
    // A memo of its own, so that asking for the width does not push out the box layout and force
    // two layouts a frame.
    return Remember(lineLayout, KeyFor({TextLayout::NO_LIMIT, TextLayout::NO_LIMIT}, false)).size.x;
}

void Label::Draw(DrawContext& context) const {
    const auto state = PrepareDraw();
    if (!state) {
        return;
    }
    const LaidOutText& laid = LaidOut();
    if (jitter.enabled) {
        // Jitter is applied to the finished layout, which is why neither its settings nor the time
        // are in the key. Inline sprites are drawn from the unjittered layout and stay still.
        DrawRuns(TextJitter::Apply(laid.runs, jitter, UiTime(), Fonts()), *state, context);
    } else {
        DrawRuns(laid.runs, *state, context);
    }
    DrawSprites(laid, *state, context);
}

void Label::DrawRuns(const std::vector<TextRun>& runs, const DrawState& state, DrawContext& context) const {
    for (const TextRun& run : runs) {
        TextCommand command;
        command.text = run.text;
        command.position = ToScreen(state.rect, state.scale, run.position);
        // Letters have one size, so the vertical scale alone sets it.
        command.pixelSize = run.style.pixelSize * state.scale.y;
        command.bold = run.style.bold;
        command.italic = run.style.italic;
        command.family = run.style.family;
        // A colour tag picks the letters' colour; the label's own alpha still fades them.
        const Color letters = run.color ? run.color->WithAlpha(run.color->a * color.a) : color;
        command.color = letters * state.multiplier;
        command.rotationDegrees = run.rotationDegrees + state.rotation;
        context.list->Add(std::move(command), state.clip);
    }
}

void Label::DrawSprites(const LaidOutText& laid, const DrawState& state, DrawContext& context) const {
    for (const InlineSprite& sprite : laid.sprites) {
        const Vector2 topLeft = ToScreen(state.rect, state.scale, {sprite.rect.x, sprite.rect.y});
        QuadCommand quad;
        quad.sprite = sprite.sprite;
        quad.rect = {topLeft.x, topLeft.y, sprite.rect.width * state.scale.x,
                     sprite.rect.height * state.scale.y};
        quad.rotationDegrees = state.rotation;
        // Art keeps its own colours; only the label's fading reaches it.
        quad.color = Color::White().WithAlpha(color.a) * state.multiplier;
        context.list->Add(std::move(quad), state.clip);
    }
}

} // namespace Platform
