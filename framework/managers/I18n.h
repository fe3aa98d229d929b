#pragma once
// I18n: the static translator of gameplay texts (level names, the room sense, item descriptions, the
// chest's hint). It stays on its built-in locale and reads "Locales/" + locale, a JSON object from
// key (braces included, "{monsterSense}") to a text with "{0}" placeholders, or to its plural forms
// {"zero", "one", "other"} chosen by the first argument. The interface's own translator, which
// follows the player's language setting, comes with the settings.

#include "platform/services/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Vog::Managers {

class I18n {
public:
    using Arg = std::variant<long long, double, bool, std::string>;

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

    std::vector<std::string> locales{"en-US", "fr-FR", "es-ES"};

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
