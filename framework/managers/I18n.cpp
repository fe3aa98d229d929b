/*
 * Translates keys from the JSON texts of one locale at a time. Changing the locale loads its texts
 * at once; otherwise the first Translate does. A missing key may send Translate briefly through
 * the emergency locale and back, so a lookup can replace the loaded texts while it runs.
 */
#include "framework/managers/I18n.h"

#include "framework/managers/LocaleText.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

namespace Vog::Managers {
I18n& I18n::Instance() {
    static I18n instance;
    return instance;
}

void I18n::SetLocale(std::string_view newLocale) {
    if (newLocale.empty()) {
        return;
    }
    locale = newLocale;
    Load();
}

// Changes only where the next load looks; texts already loaded stay in use until then.
void I18n::SetPath(std::string_view newPath) {
    if (!newPath.empty()) {
        path = newPath;
    }
}

void I18n::Configure(std::string_view newPath, std::string_view newLocale, bool logMissing) {
    isLoggingMissing = logMissing;
    // The path goes first because SetLocale loads immediately. With an empty locale nothing is
    // reloaded here.
    SetPath(newPath);
    SetLocale(newLocale);
}

std::string I18n::Translate(std::string_view key, const std::vector<Arg>& args) {
    if (!config) {
        Load();
    }
    if (!config || !config->is_object()) {
        return Missing(key, args);
    }
    const auto found = config->find(std::string(key));
    if (found == config->end()) {
        return Missing(key, args);
    }
    if (found->is_object()) {
        return LocaleText::FormatWith(PluralForm(*found, key, args), args);
    }
    // An entry that is neither text nor plural forms gives the key, without a log line.
    return found->is_string() ? LocaleText::FormatWith(found->get<std::string>(), args) : std::string(key);
}

void I18n::Load() {
    config = Platform::Resources::LoadJson(path + locale);
}

std::string I18n::Missing(std::string_view key, const std::vector<Arg>& args) {
    // This switch also governs the fallback: with logging off, the emergency locale is not tried.
    if (!isLoggingMissing) {
        return std::string(key);
    }
    Platform::Log::Info(Platform::Format("Missing translation for key: {0}, locale: {1}", key, locale));
    // Ends the recursion: the nested Translate below arrives here if the emergency texts lack the
    // key too.
    if (locale == EMERGENCY_LOCALE) {
        return std::string(key);
    }
    // Must be a copy, as SetLocale overwrites the member. Each such miss loads two files, the
    // emergency texts and then the current ones again.
    const std::string current = locale;
    SetLocale(EMERGENCY_LOCALE);
    std::string text = Translate(key, args);
    SetLocale(current);
    return text;
}

std::string I18n::PluralForm(const Platform::Json& forms, std::string_view key,
                             const std::vector<Arg>& args) const {
    return LocaleText::PluralForm(forms, key, args, [this](const std::string& message) {
        if (isLoggingMissing) {
            Platform::Log::Info(message);
        }
    });
}

} // namespace Vog::Managers
