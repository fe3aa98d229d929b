#pragma once
// VibrationsHandler: short haptic presets within the player's vibration setting and a limit on how many
// may overlap, which a silent probe of the device sets once.

#include "framework/managers/HapticTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace Vog::Managers {

class VibrationsHandler {
public:
    static constexpr float VIBRATION_FRAME = 0.02f;
    static constexpr int PROBED_MAX_VIBRATIONS = 20;

    struct Pattern {
        std::vector<float> time;
        std::vector<float> amplitude;
        std::string clip;
    };

    // The root tells the handler it is there and gives its haptic table; none until then.
    using RootTable = std::function<const HapticTable*()>;
    static void SetRoot(RootTable root);
    static const HapticTable* RootHapticTable();

    // The player's setting once the settings are up, else the device default.
    static bool IsEnabled();
    // On when the device has haptics and takes at least one vibration at a time.
    static bool VibrationsDefaultValue();
    // Plays the preset unless vibrations are off (and not forced) or too many are still active.
    static void Vibrate(HapticTypes type, bool force = false);
    static void Initialize();
    // The number of silent patterns the device took within one vibration frame, less one.
    static int TestVibration();
    static void PlayPattern(Pattern& pattern);

    // Every vibration that went through the limits, None included.
    static const std::vector<HapticTypes>& Played();

    static bool IsInitialized();
    static int MaxConcurrentVibrations();
    static float VibrationCooldown();
    static void ResetForTesting();
};

} // namespace Vog::Managers
