#include "framework/utils/MathUtils.h"

#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/services/Format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace Vog::Utils {
namespace {

// Halves go to the even neighbour, as the banker does.
double RoundHalfEven(double x) {
    return std::nearbyint(x);
}

constexpr double DEGREES_TO_RADIANS = 0.017453292;

} // namespace

double MathUtils::Round2dec(double x) {
    return RoundHalfEven(x * 100) / 100;
}

double MathUtils::Round6dec(double x) {
    return RoundHalfEven(x * 1e6) / 1e6;
}

bool MathUtils::IsAlmostEqual(double x, double y) {
    return std::abs(x - y) < 1e-6;
}

float MathUtils::Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

float MathUtils::NormalizeAngle(float degrees) {
    while (degrees < 0) {
        degrees += 360;
    }
    return std::fmod(degrees, 360.0f);
}

Platform::Vector2 MathUtils::RotateVector2(Platform::Vector2 v, float degrees) {
    const double theta = degrees * DEGREES_TO_RADIANS;
    return {static_cast<float>(v.x * std::cos(theta) - v.y * std::sin(theta)),
            static_cast<float>(v.x * std::sin(theta) + v.y * std::cos(theta))};
}

Platform::Vector3 MathUtils::RotateVector3ByZ(Platform::Vector3 v, float degrees) {
    const Platform::Vector2 rotated = RotateVector2({v.x, v.y}, degrees);
    return {rotated.x, rotated.y, v.z};
}

Platform::Vector2 MathUtils::GetRandomNormalizedVector2() {
    const float r = Platform::Random::Range(0.0f, 1.0f);
    return {std::sqrt(r), std::sqrt(1 - r)};
}

bool MathUtils::RandomChance(float chance) {
    return chance > 0 && chance >= Platform::Random::Range(0.0f, 1.0f);
}

Platform::Vector2 MathUtils::ScreenToWorldPosition(const Platform::Camera& camera,
                                                   Platform::Vector2 screenPosition) {
    const Platform::Vector3 world = camera.ScreenToWorld(screenPosition);
    return {world.x, world.y};
}

OrthographicBounds ExtensionMethods::GetOrthographicBounds(const Platform::Camera& camera) {
    const Platform::Vector2 screen = camera.PixelSize();
    const float height = 2 * camera.orthographicSize;
    return {camera.GetObject().Position(), {screen.x / screen.y * height, height, 100}};
}

std::string ExtensionMethods::ToGuiString(double value) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.1f", std::abs(value));
    const std::string_view plain(digits);
    const std::size_t point = plain.find('.');
    std::string grouped;
    for (std::size_t at = 0; at < plain.size(); ++at) {
        if (at > 0 && at < point && (point - at) % 3 == 0) {
            grouped.push_back(',');
        }
        grouped.push_back(plain[at]);
    }
    return Platform::Format("{0}{1}", value < 0 && grouped != "0.0" ? "-" : "", grouped);
}

std::string ExtensionMethods::RemoveFirstLines(std::string_view text, int count) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        if (end > start) {
            pieces.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    std::string kept;
    for (std::size_t index = static_cast<std::size_t>(std::max(count, 0)); index < pieces.size(); ++index) {
        if (!kept.empty()) {
            kept += '\n';
        }
        kept.append(pieces[index]);
    }
    return kept;
}

int ExtensionMethods::RoundToInt(double x) {
    return static_cast<int>(RoundHalfEven(x));
}

int ExtensionMethods::CeilToInt(double x) {
    return static_cast<int>(std::ceil(x));
}

int ExtensionMethods::FloorToInt(double x) {
    return static_cast<int>(std::floor(x));
}

int ExtensionMethods::CeilPower2(int n) {
    int power = 1;
    while (power < n) {
        power *= 2;
    }
    return power;
}

int ExtensionMethods::FloorPower2(int n) {
    int power = 1;
    while (power <= n / 2) {
        power *= 2;
    }
    return power;
}

int ExtensionMethods::StringDistance(std::string_view a, std::string_view b) {
    std::vector<int> previous(b.size() + 1);
    std::iota(previous.begin(), previous.end(), 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::vector<int> current(b.size() + 1);
        current[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const int substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        previous = std::move(current);
    }
    return previous[b.size()];
}

std::string ExtensionMethods::FirstCharToLowerCase(std::string_view text) {
    std::string lowered(text);
    if (!lowered.empty()) {
        lowered[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lowered[0])));
    }
    return lowered;
}

} // namespace Vog::Utils
