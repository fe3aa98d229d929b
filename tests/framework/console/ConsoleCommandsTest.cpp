/*
 * Feeds lines to the console and checks how a command is found, which arguments it receives, and
 * how key binds are stored, restored and fired. Lines go in through Enter, which hands back the
 * reply to compare, while key presses travel through the headless back-end and an engine step.
 * Binds live in three places that the tests hold in agreement: the console's list, the preferences
 * and the input manager's test binds. Tests that restart the console destroy its object and step
 * the engine before they make a new one.
 */
#include "ConsoleFixture.h"
#include "platform/services/Json.h"

#include <gmock/gmock.h>

namespace ConsoleTest {
namespace {

using Vog::Managers::ConsoleCommand;
using Vog::Managers::ConsoleManager;
using Args = std::vector<std::string>;

// A registry of commands that answer with their own name and the arguments they were given.
class ConsoleParser : public ConsoleFixture {
protected:
    ConsoleParser() {
        // The fixture's console has already registered the developer's commands; without this they
        // could match the lines below.
        ConsoleManager::consoleCommands.clear();
        for (const char* name : {"snapshot-load", "x-y", "x_y", "fire"}) {
            // The name is captured as a pointer, which stays valid because it points to a string
            // literal.
            ConsoleManager::AddCommand({name, "", [name](const Args& args) {
                                            std::string reply = name;
                                            for (const std::string& arg : args) {
                                                // The bar makes an empty argument visible: "x_y" on
                                                // its own answers "x_y|", so the command was given
                                                // one empty argument rather than none.
                                                reply += "|" + arg;
                                            }
                                            return reply;
                                        }});
        }
    }
};

// The rows show the variants a name answers to: any letter case, "_" in place of "-", and "-" left
// out. A mere prefix such as "snap" runs nothing.
TEST_F(ConsoleParser, TheFirstWordSelectsACommandByItsNameVariants) {
    struct Case {
        const char* line;
        const char* reply;
    };
    const std::vector<Case> table{
        {"snapshot-load a", "snapshot-load|a"},
        {"Snapshot_Load a", "snapshot-load|a"},
        {"snapshotload a", "snapshot-load|a"},
        {"SNAPSHOT-LOAD a", "snapshot-load|a"},
        // Its first word is "snapshot".
        {"snapshot load a", "(nothing ran)"},
        {"snap a", "(nothing ran)"},
        // Every plain name is tried before any name with "-" as "_": "x_y" is the later command's own name.
        {"x_y", "x_y|"},
        {"x-y", "x-y|"},
        // With "-" dropped, the first registered of the two comes first.
        {"xy", "x-y|"},
        {"", "(nothing ran)"},
        {"   \t ", "(nothing ran)"},
    };
    for (const Case& row : table) {
        EXPECT_EQ(Enter(row.line), row.reply) << row.line;
    }
}

// Runs of blanks and tabs count as one separator, and those at either end of the line add no
// argument.
TEST_F(ConsoleParser, ArgumentsAreTheWordsAfterTheNameWithoutEmptyOnes) {
    EXPECT_EQ(Enter("fire   north    twice  "), "fire|north|twice");
    EXPECT_EQ(Enter("  fire\tnorth"), "fire|north");
}

TEST_F(ConsoleParser, ACommandWithoutArgumentsGetsItsDefault) {
    ConsoleManager::AddCommand(
        {"echo", "", [](const std::string& first) { return "[" + first + "]"; }, "fallback"});
    // Given both a fixed default and a function, the command takes the function's result: "roll"
    // answers "[computed]", not "[fallback]".
    ConsoleManager::AddCommand({"roll", "", [](const std::string& first) { return "[" + first + "]"; },
                                "fallback", [] { return std::string("computed"); }});
    // A handler without parameters still runs when the line has arguments, which are ignored.
    ConsoleManager::AddCommand({"ping", "", [] { return std::string("pong"); }});
    EXPECT_EQ(Enter("echo"), "[fallback]");
    EXPECT_EQ(Enter("echo given more"), "[given]");
    EXPECT_EQ(Enter("roll"), "[computed]");
    EXPECT_EQ(Enter("ping with args"), "pong");
}

// A name that starts with the text scores 2 however long it is: "snap" is nine letters short of
// "snapshot-load" and still gets 2. Otherwise the score is the number of edits, so "unbnd" is 1
// from "unbind". Letter case and "_" for "-" cost nothing, and names too far off, such as
// "unbindall" at 5 from "bind", are left out.
TEST_F(ConsoleFixture, ClosestCommandsScoreByEditDistanceWithPrefixesAtTwo) {
    // The developer's set: bind, unbind, unbindall, the three snapshot commands and help.
    using Scores = std::vector<std::pair<std::string, int>>;
    struct Case {
        const char* text;
        Scores closest;
    };
    const std::vector<Case> table{
        {"snap", {{"snapshot-delete", 2}, {"snapshot-load", 2}, {"snapshot-save", 2}}},
        {"bind", {{"bind", 0}, {"unbind", 2}}},
        {"SNAPSHOT_SAVE", {{"snapshot-save", 0}}},
        {"unbnd", {{"unbind", 1}}},
        {"zzzzzz", {}},
    };
    for (const Case& row : table) {
        EXPECT_EQ(console.FindClosestCommands(row.text), row.closest) << row.text;
    }
}

TEST_F(ConsoleFixture, ClosestCommandsAreAtMostTenInScoreThenNameOrder) {
    ConsoleManager::consoleCommands.clear();
    // Registered in falling order, so the expected order cannot come from the registration.
    for (const char* name : {"c11", "c10", "c9", "c8", "c7", "c6", "c5", "c4", "c3", "c2", "c1", "c0", "c"}) {
        ConsoleManager::AddCommand({name, "", [] { return std::string(); }});
    }
    const auto closest = console.FindClosestCommands("c");
    ASSERT_EQ(closest.size(), 10u);
    EXPECT_EQ(closest.front(), (std::pair<std::string, int>{"c", 0}));
    EXPECT_EQ(closest[1], (std::pair<std::string, int>{"c0", 1}));
    // "c" scores 0 and "c0" to "c9" score 1, which makes eleven names. The tenth place goes to
    // "c8"; "c9" is cut, as are "c10" and "c11" at 2.
    EXPECT_EQ(closest.back(), (std::pair<std::string, int>{"c8", 1}));
}

TEST_F(ConsoleFixture, CommandNamesAreListedInOrderThroughTheWrapper) {
    // Each name replaces the {0} of the wrapper, and the separator also follows the last one.
    EXPECT_EQ(console.GetCommandsNames("<{0}>"),
              "<bind>, <help>, <snapshot-delete>, <snapshot-load>, <snapshot-save>, <unbind>, <unbindall>, ");
}

TEST_F(ConsoleFixture, TheRegistryGoesWithTheConsoleAndStaysEmptyWithoutDeveloperOptions) {
    EXPECT_EQ(ConsoleManager::consoleCommands.size(), 7u);
    // The fixture's root, input and console references name what is destroyed here, so the rest of
    // the test must not use them.
    Platform::Destroy(root);
    engine.Step();
    EXPECT_TRUE(ConsoleManager::consoleCommands.empty()) << "a new game starts with an empty registry";
    // Switched off before the new console is made, so that its start-up already sees the setting.
    Vog::Managers::DeveloperOptions::SetEnabled(false);
    Platform::Object& player = Platform::CreateObject("Player");
    player.AddComponent<Vog::Managers::InputManager>();
    player.AddComponent<ConsoleManager>();
    EXPECT_TRUE(ConsoleManager::consoleCommands.empty());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "Console ready."));
}

