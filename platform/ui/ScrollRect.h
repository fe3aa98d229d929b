#pragma once
// ScrollRect: a scroll view. A finger drags its content within the viewport (vertically,
// horizontally or both), and the content is held so it never leaves the viewport empty; content
// smaller than the viewport rests at its top left. The viewport clips what it shows, and presses
// outside it do not reach the hidden part of the content.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // none: the scroll view's own rectangle; set it before the first frame
    bool horizontal = false;
    bool vertical = true;
    Event<Vector2> onValueChanged; // the normalised position

    void Awake() override { RectTransform::Of(GetObject()); }
    // The viewport gets its clip; the position it starts at is no change to report.
    void Start() override;
    // Layout may have grown or shrunk the content since the last frame.
    void LateUpdate() override;

    // 0..1 on each axis: x from the left end, y from the bottom end (1 is the top).
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData&) override { dragging = false; }

private:
    RectTransform& View() const;
    bool Scrolls(Axis axis) const { return axis == Axis::Horizontal ? horizontal : vertical; }
    // Moves the content by screen pixels, on the axes that scroll.
    void MoveContent(Vector2 pixels);
    void KeepInBounds();
    void NotifyIfMoved();

    bool dragging = false;
    Vector2 pointerStart;
    Vector2 contentStart;
    Vector2 lastPosition;
};

} // namespace Platform
