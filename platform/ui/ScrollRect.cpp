#include "platform/ui/ScrollRect.h"

#include "platform/core/Object.h"
#include "platform/ui/RectMask.h"

#include <algorithm>

namespace Platform {
namespace {

struct Span {
    float start; // left, or top
    float length;
};

Span SpanOf(const PixelRect& rect, Axis axis) {
    return axis == Axis::Horizontal ? Span{rect.x, rect.width} : Span{rect.y, rect.height};
}

// How far the content may be pushed past the viewport's start, and how far it is.
float Hidden(const Span& content, const Span& view) {
    return std::max(0.0f, content.length - view.length);
}
float Scrolled(const Span& content, const Span& view) {
    return view.start - content.start;
}

// `perAxis(axis, content span, view span)` for each axis, gathered into one vector.
template <class PerAxis> Vector2 BothAxes(const PixelRect& content, const PixelRect& view, PerAxis perAxis) {
    Vector2 result;
    for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        Along(result, axis) = perAxis(axis, SpanOf(content, axis), SpanOf(view, axis));
    }
    return result;
}

} // namespace

RectTransform& ScrollRect::View() const {
    return viewport ? *viewport : RectTransform::Of(GetObject());
}

void ScrollRect::Start() {
    Object& clipped = View().GetObject();
    if (!clipped.GetComponent<RectMask>()) {
        clipped.AddComponent<RectMask>();
    }
    lastPosition = NormalizedPosition();
}

void ScrollRect::LateUpdate() {
    KeepInBounds();
    NotifyIfMoved();
}

Vector2 ScrollRect::NormalizedPosition() const {
    if (!content) {
        return {0, 1};
    }
    return BothAxes(content->Rect(), View().Rect(), [](Axis axis, const Span& c, const Span& v) {
        const float hidden = Hidden(c, v);
        const float share = hidden > 0 ? std::clamp(Scrolled(c, v) / hidden, 0.0f, 1.0f) : 0.0f;
        // Screen y runs down, but the position counts up from the bottom.
        return axis == Axis::Horizontal ? share : 1 - share;
    });
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    if (!content) {
        return;
    }
    const Vector2 pixels =
        BothAxes(content->Rect(), View().Rect(), [position](Axis axis, const Span& c, const Span& v) {
            const float share =
                std::clamp(axis == Axis::Horizontal ? position.x : 1 - position.y, 0.0f, 1.0f);
            return Scrolled(c, v) - share * Hidden(c, v);
        });
    MoveContent(pixels);
    NotifyIfMoved();
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!content) {
        return;
    }
    dragging = true;
    // From where the finger went down, not where it crossed the drag threshold, so the spot touched
    // stays under the finger.
    pointerStart = data.pressPosition;
    contentStart = content->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging || !content) {
        return;
    }
    for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        if (Scrolls(axis)) {
            Along(content->anchoredPosition, axis) = Along(contentStart, axis);
        }
    }
    MoveContent(data.position - pointerStart);
    KeepInBounds();
    NotifyIfMoved();
}

void ScrollRect::MoveContent(Vector2 pixels) {
    const Vector2 scale = content->ParentScreenScale();
    for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        const float perUnit = Along(scale, axis);
        if (Scrolls(axis) && perUnit != 0) {
            // Screen y runs down, canvas y up.
            Along(content->anchoredPosition, axis) +=
                (axis == Axis::Horizontal ? 1 : -1) * Along(pixels, axis) / perUnit;
        }
    }
}

void ScrollRect::KeepInBounds() {
    if (!content) {
        return;
    }
    const Vector2 pixels = BothAxes(content->Rect(), View().Rect(), [](Axis, const Span& c, const Span& v) {
        const float scrolled = Scrolled(c, v);
        return scrolled - std::clamp(scrolled, 0.0f, Hidden(c, v));
    });
    MoveContent(pixels);
}

void ScrollRect::NotifyIfMoved() {
    const Vector2 position = NormalizedPosition();
    if (position != lastPosition) {
        lastPosition = position;
        onValueChanged.Raise(position);
    }
}

} // namespace Platform
