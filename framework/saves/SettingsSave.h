#pragma once
// SettingsSave: a settings store that travels inside a save file instead of the preferences. Its
// accessors only read and write its fields; whoever owns the save file writes it. The game keeps its
// settings in SettingsPrefs; a game that wants them in its save makes one of these before the settings
// manager is prepared.

#include "framework/saves/Save.h"
#include "framework/saves/SettingsFields.h"

#include <functional>

namespace Vog::Saves {

class SettingsSave : public SettingsFields, public Save<SettingsSave> {
public:
    // `vibrationsDefault` answers what a device gets that never stored the setting.
    explicit SettingsSave(const std::function<bool()>& vibrationsDefault);

    void SetNotifications(bool value) override { notifications = value; }
    void SetVibrations(bool value) override { vibrations = value; }
    void SetSoundsVolume(float value) override { soundsVolume = value; }
    void SetMusicVolume(float value) override { musicVolume = value; }
    void SetMasterVolume(float value) override { masterVolume = value; }
    void SetLocale(std::string_view value) override { locale = value; }
    // The fields are what the save file gave; there is nothing to read.
    void Prepare() override {}

    Platform::Json ToJson() const override;
    // Reads the members present; a volume outside 0..1 is taken to its nearest end, so a damaged file
    // can neither blast nor invert the sound.
    void FromJson(const Platform::Json& json) override;
};

} // namespace Vog::Saves
