#pragma once
// SimplePoolable: a self-contained pooled effect: its sparks, and optionally a follower that keeps it on
// an object or on a bone of a figure. Handed out, it starts unattached; it goes off with its timer, or
// as soon as the figure it follows is gone.

#include "framework/managers/PoolableAbstract.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <string>
#include <vector>

namespace Platform {
class BoneFollower;
class ParticleSystem;
class SkeletonBase;
} // namespace Platform

namespace Vog::Managers {

class PositionFollower;

class SimplePoolable : public PoolableAbstract {
public:
    Platform::Event<> OnResetBeforeActivation;

    struct FollowFlags {
        bool followBoneRotation = true;
        bool followXYPosition = true;
        bool followZPosition = true;
        bool followSkeletonFlip = true;
        bool followLocalScale = false;
    };

    // Follows the first of the bones the figure has; none of them is logged, naming the figure.
    void FollowBone(Platform::SkeletonBase& skeleton, const std::vector<std::string>& boneNames, FollowFlags flags);
    void FollowBone(Platform::SkeletonBase& skeleton, const std::string& boneName, FollowFlags flags) {
        FollowBone(skeleton, std::vector<std::string>{boneName}, flags);
    }

    PositionFollower* GetPositionFollower() const { return positionFollower.Get(); }
    Platform::BoneFollower* GetBoneFollower() const { return boneFollower.Get(); }
    const std::vector<Platform::Ref<Platform::ParticleSystem>>& ParticleSystems() const { return particleSystems; }

    void Initialize() override;
    void PrepareBeforeActivation() override;
    void PrepareAfterActivation() override;
    void OnDeactivateObject() override;

private:
    void StopParticles();
    Platform::Routine SwitchOffWhenFollowedGoes(Platform::Ref<Platform::Object> followed);

    Platform::Ref<PositionFollower> positionFollower;
    Platform::Ref<Platform::BoneFollower> boneFollower;
    std::vector<Platform::Ref<Platform::ParticleSystem>> particleSystems;
    Platform::RoutineHandle watchRoutine;
};

} // namespace Vog::Managers
