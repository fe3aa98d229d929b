/*
 * Keeps one locale and its loaded file, and answers each key from that file, from the emergency
 * locale's file, or with the key itself. Locale changes go through SetCurrentLocale, which checks
 * the code, then loads, saves and announces as its flags ask. InitConfig reads the file named by
 * localePath and currentLocale, so both must be set before it runs. Missing briefly switches
 * currentLocale and config to the emergency locale and back, so a lookup can change shared state
 * while it runs.
 */
#include "framework/managers/LocalizationManager.h"

#include "framework/managers/EventManager.h"
#include "framework/managers/I18n.h"
#include "framework/managers/SettingsManager.h"
#include "framework/saves/SettingsSaveAbstract.h"
#include "platform/services/Device.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

#include <array>
#include <utility>

namespace Vog::Managers {

using Platform::Format;
using Platform::Log;

namespace {

// The array size is written out and must follow the list: with a larger size the spare entries
// would have empty names, and an empty language would match one of them instead of giving INVALID.
constexpr std::array<std::pair<std::string_view, std::string_view>, 42> LANGUAGE_CODES{{
    {"Afrikaans", "af-ZA"},
    {"Arabic", "ar-EG"},
    {"Basque", "eu-ES"},
    {"Belarusian", "be-BY"},
    {"Bulgarian", "bg-BG"},
    {"Catalan", "ca-ES"},
    {"Chinese", "zh-CN"},
    {"Czech", "cs-CZ"},
    {"Danish", "da-DK"},
    {"Dutch", "nl-NL"},
    {"English", "en-US"},
    {"Estonian", "et-EE"},
    {"Faroese", "fo-FO"},
    {"Finnish", "fi-FI"},
    {"French", "fr-FR"},
    {"German", "de-DE"},
    {"Greek", "el-GR"},
    {"Hebrew", "he-IL"},
    {"Hungarian", "hu-HU"},
    {"Icelandic", "is-IS"},
    {"Indonesian", "id-ID"},
    {"Italian", "it-IT"},
    {"Japanese", "ja-JP"},
    {"Korean", "ko-KR"},
    {"Latvian", "lv-LV"},
    {"Lithuanian", "lt-LT"},
    {"Norwegian", "nb-NO"},
    {"Polish", "pl-PL"},
    {"Portuguese", "pt-PT"},
    {"Romanian", "ro-RO"},
    {"Russian", "ru-RU"},
    {"SerboCroatian", "hbs"},
    {"Slovak", "sk-SK"},
    {"Slovenian", "sl-SL"},
    {"Spanish", "es-ES"},
    {"Swedish", "sv-SE"},
    {"Thai", "th-TH"},
    {"Turkish", "tr-TR"},
    {"Ukrainian", "uk-UA"},
    {"Vietnamese", "vi-VN"},
    {"ChineseSimplified", "zh-CN"},
    {"ChineseTraditional", "zh-TW"},
}};

constexpr std::string_view PACK_OPEN = "${";
constexpr std::string_view PACK_SEPARATOR = "};{";

} // namespace

std::string DefaultLocalizationSystemLanguageHelper::GetIsoCodeFromSystemLanguage() const {
    return IsoCodeOf(Platform::Device::SystemLanguage());
}

std::string DefaultLocalizationSystemLanguageHelper::IsoCodeOf(std::string_view language) {
    for (const auto& [name, code] : LANGUAGE_CODES) {
        if (name == language) {
            return std::string(code);
        }
    }
    return std::string(INVALID);
}

// Key "stars" with arguments "3" and "5" gives "${stars};{3};{5}"; without arguments it is just
// "${stars}".
std::string LocalizationManager::Pack(std::string_view key, const std::vector<std::string>& args) {
    std::string packed = std::string(PACK_OPEN) + std::string(key) + "}";
    for (const std::string& arg : args) {
        packed += ";{" + arg + "}";
    }
    return packed;
}

// Splits at "};{" and then trims the two ends: "${stars};{3};{5}" gives "${stars", "3" and "5}",
// then "stars", "3" and "5". There is at least one segment, even for empty input, so front and
// back can be read below.
std::vector<std::string> LocalizationManager::Unpack(std::string_view packed) {
    std::vector<std::string> segments;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = packed.find(PACK_SEPARATOR, from);
        segments.emplace_back(
            packed.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) {
            break;
        }
        from = at + PACK_SEPARATOR.size();
    }
    if (segments.front().starts_with(PACK_OPEN)) {
        segments.front().erase(0, PACK_OPEN.size());
    }
    // Drops the closing brace, which no separator consumed. The check covers empty input, where
    // there is no character to remove.
    if (!segments.back().empty()) {
        segments.back().pop_back();
    }
    return segments;
}

