/*
 * Reads go to the current settings store, with a fixed default when there is none. Writes go to
 * the same store and are dropped without one, so Prepare has to run before a change can stick. The
 * volume setters store a new value first and raise the event afterwards, so a listener that reads
 * back gets the new one. A temporary music volume lies over the stored one and is not written to
 * it.
 */
#include "framework/managers/SettingsManager.h"

#include "framework/managers/VibrationsHandler.h"
#include "framework/saves/SettingsPrefs.h"
#include "framework/utils/MathUtils.h"

namespace Vog::Managers {

using Saves::SettingsSaveAbstract;
using Utils::MathUtils;

namespace {

// Read before preparation (or after the store went) as a fresh installation would.
const SettingsSaveAbstract* Store() {
    return SettingsSaveAbstract::Current();
}

} // namespace

float SettingsManager::MasterVolume() const {
    return Store() ? Store()->MasterVolume() : 1;
}

void SettingsManager::SetMasterVolume(float value) {
    if (!Save() || Save()->MasterVolume() == value) {
        return;
    }
    Save()->SetMasterVolume(value);
    // The master volume is a factor of both effective volumes, so both events go out: with music
    // at 0.5, a master change from 1 to 0.4 moves MusicVolume from 0.5 to 0.2.
    OnMusicVolumeChanged.Raise();
    OnSoundsVolumeChanged.Raise();
}

float SettingsManager::SettingsMusicVolume() const {
    if (tmpMusicVolume) {
        return *tmpMusicVolume;
    }
    return Store() ? Store()->MusicVolume() : 1;
}

void SettingsManager::SetSettingsMusicVolume(float value) {
    // The player's choice ends a temporary volume.
    tmpMusicVolume.reset();
    StopRoutineSafe(tmpMusicRoutine);
    if (!Save() || Save()->MusicVolume() == value) {
        return;
    }
    Save()->SetMusicVolume(value);
    OnMusicVolumeChanged.Raise();
}

float SettingsManager::SettingsSoundsVolume() const {
    return Store() ? Store()->SoundsVolume() : 1;
}

void SettingsManager::SetSettingsSoundsVolume(float value) {
    if (!Save() || Save()->SoundsVolume() == value) {
        return;
    }
    Save()->SetSoundsVolume(value);
    OnSoundsVolumeChanged.Raise();
}

bool SettingsManager::Music() const {
    // Judged on the effective volume, so a master volume of 0 counts as music off even with the
    // music setting at 1.
    return !MathUtils::IsAlmostEqual(MusicVolume(), 0);
}

void SettingsManager::SetMusic(bool on) {
    SetSettingsMusicVolume(on ? 1.0f : 0.0f);
    OnMusicVolumeChanged.Raise();
}

bool SettingsManager::Sounds() const {
    return !MathUtils::IsAlmostEqual(SoundsVolume(), 0);
}

void SettingsManager::SetSounds(bool on) {
    SetSettingsSoundsVolume(on ? 1.0f : 0.0f);
    OnSoundsVolumeChanged.Raise();
}

bool SettingsManager::Notifications() const {
    return Store() ? Store()->Notifications() : true;
}

void SettingsManager::SetNotifications(bool on) {
    if (Save()) {
        Save()->SetNotifications(on);
    }
}

bool SettingsManager::Vibrations() const {
    return Store() ? Store()->Vibrations() : VibrationsHandler::VibrationsDefaultValue();
}

void SettingsManager::SetVibrations(bool on) {
    if (Save()) {
        Save()->SetVibrations(on);
    }
}

std::string SettingsManager::Locale() const {
    return Store() ? Store()->Locale() : std::string(SettingsSaveAbstract::NO_LOCALE);
}

void SettingsManager::SetLocale(std::string_view locale) {
    if (Save()) {
        Save()->SetLocale(locale);
    }
}

void SettingsManager::SetTmpMusicVolume(float value, float time) {
    // The reset of an earlier window is stopped first, or it would cut this one short.
    StopRoutineSafe(tmpMusicRoutine);
    tmpMusicVolume = value;
    tmpMusicRoutine = StartDelayedRoutine([this] { tmpMusicVolume.reset(); }, time, true);
}

void SettingsManager::Prepare() {
    if (!Save()) {
        // Making the prefs has to make them the current store, as Save() is used right after
        // without a check.
        ownStore = std::make_unique<Saves::SettingsPrefs>(&VibrationsHandler::VibrationsDefaultValue);
    }
    Save()->Prepare();
}

} // namespace Vog::Managers
