/*
 * Resolves anchors, pivot and offsets into screen rectangles. Each frame is computed from the
 * parent's frame, recursively, until a parent has no RectTransform and the screen takes its place.
 * Nothing is cached, so a change to an ancestor shows in the next query, at the cost of walking
 * the chain each time. The setters only rewrite the fields those queries read. Rotation is summed
 * apart and does not enter the rectangles.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DisplayInfo.h"

#include <algorithm>
#include <cmath>

namespace Platform {

RectTransform& RectTransform::Of(Object& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) {
        return *existing;
    }
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
    const Object* parent = GetObject().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

RectTransform::Frame RectTransform::ParentFrame() const {
    if (const RectTransform* parent = ParentRect()) {
        return parent->ComputeFrame();
    }
    // Above the topmost rectangle lies the whole screen, in canvas units.
    const float scale = Canvas::ScaleFactorOf(GetObject());
    // The origin is the screen's bottom left, which lies at y = height because screen y runs down.
    // A 1080 by 1920 screen at scale 2 is 540 by 960 units.
    const Vector2 screen = DisplayInfo::ScreenSize();
    return {{0, screen.y}, {scale, scale}, screen / scale};
}

RectTransform::Frame RectTransform::ComputeFrame() const {
    const Frame parent = ParentFrame();
    const Vector2 low = Scaled(parent.size, anchorMin);
    const Vector2 span = Scaled(parent.size, anchorMax) - low;
    const Vector2 size = span + sizeDelta;
    const Transform& transform = GetObject().transform;
    const Vector2 localScale{transform.localScale.x, transform.localScale.y};
    // The reference point lies at the pivot's fraction of the anchors' span. With a parent 400
    // wide, anchors 0.25 and 0.75, sizeDelta -20, pivot 0.5 and no offsets, the span is 200, the
    // size 180, the pivot at 200 and, unscaled, the left edge at 110.
    const Vector2 pivotAt = low + Scaled(span, pivot) + anchoredPosition + transform.localPosition.XY();
    const Vector2 bottomLeft = pivotAt - Scaled(Scaled(size, pivot), localScale);
    // Parent space has y up, the screen y down.
    const Vector2 origin =
        parent.origin + Vector2{bottomLeft.x * parent.scale.x, -bottomLeft.y * parent.scale.y};
    // The size stays unscaled and the scale travels beside it, so children resolve their anchors
    // in plain local units.
    return {origin, Scaled(parent.scale, localScale), size};
}

PixelRect RectTransform::Rect() const {
    const Frame frame = ComputeFrame();
    const Vector2 extent = Scaled(frame.size, frame.scale);
    // A negative scale mirrors the rectangle about its pivot, so the origin may be the right or
    // top side; the smaller coordinate and absolute extent keep the result well formed.
    const float left = std::min(frame.origin.x, frame.origin.x + extent.x);
    const float top = std::min(frame.origin.y, frame.origin.y - extent.y);
    return {left, top, std::abs(extent.x), std::abs(extent.y)};
}

ScreenRect RectTransform::GetScreenRect() const {
    const PixelRect rect = Rect();
    return {{rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}};
}

Vector2 RectTransform::Size() const {
    return ComputeFrame().size;
}
Vector2 RectTransform::ParentSize() const {
    return ParentFrame().size;
}
Vector2 RectTransform::ScreenScale() const {
    return ComputeFrame().scale;
}
Vector2 RectTransform::ParentScreenScale() const {
    return ParentFrame().scale;
}

float RectTransform::Rotation() const {
    float degrees = GetObject().transform.localRotation;
    for (const RectTransform* parent = ParentRect(); parent; parent = parent->ParentRect()) {
        degrees += parent->GetObject().transform.localRotation;
    }
    return degrees;
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 delta = offset - OffsetMin();
    sizeDelta -= delta;
    // Shifting the pivot by this part of the change keeps the opposite corner, OffsetMax, where it
    // was.
    anchoredPosition += Scaled(delta, Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 delta = offset - OffsetMax();
    sizeDelta += delta;
    anchoredPosition += Scaled(delta, pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // The anchors' span already supplies part of the size: 300 wanted in a parent of 400 with
    // anchors 0 and 1 stores -100. The result follows the parent if it is resized later.
    Along(sizeDelta, axis) =
        size - Along(ParentSize(), axis) * (Along(anchorMax, axis) - Along(anchorMin, axis));
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const Axis axis = edge == Edge::Left || edge == Edge::Right ? Axis::Horizontal : Axis::Vertical;
    const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    Along(anchorMin, axis) = anchor;
    Along(anchorMax, axis) = anchor;
    Along(sizeDelta, axis) = size;
    const float pivotShare = Along(pivot, axis);
    // Positions count up from the left or bottom, so an inset from the right or top is negative.
    // Inset 10, size 100 and pivot 0.5 give 60 from the left but -60 from the top.
    Along(anchoredPosition, axis) = fromEnd ? -inset - size * (1 - pivotShare) : inset + size * pivotShare;
}

void RectTransform::Stretch() {
    // The pivot and the object's own local position and scale are left alone, and the latter two
    // still apply on top.
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

} // namespace Platform
