/*
 * Gates haptic presets by the player's setting and by a list of end times, one for each vibration
 * still counted as active. All state sits in one function-local static shared by the static
 * methods. The overlap limit starts at a fixed value and is replaced by a timed probe, which waits
 * until a root table is available. Patterns take a separate path: they become clip text and play
 * without these limits.
 */
#include "framework/managers/VibrationsHandler.h"

#include "framework/managers/SettingsManager.h"
#include "platform/core/Time.h"
#include "platform/services/Device.h"
#include "platform/services/Format.h"

#include <algorithm>

namespace Vog::Managers {
namespace {

constexpr int START_MAX_VIBRATIONS = 2;
constexpr float START_VIBRATION_COOLDOWN = 0.075f;
constexpr int PROBE_PLAYS = 21;
// The package's clip template; the envelope goes where the placeholder stands.
constexpr std::string_view CLIP_TEMPLATE =
    R"({"version": 1.0, "signals": {"continuous": {"envelopes": {"amplitude": [{amplitude-envelope}]}}}})";
constexpr std::string_view ENVELOPE_PLACEHOLDER = "{amplitude-envelope}";

struct HandlerState {
    // Moments when slots free up, on the clock of Now(), not durations.
    std::vector<double> cooldowns;
    bool isInitialized = false;
    int maxConcurrentVibrations = START_MAX_VIBRATIONS;
    float vibrationCooldown = START_VIBRATION_COOLDOWN;
    VibrationsHandler::RootTable root;
    std::vector<HapticTypes> played;
};

HandlerState& State() {
    static HandlerState state;
    return state;
}

double Now() {
    return Platform::Time::RealTimeSinceStart();
}

// Reads both lists by the index of time, so they must be equally long; PlayPattern checks that
// first.
std::string Envelope(const VibrationsHandler::Pattern& pattern) {
    std::string points;
    for (std::size_t i = 0; i < pattern.time.size(); ++i) {
        const float amplitude = std::clamp(pattern.amplitude[i], 0.0f, 1.0f);
        points += std::string(i ? ", " : "") + R"({ "time": )" + Platform::Format("{0}", pattern.time[i]) +
                  R"(, "amplitude": )" + Platform::Format("{0}", amplitude) + " }";
    }
    std::string clip(CLIP_TEMPLATE);
    // The placeholder's own braces are replaced too, while the square brackets around it stay and
    // hold the points.
    clip.replace(clip.find(ENVELOPE_PLACEHOLDER), ENVELOPE_PLACEHOLDER.size(), points);
    return clip;
}

} // namespace

void VibrationsHandler::SetRoot(RootTable root) {
    State().root = std::move(root);
}

const HapticTable* VibrationsHandler::RootHapticTable() {
    return State().root ? State().root() : nullptr;
}

bool VibrationsHandler::IsEnabled() {
    const SettingsManager* settings = SettingsManager::InstanceIfPresent();
    return settings ? settings->Vibrations() : VibrationsDefaultValue();
}

bool VibrationsHandler::VibrationsDefaultValue() {
    Initialize();
    return Platform::Device::SupportsHaptics() && State().maxConcurrentVibrations > 0;
}

// Force overrides the setting only; the overlap limit still applies, and a vibration over it is
// dropped, not queued.
void VibrationsHandler::Vibrate(HapticTypes type, bool force) {
    HandlerState& state = State();
    if ((!IsEnabled() && !force) || state.maxConcurrentVibrations <= 0) {
        return;
    }
    const double now = Now();
    // With a limit of 2 and starts at 1.00 and 1.01, a call at 1.05 is dropped; at 1.08 the first
    // slot, which ended at 1.075, is free again.
    std::erase_if(state.cooldowns, [now](double until) { return until < now; });
    if (static_cast<int>(state.cooldowns.size()) >= state.maxConcurrentVibrations) {
        return;
    }
    Initialize();
    if (type != HapticTypes::None) {
        Platform::Device::PlayHapticPreset(static_cast<int>(type));
    }
    // None plays nothing but still takes up a slot.
    state.played.push_back(type);
    state.cooldowns.push_back(now + state.vibrationCooldown);
}

void VibrationsHandler::Initialize() {
    HandlerState& state = State();
    // Without a root table the flag stays unset, so a later call tries again.
    if (state.isInitialized || !RootHapticTable()) {
        return;
    }
    if (Platform::Device::SupportsHaptics()) {
        state.maxConcurrentVibrations = PROBED_MAX_VIBRATIONS;
        TestVibration();
    }
    state.isInitialized = true;
}

int VibrationsHandler::TestVibration() {
    Pattern silent{{0, 0.01f}, {0, 0}, {}};
    const double start = Now();
    int plays = 0;
    while (plays < PROBE_PLAYS && Now() - start < VIBRATION_FRAME) {
        PlayPattern(silent);
        ++plays;
    }
    // The limit never falls below 1, though the returned count can: 21 plays give 20 for both, a
    // single play gives a limit of 1 and returns 0.
    State().maxConcurrentVibrations = std::max(plays - 1, 1);
    return plays - 1;
}

void VibrationsHandler::PlayPattern(Pattern& pattern) {
    if (pattern.time.empty() || pattern.time.size() != pattern.amplitude.size()) {
        return;
    }
    pattern.clip = Envelope(pattern);
    Platform::Device::PlayHapticClip(pattern.clip);
}

const std::vector<HapticTypes>& VibrationsHandler::Played() {
    return State().played;
}

bool VibrationsHandler::IsInitialized() {
    return State().isInitialized;
}

int VibrationsHandler::MaxConcurrentVibrations() {
    return State().maxConcurrentVibrations;
}

float VibrationsHandler::VibrationCooldown() {
    return State().vibrationCooldown;
}

void VibrationsHandler::ResetForTesting() {
    // The root is moved out first because the assignment below replaces the whole state.
    RootTable root = std::move(State().root);
    State() = HandlerState{};
    State().root = std::move(root);
}

} // namespace Vog::Managers
