/*
 * Copies one bone's placement onto the follower's object in LateUpdate: position, then rotation if
 * asked, then scale. The bone is looked up by name each time instead of being kept as a pointer,
 * so if it is gone the object simply stays where it was.
 */
#include "platform/animation/BoneFollower.h"

#include "platform/core/Object.h"
#include "platform/render/WorldTransform.h"

#include <cmath>

namespace Platform {

bool BoneFollower::SetBone(SkeletonBase& figure, std::string_view bone) {
    if (!figure.FindBone(bone)) {
        return false;
    }
    skeleton = &figure;
    boneName = bone;
    return true;
}

Object* BoneFollower::Bone() const {
    return skeleton ? skeleton->FindBone(boneName) : nullptr;
}

void BoneFollower::LateUpdate() {
    const Object* bone = Bone();
    if (!bone) {
        return;
    }
    FollowPosition(*bone);
    if (followBoneRotation) {
        FollowRotation(*bone);
    }
    FollowScale(*bone);
}

void BoneFollower::FollowPosition(const Object& bone) {
    const Vector3 target = bone.Position();
    // Starts from the object's own world position, so axes not followed keep their value.
    Vector3 position = GetObject().Position();
    if (followXYPosition) {
        position.x = target.x;
        position.y = target.y;
    }
    if (followZPosition) {
        position.z = target.z;
    }
    GetObject().SetPosition(position);
}

void BoneFollower::FollowRotation(const Object& bone) {
    const Object* parent = GetObject().Parent();
    const float parentRotation = parent ? WorldTransform::Of(*parent).rotationDegrees : 0;
    // Turns a world angle into a local one: a bone at 90 under a parent at 30 gives 60.
    GetObject().transform.localRotation = WorldTransform::Of(bone).rotationDegrees - parentRotation;
}

void BoneFollower::FollowScale(const Object& bone) {
    Vector3& scale = GetObject().transform.localScale;
    if (followLocalScale) {
        scale = bone.transform.localScale;
    }
    if (followSkeletonFlip) {
        // The figure mirrored (a negative scale anywhere above its bone) mirrors the follower.
        const Vector3 figure = skeleton->GetObject().LossyScale();
        // Takes only the sign: a scale of 2 under a figure at -0.5 becomes -2. Multiplying would
        // flip it back on the next frame. It runs after the bone's scale is copied, which would
        // overwrite the sign.
        scale.x = std::copysign(scale.x, figure.x);
        scale.y = std::copysign(scale.y, figure.y);
    }
}

} // namespace Platform
