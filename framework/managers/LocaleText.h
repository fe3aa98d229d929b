#pragma once
// LocaleText: what both translators do with a locale file's text: fill its "{0}" placeholders and pick
// the plural form ("zero", "one", "other") that the first argument asks for.

#include "platform/services/Json.h"

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Vog::Managers::LocaleText {

using Arg = std::variant<long long, double, bool, std::string>;

// 0 picks "zero", 1 "one", anything else "other"; only a number (or a bool) counts, rounded half to even.
int CountClass(const std::vector<Arg>& args);
std::string_view PluralFormName(const std::vector<Arg>& args);
// The plural form the arguments ask for from a {"zero", "one", "other"} object; a form it lacks is
// reported through `reportMissing` ("Missing singPlurKey:other for:{stars}") and gives the key.
std::string PluralForm(const Platform::Json& forms, std::string_view key, const std::vector<Arg>& args,
                       const std::function<void(const std::string&)>& reportMissing);
// The text unchanged without arguments.
std::string FormatWith(const std::string& text, const std::vector<Arg>& args);

} // namespace Vog::Managers::LocaleText
