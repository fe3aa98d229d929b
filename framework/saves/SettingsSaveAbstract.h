#pragma once
// Vog::Saves: where the player's settings are kept.
//
// SettingsSaveAbstract: the store behind the settings manager. The most recently made store is the
// current one until it goes.

#include <string>
#include <string_view>

namespace Vog::Saves {

class SettingsSaveAbstract {
public:
    static constexpr std::string_view NO_LOCALE = "none";

    SettingsSaveAbstract();
    virtual ~SettingsSaveAbstract();
    SettingsSaveAbstract(const SettingsSaveAbstract&) = delete;
    SettingsSaveAbstract& operator=(const SettingsSaveAbstract&) = delete;

    // The store made last, or none.
    static SettingsSaveAbstract* Current();

    virtual bool Notifications() const = 0;
    virtual void SetNotifications(bool value) = 0;
    virtual bool Vibrations() const = 0;
    virtual void SetVibrations(bool value) = 0;
    virtual float SoundsVolume() const = 0;
    virtual void SetSoundsVolume(float value) = 0;
    virtual float MusicVolume() const = 0;
    virtual void SetMusicVolume(float value) = 0;
    virtual float MasterVolume() const = 0;
    virtual void SetMasterVolume(float value) = 0;
    virtual const std::string& Locale() const = 0;
    virtual void SetLocale(std::string_view value) = 0;
    virtual void Prepare() = 0;
    virtual void AdditionalPrepare() {}

private:
    SettingsSaveAbstract* previous = nullptr;
};

} // namespace Vog::Saves