bool LocalizationManager::IsTranslationText(std::string_view text) {
    return !text.empty() && (text.starts_with("{") || text.starts_with(PACK_OPEN));
}

bool LocalizationManager::HasInnerValue(std::string_view text) {
    return text.find("{0}") != std::string_view::npos;
}

bool LocalizationManager::IsLocaleValid(std::string_view locale) const {
    for (const std::string& supported : locales) {
        if (supported == locale) {
            return true;
        }
    }
    return false;
}

std::string LocalizationManager::DefaultLocale() const {
    return automaticDefaultLocale ? GetAutomaticDefaultLocale() : manualDefaultLocale;
}

// The device's code must match a supported locale exactly. With only "en-US" supported, a German
// device yields "de-DE", which is not in the list, so the emergency locale is used; INVALID or a
// missing helper ends there too unless the list contains that very value.
std::string LocalizationManager::GetAutomaticDefaultLocale() const {
    const std::string device =
        systemLanguageHelper ? systemLanguageHelper->GetIsoCodeFromSystemLanguage() : std::string();
    return IsLocaleValid(device) ? device : emergencyLocale;
}

void LocalizationManager::FirstTimeInitLocale() {
    SetCurrentLocale(DefaultLocale(), true, true, true);
}

void LocalizationManager::InitLocale(bool force) {
    const SettingsManager* settings = SettingsManager::InstanceIfPresent();
    const std::string stored = settings ? settings->Locale() : std::string();
    // With no settings manager the stored locale is empty, so this counts as a first start.
    if (stored.empty() || stored == Saves::SettingsSaveAbstract::NO_LOCALE) {
        FirstTimeInitLocale();
        return;
    }
    if (currentLocale.empty() || force || currentLocale == Saves::SettingsSaveAbstract::NO_LOCALE) {
        // Not saved, because the value came from the settings. If it is unsupported, the emergency
        // locale is used for now and the stored choice is left as it was.
        SetCurrentLocale(stored, true, false, true);
    }
}

void LocalizationManager::SetCurrentLocale(std::string_view newLocale, bool init, bool save,
                                           bool updateLocalizedTexts) {
    std::string chosen(newLocale);
    // A locale we cannot read (a stored one from another version, a typo) would leave no texts at all.
    if (!IsLocaleValid(chosen)) {
        if (isLoggingMissing) {
            Log::Warning("Missing: locale [" + chosen + "] not found in supported list");
        }
        chosen = emergencyLocale;
    }
    // Compared after the fallback, so an unsupported code also stops here when the emergency
    // locale is already in use. Nothing is loaded, saved or announced in that case, whatever the
    // flags say.
    if (chosen == currentLocale) {
        return;
    }
    currentLocale = chosen;
    // The new file is loaded before the announcement below, so listeners that translate in
    // response read the new texts.
    if (init) {
        InitConfig();
    }
    if (save) {
        if (SettingsManager* settings = SettingsManager::InstanceIfPresent()) {
            settings->SetLocale(currentLocale);
        }
    }
    if (updateLocalizedTexts) {
        // I18n switches before the event is raised, so a listener that asks it for text gets the
        // new locale.
        I18n::Instance().SetLocale(currentLocale);
        EventManager::TriggerEvent(CHANGED_EVENT);
    }
}

void LocalizationManager::ConfigureAndInit(std::string_view newLocalePath, std::string_view newLocale,
                                           bool logMissing) {
    isLoggingMissing = logMissing;
    SetCurrentLocale(newLocale, false, true, true);
    localePath = newLocalePath;
    // Needed even when the locale did not change: SetCurrentLocale returns early then, and the new
    // path would otherwise not be read.
    InitConfig();
}

