/*
 * Loads the settings from the player's preferences into the inherited fields and sends each change
 * back. The getters read only those fields, so until Prepare has run they answer the defaults set
 * in SettingsFields. Each setter gives the wrapper the new value together with the field's present
 * one, and the field takes whatever the wrapper returns.
 */
#include "framework/saves/SettingsPrefs.h"

#include "framework/utils/PreferencesWrapper.h"

namespace Vog::Saves {

using Utils::PreferencesWrapper;

namespace {
constexpr bool SAVE_AT_ONCE = true;
} // namespace

// The function is only kept here; Prepare is what calls it, and an empty one counts as vibrations
// off.
SettingsPrefs::SettingsPrefs(std::function<bool()> vibrationsDefault)
    : vibrationsDefault(std::move(vibrationsDefault)) {}

void SettingsPrefs::Prepare() {
    notifications = PreferencesWrapper::GetBool(NOTIFICATIONS_KEY, true);
    // The device is asked only when the player never chose.
    vibrations = PreferencesWrapper::HasKey(VIBRATIONS_KEY) ? PreferencesWrapper::GetBool(VIBRATIONS_KEY)
                                                            : vibrationsDefault && vibrationsDefault();
    // Preferences can hold a number outside 0..1, so each volume is bounded on its way in: a
    // stored 3 is read as 1.
    soundsVolume = ReadableVolume(PreferencesWrapper::GetFloat(SOUNDS_KEY, 1));
    masterVolume = ReadableVolume(PreferencesWrapper::GetFloat(MASTER_VOLUME_KEY, 1));
    musicVolume = ReadableVolume(PreferencesWrapper::GetFloat(MUSIC_KEY, 1));
    locale = PreferencesWrapper::GetString(LOCALE_KEY, NO_LOCALE);
    // Runs last, so an override finds all six fields already loaded.
    AdditionalPrepare();
}

void SettingsPrefs::SetNotifications(bool value) {
    notifications =
        PreferencesWrapper::SetBoolIfNeeded(NOTIFICATIONS_KEY, value, notifications, SAVE_AT_ONCE);
}

void SettingsPrefs::SetVibrations(bool value) {
    vibrations = PreferencesWrapper::SetBoolIfNeeded(VIBRATIONS_KEY, value, vibrations, SAVE_AT_ONCE);
}

void SettingsPrefs::SetSoundsVolume(float value) {
    soundsVolume = PreferencesWrapper::SetFloatIfNeeded(SOUNDS_KEY, value, soundsVolume, SAVE_AT_ONCE);
}

void SettingsPrefs::SetMusicVolume(float value) {
    musicVolume = PreferencesWrapper::SetFloatIfNeeded(MUSIC_KEY, value, musicVolume, SAVE_AT_ONCE);
}

void SettingsPrefs::SetMasterVolume(float value) {
    masterVolume = PreferencesWrapper::SetFloatIfNeeded(MASTER_VOLUME_KEY, value, masterVolume, SAVE_AT_ONCE);
}

void SettingsPrefs::SetLocale(std::string_view value) {
    locale = PreferencesWrapper::SetStringIfNeeded(LOCALE_KEY, value, locale, SAVE_AT_ONCE);
}

} // namespace Vog::Saves
