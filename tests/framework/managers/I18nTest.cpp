/*
 * Checks how the translator looks up a key, picks a plural form, fills in arguments and falls back
 * when a key is absent. The fixture writes two small locale files to a temporary folder, makes
 * that folder the content root and configures the one shared translator from it. Table rows cover
 * single lookups, and the remaining tests switch the locale or turn logging off.
 */
#include "framework/managers/I18n.h"

#include "platform/services/Files.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using Arg = Vog::Managers::I18n::Arg;
using Platform::LogLevel;

class I18nTest : public ::testing::Test {
protected:
    I18nTest() {
        root = std::filesystem::path(::testing::TempDir()) / "gloomhall_i18n";
        std::filesystem::create_directories(root / "Locales");
        Platform::Files::WriteAtomic(root / "Locales" / "en-US.json", R"({
            "{hello}": "Hello, {0}!",
            "{plain}": "No arguments here.",
            "{empty}": "",
            "{rooms}": {"zero": "no rooms", "one": "{0} room", "other": "{0} rooms"},
            "{half}": {"one": "only one"}
        })");
        Platform::Files::WriteAtomic(root / "Locales" / "fr-FR.json", R"({"{hello}": "Bonjour, {0} !"})");
        // The locale files and the content root must be in place before Configure, which is given
        // only the relative folder.
        Platform::Resources::SetContentRoot(root);
        translator().Configure("Locales/", "en-US", true);
    }
    // The translator is a shared instance that outlives the fixture, so a test that moved it to
    // fr-FR or turned logging off must not leave it that way.
    ~I18nTest() override { translator().Configure("Locales/", "en-US", true); }

    static Vog::Managers::I18n& translator() { return Vog::Managers::I18n::Instance(); }

    std::filesystem::path root;
};

struct TranslationCase {
    const char* name;
    const char* key;
    std::vector<Arg> args;
    const char* expected;
};

void PrintTo(const TranslationCase& row, std::ostream* out) {
    *out << row.name;
}

class Translations : public I18nTest, public ::testing::WithParamInterface<TranslationCase> {};

// The argument's count picks the form, while the text shows the argument itself: true counts as 1,
// takes "{0} room" and gives "true room". 0.3 is not rounded to zero; it takes "other" and gives
// "0.3 rooms". In {half} the count 5 needs "other", which is absent, so the key comes back.
const TranslationCase TRANSLATION_CASES[] = {
    {"a placeholder filled", "{hello}", {std::string("Ann")}, "Hello, Ann!"},
    {"a text without arguments", "{plain}", {}, "No arguments here."},
    {"an empty text is a text", "{empty}", {}, ""},
    {"none is zero", "{rooms}", {0LL}, "no rooms"},
    {"one", "{rooms}", {1LL}, "1 room"},
    {"many", "{rooms}", {7LL}, "7 rooms"},
    {"a fraction near zero is other", "{rooms}", {0.3}, "0.3 rooms"},
    {"a fraction near one is other", "{rooms}", {1.4}, "1.4 rooms"},
    {"true counts one", "{rooms}", {true}, "true room"},
    {"a text counts zero", "{rooms}", {std::string("x")}, "no rooms"},
    {"a missing form gives the key", "{half}", {5LL}, "{half}"},
    {"a missing key gives the key, unformatted", "{nowhere}", {1LL}, "{nowhere}"},
};

TEST_P(Translations, FollowTheFileAndItsPluralForms) {
    const TranslationCase& row = GetParam();
    EXPECT_EQ(translator().Translate(row.key, row.args), row.expected);
}

INSTANTIATE_TEST_SUITE_P(I18n, Translations, ::testing::ValuesIn(TRANSLATION_CASES));

TEST_F(I18nTest, AMissingKeyIsNotedAndFallsBackToTheEmergencyLocale) {
    Platform::LogCapture log;
    translator().SetLocale("fr-FR");
    EXPECT_EQ(translator().Translate("{hello}", {std::string("Ann")}), "Bonjour, Ann !");
    // The French file holds only {hello}, so this text comes from the en-US file.
    EXPECT_EQ(translator().Translate("{plain}"), "No arguments here.");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Missing translation for key: {plain}, locale: fr-FR"));
    // Back on its own locale after the detour.
    EXPECT_EQ(translator().GetLocale(), "fr-FR");
    EXPECT_EQ(translator().Translate("{hello}", {std::string("Bo")}), "Bonjour, Bo !");
}

TEST_F(I18nTest, WithoutLoggingAMissingKeyIsTheKeyAndNothingIsWritten) {
    Platform::LogCapture log;
    translator().Configure("Locales/", "fr-FR", false);
    // The en-US file has this key, but with the flag off there is no fallback to it.
    EXPECT_EQ(translator().Translate("{plain}"), "{plain}");
    EXPECT_EQ(log.Lines().size(), 0u);
}

} // namespace
