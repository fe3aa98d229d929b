#pragma once
// LocalizationManager: the interface's translator. It chooses the locale (the device language on the
// first start, the player's setting afterwards), loads that locale's file and translates keys with
// "{0}" arguments, zero/one/other plurals and a fallback to the emergency locale, then to the key.
// A change of locale is announced on the plain bus as "LocalizationChanged".

#include "framework/managers/LocaleText.h"
#include "framework/managers/Manager.h"
#include "platform/services/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vog::Managers {

// Maps the device's language to a locale code.
class LocalizationSystemLanguageHelper {
public:
    static constexpr std::string_view INVALID = "INVALID";
    virtual ~LocalizationSystemLanguageHelper() = default;
    virtual std::string GetIsoCodeFromSystemLanguage() const = 0;
};

class DefaultLocalizationSystemLanguageHelper : public LocalizationSystemLanguageHelper {
public:
    std::string GetIsoCodeFromSystemLanguage() const override;
    // "German" → "de-DE"; INVALID for a language we have no code for.
    static std::string IsoCodeOf(std::string_view language);
};

class LocalizationManager : public Manager<LocalizationManager> {
public:
    using Arg = LocaleText::Arg;

    static constexpr std::string_view TYPE_NAME = "Vog::Managers::LocalizationManager";
    static constexpr std::string_view CHANGED_EVENT = "LocalizationChanged";
    static constexpr std::string_view CONFIG_PATH = "config/localization";

    std::vector<std::string> locales{"en-US"};
    bool isLoggingMissing = true;
    bool automaticDefaultLocale = true;
    std::string manualDefaultLocale{"en-US"};
    std::string emergencyLocale{"en-US"};
    std::unique_ptr<LocalizationSystemLanguageHelper> systemLanguageHelper =
        std::make_unique<DefaultLocalizationSystemLanguageHelper>();

    // The key's text in the current locale. A key of the form ${key};{a};{b} carries its arguments.
    // (The original translator is named `__`; that name is reserved in C++.)
    std::string Translate(std::string_view key);
    std::string Translate(std::string_view key, const std::vector<Arg>& args);
    // Translates through the instance; the key itself when there is none.
    static std::string Text(std::string_view key, const std::vector<Arg>& args = {});

    static std::string Pack(std::string_view key, const std::vector<std::string>& args);
    static std::vector<std::string> Unpack(std::string_view packed);
    static bool IsTranslationText(std::string_view text);
    static bool HasInnerValue(std::string_view text);
    bool IsLocaleValid(std::string_view locale) const;

    std::string DefaultLocale() const;
    void SetDefaultLocale(std::string_view locale) { manualDefaultLocale = locale; }
    std::string GetAutomaticDefaultLocale() const;
    void FirstTimeInitLocale();
    void InitLocale(bool force);
    void SetCurrentLocale(std::string_view newLocale, bool init, bool save, bool updateLocalizedTexts);
    void ConfigureAndInit(std::string_view newLocalePath, std::string_view newLocale, bool logMissing);

    const std::string& CurrentLocale() const { return currentLocale; }
    const std::string& LocalePath() const { return localePath; }
    void SetLocalePath(std::string_view path);

    void Prepare() override;

private:
    void InitConfig();
    std::string Missing(std::string_view key, const std::vector<Arg>& args);
    std::string PluralForm(const Platform::Json& forms, std::string_view key,
                           const std::vector<Arg>& args) const;

    std::string localePath{"Locales/"};
    std::string currentLocale;
    std::optional<Platform::Json> config;
};

} // namespace Vog::Managers