void LocalizationManager::SetLocalePath(std::string_view path) {
    localePath = path;
    InitConfig();
}

// Reads localePath joined directly to the locale, as in "Locales/" + "en-US", so the path must
// bring its own trailing slash. An unsupported locale leaves the previous config in place.
void LocalizationManager::InitConfig() {
    if (!IsLocaleValid(currentLocale)) {
        if (isLoggingMissing) {
            Log::Warning("Missing: locale [" + currentLocale + "] not found in supported list");
        }
        return;
    }
    config = Platform::Resources::LoadJson(localePath + currentLocale);
}

std::string LocalizationManager::Translate(std::string_view key) {
    if (!key.starts_with(PACK_OPEN)) {
        return Translate(key, {});
    }
    // Segment 0 is the key and the rest become string arguments in order, so "${stars};{3}"
    // translates "stars" with "3" for {0}.
    std::vector<std::string> segments = Unpack(key);
    std::vector<Arg> args;
    for (std::size_t i = 1; i < segments.size(); ++i) {
        args.emplace_back(std::move(segments[i]));
    }
    return Translate(segments.front(), args);
}

std::string LocalizationManager::Translate(std::string_view key, const std::vector<Arg>& args) {
    // Loads on first use. While no file could be loaded, config stays empty and each lookup tries
    // again.
    if (!config) {
        InitConfig();
    }
    const Platform::Json* found = nullptr;
    if (config && config->is_object()) {
        const auto member = config->find(std::string(key));
        found = member == config->end() ? nullptr : &*member;
    }
    // An empty string counts as untranslated and falls back like an absent key; so does a value
    // that is neither a string nor an object of plural forms.
    const bool missing = !found || (found->is_string() && found->get_ref<const std::string&>().empty()) ||
                         !(found->is_string() || found->is_object());
    if (missing) {
        // Missing may replace config, which would leave found pointing into freed data, so nothing
        // after this call may use it.
        return Missing(key, args);
    }
    const std::string text = found->is_object() ? PluralForm(*found, key, args) : found->get<std::string>();
    return LocaleText::FormatWith(text, args);
}

std::string LocalizationManager::Text(std::string_view key, const std::vector<Arg>& args) {
    LocalizationManager* localization = InstanceIfPresent();
    return localization ? localization->Translate(key, args) : std::string(key);
}

std::string LocalizationManager::Missing(std::string_view key, const std::vector<Arg>& args) {
    std::string text(key);
    // Ends the recursion: the nested Translate runs with the emergency locale current, so a second
    // miss skips this block and returns the key.
    if (currentLocale != emergencyLocale) {
        const std::string current = currentLocale;
        currentLocale = emergencyLocale;
        InitConfig();
        text = Translate(key, args);
        // The locale is put back before InitConfig, which picks the file by it. The warning below
        // then names the locale that was asked for; a key absent from both files is reported once
        // for each.
        currentLocale = current;
        InitConfig();
    }
    if (isLoggingMissing) {
        Log::Warning(Format("Missing translation for key: {0}, locale: {1}", key, currentLocale));
    }
    return text;
}

std::string LocalizationManager::PluralForm(const Platform::Json& forms, std::string_view key,
                                            const std::vector<Arg>& args) const {
    return LocaleText::PluralForm(forms, key, args, [this](const std::string& message) {
        if (isLoggingMissing) {
            Log::Warning(message);
        }
    });
}

void LocalizationManager::Prepare() {
    // Without this file the defaults declared in the class stay in force.
    const auto settings = Platform::Resources::LoadJson(CONFIG_PATH);
    if (!settings) {
        return;
    }
    Platform::ReadIfPresent(*settings, "locales", locales);
    Platform::ReadIfPresent(*settings, "emergencyLocale", emergencyLocale);
    Platform::ReadIfPresent(*settings, "manualDefaultLocale", manualDefaultLocale);
    Platform::ReadIfPresent(*settings, "automaticDefaultLocale", automaticDefaultLocale);
}

} // namespace Vog::Managers
