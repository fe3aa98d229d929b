#pragma once
// SettingsFields: the six settings as a store holds them in memory, and the getters over them; each
// store says how a change is kept.

#include "framework/saves/SettingsSaveAbstract.h"

#include <string>

namespace Vog::Saves {

// A volume read back from a file someone may have edited: within 0..1, and full for a non-number.
float ReadableVolume(float stored);

class SettingsFields : public SettingsSaveAbstract {
public:
    bool Notifications() const override { return notifications; }
    bool Vibrations() const override { return vibrations; }
    float SoundsVolume() const override { return soundsVolume; }
    float MusicVolume() const override { return musicVolume; }
    float MasterVolume() const override { return masterVolume; }
    const std::string& Locale() const override { return locale; }

protected:
    bool notifications = true;
    bool vibrations = false;
    float masterVolume = 1;
    float soundsVolume = 1;
    float musicVolume = 1;
    std::string locale{NO_LOCALE};
};

} // namespace Vog::Saves
