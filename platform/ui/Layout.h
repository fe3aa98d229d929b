#pragma once
// The layout pass. Layout controllers (groups that place their children, fitters that size their own
// object) run once a frame under each root canvas, or at once through Rebuild. All widths are settled
// before any height, since a wrapped text's height depends on its width; within a pass, a parent is
// placed before its children.

#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Platform {

// A component that implements it joins the engine's registry of layout controllers
// (ComponentListId::LayoutControllers), or a canvas's pass never finds it.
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
    // Every controller under `root`, found by walking the whole subtree: O(objects × components).
    static void Rebuild(Object& root);

    // What the object's layout elements ask for along an axis. Without an opinion: no minimum, the
    // current size as preferred, and no share of leftover room.
    static float MinSize(const RectTransform& rect, Axis axis);
    static float PreferredSize(const RectTransform& rect, Axis axis);
    static float FlexibleSize(const RectTransform& rect, Axis axis);
    // Whether a layout group should place the object (active, with a rectangle, not ignoring layout).
    static bool TakesPart(const Object& object);
};

// A root canvas's pass, run every frame: the enabled controllers under the root, taken from the
// engine's registry, in the order Rebuild's walk meets them, with the same result. A pass costs
// O(those controllers), however many objects the interface holds. Their order is worked out again,
// O(controllers × depth × siblings), only after a controller or a canvas joined or left the engine's
// registries or an object moved to another parent.
class LayoutOrder {
public:
    void Run(Object& root);

private:
    struct Stamp {
        std::uint64_t controllers = 0;
        std::uint64_t canvases = 0;
        std::uint64_t parents = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp Now();
    void Refresh(const Object& root);

    std::optional<Stamp> stamp;
    std::vector<std::pair<Component*, ILayoutController*>> order;
};

} // namespace Platform
