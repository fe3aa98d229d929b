/*
 * Joins a figure's animation state to its parts: Advance moves the state on, and Apply hands the
 * summed pose to Lay, which the derived class provides.
 */
#include "platform/animation/SkeletonBase.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace Platform {

void SkeletonBase::Awake() {
    state.SetOwnerName(std::string(kind) + " on '" + GetObject().Path() + "'");
}

void SkeletonBase::Advance(double delta) {
    // At a timeScale of 0 the clips stand still, but the pose is still laid, so a changed alpha
    // shows.
    state.Advance(delta * timeScale, Engine::Current().GetClock().frameCount);
    Apply();
}

namespace {

// Searches depth first, a child's whole subtree before its next sibling; the first match wins.
Object* FindBelow(const Object& object, std::string_view name) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Object& child = object.Child(i);
        if (child.Name() == name) {
            return &child;
        }
        if (Object* found = FindBelow(child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

Object* SkeletonBase::FindBone(std::string_view boneName) const {
    return FindBelow(GetObject(), boneName);
}

// Leaves the state alone, so the next Advance lays the playing pose again.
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
