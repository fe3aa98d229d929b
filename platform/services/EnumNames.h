#pragma once
// Printing and parsing enumeration values by name, for content files, saves and logs. An enum opts in
// with GLOOMHALL_ENUM_NAMES beside its declaration, or with its own constexpr EnumEntries(T) returning an
// array of {value, name} pairs; either way the function lives in the enum's namespace, where ADL finds it.

#include <array>
#include <concepts>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Platform {

template <class T> using EnumEntry = std::pair<T, std::string_view>;

namespace EnumNamesDetail {

constexpr std::string_view Trim(std::string_view text) {
    constexpr std::string_view SPACE = " \t\r\n";
    const auto first = text.find_first_not_of(SPACE);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(SPACE) - first + 1);
}

// Pairs each value with its name cut from the stringised list "Invalid, Playing, Paused".
template <class T, std::size_t N>
constexpr std::array<EnumEntry<T>, N> MakeEntries(const std::array<T, N>& values, std::string_view names) {
    std::array<EnumEntry<T>, N> entries{};
    for (std::size_t i = 0; i < N; ++i) {
        const auto comma = names.find(',');
        entries[i] = {values[i], Trim(names.substr(0, comma))};
        names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 1);
    }
    return entries;
}

} // namespace EnumNamesDetail

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires {
    {EnumEntries(T{})};
};

template <NamedEnum T> class EnumNames {
public:
    // Every named value, in declaration order.
    static constexpr const auto& All() { return VALUES; }

    // The value's name; a value without a name prints as its number.
    static std::string_view ToString(T value) {
        for (const auto& [entry, name] : ENTRIES) {
            if (entry == value) {
                return name;
            }
        }
        return NumberText(value);
    }

    // Exact, case-sensitive match on a name; numbers are not accepted, so content cannot smuggle in
    // values the game does not know.
    static std::optional<T> Parse(std::string_view name) {
        for (const auto& [value, entryName] : ENTRIES) {
            if (entryName == name) {
                return value;
            }
        }
        return std::nullopt;
    }

private:
    static constexpr auto ENTRIES = EnumEntries(T{});
    static constexpr auto VALUES = [] {
        std::array<T, ENTRIES.size()> values{};
        for (std::size_t i = 0; i < values.size(); ++i) {
            values[i] = ENTRIES[i].first;
        }
        return values;
    }();

    // Kept for the life of the program so the returned view never dangles.
    static std::string_view NumberText(T value) {
        using Underlying = std::underlying_type_t<T>;
        static std::mutex mutex;
        static std::map<Underlying, std::string> texts;
        const auto number = static_cast<Underlying>(value);
        const std::lock_guard lock(mutex);
        return texts.try_emplace(number, std::to_string(number)).first->second;
    }
};

} // namespace Platform

// Declares the name table of enum `Type` from its value list, written once:
//     enum class GameplayState { Invalid, Playing, Paused };
//     GLOOMHALL_ENUM_NAMES(GameplayState, Invalid, Playing, Paused)
// Use it in the namespace that declares the enum.
#define GLOOMHALL_ENUM_NAMES(Type, ...)                                                                      \
    constexpr auto EnumEntries(Type) {                                                                       \
        using enum Type;                                                                                     \
        return ::Platform::EnumNamesDetail::MakeEntries(std::array{__VA_ARGS__}, #__VA_ARGS__);              \
    }
