// The shipped locale files: each one speaks every text of the English one, with the same arguments.

#include "platform/services/Json.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Platform::Json;

const fs::path LOCALES = fs::path(GLOOMHALL_CONTENT_DIR) / "Locales";

// A file that cannot be opened gives an empty text, which does not parse, so the test fails with
// an exception instead of comparing nothing.
Json Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

// A set ignores order and repeats, so a translation may move its arguments around: "{1} of {0},
// {0}" gives {0} and {1}.
std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex PLACEHOLDER(R"(\{\d+\})");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), PLACEHOLDER); it != std::sregex_iterator();
         ++it) {
        found.insert(it->str());
    }
    return found;
}

// "{0}" arguments of a text, or of each plural form as "form:{0}".
std::set<std::string> Shape(const Json& value) {
    if (value.is_string()) {
        return Placeholders(value.get<std::string>());
    }
    std::set<std::string> shape;
    for (const auto& [form, text] : value.items()) {
        // The bare form name goes in as well, so a form without arguments still counts. For one:
        // "a star" and other: "{0} stars" the shape is "one:", "other:" and "other:{0}".
        shape.insert(form + ":");
        for (const std::string& placeholder : Placeholders(text.get<std::string>())) {
            shape.insert(form + ":" + placeholder);
        }
    }
    return shape;
}

// English is left out because it is the yardstick the others are measured against.
std::vector<fs::path> OtherLocales() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(LOCALES)) {
        if (entry.path().extension() == ".json" && entry.path().stem() != "en-US") {
            files.push_back(entry.path());
        }
    }
    return files;
}

TEST(LocaleFiles, GermanIsShipped) {
    EXPECT_TRUE(fs::exists(LOCALES / "de-DE.json"));
}

TEST(LocaleFiles, EveryLocaleHasEveryEnglishKeyWithItsArgumentsAndForms) {
    const Json english = Read(LOCALES / "en-US.json");
    // Without another locale the loop below would check nothing and pass.
    ASSERT_FALSE(OtherLocales().empty());
    for (const fs::path& file : OtherLocales()) {
        const Json locale = Read(file);
        // Only the English keys are walked, so a key that exists in another locale alone goes
        // unnoticed.
        for (const auto& [key, text] : english.items()) {
            const auto translated = locale.find(key);
            ASSERT_NE(translated, locale.end()) << file.filename() << " lacks " << key;
            EXPECT_FALSE(translated->is_string() && translated->get<std::string>().empty())
                << file.filename() << ": " << key << " is empty";
            // Plural forms must match by name too: a locale with a form that English lacks fails
            // just like one that misses a form.
            EXPECT_EQ(Shape(*translated), Shape(text)) << file.filename() << ": " << key;
        }
    }
}

} // namespace
