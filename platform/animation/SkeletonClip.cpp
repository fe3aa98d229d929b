#include "platform/animation/SkeletonClip.h"

namespace Platform {

float SkeletonClip::DefaultAmplitude(PoseKind pose) {
    // Sized for figures about one world unit tall: a visible breath, a clear lunge, a short shake.
    switch (pose) {
    case PoseKind::bob:
        return 0.05f;
    case PoseKind::lunge:
        return 0.3f;
    case PoseKind::shake:
        return 0.08f;
    default:
        return 1;
    }
}

} // namespace Platform
