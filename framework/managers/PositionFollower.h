#pragma once
// PositionFollower: keeps its object where another one is, after each frame's regular steps.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace Vog::Managers {

class PositionFollower : public Platform::Component {
public:
    void Prepare(Platform::Object& followed) { target = &followed; }
    Platform::Object* Target() const { return target.Get(); }

    void LateUpdate() override {
        if (target) {
            GetObject().SetPosition(target->Position());
        }
    }

private:
    Platform::Ref<Platform::Object> target;
};

} // namespace Vog::Managers
