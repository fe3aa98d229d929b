/*
 * Keeps typed values in a map in memory and turns it into JSON and back. Reads, changes to single
 * keys and Save go through LoadedEntries, which reads the file the first time; changes reach the
 * disk only when Save writes the whole map. Loading is all or nothing: one unsuitable entry
 * rejects the file, which KeepAside then tries to move away, and the map starts empty. DeleteAll
 * and Reload set the loaded flag themselves, to skip the read or to force a new one.
 */
#include "platform/services/Preferences.h"

#include "platform/services/Files.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <optional>
#include <variant>

namespace fs = std::filesystem;

namespace Platform {
namespace {

// The file holds {"key": {"type": "int", "value": 3}, ...}: JSON alone would not keep 1 and 1.0 apart.
using Value = std::variant<int, float, std::string>;
using Entries = std::map<std::string, Value, std::less<>>;
// Indexed by Value::index(), so the order must match the variant's alternatives. The names are
// written to the file: renaming one makes files already saved fail to load.
constexpr std::array<std::string_view, std::variant_size_v<Value>> TYPE_NAMES{"int", "float", "string"};

struct PreferencesState {
    bool loaded = false;
    Entries entries;
};

PreferencesState& State() {
    static PreferencesState state;
    return state;
}

// The misfit check comes first because get() converts silently: 2.5 stored as "int" is refused
// instead of becoming 2, while 1 stored as "float" is accepted.
template <class T> std::optional<Value> ReadValue(const Json& value) {
    if (!JsonMisfit<T>(value).empty()) {
        return std::nullopt;
    }
    return Value(std::in_place_type<T>, value.get<T>());
}

std::optional<Value> ReadEntry(const Json& entry) {
    const auto type = entry.find("type");
    const auto value = entry.find("value");
    if (type == entry.end() || value == entry.end() || !type->is_string()) {
        return std::nullopt;
    }
    // Readers in the order of Value's alternatives, as TYPE_NAMES.
    constexpr std::array READERS{ReadValue<int>, ReadValue<float>, ReadValue<std::string>};
    const auto named = std::find(TYPE_NAMES.begin(), TYPE_NAMES.end(), type->get_ref<const std::string&>());
    if (named == TYPE_NAMES.end()) {
        return std::nullopt;
    }
    return READERS[static_cast<std::size_t>(named - TYPE_NAMES.begin())](*value);
}

std::optional<Entries> ReadEntries(const Json& json) {
    if (!json.is_object()) {
        return std::nullopt;
    }
    Entries entries;
    for (const auto& [key, entry] : json.items()) {
        auto value = ReadEntry(entry);
        if (!value) {
            // Skipping just this entry would let the next Save erase it from the file.
            return std::nullopt;
        }
        entries.emplace(key, std::move(*value));
    }
    return entries;
}

Json ToJson(const Entries& entries) {
    Json json = Json::object();
    for (const auto& [key, value] : entries) {
        // A float is widened to double, so 0.1f is written as 0.10000000149011612 and narrows back
        // to the same float.
        json[key] = {{"type", TYPE_NAMES[value.index()]},
                     {"value", std::visit([](const auto& stored) { return Json(stored); }, value)}};
    }
    return json;
}

// Moves a file we cannot use out of the way, so the next Save does not destroy what was in it.
void KeepAside(const fs::path& file) {
    const fs::path aside = file.string() + ".corrupt";
    std::error_code error;
    // Replaces an earlier ".corrupt" file, so only the latest one is kept.
    fs::rename(file, aside, error);
    if (error) {
        Log::Error(fmt::format("Could not move {} aside: {}", file.string(), error.message()));
        return;
    }
    Log::Warning(fmt::format("Kept the unusable preferences as {}; starting from defaults", aside.string()));
}

// Each failure below logs exactly one error naming the file.
Entries Load(const fs::path& file) {
    if (!Files::Exists(file)) {
        return {};
    }
    const auto text = Files::ReadText(file);
    const auto json = text ? ParseJson(*text, file.string()) : std::nullopt;
    auto entries = json ? ReadEntries(*json) : std::nullopt;
    // ReadText and ParseJson log their own failures; valid JSON of the wrong shape is the case
    // still unreported here.
    if (json && !entries) {
        Log::Error(fmt::format("Could not read preferences from {}: expected an object of "
                               "{{\"type\": \"int\", \"float\" or \"string\", \"value\": ...}} entries",
                               file.string()));
    }
    if (!entries) {
        KeepAside(file);
        return {};
    }
    return std::move(*entries);
}

Entries& LoadedEntries() {
    auto& state = State();
    if (!state.loaded) {
        state.entries = Load(Preferences::FilePath());
        state.loaded = true;
    }
    return state.entries;
}

template <class T> T Get(std::string_view key, T defaultValue) {
    const auto& entries = LoadedEntries();
    const auto found = entries.find(key);
    // Null when the key holds another type: after SetInt("a", 1), GetFloat("a", 0.5f) returns 0.5.
    const T* value = found == entries.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

template <class T> void Set(std::string_view key, T value) {
    LoadedEntries().insert_or_assign(std::string(key), Value(std::in_place_type<T>, std::move(value)));
}

} // namespace

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    return Get(key, defaultValue);
}

void Preferences::SetFloat(std::string_view key, float value) {
    // Json would write these as null, which ReadValue refuses, so the next load would reject the
    // whole file. The key keeps its earlier value.
    if (!std::isfinite(value)) {
        Log::Warning(fmt::format("Preference '{}' not set: {} cannot be saved", key, value));
        return;
    }
    Set(key, value);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return Get(key, defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Get(key, std::string(defaultValue));
}

bool Preferences::HasKey(std::string_view key) {
    return LoadedEntries().contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    auto& entries = LoadedEntries();
    if (const auto found = entries.find(key); found != entries.end()) {
        entries.erase(found);
    }
}

// No need to read the file only to forget it.
void Preferences::DeleteAll() {
    auto& state = State();
    state.entries.clear();
    // Without this the next use would bring the old entries back from disk; the file itself stays
    // as it is until Save.
    state.loaded = true;
}

bool Preferences::Save() {
    // Loads first when nothing was used yet, so an early Save keeps the stored entries. A failed
    // write leaves the map in memory for another try.
    return Files::WriteAtomic(FilePath(), ToJson(LoadedEntries()).dump(4) + "\n");
}

void Preferences::Reload() {
    auto& state = State();
    state.entries.clear();
    state.loaded = false;
}

fs::path Preferences::FilePath() {
    return Files::DataDirectory() / "preferences.json";
}

} // namespace Platform
