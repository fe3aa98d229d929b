#pragma once
// SettingsPrefs: the settings store the game uses. Every value lives in the player's preferences and
// each change is written through and flushed at once, so a killed game loses nothing.

#include "framework/saves/SettingsFields.h"

#include <functional>

namespace Vog::Saves {

class SettingsPrefs : public SettingsFields {
public:
    static constexpr std::string_view NOTIFICATIONS_KEY = "notifications";
    static constexpr std::string_view VIBRATIONS_KEY = "vibrations";
    static constexpr std::string_view SOUNDS_KEY = "sounds";
    static constexpr std::string_view MASTER_VOLUME_KEY = "masterVolume";
    static constexpr std::string_view MUSIC_KEY = "music";
    static constexpr std::string_view LOCALE_KEY = "locale";

    // `vibrationsDefault` answers what a device that never stored the setting gets.
    explicit SettingsPrefs(std::function<bool()> vibrationsDefault);

    void SetNotifications(bool value) override;
    void SetVibrations(bool value) override;
    void SetSoundsVolume(float value) override;
    void SetMusicVolume(float value) override;
    void SetMasterVolume(float value) override;
    void SetLocale(std::string_view value) override;
    void Prepare() override;

private:
    std::function<bool()> vibrationsDefault;
};

} // namespace Vog::Saves