// ---- binds ------------------------------------------------------------------------------------

Platform::Json StoredBinds() {
    // With nothing stored the text "null" parses to a JSON null, which differs from a stored but
    // empty list.
    return Platform::Json::parse(Platform::Preferences::GetString(ConsoleManager::SAVE_NAME, "null"));
}

// A key is stored by its number in the enum, so renumbering Platform::Key would change the meaning
// of binds already saved.
Platform::Json Pair(Platform::Key key, const char* command) {
    return {{"key", static_cast<int>(key)}, {"command", command}};
}

TEST_F(ConsoleFixture, BindStoresTheLineAtTheFrontOfTheListAndInThePreferences) {
    // The key name is read in any letter case and answered in its proper spelling.
    EXPECT_EQ(Enter("bind f2 help"), "Added bind to \"F2\"");
    EXPECT_EQ(Enter("bind f1 snapshot-load test"), "Added bind to \"F1\"");
    ASSERT_EQ(console.consoleBinds.commandList.size(), 2u);
    // F1 was bound second and stands first, as a new bind goes to the front.
    EXPECT_EQ(console.consoleBinds.commandList.front().key, Platform::Key::F1);
    EXPECT_EQ(console.consoleBinds.commandList.front().command, "snapshot-load test");
    EXPECT_EQ(
        StoredBinds(),
        (Platform::Json{{"commandList",
                         {Pair(Platform::Key::F1, "snapshot-load test"), Pair(Platform::Key::F2, "help")}}}));
    // Flushed: a fresh read of the file has them.
    Platform::Preferences::Reload();
    EXPECT_EQ(StoredBinds()["commandList"].size(), 2u);
}

