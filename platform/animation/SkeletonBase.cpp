#include "platform/animation/SkeletonBase.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace Platform {

void SkeletonBase::Awake() {
    state.SetOwnerName(std::string(kind) + " on '" + GetObject().Path() + "'");
}

void SkeletonBase::Advance(double delta) {
    state.Advance(delta * timeScale, Engine::Current().GetClock().frameCount);
    Apply();
}

void SkeletonBase::SetToSetupPose() {
    Pose pose;
    pose.alpha = alpha;
    Lay(pose);
}

void SkeletonBase::Apply() {
    Pose pose = state.CurrentPose();
    pose.alpha *= alpha;
    Lay(pose);
}

} // namespace Platform
