#pragma once
// SettingsSave: a settings store that travels inside a save file instead of the preferences. Its
// accessors only read and write its fields; whoever owns the save file writes it. The game keeps its
// settings in SettingsPrefs; a game that wants them in its save makes one of these before the settings
// manager is prepared.

#include "framework/saves/Save.h"
#include "framework/saves/SettingsSaveAbstract.h"

#include <functional>

namespace Vog::Saves {

class SettingsSave : public SettingsSaveAbstract, public Save<SettingsSave> {
public:
    // `vibrationsDefault` answers what a device gets that never stored the setting.
    explicit SettingsSave(const std::function<bool()>& vibrationsDefault);

    bool Notifications() const override { return notifications; }
    void SetNotifications(bool value) override { notifications = value; }
    bool Vibrations() const override { return vibrations; }
    void SetVibrations(bool value) override { vibrations = value; }
    float SoundsVolume() const override { return soundsVolume; }
    void SetSoundsVolume(float value) override { soundsVolume = value; }
    float MusicVolume() const override { return musicVolume; }
    void SetMusicVolume(float value) override { musicVolume = value; }
    float MasterVolume() const override { return masterVolume; }
    void SetMasterVolume(float value) override { masterVolume = value; }
    const std::string& Locale() const override { return locale; }
    void SetLocale(std::string_view value) override { locale = value; }
    // The fields are what the save file gave; there is nothing to read.
    void Prepare() override {}

    Platform::Json ToJson() const override;
    // Reads the members present; a volume outside 0..1 is taken to its nearest end, so a damaged file
    // can neither blast nor invert the sound.
    void FromJson(const Platform::Json& json) override;

private:
    bool notifications = true;
    bool vibrations = false;
    float masterVolume = 1;
    float soundsVolume = 1;
    float musicVolume = 1;
    std::string locale{NO_LOCALE};
};

} // namespace Vog::Saves
