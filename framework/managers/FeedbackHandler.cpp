/*
 * Gives one feedback kind its vibration and sound, once or repeatedly. Feedback looks the
 * vibration up in the root's table, then plays the caller's clip or the one sharing the kind's
 * number, and returns the sound's length. FeedbackLooped uses that length as its pause between
 * rounds.
 */
#include "framework/managers/FeedbackHandler.h"

#include "framework/managers/SoundManager.h"
#include "framework/managers/VibrationsHandler.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"

#include <algorithm>
#include <exception>

namespace Vog::Managers {

using Sounds::AudioClipName;

namespace {

// The clip numbered as the feedback kind, when that number names a clip.
std::optional<AudioClipName> ClipOfTheSameNumber(FeedbackType feedbackType) {
    const auto clip = static_cast<AudioClipName>(static_cast<int>(feedbackType));
    // The cast accepts a number that names no clip, so the result is looked up among the listed
    // names: guiButtonOnClick gives clip 105 only if a clip has that number.
    const auto& named = Platform::EnumNames<AudioClipName>::All();
    const bool defined = std::find(named.begin(), named.end(), clip) != named.end();
    return defined && clip != AudioClipName::invalid ? std::optional(clip) : std::nullopt;
}

} // namespace

float FeedbackHandler::Feedback(FeedbackType feedbackType, Platform::Vector3 position,
                                std::optional<AudioClipName> clipName) {
    const HapticTable* table = VibrationsHandler::RootHapticTable();
    // Without a root table there is no sound either, even when the caller names a clip.
    if (feedbackType == FeedbackType::Invalid || !table) {
        return 0;
    }
    // A kind absent from the table skips the vibration but still goes on to its sound.
    if (const auto haptic = table->find(feedbackType); haptic != table->end()) {
        VibrationsHandler::Vibrate(haptic->second, false);
    }
    const std::optional<AudioClipName> clip = clipName ? clipName : ClipOfTheSameNumber(feedbackType);
    // A scene without sound (a tool, a test of the interface alone) still vibrates.
    SoundManager* sound = clip ? SoundManager::InstanceIfPresent() : nullptr;
    if (!sound) {
        return 0;
    }
    // A failing clip costs only the sound: the vibration has already been requested, and the 0
    // returned lets a loop carry on.
    try {
        return sound->PlayClip(*clip, position);
    } catch (const std::exception& error) {
        Platform::Log::Warning(Platform::Format("Sound Cannot be played becouse: {0}", error.what()));
        return 0;
    }
}

// Has no end of its own for a valid kind, so whoever runs it must stop it. The arguments are taken
// by value because they are used again after each wait.
Platform::Routine FeedbackHandler::FeedbackLooped(FeedbackType feedbackType, Platform::Vector3 position,
                                                  std::optional<AudioClipName> clipName) {
    if (feedbackType == FeedbackType::Invalid) {
        co_return;
    }
    while (true) {
        const float length = Feedback(feedbackType, position, clipName);
        if (length > 0) {
            co_await Platform::Wait::Seconds(length);
        } else {
            // Some wait is needed even without a sound, or the loop would never hand control back.
            co_await Platform::Wait::NextFrame();
        }
    }
}

} // namespace Vog::Managers
