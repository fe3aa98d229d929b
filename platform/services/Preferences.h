#pragma once
// The player's preferences: integers, floats and texts by key, kept in preferences.json in the data
// directory. Loaded on first use, written atomically by Save(). A key keeps the type it was set with, so
// reading it as another type yields the default. Main thread only.

#include <filesystem>
#include <string>
#include <string_view>

namespace Platform {

class Preferences {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    // NaN and infinity are refused with a warning: they have no JSON form.
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    static bool Save();
    // Forgets what is in memory; the next use reads the file again.
    static void Reload();

    static std::filesystem::path FilePath();
};

} // namespace Platform
