#pragma once
// Vog::Utils: small helpers the framework shares (preferences, cooldowns, pausable delays).
//
// PreferencesWrapper: set and get helpers over the player's preferences. A trailing `save` flushes the
// preferences to disk right after the write, so a value set that way survives the game being killed.

#include <string>
#include <string_view>

namespace Vog::Utils {

class PreferencesWrapper {
public:
    static void SetFloat(std::string_view name, float value, bool save = false);
    static void SetInt(std::string_view name, int value, bool save = false);
    static void SetBool(std::string_view name, bool value, bool save = false); // stored as 1 or 0
    static void SetString(std::string_view name, std::string_view value, bool save = false);

    // Write only when `value` differs from `current`; return `value`, for the caller's field.
    static float SetFloatIfNeeded(std::string_view name, float value, float current, bool save = false);
    static int SetIntIfNeeded(std::string_view name, int value, int current, bool save = false);
    static bool SetBoolIfNeeded(std::string_view name, bool value, bool current, bool save = false);
    static std::string SetStringIfNeeded(std::string_view name, std::string_view value,
                                         std::string_view current, bool save = false);

    // Stores the current int (0 when absent) plus one.
    static void IncrementInt(std::string_view name, bool save = false);

    static std::string GetString(std::string_view name, std::string_view defaultValue = {});
    static int GetInt(std::string_view name, int defaultValue = 0);
    static float GetFloat(std::string_view name, float defaultValue = 0);
    // True only when the stored int is exactly 1.
    static bool GetBool(std::string_view name, bool defaultValue = false);

    static void Save();
    static void DeleteKey(std::string_view name);
    static bool HasKey(std::string_view name);
};

} // namespace Vog::Utils
