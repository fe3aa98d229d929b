/*
 * Carries the settings to and from a JSON object. ToJson and FromJson must agree on the member
 * names, or a setting is written and never read back.
 */
#include "framework/saves/SettingsSave.h"

#include <algorithm>

namespace Vog::Saves {
namespace {

void ReadVolume(const Platform::Json& json, std::string_view key, float& volume) {
    // Bounded only when something was read, so an absent member leaves the volume as it was.
    if (Platform::ReadIfPresent(json, key, volume)) {
        volume = ReadableVolume(volume);
    }
}

} // namespace

// Asked at construction, so a value FromJson reads later replaces the device's answer.
SettingsSave::SettingsSave(const std::function<bool()>& vibrationsDefault) {
    vibrations = vibrationsDefault && vibrationsDefault();
}

Platform::Json SettingsSave::ToJson() const {
    return {{"notifications", notifications}, {"vibrations", vibrations},   {"masterVolume", masterVolume},
            {"soundsVolume", soundsVolume},   {"musicVolume", musicVolume}, {"locale", locale}};
}

void SettingsSave::FromJson(const Platform::Json& json) {
    Platform::ReadIfPresent(json, "notifications", notifications);
    Platform::ReadIfPresent(json, "vibrations", vibrations);
    ReadVolume(json, "masterVolume", masterVolume);
    ReadVolume(json, "soundsVolume", soundsVolume);
    ReadVolume(json, "musicVolume", musicVolume);
    Platform::ReadIfPresent(json, "locale", locale);
}

} // namespace Vog::Saves
