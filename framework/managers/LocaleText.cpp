/*
 * Picks a plural form from the first argument and fills placeholders through fmt. PluralForm gets
 * the form's name from PluralFormName, which uses the result of CountClass as an index, so the
 * class numbers and the order of the names must agree. No state is kept between calls.
 */
#include "framework/managers/LocaleText.h"

#include "platform/services/Format.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <fmt/args.h>

namespace Vog::Managers::LocaleText {

int CountClass(const std::vector<Arg>& args) {
    // No arguments, or a string in front, count as class 0; later arguments play no part.
    if (args.empty() || std::holds_alternative<std::string>(args.front())) {
        return 0;
    }
    const double value = std::visit(
        [](const auto& arg) -> double {
            // The visitor has to compile for the string alternative too, although the check above
            // has already returned for it.
            if constexpr (std::is_same_v<std::decay_t<decltype(arg)>, std::string>) {
                return 0;
            } else {
                return static_cast<double>(arg);
            }
        },
        args.front());
    // Rounding only sorts the value, and the checks below then ask for an exact match: 0.4 rounds
    // to 0 but gives 2, 1.4 rounds to 1 but gives 2, and -1 gives 1.
    const long long n = std::llabs(std::llrint(value));
    if (n == 0) {
        return value == 0 ? 0 : 2;
    }
    if (n == 1) {
        return std::abs(value) == 1 ? 1 : 2;
    }
    return 2;
}

std::string_view PluralFormName(const std::vector<Arg>& args) {
    static constexpr std::array<std::string_view, 3> FORMS{"zero", "one", "other"};
    return FORMS[static_cast<std::size_t>(CountClass(args))];
}

std::string PluralForm(const Platform::Json& forms, std::string_view key, const std::vector<Arg>& args,
                       const std::function<void(const std::string&)>& reportMissing) {
    const std::string_view form = PluralFormName(args);
    const auto found = forms.find(std::string(form));
    if (found != forms.end() && found->is_string()) {
        return found->get<std::string>();
    }
    if (reportMissing) {
        reportMissing(Platform::Format("Missing singPlurKey:{0} for:{1}", form, key));
    }
    return std::string(key);
}

std::string FormatWith(const std::string& text, const std::vector<Arg>& args) {
    if (args.empty()) {
        return text;
    }
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const Arg& arg : args) {
        std::visit([&store](const auto& value) { store.push_back(value); }, arg);
    }
    return Platform::FormatDetail::FormatArgs(text, store, args.size());
}

} // namespace Vog::Managers::LocaleText
