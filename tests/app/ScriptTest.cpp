// Scripts are outside input: the tokenizer keeps what each command needs of a line, as written.

#include "app/Script.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(Script, RestKeepsTheTextAfterAnArgumentAsWritten) {
    const auto lines = App::TokenizeScript("  expect  gameplay.inventory {\"Item.Key\":  1}   # the key\n");
    ASSERT_EQ(lines.size(), 1u);
    const App::ScriptLine& line = lines[0];
    EXPECT_EQ(line.number, 1);
    EXPECT_EQ(line.command, "expect");
    EXPECT_EQ(line.args, (std::vector<std::string>{"gameplay.inventory", "{\"Item.Key\":", "1}"}));
    EXPECT_EQ(line.Rest(0), "gameplay.inventory {\"Item.Key\":  1}");
    EXPECT_EQ(line.Rest(1), "{\"Item.Key\":  1}");
    EXPECT_EQ(line.Rest(3), "");
}

TEST(Script, ALineOfManyWordsIsReadWithoutCopyingItsRestPerWord) {
    // A hundred thousand words: copying the rest of the line for each would take gigabytes.
    constexpr std::size_t WORDS = 100000;
    std::string text = "dump";
    for (std::size_t i = 0; i < WORDS; ++i) {
        text += i + 1 == WORDS ? " last" : " w";
    }
    const auto lines = App::TokenizeScript(text);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].args.size(), WORDS);
    EXPECT_EQ(lines[0].Rest(WORDS - 1), "last");
    EXPECT_EQ(lines[0].Rest(WORDS - 2), "w last");
    EXPECT_EQ(lines[0].Rest(0).size(), text.size() - std::string("dump ").size());
}

} // namespace
