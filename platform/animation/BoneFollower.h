#pragma once
// BoneFollower: keeps its object on one bone of a figure once the frame's poses are laid: the bone's
// position (the plane, the depth or both), its rotation, the figure's mirroring and the bone's own
// scale, each as asked.

#include "platform/animation/SkeletonBase.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>

namespace Platform {

class BoneFollower : public Component {
public:
    Ref<SkeletonBase> skeleton;
    std::string boneName;
    bool followBoneRotation = true;
    bool followXYPosition = true;
    bool followZPosition = true;
    bool followSkeletonFlip = true;
    bool followLocalScale = false;

    // Points it at a bone of the figure; false, and nothing changed, when the figure has no such bone.
    bool SetBone(SkeletonBase& figure, std::string_view bone);
    // The bone followed now, or none (no figure, or it lost the part).
    Object* Bone() const;

    void LateUpdate() override;

private:
    void FollowPosition(const Object& bone);
    void FollowRotation(const Object& bone);
    void FollowScale(const Object& bone);
};

} // namespace Platform
