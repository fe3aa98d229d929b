/*
 * Fills the interface's content lists from JSON and answers font-style lookups on them. Read adds
 * to what is already held, logging and skipping entries whose enum names are unknown. A lookup
 * goes through the current locale's replacements unless told not to, and ends in StyleOrNormal,
 * which supplies a style even when the content has none.
 */
#include "framework/managers/GuiContentData.h"

#include "framework/managers/I18n.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"

namespace Vog::Gui {

using Platform::Format;
using Platform::Json;

namespace {

// A value that is not a string counts as an unknown name. The error prints it as JSON, so a
// misspelt name appears in quotes and an absent one as null.
template <class Name>
std::optional<Name> NameOf(const Json& json, std::string_view source, std::string_view where) {
    const auto parsed =
        json.is_string() ? Platform::EnumNames<Name>::Parse(json.get<std::string>()) : std::nullopt;
    if (!parsed) {
        Platform::Log::Error(Format("{0}: {1}: {2} is not a known name", source, where, json.dump()));
    }
    return parsed;
}

// An absent member, or one that is not an object, leaves the map as it was. The reader gets the
// map's own entry, made with defaults if new, so a second source naming the same key works on the
// entry already there.
template <class Name, class Value, class ReadValue>
void ReadMap(const Json& json, std::string_view member, std::string_view source, std::map<Name, Value>& into,
             ReadValue&& readValue) {
    const auto found = json.find(member);
    if (found == json.end() || !found->is_object()) {
        return;
    }
    for (const auto& [key, value] : found->items()) {
        // The key is wrapped as a JSON string because NameOf takes JSON values. The entry is
        // created only after the name has parsed.
        if (const auto name = NameOf<Name>(Json(key), source, member)) {
            readValue(value, into[*name]);
        }
    }
}

} // namespace

// The first text of each pair is the JSON member that Read looks up, so the two must be kept in
// step.
std::vector<Managers::ContentDataListInfo> GuiContentData::ListNames() const {
    return {{"guiSprites", "SpriteField"},
            {"guiEvents", "GuiEvent"},
            {"fontStyles", "ContentFontStyle"},
            {"localeOverrides", "LocaleFontStyleOverride"}};
}

void GuiContentData::Read(const Json& json, std::string_view source) {
    ReadMap(json, "guiSprites", source, guiSprites, [](const Json& value, SpriteField& field) {
        Platform::ReadIfPresent(value, "asset", field.asset);
    });
    ReadMap(json, "fontStyles", source, fontStyles, [](const Json& value, ContentFontStyle& style) {
        Platform::ReadIfPresent(value, "font", style.font);
        Platform::ReadIfPresent(value, "size", style.size);
        Platform::ReadIfPresent(value, "color", style.color);
        Platform::ReadIfPresent(value, "outline", style.outline);
    });
    for (const Json& entry : json.value("guiEvents", Json::array())) {
        GuiEvent event;
        // An event without an id is dropped, since its id is all that is read from it.
        if (Platform::ReadIfPresent(entry, "id", event.id)) {
            guiEvents.push_back(event);
        }
    }
    for (const Json& entry : json.value("localeOverrides", Json::array())) {
        LocaleFontStyleOverride locale;
        Platform::ReadIfPresent(entry, "id", locale.id);
        for (const Json& font : entry.value("fonts", Json::array())) {
            // Both names are parsed before either is tested, so a pair with two bad names logs two
            // errors.
            const auto from = NameOf<GuiFontStyle>(font.value("styleIdOld", Json()), source, "styleIdOld");
            const auto to = NameOf<GuiFontStyle>(font.value("styleIdNew", Json()), source, "styleIdNew");
            if (from && to) {
                locale.fonts.push_back({*from, *to});
            }
        }
        // Kept even when no font pair was valid; the lookup then finds no replacement and uses the
        // style asked for.
        localeOverrides.push_back(std::move(locale));
    }
}

// Logs on each miss, not just the first. If Normal is missing too, the result is the built-in
// look: no font name, size 32, white, no outline.
ContentFontStyle GuiContentData::StyleOrNormal(GuiFontStyle style) const {
    if (const auto found = fontStyles.find(style); found != fontStyles.end()) {
        return found->second;
    }
    Platform::Log::Error(Format("GuiContentData: no font style {0}; Normal is used",
                                Platform::EnumNames<GuiFontStyle>::ToString(style)));
    const auto normal = fontStyles.find(GuiFontStyle::Normal);
    return normal != fontStyles.end() ? normal->second : ContentFontStyle{};
}

ContentFontStyle GuiContentData::GetFontStyle(GuiFontStyle style, bool ignoreFontAtlasOverride) const {
    return ignoreFontAtlasOverride ? StyleOrNormal(style) : GetFontStyleOverride(style);
}

// Reads the locale on each call and caches nothing, so a locale change shows at the next lookup,
// but labels already styled must ask again.
ContentFontStyle GuiContentData::GetFontStyleOverride(GuiFontStyle style) const {
    const std::string& locale = Managers::I18n::Instance().GetLocale();
    for (const LocaleFontStyleOverride& overrides : localeOverrides) {
        // The whole code must match: an override for "en" does not apply to "en-US".
        if (overrides.id != locale) {
            continue;
        }
        for (const FontStyleOverride& font : overrides.fonts) {
            if (font.styleIdOld == style) {
                // The first matching pair wins, and its replacement is not itself replaced. With A
                // to B and B to C listed, asking for A gives B, so circular pairs cannot loop.
                return StyleOrNormal(font.styleIdNew);
            }
        }
    }
    return StyleOrNormal(style);
}

} // namespace Vog::Gui
