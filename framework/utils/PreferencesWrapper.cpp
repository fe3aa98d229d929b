/*
 * Passes typed reads and writes on to the platform's preferences, with an optional flush after a
 * write. Booleans have no storage type of their own and travel through the int methods. The
 * conditional setters compare against a value the caller supplies and do not read the store.
 */
#include "framework/utils/PreferencesWrapper.h"

#include "platform/services/Preferences.h"

namespace Vog::Utils {

using Platform::Preferences;

namespace {

void FlushIf(bool save) {
    if (save) {
        Preferences::Save();
    }
}

} // namespace

void PreferencesWrapper::SetFloat(std::string_view name, float value, bool save) {
    Preferences::SetFloat(name, value);
    FlushIf(save);
}

void PreferencesWrapper::SetInt(std::string_view name, int value, bool save) {
    Preferences::SetInt(name, value);
    FlushIf(save);
}

void PreferencesWrapper::SetBool(std::string_view name, bool value, bool save) {
    SetInt(name, value ? 1 : 0, save);
}

void PreferencesWrapper::SetString(std::string_view name, std::string_view value, bool save) {
    Preferences::SetString(name, value);
    FlushIf(save);
}

// When the values are equal nothing is written, and no flush happens even if `save` is true. A
// stale `current` can therefore skip a write that the store still needs.
float PreferencesWrapper::SetFloatIfNeeded(std::string_view name, float value, float current, bool save) {
    if (value != current) {
        SetFloat(name, value, save);
    }
    return value;
}

int PreferencesWrapper::SetIntIfNeeded(std::string_view name, int value, int current, bool save) {
    if (value != current) {
        SetInt(name, value, save);
    }
    return value;
}

bool PreferencesWrapper::SetBoolIfNeeded(std::string_view name, bool value, bool current, bool save) {
    if (value != current) {
        SetBool(name, value, save);
    }
    return value;
}

// Returns an owned string, so the result stays valid after the text behind `value` is gone.
std::string PreferencesWrapper::SetStringIfNeeded(std::string_view name, std::string_view value,
                                                  std::string_view current, bool save) {
    if (value != current) {
        SetString(name, value, save);
    }
    return std::string(value);
}

void PreferencesWrapper::IncrementInt(std::string_view name, bool save) {
    // A stored 4 becomes 5, and an absent key becomes 1.
    SetInt(name, GetInt(name) + 1, save);
}

std::string PreferencesWrapper::GetString(std::string_view name, std::string_view defaultValue) {
    return Preferences::GetString(name, defaultValue);
}

int PreferencesWrapper::GetInt(std::string_view name, int defaultValue) {
    return Preferences::GetInt(name, defaultValue);
}

float PreferencesWrapper::GetFloat(std::string_view name, float defaultValue) {
    return Preferences::GetFloat(name, defaultValue);
}

bool PreferencesWrapper::GetBool(std::string_view name, bool defaultValue) {
    // The default is turned into 1 or 0 so that an absent key passes the same comparison; a stored
    // 2 reads as false whatever the default.
    return GetInt(name, defaultValue ? 1 : 0) == 1;
}

void PreferencesWrapper::Save() {
    Preferences::Save();
}

void PreferencesWrapper::DeleteKey(std::string_view name) {
    Preferences::DeleteKey(name);
}

bool PreferencesWrapper::HasKey(std::string_view name) {
    return Preferences::HasKey(name);
}

} // namespace Vog::Utils
