#include "framework/managers/I18n.h"

#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

#include <cmath>
#include <cstdlib>
#include <fmt/args.h>

namespace Vog::Managers {
namespace {

// 0 picks "zero", 1 "one", anything else "other"; only a number (or a bool) counts.
int CountClass(const std::vector<I18n::Arg>& args) {
    if (args.empty() || std::holds_alternative<std::string>(args.front())) {
        return 0;
    }
    const double value = std::visit(
        [](const auto& arg) -> double {
            if constexpr (std::is_same_v<std::decay_t<decltype(arg)>, std::string>) {
                return 0;
            } else {
                return static_cast<double>(arg);
            }
        },
        args.front());
    // Rounded half to even, as the count of a float is.
    const long long n = std::llabs(std::llrint(value));
    if (n == 0) {
        return value == 0 ? 0 : 2;
    }
    if (n == 1) {
        return std::abs(value) == 1 ? 1 : 2;
    }
    return 2;
}

std::string FormatWith(const std::string& text, const std::vector<I18n::Arg>& args) {
    if (args.empty()) {
        return text;
    }
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const I18n::Arg& arg : args) {
        std::visit([&store](const auto& value) { store.push_back(value); }, arg);
    }
    return Platform::FormatDetail::FormatArgs(text, store, args.size());
}

} // namespace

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

void I18n::SetPath(std::string_view newPath) {
    if (!newPath.empty()) {
        path = newPath;
    }
}

void I18n::Configure(std::string_view newPath, std::string_view newLocale, bool logMissing) {
    isLoggingMissing = logMissing;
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
        return FormatWith(PluralForm(*found, key, args), args);
    }
    return found->is_string() ? FormatWith(found->get<std::string>(), args) : std::string(key);
}

void I18n::Load() {
    config = Platform::Resources::LoadJson(path + locale);
}

std::string I18n::Missing(std::string_view key, const std::vector<Arg>& args) {
    if (!isLoggingMissing) {
        return std::string(key);
    }
    Platform::Log::Info(Platform::Format("Missing translation for key: {0}, locale: {1}", key, locale));
    if (locale == EMERGENCY_LOCALE) {
        return std::string(key);
    }
    const std::string current = locale;
    SetLocale(EMERGENCY_LOCALE);
    std::string text = Translate(key, args);
    SetLocale(current);
    return text;
}

std::string I18n::PluralForm(const Platform::Json& forms, std::string_view key,
                             const std::vector<Arg>& args) const {
    static constexpr const char* FORMS[] = {"zero", "one", "other"};
    const char* form = FORMS[CountClass(args)];
    const auto found = forms.find(form);
    if (found != forms.end() && found->is_string()) {
        return found->get<std::string>();
    }
    if (isLoggingMissing) {
        Platform::Log::Info(Platform::Format("Missing singPlurKey:{0} for:{1}", form, key));
    }
    return std::string(key);
}

} // namespace Vog::Managers
