/*
 * Looks up an analytics parameter by name and reads its value as text. A table built once maps
 * each name to a function, not to a result, so every request reads the saves, settings and
 * currencies afresh. The helpers above the table decide what is reported when the manager or save
 * they read is absent.
 */
#include "game/startup/AnalyticsParams.h"

#include "framework/managers/CurrencyManager.h"
#include "framework/managers/SettingsManager.h"
#include "game/MainManager.h"
#include "game/saves/MainSave.h"
#include "game/startup/SessionCalendar.h"
#include "platform/services/Device.h"

#include <functional>
#include <map>

namespace {

std::string Flag(bool on) {
    return on ? "True" : "False";
}

// Takes the counter as a member pointer, so one null check serves all level totals; with no
// current save the count is "0".
std::string FromLevels(int (LevelsSave::*count)() const) {
    const MainSave* save = MainSave::Current();
    return std::to_string(save ? (save->levelsSave.*count)() : 0);
}

// Missing settings give the empty text rather than "False", which keeps "unknown" apart from
// "switched off".
std::string FromSettings(bool (Vog::Managers::SettingsManager::*flag)() const) {
    const Vog::Managers::SettingsManager* settings = Vog::Managers::SettingsManager::InstanceIfPresent();
    return settings ? Flag((settings->*flag)()) : std::string();
}

// Without a currency manager the balance reads "0", the same as an empty purse.
std::string Balance(Vog::Managers::Currency currency) {
    const Vog::Managers::CurrencyManager* currencies = Vog::Managers::CurrencyManager::InstanceIfPresent();
    return std::to_string(currencies ? currencies->CurrencyGet(currency) : 0);
}

// Empty without a save manager, since "0" would mean the previous session was today.
std::string DaysSincePreviousSession() {
    Vog::Managers::ProjectSaveManager* save = MainManager::SaveManager();
    return save ? std::to_string(
                      SessionCalendar::DaysSince(save->PlayerProgressSave().sessionPreviousTimestamp))
                : std::string();
}

const std::map<std::string, std::function<std::string()>, std::less<>>& Values() {
    using Settings = Vog::Managers::SettingsManager;
    // The transparent std::less<> lets find take a string_view without building a std::string.
    static const std::map<std::string, std::function<std::string()>, std::less<>> values{
        {"deviceID", [] { return Platform::Device::UniqueIdentifier(); }},
        {"softCurrency", [] { return Balance(Vog::Managers::Currency::SoftCurrency); }},
        {"hardCurrency", [] { return Balance(Vog::Managers::Currency::HardCurrency); }},
        {"day", DaysSincePreviousSession},
        {"isMusicEnabled", [] { return FromSettings(&Settings::Music); }},
        {"isSoundsEnabled", [] { return FromSettings(&Settings::Sounds); }},
        {"isVibrationsEnabled", [] { return FromSettings(&Settings::Vibrations); }},
        {"levelsCompleted", [] { return FromLevels(&LevelsSave::CompletedLevelsCount); }},
        {"starsCollected", [] { return FromLevels(&LevelsSave::BestStarsSum); }},
    };
    return values;
}

} // namespace

std::string AnalyticsParams::GetCurrentValue(std::string_view name) {
    const auto& values = Values();
    const auto found = values.find(name);
    return found == values.end() ? std::string() : found->second();
}
