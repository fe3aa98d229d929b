#pragma once
// ContentProblems: what is wrong with one content file, each problem logged as "file: field: what" so
// a designer goes straight to the field. Readers keep going after a problem, so a file is reported
// whole in one run.

#include "platform/services/Format.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"

#include <limits>
#include <string>
#include <string_view>

// The range a content number must keep to, and how a problem says it ("1 to 9999", "more than 0").
template <class T> struct ContentRange {
    T lowest;
    T highest;
    std::string_view expected;

    bool Holds(T value) const { return value >= lowest && value <= highest; }
};

namespace ContentLimits {
// Hit points, damage and healing: far beyond any fight the game has (a decided death is a hit of 999)
// and far from the int limits, so no sum or difference of them overflows.
inline constexpr int HIT_POINTS = 9999;
inline constexpr ContentRange<int> FULL_HIT_POINTS{1, HIT_POINTS, "1 to 9999"};
inline constexpr ContentRange<int> HIT_POINTS_CHANGE{0, HIT_POINTS, "0 to 9999"};
inline constexpr ContentRange<int> COUNT{0, std::numeric_limits<int>::max(), "0 or more"};
inline constexpr ContentRange<int> POSITIVE_COUNT{1, std::numeric_limits<int>::max(), "1 or more"};
inline constexpr ContentRange<float> SPEED{std::numeric_limits<float>::min(),
                                           std::numeric_limits<float>::max(), "more than 0"};
// A wait a level's content may set: up to a minute.
inline constexpr ContentRange<float> DELAY{0, 60, "0 to 60 seconds"};
// Rooms stand this many grid steps from the origin at most, so every position and its world place
// stay exact.
inline constexpr int GRID = 1000;
} // namespace ContentLimits

class ContentProblems {
public:
    explicit ContentProblems(std::string_view source) : source(source) {}

    void Add(std::string_view field, std::string_view what) {
        Platform::Log::Error(Platform::Format("{0}: {1}: {2}", source, field, what));
        ++count;
    }
    int Count() const { return count; }
    bool Any() const { return count > 0; }
    const std::string& Source() const { return source; }

    // Reads json[key] into `member` when present; a value of the wrong kind is a problem of `field`
    // and leaves the member as it was. Returns false on a problem.
    template <class T>
    bool ReadOptional(const Platform::Json& json, const std::string& key, const std::string& field,
                      T& member) {
        const auto found = json.find(key);
        if (found == json.end()) {
            return true;
        }
        if (const auto misfit = Platform::JsonMisfit<T>(*found); !misfit.empty()) {
            Add(field, misfit);
            return false;
        }
        member = found->template get<T>();
        return true;
    }

    // ReadOptional, and the value must keep to `range`; one outside it is a problem and leaves the member
    // as it was.
    template <class T>
    bool ReadInRange(const Platform::Json& json, const std::string& key, const std::string& field, T& member,
                     const ContentRange<T>& range) {
        T value = member;
        if (!ReadOptional(json, key, field, value)) {
            return false;
        }
        if (json.contains(key) && !range.Holds(value)) {
            Add(field, Platform::Format("expected {0}, got {1}", range.expected, value));
            return false;
        }
        member = value;
        return true;
    }

    // The same where the member is a top-level field named like its key.
    template <class T> bool ReadOptional(const Platform::Json& json, const std::string& key, T& member) {
        return ReadOptional(json, key, key, member);
    }

private:
    std::string source;
    int count = 0;
};
