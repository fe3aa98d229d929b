/*
 * Keeps the haptics record and the language override in one process-wide state object, and works
 * out the system language and a lasting device identifier. Haptic calls count only while support
 * is switched on. The language comes from the override if one is set, otherwise from the locale
 * variables by way of the name table. The identifier is read from the preferences, and is drawn
 * and stored there when none is found.
 */
#include "platform/services/Device.h"

#include "platform/services/Crypto.h"
#include "platform/services/Preferences.h"

#include <array>
#include <cstdlib>
#include <random>
#include <utility>

namespace Platform {
namespace {

constexpr int LAST_PRESET = 8;

struct DeviceState {
    bool hapticsSupported = false;
    std::vector<int> presetsPlayed;
    int clipsPlayed = 0;
    std::optional<std::string> language;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

// Searched from the front for an exact lowercase code. Both "nb" and "no" give Norwegian, so a
// name does not lead back to a single code.
constexpr std::array<std::pair<std::string_view, std::string_view>, 41> LANGUAGES{{
    {"af", "Afrikaans"},     {"ar", "Arabic"},     {"eu", "Basque"},    {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},    {"zh", "Chinese"},   {"cs", "Czech"},
    {"da", "Danish"},        {"nl", "Dutch"},      {"en", "English"},   {"et", "Estonian"},
    {"fo", "Faroese"},       {"fi", "Finnish"},    {"fr", "French"},    {"de", "German"},
    {"el", "Greek"},         {"he", "Hebrew"},     {"hu", "Hungarian"}, {"is", "Icelandic"},
    {"id", "Indonesian"},    {"it", "Italian"},    {"ja", "Japanese"},  {"ko", "Korean"},
    {"lv", "Latvian"},       {"lt", "Lithuanian"}, {"nb", "Norwegian"}, {"no", "Norwegian"},
    {"pl", "Polish"},        {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},
    {"sh", "SerboCroatian"}, {"sk", "Slovak"},     {"sl", "Slovenian"}, {"es", "Spanish"},
    {"sv", "Swedish"},       {"th", "Thai"},       {"tr", "Turkish"},   {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},
}};

// The first locale variable that is set wins, as in the C library; "C" and "POSIX" name no language.
std::string LocaleLanguageCode() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            const std::string_view text(value);
            // Cuts off territory, encoding and modifier: "de_DE.UTF-8" gives "de", and the list
            // "fr:en" gives "fr". Without a separator the whole text is kept, so "C" goes on to
            // LanguageName, which has no entry for it.
            return std::string(text.substr(0, text.find_first_of("_.@:-")));
        }
    }
    return {};
}

} // namespace

bool Device::SupportsHaptics() {
    return State().hapticsSupported;
}

void Device::SetHapticsSupported(bool supported) {
    State().hapticsSupported = supported;
}

void Device::PlayHapticPreset(int preset) {
    if (State().hapticsSupported && preset >= 0 && preset <= LAST_PRESET) {
        State().presetsPlayed.push_back(preset);
    }
}

void Device::PlayHapticClip(std::string_view clip) {
    if (State().hapticsSupported && !clip.empty()) {
        ++State().clipsPlayed;
    }
}

// Refers to the live record, which later plays extend and a reset empties; copy it to compare
// before and after.
const std::vector<int>& Device::HapticPresetsPlayed() {
    return State().presetsPlayed;
}

int Device::HapticClipsPlayed() {
    return State().clipsPlayed;
}

// Leaves the support flag and the language override as they were.
void Device::ResetHapticsForTesting() {
    State().presetsPlayed.clear();
    State().clipsPlayed = 0;
}

std::string Device::SystemLanguage() {
    // An override is returned as given, without a look in the name table.
    return State().language ? *State().language : LanguageName(LocaleLanguageCode());
}

void Device::SetSystemLanguage(std::optional<std::string> language) {
    State().language = std::move(language);
}

std::string Device::LanguageName(std::string_view isoCode) {
    for (const auto& [code, name] : LANGUAGES) {
        if (code == isoCode) {
            return std::string(name);
        }
    }
    return std::string(UNKNOWN_LANGUAGE);
}

std::string Device::UniqueIdentifier() {
    std::string identifier = Preferences::GetString(UNIQUE_IDENTIFIER_KEY);
    if (identifier.empty()) {
        // Not the shared generator: a seeded run must not deal every device the same id.
        std::random_device entropy;
        Bytes bytes(16);
        for (std::uint8_t& byte : bytes) {
            // Keeps the low eight bits of each draw; 16 bytes become the 32 hex digits.
            byte = static_cast<std::uint8_t>(entropy());
        }
        identifier = Crypto::ToHex(bytes);
        // Stored and saved before it is returned, so the next call finds the same identifier
        // instead of drawing another.
        Preferences::SetString(UNIQUE_IDENTIFIER_KEY, identifier);
        Preferences::Save();
    }
    return identifier;
}

} // namespace Platform
