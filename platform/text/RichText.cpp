/*
 * Turns markup into styled spans in one pass from left to right. Run hands each piece to ReadText
 * or ReadTag; a tag that Apply accepts changes the list of open tags or adds a sprite, and one it
 * refuses goes to AppendText as plain letters. The open tags are the only style state: Current
 * works the style out from them whenever a span is written. The helpers before the parser check
 * names, values and numbers and answer none for what they can't read.
 */
#include "platform/text/RichText.h"

#include "platform/services/Numbers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace Platform {
namespace {

enum class TagKind { Color, Bold, Italic, Size };

// Color tags fill only color and size tags only size; bold and italic leave both empty, which
// Current reads as "no change".
struct OpenTag {
    TagKind kind;
    std::optional<Color> color;
    std::optional<float> size;
};

// Ranges of different length are unequal. The casts matter because tolower is undefined for
// negative values, which UTF-8 bytes can be in a plain char.
bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::optional<TagKind> KindNamed(std::string_view name) {
    constexpr std::pair<std::string_view, TagKind> NAMES[] = {
        {"color", TagKind::Color}, {"b", TagKind::Bold}, {"i", TagKind::Italic}, {"size", TagKind::Size}};
    for (const auto& [tagName, kind] : NAMES) {
        if (SameLetters(name, tagName)) {
            return kind;
        }
    }
    return std::nullopt;
}

// "name=value" -> value, for the given name; none when the body is not of that form.
std::optional<std::string_view> ValueOf(std::string_view body, std::string_view name) {
    // The length test comes first so that body[name.size()] exists. "color=" passes with an empty
    // value, left to the caller to judge; "colors=1" fails at the "s".
    if (body.size() <= name.size() || !SameLetters(body.substr(0, name.size()), name) ||
        body[name.size()] != '=') {
        return std::nullopt;
    }
    std::string_view value = body.substr(name.size() + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

std::optional<float> ParseSize(std::string_view text) {
    const std::optional<double> value = ParseDecimal(text);
    // NaN would slip through both comparisons, so finiteness is tested on its own.
    if (!value || !std::isfinite(*value) || *value <= 0 || *value > RichText::MAX_TAG_SIZE) {
        return std::nullopt;
    }
    return static_cast<float>(*value);
}

std::optional<int> ParseIndex(std::string_view text) {
    // Three digits at most keep stoi from throwing: "007" gives 7, "1000" is refused by its
    // length. Raising MAX_SPRITE_INDEX above 999 needs this limit raised too.
    const bool digits = !text.empty() && text.size() <= 3 && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
    if (!digits) {
        return std::nullopt;
    }
    const int index = std::stoi(std::string(text));
    return index <= RichText::MAX_SPRITE_INDEX ? std::optional(index) : std::nullopt;
}

bool IsSpriteName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

// Keeps only a view of the markup, which must outlive the parser. Run moves the spans out, so a
// parser serves for one run.
class Parser {
public:
    explicit Parser(std::string_view markup) : markup(markup) {}

    std::vector<TextSpan> Run() {
        std::size_t at = 0;
        while (at < markup.size()) {
            // Both readers return a position beyond the one they were given, which is what ends
            // the loop.
            at = markup[at] == '<' ? ReadTag(at) : ReadText(at);
        }
        return std::move(spans);
    }

private:
    std::size_t ReadText(std::size_t from) {
        const std::size_t end = std::min(markup.find('<', from), markup.size());
        AppendText(markup.substr(from, end - from));
        return end;
    }

    std::size_t ReadTag(std::size_t open) {
        const std::size_t close = markup.find_first_of("<>", open + 1);
        if (close == std::string_view::npos || markup[close] == '<') {
            // No tag ends here: the "<" is a letter, and a tag may still start at the next one.
            AppendText("<");
            return open + 1;
        }
        // A refused tag has changed neither the open tags nor the spans, so it can be shown whole,
        // brackets included.
        if (!Apply(markup.substr(open + 1, close - open - 1))) {
            AppendText(markup.substr(open, close - open + 1));
        }
        return close + 1;
    }

    bool Apply(std::string_view body) {
        if (body.starts_with('/')) {
            return Close(body.substr(1));
        }
        if (body.starts_with("sprite")) {
            return AddSprite(body.substr(6));
        }
        // A bare "color" or "size" names a kind too, but falls through to the value checks and is
        // refused there.
        if (const auto kind = KindNamed(body); kind == TagKind::Bold || kind == TagKind::Italic) {
            return Open({*kind, std::nullopt, std::nullopt});
        }
        if (const auto value = ValueOf(body, "color")) {
            const auto color = Color::FromHex(*value);
            return color && Open({TagKind::Color, color, std::nullopt});
        }
        if (const auto value = ValueOf(body, "size")) {
            const auto size = ParseSize(*value);
            return size && Open({TagKind::Size, std::nullopt, size});
        }
        return false;
    }

    bool Open(OpenTag tag) {
        open.push_back(tag);
        return true;
    }

    // Closes the innermost open tag of that kind, even under others: "<b><i>x</b>y</i>" keeps y italic.
    bool Close(std::string_view name) {
        const auto kind = KindNamed(name);
        const auto found =
            std::find_if(open.rbegin(), open.rend(), [kind](const OpenTag& tag) { return tag.kind == kind; });
        if (!kind || found == open.rend()) {
            return false;
        }
        // A reverse iterator's base is one element further on, hence the step: with b, i, b open,
        // "</b>" removes the last b.
        open.erase(std::next(found).base());
        return true;
    }

    // After "sprite": either ="X" or a name=X attribute, and at most one index=N, each once.
    bool AddSprite(std::string_view rest) {
        std::optional<std::string_view> name;
        if (rest.starts_with("=\"")) {
            const std::size_t quote = rest.find('"', 2);
            if (quote == std::string_view::npos) {
                return false;
            }
            name = rest.substr(2, quote - 2);
            rest.remove_prefix(quote + 1);
        }
        std::optional<int> index;
        while (!rest.empty()) {
            if (rest.front() != ' ') {
                return false;
            }
            rest.remove_prefix(1);
            // Each attribute ends at the next space, so a name=X value can't hold one, even in
            // quotes. Doubled spaces give an empty attribute, which is skipped.
            const std::string_view attribute = rest.substr(0, rest.find(' '));
            rest.remove_prefix(attribute.size());
            if (attribute.empty()) {
                continue;
            }
            // A second name fails this test and then the index test, so it refuses the whole tag;
            // a second index does the same.
            if (const auto value = ValueOf(attribute, "name"); value && !name) {
                name = value;
            } else if (const auto number = ValueOf(attribute, "index"); number && !index) {
                index = ParseIndex(*number);
                if (!index) {
                    return false;
                }
            } else {
                return false;
            }
        }
        if (!name || !IsSpriteName(*name)) {
            return false;
        }
        // The name is not empty here, which is how IsSprite tells this span from text. Nothing is
        // opened, so a sprite has no closing tag.
        spans.push_back({"", std::string(*name), Current(), index.value_or(0)});
        return true;
    }

    // Goes from the outermost tag to the innermost: bold and italic add up, while a later color or
    // size replaces an earlier one. "<size=20>a<size=30>b</size>c" gives 20, 30 and 20 again.
    RichStyle Current() const {
        RichStyle style;
        for (const OpenTag& tag : open) {
            style.bold = style.bold || tag.kind == TagKind::Bold;
            style.italic = style.italic || tag.kind == TagKind::Italic;
            style.color = tag.color ? tag.color : style.color;
            style.size = tag.size ? tag.size : style.size;
        }
        return style;
    }

    // Joins pieces that were read apart: "a<x>b" arrives as "a", "<x>" and "b" and leaves as one
    // span. A sprite in between keeps its neighbours separate.
    void AppendText(std::string_view text) {
        const RichStyle style = Current();
        if (!spans.empty() && !spans.back().IsSprite() && spans.back().style == style) {
            spans.back().text += text;
        } else {
            spans.push_back({std::string(text), "", style});
        }
    }

    std::string_view markup;
    std::vector<OpenTag> open;
    std::vector<TextSpan> spans;
};

} // namespace

std::vector<TextSpan> RichText::Parse(std::string_view markup) {
    return Parser(markup).Run();
}

} // namespace Platform
