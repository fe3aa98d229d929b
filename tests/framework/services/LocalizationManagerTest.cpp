/*
 * Tests how texts are translated and how the current locale is chosen, stored and changed. The
 * fixture writes an English and a German text file and a list of supported locales, then a test
 * starts the LocalizationManager, with a SettingsManager when the locale has to be saved. A lookup
 * goes from the current locale to English and finally to the key itself. Switching the locale also
 * moves the shared I18n instance and raises an event that localized images follow. Because I18n
 * outlives each test, the fixture puts it back to English at the end.
 */
#include "framework/managers/LocalizationManager.h"

#include "ServicesFixture.h"
#include "framework/managers/I18n.h"
#include "framework/managers/LocalizedImage.h"
#include "framework/managers/SettingsManager.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace {

using Arg = Vog::Managers::LocalizationManager::Arg;
using Vog::Managers::I18n;
using Vog::Managers::LocalizationManager;
using Vog::Managers::SettingsManager;

// Three entries are there for the edge cases: {onlyEnglish} has no German counterpart, {half}
// lacks the "other" plural form, and {empty} is present but blank in both languages.
constexpr const char* EN = R"({
  "{Ok}": "OK",
  "{stars}": {"zero": "no stars", "one": "{0} star", "other": "{0} stars"},
  "{lvl}": "Level {0} of {1}",
  "{onlyEnglish}": "Only in English",
  "{half}": {"one": "one"},
  "{empty}": ""})";
constexpr const char* DE = R"({
  "{Ok}": "Gut",
  "{stars}": {"zero": "keine Sterne", "one": "{0} Stern", "other": "{0} Sterne"},
  "{lvl}": "Level {0} von {1}",
  "{empty}": ""})";

class LocalizationTest : public ServicesTest::ServicesFixture {
protected:
    // The files must exist before a test starts a manager. The supported list is what decides
    // later whether a device language or a stored locale is accepted.
    LocalizationTest() {
        WriteContent("Locales/en-US.json", EN);
        WriteContent("Locales/de-DE.json", DE);
        WriteContent("config/localization.json", R"({"locales": ["en-US", "de-DE"]})");
    }
    ~LocalizationTest() override { I18n::Instance().Configure("Locales/", "en-US", true); }

    LocalizationManager& Start() {
        return Platform::CreateObject("Localization").AddComponent<LocalizationManager>();
    }
    SettingsManager& StartSettings() {
        return Platform::CreateObject("Settings").AddComponent<SettingsManager>();
    }
    // Sets the locale directly instead of going through InitLocale, so neither the device language
    // nor a stored locale has a say in the translation tests.
    LocalizationManager& StartIn(const char* locale) {
        LocalizationManager& texts = Start();
        texts.SetCurrentLocale(locale, true, false, false);
        return texts;
    }
};

struct TranslationCase {
    const char* name;
    const char* locale;
    const char* key;
    std::vector<Arg> args;
    const char* expected;
};

class LocaleTranslations : public LocalizationTest, public ::testing::WithParamInterface<TranslationCase> {};

TEST_P(LocaleTranslations, FillArgumentsAndChooseThePluralForm) {
    LocalizationManager& texts = StartIn(GetParam().locale);
    EXPECT_EQ(texts.Translate(GetParam().key, GetParam().args), GetParam().expected);
}

