#pragma once
// SkeletonGraphic: a figure on the interface canvas. The same clips and state as a world figure, laid
// on the Graphics (images, labels) below it, on real time, since the interface moves on while the game
// is paused.

#include "platform/animation/SkeletonBase.h"
#include "platform/ui/Graphic.h"

#include <vector>

namespace Platform {

class SkeletonGraphic : public SkeletonBase {
public:
    // A pose's world unit on the canvas, where a button is some hundred units wide.
    static constexpr float CANVAS_UNITS_PER_WORLD_UNIT = 100;

    SkeletonGraphic() : SkeletonBase("SkeletonGraphic") {}

    // Advances the state by this frame's real time and applies it.
    void Update() override;

protected:
    void Lay(const Pose& pose) override;

private:
    std::vector<Posed<Graphic>> posed;
};

} // namespace Platform
