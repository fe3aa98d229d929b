#pragma once
// SettingsManager: the one place the player's settings live (volumes, vibrations, notifications, the
// locale). It keeps them in a settings store (SettingsPrefs unless another store was made first),
// derives the effective volumes and tells the sound manager when a volume changes.

#include "framework/managers/Manager.h"
#include "framework/saves/SettingsSaveAbstract.h"
#include "platform/core/Event.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vog::Managers {

class SettingsManager : public Manager<SettingsManager> {
public:
    static constexpr std::string_view TYPE_NAME = "Vog::Managers::SettingsManager";

    // The current store, or none before any settings manager prepared one.
    static Saves::SettingsSaveAbstract* Save() { return Saves::SettingsSaveAbstract::Current(); }

    float MasterVolume() const;
    void SetMasterVolume(float value);
    float SettingsMusicVolume() const;
    void SetSettingsMusicVolume(float value);
    float SettingsSoundsVolume() const;
    void SetSettingsSoundsVolume(float value);
    // The settings' volume × the master volume: what is heard.
    float MusicVolume() const { return SettingsMusicVolume() * MasterVolume(); }
    float SoundsVolume() const { return SettingsSoundsVolume() * MasterVolume(); }
    bool Music() const;
    void SetMusic(bool on);
    bool Sounds() const;
    void SetSounds(bool on);
    bool Notifications() const;
    void SetNotifications(bool on);
    bool Vibrations() const;
    void SetVibrations(bool on);
    std::string Locale() const;
    void SetLocale(std::string_view locale);

    // Plays the music at `value` for `time` seconds of real time. The player's own volume stays in the
    // store all along, so quitting inside the window loses nothing.
    void SetTmpMusicVolume(float value, float time);

    Platform::Event<> OnMusicVolumeChanged;
    Platform::Event<> OnSoundsVolumeChanged;

    void Prepare() override;

private:
    std::unique_ptr<Saves::SettingsSaveAbstract> ownStore;
    std::optional<float> tmpMusicVolume;
    Platform::RoutineHandle tmpMusicRoutine;
};

} // namespace Vog::Managers
