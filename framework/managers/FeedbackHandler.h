#pragma once
// FeedbackHandler: turns a feedback kind into the root's vibration for it and a sound.

#include "framework/managers/AudioClipName.h"
#include "framework/managers/HapticTypes.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

#include <optional>

namespace Vog::Managers {

class FeedbackHandler {
public:
    // The sound's length in seconds, or 0. Without `clipName` the clip numbered as the kind sounds.
    static float Feedback(FeedbackType feedbackType, Platform::Vector3 position = {},
                          std::optional<Sounds::AudioClipName> clipName = std::nullopt);
    // Gives the feedback again as soon as its sound ends (a frame later when it had none), for ever.
    static Platform::Routine FeedbackLooped(FeedbackType feedbackType, Platform::Vector3 position = {},
                                            std::optional<Sounds::AudioClipName> clipName = std::nullopt);
};

} // namespace Vog::Managers