// A number picks the plural form by its exact value: 0 is "zero", 1 is "one", and the rest,
// including 0.3 and 1.5, are "other" without rounding. True picks "one" but prints as "true". A
// text argument counts as zero whatever it says, so "7" gives "keine Sterne".
const TranslationCase TRANSLATION_CASES[] = {
    {"Plain", "en-US", "{Ok}", {}, "OK"},
    {"German", "de-DE", "{Ok}", {}, "Gut"},
    {"Arguments", "de-DE", "{lvl}", {3LL, std::string("x")}, "Level 3 von x"},
    {"Zero", "en-US", "{stars}", {0LL}, "no stars"},
    {"One", "en-US", "{stars}", {1LL}, "1 star"},
    {"Other", "en-US", "{stars}", {2LL}, "2 stars"},
    {"FractionIsOther", "en-US", "{stars}", {1.5}, "1.5 stars"},
    {"SmallFractionIsOther", "en-US", "{stars}", {0.3}, "0.3 stars"},
    {"TrueIsOne", "en-US", "{stars}", {true}, "true star"},
    {"GermanPlural", "de-DE", "{stars}", {5LL}, "5 Sterne"},
    {"TextCountsAsZero", "de-DE", "{stars}", {std::string("7")}, "keine Sterne"},
    {"MissingInGermanFallsBackToEnglish", "de-DE", "{onlyEnglish}", {}, "Only in English"},
    {"MissingEverywhereIsTheKey", "de-DE", "{nowhere}", {}, "{nowhere}"},
    {"AnEmptyTextIsMissing", "de-DE", "{empty}", {}, "{empty}"},
    {"AMissingPluralFormIsTheKey", "en-US", "{half}", {2LL}, "{half}"},
};

INSTANTIATE_TEST_SUITE_P(Localization, LocaleTranslations, ::testing::ValuesIn(TRANSLATION_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, AMissingKeyIsReportedWithTheKeyAndTheLocale) {
    LocalizationManager& texts = StartIn("de-DE");
    texts.Translate("{onlyEnglish}");
    // The warning names the locale that was asked for, not the English one that supplied the text.
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning,
                             "Missing translation for key: {onlyEnglish}, locale: de-DE"));
    EXPECT_EQ(texts.CurrentLocale(), "de-DE") << "back on German after the fallback";
    // A key present in both files shows that the fallback to English lasted for one lookup.
    EXPECT_EQ(texts.Translate("{Ok}"), "Gut");
}

TEST_F(LocalizationTest, PackedArgumentsTravelInTheKeyAsTexts) {
    LocalizationManager& texts = StartIn("en-US");
    const std::string packed = LocalizationManager::Pack("{lvl}", {"3", "x"});
    // Packing puts each part in braces, joins them with semicolons and sets a dollar sign in
    // front. The key already has braces, so it ends up with two pairs, and unpacking takes one
    // pair off again.
    EXPECT_EQ(packed, "${{lvl}};{3};{x}");
    EXPECT_EQ(LocalizationManager::Unpack(packed), (std::vector<std::string>{"{lvl}", "3", "x"}));
    EXPECT_EQ(texts.Translate(packed), "Level 3 of x");
    // Unpacked arguments are texts and no longer numbers, so "1" counts as zero and gives "no
    // stars" instead of "1 star".
    EXPECT_EQ(texts.Translate(LocalizationManager::Pack("{stars}", {"1"})), "no stars");
}

TEST_F(LocalizationTest, TellsTranslationTextsFromPlainOnes) {
    EXPECT_TRUE(LocalizationManager::IsTranslationText("{Ok}"));
    // The packed form, with its leading dollar sign, has to be recognised as well as a bare key.
    EXPECT_TRUE(LocalizationManager::IsTranslationText("${lvl};{3}"));
    EXPECT_FALSE(LocalizationManager::IsTranslationText("Ok"));
    EXPECT_FALSE(LocalizationManager::IsTranslationText(""));
    EXPECT_TRUE(LocalizationManager::HasInnerValue("Level {0}"));
    EXPECT_FALSE(LocalizationManager::HasInnerValue("Level"));
}

struct FirstStartCase {
    const char* language;
    const char* expected;
};

class FirstStart : public LocalizationTest, public ::testing::WithParamInterface<FirstStartCase> {};

