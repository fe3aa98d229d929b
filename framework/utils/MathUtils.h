#pragma once
// MathUtils and the number, text and list helpers: rounding with halves to the even neighbour, a
// remainder that is never negative, angles, vector rotation, the edit distance of two texts, and
// the random draws of the shared generator.

#include "platform/core/Math.h"
#include "platform/services/Random.h"
#include "platform/tween/Easing.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Platform {
class Camera;
class RectTransform;
class ScrollRect;
} // namespace Platform

namespace Vog::Utils {

// An axis-aligned box: its centre and its full size along each axis.
struct OrthographicBounds {
    Platform::Vector3 center;
    Platform::Vector3 size;
};

class MathUtils {
public:
    static constexpr double ThreeSixtyRadians = 6.283185307179586;

    static Platform::Vector2 UpdateVec2X(Platform::Vector2 v, float x) { return {x, v.y}; }
    static Platform::Vector2 UpdateVec2Y(Platform::Vector2 v, float y) { return {v.x, y}; }
    static Platform::Vector3 UpdateVec3X(Platform::Vector3 v, float x) { return {x, v.y, v.z}; }
    static Platform::Vector3 UpdateVec3Y(Platform::Vector3 v, float y) { return {v.x, y, v.z}; }
    static Platform::Vector3 UpdateVec3Z(Platform::Vector3 v, float z) { return {v.x, v.y, z}; }
    static double Round2dec(double x);
    static double Round6dec(double x);
    static int mod(int x, int n) { return ((x % n) + n) % n; }
    static bool IsAlmostEqual(double x, double y);
    static float Lerp(float a, float b, float t);
    static float NormalizeAngle(float degrees);
    static Platform::Vector2 RotateVector2(Platform::Vector2 v, float degrees);
    static Platform::Vector3 RotateVector3ByZ(Platform::Vector3 v, float degrees);
    // A unit vector in the first quadrant.
    static Platform::Vector2 GetRandomNormalizedVector2();
    static bool RandomBool() { return Platform::Random::Range(0, 2) != 0; }
    static int RandomSign() { return RandomBool() ? -1 : 1; }
    // A chance of 0 never succeeds, 1 always does.
    static bool RandomChance(float chance);
    // The camera's world point under a screen pixel, reduced to two dimensions.
    static Platform::Vector2 ScreenToWorldPosition(const Platform::Camera& camera,
                                                   Platform::Vector2 screenPosition);
};

// The engine's shared generator, in the framework's terms.
class VogRandom {
public:
    static float Range(float min, float max) { return Platform::Random::Range(min, max); }
    static int Range(int min, int max) { return Platform::Random::Range(min, max); }
    static float Value() { return Platform::Random::Range(0.0f, 1.0f); }
    static bool Bool() { return Value() > 0.5f; }
    static int Sign() { return Value() > 0.5f ? 1 : -1; }
    static bool CheckValue(float chance) { return chance >= Value(); }
};

class ExtensionMethods {
public:
    static bool IsInRange(double value, double min, double max) { return min <= value && value <= max; }
    // One decimal, grouped by thousands: 1234.56 gives "1,234.6".
    static std::string ToGuiString(double value);
    // Empty pieces dropped, the first `count` skipped, the rest joined with "\n".
    static std::string RemoveFirstLines(std::string_view text, int count);
    static int RoundToInt(double x);
    static int CeilToInt(double x);
    static int FloorToInt(double x);
    static int CeilPower2(int n);
    static int FloorPower2(int n);
    // True when positive; 0 is false; a negative value gives `defaultValue`.
    static bool ToBool(int value, bool defaultValue) { return value > 0 || (defaultValue && value != 0); }
    // The amount in the currency format of the first of our cultures that pays in that ISO code
    // (any case): "USD" gives "$1,234.50", "EUR" the German "1.234,50 €". An unknown code gives the
    // plain two-decimal form "1,234.50".
    static std::string ToCurrencyString(double amount, std::string_view isoCurrencyCode);
    // The Levenshtein distance.
    static int StringDistance(std::string_view a, std::string_view b);
    static std::string FirstCharToLowerCase(std::string_view text);
    static bool UseToRandomChance(float chance) { return MathUtils::RandomChance(chance); }
    // What the camera sees: centred on it, the screen's aspect wide, twice its size high, 100 deep.
    static OrthographicBounds GetOrthographicBounds(const Platform::Camera& camera);

    // Scrolls a vertical list so the target's top meets the top of the list, or as far as the list
    // goes; no target scrolls to the top. An active list eases there in real time over `duration`
    // (any earlier scroll of it stopped), a hidden one jumps.
    static void ScrollYToElement(Platform::ScrollRect& scrollView, const Platform::RectTransform* target,
                                 float duration, Platform::Ease ease);

    // The stored value, or `defaultValue` for a missing key.
    template <class Map>
    static typename Map::mapped_type GetValueOrDefault(const Map& map, const typename Map::key_type& key,
                                                       typename Map::mapped_type defaultValue = {}) {
        const auto found = map.find(key);
        return found == map.end() ? defaultValue : found->second;
    }
    // Number values: the stored value, or 0 for a missing key, plus `incrementBy`.
    template <class Map>
    static void Increment(Map& map, const typename Map::key_type& key,
                          typename Map::mapped_type incrementBy) {
        map[key] += incrementBy;
    }
    // The first item of each key, in the list's order.
    template <class T, class KeyOf>
    static std::vector<T> DistinctBy(const std::vector<T>& items, KeyOf keyOf) {
        std::set<std::decay_t<std::invoke_result_t<KeyOf&, const T&>>> seen;
        std::vector<T> distinct;
        for (const T& item : items) {
            if (seen.insert(keyOf(item)).second) {
                distinct.push_back(item);
            }
        }
        return distinct;
    }

    // None for an empty list.
    template <class T> static const T* GetRandomElement(const std::vector<T>& items) {
        return items.empty() ? nullptr : &Platform::Random::Pick(items);
    }
};

enum class ListItemInteraction { And = 1, Or = 2 };

// A list that lets an item through by what is active: all of `filteredBy` (And) or any (Or).
template <class T> struct FilteringList {
    std::vector<T> filteredBy;
    ListItemInteraction filteringMethod = ListItemInteraction::And;

    bool IsValid(const std::vector<T>& activeItems) const {
        if (filteredBy.empty()) {
            return true;
        }
        const auto active = [&activeItems](const T& item) {
            return std::find(activeItems.begin(), activeItems.end(), item) != activeItems.end();
        };
        switch (filteringMethod) {
        case ListItemInteraction::And:
            return std::all_of(filteredBy.begin(), filteredBy.end(), active);
        case ListItemInteraction::Or:
            return std::any_of(filteredBy.begin(), filteredBy.end(), active);
        }
        return false;
    }
};

} // namespace Vog::Utils
