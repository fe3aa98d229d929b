#pragma once
// I18n: the static translator of gameplay texts (level names, the room sense, item descriptions, the
// chest's hint). The localisation manager moves it to the player's locale, so the gameplay speaks the
// interface's language. It reads "Locales/" + locale, a JSON object from
// key (braces included, "{monsterSense}") to a text with "{0}" placeholders, or to its plural forms
// {"zero", "one", "other"} chosen by the first argument.

#include "framework/managers/LocaleText.h"
#include "platform/services/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Vog::Managers {

class I18n {
public:
    using Arg = LocaleText::Arg;

    static constexpr std::string_view EMERGENCY_LOCALE = "en-US";
    static constexpr std::string_view DEFAULT_PATH = "Locales/";

    static I18n& Instance();

    const std::string& GetLocale() const { return locale; }
    void SetLocale(std::string_view newLocale);
    void SetPath(std::string_view newPath);
    void Configure(std::string_view newPath, std::string_view newLocale, bool logMissing);

    // The key's text in the current locale, its placeholders filled from `args`. A missing key is
    // logged and gives the emergency locale's text, or the key itself.
    // (The translator of the original API is named `__`; that name is reserved in C++.)
    std::string Translate(std::string_view key, const std::vector<Arg>& args = {});

    std::vector<std::string> locales{"en-US", "fr-FR", "es-ES", "de-DE"};

private:
    void Load();
    std::string Missing(std::string_view key, const std::vector<Arg>& args);
    std::string PluralForm(const Platform::Json& forms, std::string_view key,
                           const std::vector<Arg>& args) const;

    std::optional<Platform::Json> config;
    std::string locale{EMERGENCY_LOCALE};
    std::string path{DEFAULT_PATH};
    bool isLoggingMissing = true;
};

} // namespace Vog::Managers
