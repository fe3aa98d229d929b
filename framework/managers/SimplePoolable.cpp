/*
 * Gathers an object's followers and particle systems once, then resets them along its pooled life:
 * followers off before activation, the deactivation routine reset and listeners told after it,
 * sparks stopped on deactivation. FollowBone ties the object to a bone and starts a routine that
 * looks at the followed figure each frame and switches the object off when the figure goes.
 */
#include "framework/managers/SimplePoolable.h"

#include "framework/managers/PositionFollower.h"
#include "platform/animation/BoneFollower.h"
#include "platform/animation/SkeletonBase.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/Log.h"

namespace Vog::Managers {

void SimplePoolable::Initialize() {
    boneFollower = GetObject().GetComponent<Platform::BoneFollower>();
    positionFollower = GetObject().GetComponent<PositionFollower>();
    particleSystems.clear();
    // Inactive children count too. The list is filled only here, so a particle system added later
    // is not stopped with the rest.
    for (Platform::ParticleSystem* system : GetObject().GetComponentsInChildren<Platform::ParticleSystem>(true)) {
        particleSystems.emplace_back(system);
    }
    StopParticles();
    OnResetBeforeActivation.Raise();
}

void SimplePoolable::PrepareBeforeActivation() {
    // Each hand-out starts unattached; the caller says what to follow.
    if (boneFollower) {
        boneFollower->SetEnabled(false);
    }
    if (positionFollower) {
        positionFollower->SetEnabled(false);
    }
}

void SimplePoolable::PrepareAfterActivation() {
    ResetDeactivationRoutine();
    OnResetBeforeActivation.Raise();
}

void SimplePoolable::OnDeactivateObject() {
    StopParticles();
}

void SimplePoolable::StopParticles() {
    for (const auto& system : particleSystems) {
        if (system) {
            system->Stop(true);
        }
    }
}

void SimplePoolable::FollowBone(Platform::SkeletonBase& skeleton, const std::vector<std::string>& boneNames,
                                FollowFlags flags) {
    const std::string* bone = nullptr;
    // The order of the names is the order of preference: for "hand", "root" on a skeleton that has
    // only "root", the first lookup fails and the second is taken.
    for (const std::string& name : boneNames) {
        if (skeleton.FindBone(name)) {
            bone = &name;
            break;
        }
    }
    if (!bone || !boneFollower) {
        Platform::Log::Error(GetObject().Name() + ": no bone to follow on " + skeleton.GetObject().Path());
        return;
    }
    boneFollower->SetBone(skeleton, *bone);
    boneFollower->followBoneRotation = flags.followBoneRotation;
    boneFollower->followXYPosition = flags.followXYPosition;
    boneFollower->followZPosition = flags.followZPosition;
    boneFollower->followSkeletonFlip = flags.followSkeletonFlip;
    boneFollower->followLocalScale = flags.followLocalScale;
    // The watch on an earlier figure has to end, or its going would switch this object off while
    // it follows the new one.
    StopRoutineSafe(watchRoutine);
    watchRoutine = StartRoutine(SwitchOffWhenFollowedGoes(Platform::Ref<Platform::Object>(&skeleton.GetObject())));
    boneFollower->SetEnabled(true);
}

Platform::Routine SimplePoolable::SwitchOffWhenFollowedGoes(Platform::Ref<Platform::Object> followed) {
    // A destroyed figure and one merely switched off, itself or through a parent, both end the
    // wait.
    while (followed && followed->ActiveInHierarchy()) {
        co_await Platform::Wait::NextFrame();
    }
    GetObject().SetActive(false);
}

} // namespace Vog::Managers
