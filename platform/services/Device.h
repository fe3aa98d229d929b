#pragma once
// Device: what the game asks of the phone itself: haptics (presets and envelope clips) and the system
// language. Desktops have no haptics unless the back-end says so; the headless back-end records what was
// played. The language is read from the process locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) and named in
// English ("German"), as phones report it; tests may set it. Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Device {
public:
    static constexpr std::string_view UNKNOWN_LANGUAGE = "Unknown";

    static bool SupportsHaptics();
    static void SetHapticsSupported(bool supported);
    // Preset numbers 0..8; anything else plays nothing. Played presets are recorded in order.
    static void PlayHapticPreset(int preset);
    // An envelope clip in the haptics package's text form.
    static void PlayHapticClip(std::string_view clip);
    static const std::vector<int>& HapticPresetsPlayed();
    static int HapticClipsPlayed();
    static void ResetHapticsForTesting();

    static constexpr std::string_view UNIQUE_IDENTIFIER_KEY = "deviceUniqueIdentifier";
    // 32 hexadecimal digits drawn once per device and kept in the preferences, as a phone keeps its id.
    static std::string UniqueIdentifier();

    // "English", "German", ...; UNKNOWN_LANGUAGE when the locale names no language we know.
    static std::string SystemLanguage();
    // A language name that wins over the process locale; none goes back to the locale.
    static void SetSystemLanguage(std::optional<std::string> language);
    // The English name of an ISO 639-1 code ("de" → "German"), or UNKNOWN_LANGUAGE.
    static std::string LanguageName(std::string_view isoCode);
};

} // namespace Platform
