#pragma once
// SettingsPrefs: the settings store the game uses. Every value lives in the player's preferences and
// each change is written through and flushed at once, so a killed game loses nothing.

#include "framework/saves/SettingsSaveAbstract.h"

#include <functional>

namespace Vog::Saves {

class SettingsPrefs : public SettingsSaveAbstract {
public:
    static constexpr std::string_view NOTIFICATIONS_KEY = "notifications";
    static constexpr std::string_view VIBRATIONS_KEY = "vibrations";
    static constexpr std::string_view SOUNDS_KEY = "sounds";
    static constexpr std::string_view MASTER_VOLUME_KEY = "masterVolume";
    static constexpr std::string_view MUSIC_KEY = "music";
    static constexpr std::string_view LOCALE_KEY = "locale";

    // `vibrationsDefault` answers what a device that never stored the setting gets.
    explicit SettingsPrefs(std::function<bool()> vibrationsDefault);

    bool Notifications() const override { return notifications; }
    void SetNotifications(bool value) override;
    bool Vibrations() const override { return vibrations; }
    void SetVibrations(bool value) override;
    float SoundsVolume() const override { return soundsVolume; }
    void SetSoundsVolume(float value) override;
    float MusicVolume() const override { return musicVolume; }
    void SetMusicVolume(float value) override;
    float MasterVolume() const override { return masterVolume; }
    void SetMasterVolume(float value) override;
    const std::string& Locale() const override { return locale; }
    void SetLocale(std::string_view value) override;
    void Prepare() override;

private:
    std::function<bool()> vibrationsDefault;
    bool notifications = true;
    bool vibrations = false;
    float soundsVolume = 1;
    float musicVolume = 1;
    float masterVolume = 1;
    std::string locale{NO_LOCALE};
};

} // namespace Vog::Saves
