/*
 * Gathers the labels on an object's direct children, writes one text and size into them and
 * dresses them in a font style read from JSON content. FontStyle::Find keeps the loaded styles in
 * static tables shared by the appliers and prefers a language's override to the authored style.
 * UpdateStyle joins the parts in a fixed order, since ApplyFace overwrites weight and spacing that
 * later steps adjust. SetText returns to it when the language has changed. The size methods
 * measure the first active label, or estimate without one, for autosizing and for layout.
 */
#include "framework/gui/TextApplier.h"

#include "framework/gui/GuiManager.h"
#include "framework/gui/TextSpriteAssets.h"
#include "framework/managers/I18n.h"
#include "platform/core/Object.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace Vog::Gui {
namespace {

constexpr const char* FONT_STYLES = "gui/FontStyles";

// A missing layer and one that is not a string both give no colour, which UpdateStyle turns into a
// hidden label.
std::optional<Platform::Color> ColorOf(const Platform::Json& style, const char* layer) {
    const auto found = style.find(layer);
    if (found == style.end() || !found->is_string()) {
        return std::nullopt;
    }
    return Platform::Color::FromHex(found->get<std::string>());
}

// Per language ("" for the styles as authored), the styles by id.
using StyleTable = std::map<std::string, std::map<GuiFontStyle, FontStyle>>;

// A bad entry is skipped with a warning and the rest are still read. `where` only prefixes that
// warning, to tell an override from an authored style.
void ReadStyles(const Platform::Json& json, const std::string& where, std::map<GuiFontStyle, FontStyle>& styles) {
    for (const auto& [name, entry] : json.items()) {
        const auto id = Platform::EnumNames<GuiFontStyle>::Parse(name);
        if (!id || !entry.is_object()) {
            Platform::Log::Warning("gui/FontStyles.json: " + where + name + ": not a font style");
            continue;
        }
        FontStyle style;
        style.characterSpacing = entry.value("characterSpacing", 0.0f);
        style.bold = entry.value("bold", false);
        if (const auto found = entry.find("family"); found != entry.end()) {
            // A style without a family is Sans silently; one with an unknown family is Sans too,
            // but with a warning.
            const auto family =
                found->is_string()
                    ? Platform::EnumNames<Platform::FontFamily>::Parse(found->get<std::string>())
                    : std::nullopt;
            if (!family) {
                Platform::Log::Warning("gui/FontStyles.json: " + name + ": family is Sans or Mono");
            }
            style.family = family.value_or(Platform::FontFamily::Sans);
        }
        style.white = ColorOf(entry, "white");
        style.black = ColorOf(entry, "black");
        style.underlay = ColorOf(entry, "underlay");
        style.outline = ColorOf(entry, "outline");
        styles.emplace(*id, style);
    }
}

constexpr const char* LOCALE_OVERRIDES = "localeOverrides";

StyleTable LoadStyles() {
    StyleTable table;
    const auto json = Platform::Resources::LoadJson(FONT_STYLES);
    if (!json || !json->is_object()) {
        return table;
    }
    // Erased from a copy, because the overrides are still read from the original below. Left in,
    // the key would be reported as an unknown font style.
    Platform::Json authored = *json;
    authored.erase(LOCALE_OVERRIDES);
    ReadStyles(authored, "", table[""]);
    const auto overrides = json->find(LOCALE_OVERRIDES);
    if (overrides == json->end()) {
        return table;
    }
    if (!overrides->is_object()) {
        Platform::Log::Warning(std::string("gui/FontStyles.json: ") + LOCALE_OVERRIDES + ": not an object of languages");
        return table;
    }
    for (const auto& [locale, styles] : overrides->items()) {
        if (styles.is_object()) {
            ReadStyles(styles, std::string(LOCALE_OVERRIDES) + "." + locale + ".", table[locale]);
        } else {
            Platform::Log::Warning(std::string("gui/FontStyles.json: ") + LOCALE_OVERRIDES + "." + locale + ": not an object of styles");
        }
    }
    return table;
}

bool NamedIgnoringCase(const Platform::Object& object, std::string_view name) {
    const std::string& own = object.Name();
    // The lengths are compared first because std::equal reads as many characters of `name` as
    // `own` has. The casts are needed since tolower is undefined for negative char values.
    return own.size() == name.size() && std::equal(own.begin(), own.end(), name.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

// The pointer leads into the static table, which is replaced when the content root version
// changes, so callers should use it at once and not store it.
const FontStyle* FontStyle::Find(GuiFontStyle style, const std::string& locale) {
    // Read again when the content changes place (tests and tools point it elsewhere).
    static std::uint64_t loadedFrom = 0;
    static StyleTable styles;
    static std::set<GuiFontStyle> warned;
    // The empty test covers the first call, when the version may still equal the initial 0.
    // Clearing `warned` lets a style that the new content lacks be reported again.
    if (loadedFrom != Platform::Resources::ContentRootVersion() || styles.empty()) {
        loadedFrom = Platform::Resources::ContentRootVersion();
        styles = LoadStyles();
        warned.clear();
    }
    // An override replaces the style as a whole: a colour or spacing it leaves out takes the
    // default, not the authored value. A language without this style falls through to the authored
    // one.
    if (const auto language = styles.find(locale); !locale.empty() && language != styles.end()) {
        if (const auto found = language->second.find(style); found != language->second.end()) {
            return &found->second;
        }
    }
    // The index operator adds an empty entry after a failed load, so the table is no longer empty
    // and the file is not tried again until the content version changes.
    const auto& authored = styles[""];
    const auto found = authored.find(style);
    if (found == authored.end()) {
        if (warned.insert(style).second) {
            Platform::Log::Warning("TextApplier: no font style " + std::string(Platform::EnumNames<GuiFontStyle>::ToString(style)) +
                                   " in gui/FontStyles.json - the labels keep their look");
        }
        return nullptr;
    }
    return &found->second;
}

void FontStyle::ApplyFace(Platform::Label& label) const {
    label.bold = bold;
    label.family = family;
    label.characterSpacing = characterSpacing;
}

void TextApplier::Awake() {
    RebuildTextTabIfEmpty();
    UpdateStyle();
}

const FontStyle* TextApplier::GetFontStyle() const {
    // An empty locale makes Find pass over the language overrides.
    return FontStyle::Find(fontStyle, ignoreFontAtlasOverride ? std::string() : Managers::I18n::Instance().GetLocale());
}

// One dead reference is enough to gather the whole list again. While the references held are
// alive, a label added later goes unnoticed. Only direct children are looked at, with one label
// taken from each.
void TextApplier::RebuildTextTabIfEmpty() {
    const bool stale = texts.empty() || std::any_of(texts.begin(), texts.end(), [](const auto& l) { return !l; });
    if (!stale) {
        return;
    }
    texts.clear();
    for (std::size_t i = 0; i < GetObject().ChildCount(); ++i) {
        if (Platform::Label* label = GetObject().Child(i).GetComponent<Platform::Label>()) {
            texts.emplace_back(label);
        }
    }
    // Labels made after this applier (a layout adds them below it) bring their own spacings.
    CacheSpacingOptions();
}

// Entries match `texts` by index, so this has to run whenever that list is rebuilt.
void TextApplier::CacheSpacingOptions() {
    cachedSpacingOptions.clear();
    for (const auto& label : texts) {
        cachedSpacingOptions.push_back({label->characterSpacing, label->lineSpacing});
    }
}

void TextApplier::ApplyCachedSpacingOptions() {
    for (std::size_t i = 0; i < texts.size() && i < cachedSpacingOptions.size(); ++i) {
        texts[i]->characterSpacing = cachedSpacingOptions[i].characterSpacing;
        texts[i]->lineSpacing = cachedSpacingOptions[i].lineSpacing;
    }
}

const std::vector<Platform::Ref<Platform::Label>>& TextApplier::Texts() {
    RebuildTextTabIfEmpty();
    return texts;
}

// The text is stored even when there are no labels yet; a later UpdateStyle writes it into those
// it finds.
void TextApplier::SetText(const std::string& newText) {
    text = newText;
    RebuildTextTabIfEmpty();
    if (texts.empty()) {
        return;
    }
    for (const auto& label : texts) {
        label->text = text;
    }
    const std::string& locale = Managers::I18n::Instance().GetLocale();
    // Another language may override the style, so it is applied again on a change of locale.
    // UpdateStyle writes the text through SetTextWithSize and not through here, so this does not
    // recurse. Without a style the locale is not recorded, and the next call tries again.
    if (GetFontStyle() && locale != previousLocale) {
        previousLocale = locale;
        UpdateStyle();
    }
    UpdateRectSize();
    for (const auto& label : texts) {
        ResetTextPosition(*label);
    }
}

void TextApplier::SetTextWithSize(const std::string& newText, int size) {
    // RebuildText passes `text` itself as newText; the self-assignment leaves it as it is.
    text = newText;
    fontSize = size;
    RebuildTextTabIfEmpty();
    for (const auto& label : texts) {
        label->text = text;
        label->fontSize = static_cast<float>(fontSize);
        ResetTextPosition(*label);
    }
    // Waits until the loop is done, because measuring uses a label that must already have the new
    // text and size.
    if (!texts.empty()) {
        UpdateRectSize();
    }
}

void TextApplier::SetFontsize(int size) {
    fontSize = size;
    RebuildTextTabIfEmpty();
    for (const auto& label : texts) {
        label->fontSize = static_cast<float>(fontSize);
        ResetTextPosition(*label);
    }
    UpdateRectSize();
}

void TextApplier::ResetTextPosition(Platform::Label& label) const {
    // The match is case-sensitive and catches "Text.OutlineUnderlay" but not "Text.Outline". A
    // font size of 36 moves the underlay to 36 / -20 = -1.8; other labels return to 0.
    const bool underlay = label.GetObject().Name().find("Underlay") != std::string::npos;
    Platform::RectTransform::Of(label.GetObject()).anchoredPosition = {
        0, underlay ? static_cast<float>(fontSize) / UNDERLAY_CONST : 0};
}

void TextApplier::SetStyle(GuiFontStyle style) {
    fontStyle = style;
    UpdateStyle();
}

// Without a style the labels keep their colours and face, but the sprite set, text, flags and
// spacings are still applied.
void TextApplier::UpdateStyle() {
    RebuildTextTabIfEmpty();
    if (const FontStyle* style = GetFontStyle()) {
        const std::pair<const char*, const std::optional<Platform::Color>*> layers[] = {
            {"Text.White", &style->white},
            {"Text.Black", &style->black},
            {"Text.OutlineUnderlay", &style->underlay},
            {"Text.Outline", &style->outline},
        };
        // Inactive labels are included, because a layer hidden by one style must be found again
        // when the next one gives it a colour. This searches all descendants, while `texts` holds
        // direct children only.
        const auto labels = GetObject().GetComponentsInChildren<Platform::Label>(true);
        for (const auto& [layer, color] : layers) {
            const auto found = std::find_if(labels.begin(), labels.end(), [layer](const Platform::Label* label) {
                return NamedIgnoringCase(label->GetObject(), layer);
            });
            if (found == labels.end()) {
                continue;
            }
            Platform::Label& label = **found;
            // A layer without a colour is hidden and keeps its old colour, yet still receives the
            // face below.
            label.GetObject().SetActive(color->has_value());
            if (*color) {
                label.color = **color;
            }
            style->ApplyFace(label);
        }
    }
    ApplySpriteAsset();
    RebuildText();
    // Flags and cached spacings come after ApplyFace, which sets bold and character spacing from
    // the style and would undo them.
    ApplyStyleFlags();
    if (preserveSpacingOptions) {
        ApplyCachedSpacingOptions();
    }
}

void TextApplier::ApplySpriteAsset() {
    if (spriteAsset.empty()) {
        return;
    }
    TextSpriteAssets::Load();
    for (const auto& label : texts) {
        // Restyling comes through here again, so a label that already has this set passes without
        // a warning.
        if (!label->spriteAsset.empty() && label->spriteAsset != spriteAsset) {
            Platform::Log::Warning("TextApplier @" + GetObject().Name() + " - Overwritten previous spriteAsset reference (" +
                                   label->spriteAsset + ") with new one (" + spriteAsset + ").");
        }
        label->spriteAsset = spriteAsset;
    }
}

void TextApplier::ApplyStyleFlags() {
    for (const auto& label : texts) {
        // A flag only adds to what the style or label has; leaving it out does not turn bold or
        // italic off.
        label->bold = label->bold || (fontStyleOverride & TEXT_STYLE_BOLD) != 0;
        label->italic = label->italic || (fontStyleOverride & TEXT_STYLE_ITALIC) != 0;
    }
}

void TextApplier::ChangeColor(Platform::Color color) {
    for (const auto& label : Texts()) {
        label->color = color;
    }
}

void TextApplier::SetLocalizedText(const std::string& key) {
    SetText(Managers::I18n::Instance().Translate(key));
}

namespace {

bool IsTranslationText(const std::string& text) {
    // rfind from position 0 is a prefix test: "{Sword}" and "${Sword}" count as keys, "Sword" is
    // passed on as it is.
    return text.rfind('{', 0) == 0 || text.rfind("${", 0) == 0;
}

std::vector<Managers::I18n::Arg> TranslatedArgs(const std::vector<std::string>& args) {
    std::vector<Managers::I18n::Arg> translated;
    for (const std::string& arg : args) {
        translated.emplace_back(IsTranslationText(arg) ? Managers::I18n::Instance().Translate(arg) : arg);
    }
    return translated;
}

} // namespace

void TextApplier::SetLocalizedText(const std::string& key, const std::vector<std::string>& args) {
    SetText(Managers::I18n::Instance().Translate(key, TranslatedArgs(args)));
}

// Once filled, `text` holds the translated result and its "{0}" is normally gone, so filling again
// depends on the key held by the GUI manager. A key without "{0}" leaves the label unchanged.
void TextApplier::UpdateLocalizedText(const std::vector<std::string>& innerText) {
    std::string key;
    if (Managers::GuiManager* gui = Managers::GuiManager::InstanceIfPresent()) {
        key = gui->GetTextKey(*this);
    }
    if (key.empty()) {
        key = text;
    }
    if (key.find("{0}") != std::string::npos) {
        SetLocalizedText(key, innerText);
    }
}

Platform::RectTransform& TextApplier::LayoutRect() {
    return Platform::RectTransform::Of(GetObject());
}

// Layers the style has hidden are passed over, so sizes come from a label that is really shown.
// The list is not rebuilt here, hence the test for dead references.
Platform::Label* TextApplier::FirstActiveLabel() const {
    for (const auto& label : texts) {
        if (label && label->IsActiveAndEnabled()) {
            return label.Get();
        }
    }
    return nullptr;
}

Platform::Vector2 TextApplier::GetPreferredSize(const std::string& markup) const {
    if (const Platform::Label* label = FirstActiveLabel()) {
        return label->Measure(markup);
    }
    return CalculateSize(markup, fontSize);
}

// Characters of all lines add up into the width. "<b>Hi</b>\nyou" at size 20 has 5 characters and
// 2 lines, giving 5 * 20 * 0.5 = 50 by 40; an empty text is 0 wide and one line high.
Platform::Vector2 TextApplier::CalculateSize(const std::string& markup, int size) {
    int characters = 0;
    int lines = 1;
    bool inTag = false;
    for (char c : markup) {
        // Text after a "<" that is never closed is not counted, line breaks included, while a ">"
        // outside a tag counts as a character.
        if (c == '<') {
            inTag = true;
        } else if (c == '>' && inTag) {
            inTag = false;
        } else if (!inTag) {
            lines += c == '\n' ? 1 : 0;
            // A letter of several bytes is one letter.
            const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
            characters += c == '\n' || continuation ? 0 : 1;
        }
    }
    return {static_cast<float>(size) * static_cast<float>(characters) * 0.5f,
            static_cast<float>(size) * static_cast<float>(lines)};
}

bool TextApplier::Autosized(Platform::Axis axis) const {
    return axis == Platform::Axis::Horizontal ? autosizeRectWidth : autosizeRectHeight;
}

// `size` picks which of the label's answers to pass on, and the call through the interface reaches
// the label's own override. An autosized axis ignores it, so the three callers below get the same
// text size there. With no active label the answer is 0.
float TextApplier::LabelOpinion(Platform::Axis axis, float (Platform::ILayoutElement::*size)(Platform::Axis) const) const {
    if (Autosized(axis)) {
        // The overload without an argument, which measures the text; the one taking an axis would
        // come back here.
        return Platform::Along(PreferredSize(), axis);
    }
    const Platform::Label* label = FirstActiveLabel();
    return label ? (static_cast<const Platform::ILayoutElement*>(label)->*size)(axis) : 0;
}

float TextApplier::MinSize(Platform::Axis axis) const {
    return LabelOpinion(axis, &Platform::ILayoutElement::MinSize);
}

float TextApplier::PreferredSize(Platform::Axis axis) const {
    return LabelOpinion(axis, &Platform::ILayoutElement::PreferredSize);
}

float TextApplier::FlexibleSize(Platform::Axis axis) const {
    return LabelOpinion(axis, &Platform::ILayoutElement::FlexibleSize);
}

int TextApplier::LayoutPriority() const {
    const Platform::Label* label = FirstActiveLabel();
    return label ? label->LayoutPriority() : 0;
}

void TextApplier::UpdateRectSize() {
    if (!autosizeRectWidth && !autosizeRectHeight) {
        return;
    }
    Platform::RectTransform& rect = Platform::RectTransform::Of(GetObject());
    // Measured once before either axis changes, so setting the width cannot affect the height
    // applied after it.
    const Platform::Vector2 preferred = PreferredSize();
    if (autosizeRectWidth) {
        rect.SetSizeWithCurrentAnchors(Platform::Axis::Horizontal, preferred.x);
    }
    if (autosizeRectHeight) {
        rect.SetSizeWithCurrentAnchors(Platform::Axis::Vertical, preferred.y);
    }
}

} // namespace Vog::Gui
