/*
 * Rounds, compares and rotates numbers, writes them as text, scrolls a list to an element and
 * edits or compares strings. The functions keep no state between calls, though the random ones
 * draw from the platform's generator and a scroll leaves a tween running. Both number texts come
 * from FormatNumber, which a NumberStyle steers, and the decimal and integer rounding share
 * RoundHalfEven.
 */
#include "framework/utils/MathUtils.h"

#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace Vog::Utils {
namespace {

// Halves go to the even neighbour, as the banker does.
double RoundHalfEven(double x) {
    // Follows the current floating-point rounding mode, which is to nearest even unless the
    // program changes it: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(x);
}

// Cut to nine decimals, so a half turn comes out about 1e-7 radians short of pi.
constexpr double DEGREES_TO_RADIANS = 0.017453292;

// How one culture writes a number: the decimals, the separators and what stands around the digits.
struct NumberStyle {
    // These defaults write 1234.5 as "1,234.50"; each culture below names only what differs.
    int decimals = 2;
    std::string_view group = ",";
    std::string_view point = ".";
    std::string_view prefix = "";
    std::string_view suffix = "";
};

struct Culture {
    std::string_view name;
    std::string_view isoCurrencyCode;
    NumberStyle currency;
};

// The cultures the game formats prices for. A currency is written the way its first culture here
// writes it, so euros look German. The spaces are non-breaking, as the cultures write them.
constexpr Culture CULTURES[] = {
    {"en-US", "USD", {.prefix = "$"}},
    {"en-GB", "GBP", {.prefix = "\u00a3"}},
    {"de-DE", "EUR", {.group = ".", .point = ",", .suffix = "\u00a0\u20ac"}},
    {"fr-FR", "EUR", {.group = "\u202f", .point = ",", .suffix = "\u00a0\u20ac"}},
    {"ja-JP", "JPY", {.decimals = 0, .prefix = "\u00a5"}},
    {"pl-PL", "PLN", {.group = "\u00a0", .point = ",", .suffix = "\u00a0z\u0142"}},
};

bool SameLetters(std::string_view a, std::string_view b) {
    // Sizes are compared first because equal reads as many characters of b as a has. The unsigned
    // casts matter: toupper is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// The sign first, then the style's prefix, the digits grouped by thousands and its suffix. A value
// that rounds to zero has no sign.
std::string FormatNumber(double value, const NumberStyle& style) {
    if (std::isnan(value)) {
        return "NaN";
    }
    // Infinity returns early, without the style's prefix or suffix.
    if (std::isinf(value)) {
        return value < 0 ? "-\u221e" : "\u221e";
    }
    // The largest double has 309 digits before the point, so with the two decimals at most used
    // here the text fits.
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.*f", style.decimals, std::abs(value));
    const std::string_view plain(digits);
    // With no decimals there is no point to find, and min turns npos into the end of the text.
    const std::size_t point = std::min(plain.find('.'), plain.size());
    std::string grouped;
    for (std::size_t at = 0; at < point; ++at) {
        // A separator goes where the digits still to come are a multiple of three: "1234567" is
        // split before positions 1 and 4, giving 1,234,567.
        if (at > 0 && (point - at) % 3 == 0) {
            grouped.append(style.group);
        }
        grouped.push_back(plain[at]);
    }
    if (point < plain.size()) {
        grouped.append(style.point).append(plain.substr(point + 1));
    }
    // Judged on the rounded digits: -0.004 at two decimals is "0.00" and loses its sign, while
    // -0.006 is "0.01" and keeps it.
    const bool negative = value < 0 && plain.find_first_not_of("0.") != std::string_view::npos;
    return Platform::Format("{0}{1}{2}{3}", negative ? "-" : "", style.prefix, grouped, style.suffix);
}

// Where the content stands when the target's top is at the list's top. The target's top lies
// (1 - pivot) of its height above its anchored point, whatever its pivot.
float TopOffsetOf(const Platform::RectTransform& target, const Platform::RectTransform& content) {
    // A target 100 high with pivot 0.5, anchored at y -250 under a top padding of 10, gives 250 -
    // 50 - 10 = 190.
    const float abovePivot = target.Size().y * (1 - target.pivot.y);
    const auto* group = content.GetObject().GetComponent<Platform::LayoutGroup>();
    return -target.anchoredPosition.y - abovePivot - (group ? group->padding.top : 0.0f);
}

} // namespace

double MathUtils::Round2dec(double x) {
    // Halves go to the even hundredth: 0.125 becomes 12.5, then 12, then 0.12.
    return RoundHalfEven(x * 100) / 100;
}

double MathUtils::Round6dec(double x) {
    return RoundHalfEven(x * 1e6) / 1e6;
}

bool MathUtils::IsAlmostEqual(double x, double y) {
    // The tolerance is absolute, so it suits everyday sizes; beyond about 8.6e9 neighbouring
    // doubles already lie further apart than this. A NaN equals nothing, itself included.
    return std::abs(x - y) < 1e-6;
}

float MathUtils::Lerp(float a, float b, float t) {
    // t is held to 0..1, so the result stays between the ends: from 10 to 20 with t = 2 gives 20.
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

float MathUtils::NormalizeAngle(float degrees) {
    // fmod keeps the sign of its input, so negatives are lifted first: -90 becomes 270, and 360
    // becomes 0.
    while (degrees < 0) {
        degrees += 360;
    }
    return std::fmod(degrees, 360.0f);
}

Platform::Vector2 MathUtils::RotateVector2(Platform::Vector2 v, float degrees) {
    // Positive degrees turn x towards y: (1, 0) by 90 gives about (0, 1). The sums are done in
    // double and narrowed once at the end.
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
    // The squares r and 1 - r add up to 1, which makes the length 1. Neither root is negative, so
    // the vector points only between the positive x and y axes.
    return {std::sqrt(r), std::sqrt(1 - r)};
}

bool MathUtils::RandomChance(float chance) {
    // The first test stops a zero chance from winning on a draw of exactly 0; a chance of 1 wins
    // even on a draw of 1.
    return chance > 0 && chance >= Platform::Random::Range(0.0f, 1.0f);
}

Platform::Vector2 MathUtils::ScreenToWorldPosition(const Platform::Camera& camera,
                                                   Platform::Vector2 screenPosition) {
    const Platform::Vector3 world = camera.ScreenToWorld(screenPosition);
    return {world.x, world.y};
}

OrthographicBounds ExtensionMethods::GetOrthographicBounds(const Platform::Camera& camera) {
    const Platform::Vector2 screen = camera.PixelSize();
    // orthographicSize is half the visible height: size 5 on a 1920x1080 screen gives a height of
    // 10 and a width of about 17.8.
    const float height = 2 * camera.orthographicSize;
    return {camera.GetObject().Position(), {screen.x / screen.y * height, height, 100}};
}

std::string ExtensionMethods::ToGuiString(double value) {
    return FormatNumber(value, {.decimals = 1});
}

std::string ExtensionMethods::ToCurrencyString(double amount, std::string_view isoCurrencyCode) {
    const auto culture =
        std::find_if(std::begin(CULTURES), std::end(CULTURES), [isoCurrencyCode](const Culture& c) {
            return SameLetters(c.isoCurrencyCode, isoCurrencyCode);
        });
    // A code not in the table gets the plain style with no currency sign, so the amount still
    // shows.
    return FormatNumber(amount, culture == std::end(CULTURES) ? NumberStyle{} : culture->currency);
}

void ExtensionMethods::ScrollYToElement(Platform::ScrollRect& scrollView,
                                        const Platform::RectTransform* target, float duration,
                                        Platform::Ease ease) {
    // The tween's functions below hold this Ref rather than a raw pointer and test it at every
    // step, since the content may go while the tween runs.
    const Platform::Ref<Platform::RectTransform> content = scrollView.content;
    if (!content.Get()) {
        Platform::Log::Warning("ScrollYToElement: " + scrollView.GetObject().Name() + " has no content");
        return;
    }
    const float viewportTop = scrollView.viewport.Get() ? scrollView.viewport->OffsetMax().y : 0;
    const float viewHeight = Platform::RectTransform::Of(scrollView.GetObject()).Size().y;
    // The furthest the content may scroll: 1000 high in a view of 400 with viewportTop -20 gives
    // 1000 - 380 = 620. Content shorter than the view gives 0.
    const float end = std::max(0.0f, content->Size().y - (viewHeight + viewportTop));
    // No target means the top of the list; one near the bottom stops at the end instead of showing
    // empty space below.
    const float offset = std::min(target ? TopOffsetOf(*target, *content) : 0.0f, end);
    Platform::Object& list = scrollView.GetObject();
    // An inactive list jumps straight to the place, with no tween.
    if (!list.ActiveInHierarchy()) {
        content->anchoredPosition.y = offset;
        return;
    }
    // An earlier scroll of this list would go on writing the same y and fight the new one.
    // SetTarget below marks the new tween so that the next call can find it here.
    Platform::Tweens::KillTarget(&list);
    Platform::Tweens::To([content] { return content.Get() ? content->anchoredPosition.y : 0.0f; },
                         [content](float y) {
                             if (content.Get()) {
                                 content->anchoredPosition.y = y;
                             }
                         },
                         offset, duration)
        .SetEase(ease)
        .SetUnscaled()
        .SetTarget(&list);
}

std::string ExtensionMethods::RemoveFirstLines(std::string_view text, int count) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        // Empty pieces are dropped, so "\r\n" counts as one break and blank lines are neither
        // counted nor kept: "a\r\n\r\nb\nc" less one line is "b\nc".
        if (end > start) {
            pieces.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    std::string kept;
    // A negative count removes nothing, and one past the last line leaves an empty text.
    for (std::size_t index = static_cast<std::size_t>(std::max(count, 0)); index < pieces.size(); ++index) {
        if (!kept.empty()) {
            kept += '\n';
        }
        kept.append(pieces[index]);
    }
    return kept;
}

int ExtensionMethods::RoundToInt(double x) {
    // The rounded value must fit an int, here and in the two functions below, as the cast is
    // undefined beyond that.
    return static_cast<int>(RoundHalfEven(x));
}

int ExtensionMethods::CeilToInt(double x) {
    return static_cast<int>(std::ceil(x));
}

int ExtensionMethods::FloorToInt(double x) {
    // The cast alone would cut towards zero: -1.2 must give -2, not -1.
    return static_cast<int>(std::floor(x));
}

int ExtensionMethods::CeilPower2(int n) {
    // 5 gives 8, 8 stays 8, and anything up to 1 gives 1. n may be at most 2^30, the largest power
    // of two an int holds.
    int power = 1;
    while (power < n) {
        power *= 2;
    }
    return power;
}

int ExtensionMethods::FloorPower2(int n) {
    int power = 1;
    // Comparing with half of n keeps the doubling from passing n or overflowing: 5 gives 4, and n
    // below 1 still gives 1.
    while (power <= n / 2) {
        power *= 2;
    }
    return power;
}

// Levenshtein distance, keeping just two rows of the table: entry j of row i is the fewest edits
// from the first i bytes of a to the first j of b. "kitten" to "sitting" is 3.
int ExtensionMethods::StringDistance(std::string_view a, std::string_view b) {
    std::vector<int> previous(b.size() + 1);
    // Row zero: reaching j bytes from nothing takes j insertions, which is also the answer when a
    // is empty.
    std::iota(previous.begin(), previous.end(), 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::vector<int> current(b.size() + 1);
        current[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const int substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            // The cheapest of deleting from a, inserting from b, and replacing or keeping the
            // byte.
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        previous = std::move(current);
    }
    return previous[b.size()];
}

std::string ExtensionMethods::FirstCharToLowerCase(std::string_view text) {
    std::string lowered(text);
    if (!lowered.empty()) {
        // Only the first byte changes: "SaveFile" becomes "saveFile".
        lowered[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lowered[0])));
    }
    return lowered;
}

} // namespace Vog::Utils