// German is in the supported list and is taken. Portuguese is a real language without a text file
// here and Klingon is an unknown one; both end at en-US.
TEST_P(FirstStart, TakesTheDeviceLanguageWhenTheGameSpeaksItAndSavesIt) {
    Platform::Device::SetSystemLanguage(GetParam().language);
    // The settings have to be there before InitLocale runs, since the chosen locale is saved in
    // them.
    SettingsManager& settings = StartSettings();
    LocalizationManager& texts = Start();
    texts.InitLocale(false);
    EXPECT_EQ(texts.CurrentLocale(), GetParam().expected);
    EXPECT_EQ(settings.Locale(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Localization, FirstStart,
                         ::testing::Values(FirstStartCase{"German", "de-DE"},
                                           FirstStartCase{"English", "en-US"},
                                           FirstStartCase{"Portuguese", "en-US"},
                                           FirstStartCase{"Klingon", "en-US"}));

TEST_F(LocalizationTest, TheStoredLocaleWinsOverTheDeviceAndSurvivesARestart) {
    // The device stays on English throughout, so ending in German after the restart can be due to
    // the stored value alone.
    Platform::Device::SetSystemLanguage("English");
    SettingsManager& settings = StartSettings();
    LocalizationManager& texts = Start();
    texts.InitLocale(false);
    texts.SetCurrentLocale("de-DE", true, true, true);
    Platform::Destroy(texts.GetObject());
    Platform::Destroy(settings.GetObject());
    // A frame runs so that the old managers are gone before new ones are started.
    Frames(1);
    // Reading the preferences anew means the locale must really have been stored, not just held in
    // memory.
    Platform::Preferences::Reload();
    StartSettings();
    LocalizationManager& again = Start();
    again.InitLocale(false);
    EXPECT_EQ(again.CurrentLocale(), "de-DE");
    EXPECT_EQ(again.Translate("{Ok}"), "Gut");
}

TEST_F(LocalizationTest, AStoredLocaleTheGameDoesNotSpeakFallsBackToEnglish) {
    // The value is stored before the settings start, as if an earlier run had left it behind.
    Platform::Preferences::SetString("locale", "xx-XX");
    StartSettings();
    LocalizationManager& texts = Start();
    texts.InitLocale(false);
    EXPECT_EQ(texts.CurrentLocale(), "en-US");
    EXPECT_EQ(texts.Translate("{Ok}"), "OK");
    EXPECT_TRUE(
        log.Contains(Platform::LogLevel::Warning, "Missing: locale [xx-XX] not found in supported list"));
}

TEST_F(LocalizationTest, SwitchingLocaleMidGameAnnouncesItAndMovesTheGameplayTexts) {
    // Listeners register with the event manager, so it has to exist before StartListening is
    // called.
    Platform::CreateObject("Events").AddComponent<Vog::Managers::EventManager>();
    LocalizationManager& texts = StartIn("en-US");
    int announced = 0;
    Vog::Managers::EventManager::StartListening(std::string(LocalizationManager::CHANGED_EVENT),
                                                [&announced] { ++announced; });
    texts.SetCurrentLocale("de-DE", true, false, true);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(texts.Translate("{Ok}"), "Gut");
    // Gameplay texts come from I18n, which keeps a locale of its own; it has to move together with
    // the manager or the two would show different languages.
    EXPECT_EQ(I18n::Instance().GetLocale(), "de-DE");
    EXPECT_EQ(I18n::Instance().Translate("{Ok}"), "Gut");
    texts.SetCurrentLocale("de-DE", true, false, true);
    EXPECT_EQ(announced, 1) << "the same locale again does nothing";
}

TEST_F(LocalizationTest, ALocalizedImageShowsTheSpriteOfTheLocaleAndFollowsAChange) {
    Platform::CreateObject("Events").AddComponent<Vog::Managers::EventManager>();
    LocalizationManager& texts = StartIn("en-US");
    Platform::Object& title = Platform::CreateObject("Title");
    auto& image = title.AddComponent<Platform::Image>();
    // The object is switched off while the component is added and filled in, so that switching it
    // on finds the image list complete.
    title.SetActive(false);
    auto& localized = title.AddComponent<Vog::Managers::LocalizedImage>();
    localized.images = {{"title_en", "en-US"}, {"title_de", "de-DE"}};
    localized.defaultSprite = "title_plain";
    title.SetActive(true);
    EXPECT_EQ(image.sprite, "title_en");
    texts.SetCurrentLocale("de-DE", true, false, true);
    EXPECT_EQ(image.sprite, "title_de");
    // With the German entry gone, the current locale matches no image. Editing the list does not
    // redraw anything by itself, hence the explicit Refresh.
    localized.images.pop_back();
    localized.Refresh();
    EXPECT_EQ(image.sprite, "title_plain") << "a locale without its own sprite";
}

} // namespace