TEST_F(ConsoleFixture, BadKeyNamesAreAnsweredAndNothingIsStored) {
    struct Case {
        const char* line;
        const char* reply;
    };
    const std::vector<Case> table{
        {"bind f13 help", "Tried to bind command to: \"f13\", but its not a proper key name."},
        {"bind unknown help", "Tried to bind command to: \"unknown\", but its not a proper key name."},
        {"bind", "Tried to bind command to: \"\", but its not a proper key name."},
        {"unbind nokey", "Tried to unbind \"nokey\", but its not a proper key name."},
    };
    for (const Case& row : table) {
        EXPECT_EQ(Enter(row.line), row.reply) << row.line;
    }
    EXPECT_TRUE(console.consoleBinds.commandList.empty());
    // A refused line does not write even an empty list.
    EXPECT_FALSE(Platform::Preferences::HasKey(ConsoleManager::SAVE_NAME));
}

TEST_F(ConsoleFixture, UnbindTakesEveryPairOfTheKeyAndUnbindAllTakesThemAll) {
    Enter("bind f1 help");
    Enter("bind F2 help");
    Enter("bind f1 unbindall");
    // The list holds F1, F2, F1 at this point; one unbind removes both F1 pairs and leaves F2 in
    // place.
    EXPECT_EQ(Enter("unbind F1"), "Key \"F1\" is unbound.");
    EXPECT_EQ(StoredBinds(), (Platform::Json{{"commandList", {Pair(Platform::Key::F2, "help")}}}));
    EXPECT_FALSE(input.defaultBinds.TestBinds()->contains(Platform::Key::F1));
    EXPECT_EQ(Enter("unbindall"), "Removed all binds.");
    // The entry stays in the preferences with an empty array instead of being deleted.
    EXPECT_EQ(StoredBinds(), (Platform::Json{{"commandList", Platform::Json::array()}}));
    EXPECT_FALSE(input.defaultBinds.TestBinds()->contains(Platform::Key::F2));
    // The console's own toggle is no command bind.
    EXPECT_TRUE(input.defaultBinds.TestBinds()->contains(Platform::Key::BackQuote));
}

// The same line bound twice to a key makes two binds, and a press runs both. The counter therefore
// goes up by two per press: 2 before the restart, 4 after it.
TEST_F(ConsoleFixture, StoredBindsComeBackAtStartAndFireWithDeveloperOptionsOnly) {
    int fired = 0;
    ConsoleManager::AddCommand({"count", "", [&fired] { return std::to_string(++fired); }});
    Enter("bind f3 count");
    Enter("bind f3 count");
    PressKey(Platform::Key::F3);
    EXPECT_EQ(fired, 2) << "both binds of the key run";

    // A new game: the binds are read back from the preferences.
    Platform::Destroy(root);
    engine.Step();
    Platform::Object& again = Platform::CreateObject("Again");
    again.AddComponent<Vog::Managers::InputManager>();
    auto& reloaded = again.AddComponent<ConsoleManager>();
    // The registry was emptied along with the old console, so the command is added again. The
    // binds were loaded before this line and still work, because a bind keeps only the text and
    // finds its command when the key is pressed.
    ConsoleManager::AddCommand({"count", "", [&fired] { return std::to_string(++fired); }});
    ASSERT_EQ(reloaded.consoleBinds.commandList.size(), 2u);
    PressKey(Platform::Key::F3);
    EXPECT_EQ(fired, 4);
    Vog::Managers::DeveloperOptions::SetEnabled(false);
    // The binds are still in the list here, so the developer options must be checked at the press
    // and not just at loading.
    PressKey(Platform::Key::F3);
    EXPECT_EQ(fired, 4) << "test binds sleep without developer options";
}

// Text that is no JSON, or has the wrong shape at the top, gives an empty list. Inside a proper
// list a bad entry is dropped alone: the last row loses the numbers 99999 and 0, a key given as
// text, an entry without a key and a bare 3, and keeps only key 1.
TEST_F(ConsoleFixture, DamagedStoredBindsLeaveOutWhatCannotBeRead) {
    struct Case {
        const char* stored;
        std::size_t kept;
    };
    const std::vector<Case> table{
        {"not json", 0},
        {"[1, 2]", 0},
        {R"({"commandList": 7})", 0},
        {R"({"commandList": [{"key": 99999, "command": "help"}, {"key": 0, "command": "help"},
            {"key": "F1", "command": "help"}, {"command": "help"}, 3,
            {"key": 1, "command": "help"}]})",
         1},
    };
    for (const Case& row : table) {
        EXPECT_EQ(ConsoleManager::BindsFromJson(row.stored).commandList.size(), row.kept) << row.stored;
    }
}

} // namespace
} // namespace ConsoleTest
