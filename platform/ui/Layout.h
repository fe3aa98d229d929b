#pragma once
// The layout pass. Layout controllers (groups that place their children, fitters that size their own
// object) run once a frame under each root canvas, or at once through Rebuild. All widths are settled
// before any height, since a wrapped text's height depends on its width; within a pass, a parent is
// placed before its children.

#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller that sizes its own object; on one object these run before those that place children.
class ILayoutSelfController : public ILayoutController {};

class Layout {
public:
    static void Rebuild(Object& root);

    // What the object's layout elements ask for along an axis. Without an opinion: no minimum, the
    // current size as preferred, and no share of leftover room.
    static float MinSize(const RectTransform& rect, Axis axis);
    static float PreferredSize(const RectTransform& rect, Axis axis);
    static float FlexibleSize(const RectTransform& rect, Axis axis);
    // Whether a layout group should place the object (active, with a rectangle, not ignoring layout).
    static bool TakesPart(const Object& object);
};

} // namespace Platform
