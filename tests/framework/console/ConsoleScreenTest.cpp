/*
 * Drives the console screen as a user would, by typing, keys, taps and the drop-down, and checks
 * its input line, history and log. ApplyCommand runs a line through the console manager and puts
 * it into the history, which is also saved to the preferences. Log text carries links whose
 * handlers run their line again when clicked. Some tests call the screen directly; those about
 * opening, typing and binds send events through the back-end and step the engine.
 */
#include "ConsoleFixture.h"
#include "framework/gui/ConsoleGuiElement.h"
#include "framework/gui/GuiManager.h"
#include "platform/services/Json.h"
#include "platform/ui/Label.h"

#include <gmock/gmock.h>
#include <map>
#include <set>

namespace ConsoleTest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Vog::Gui::ConsoleGuiElement;
using Vog::Gui::ConsoleLinksHandler;
using Vog::Managers::ConsoleManager;
using Vog::Managers::GuiManager;

// The shipped interface, console layout included.
class ConsoleScreen : public ConsoleFixture {
protected:
    // The base fixture's members are built first, so the engine, input and console already exist
    // when the interface is created.
    GuiManager& gui = Platform::CreateObject("GuiManager").AddComponent<GuiManager>();
    ConsoleGuiElement& screen = *gui.ConsoleGui();

    // Reads the saved copy, which can be shorter than the history in memory. With nothing saved
    // the default text gives an empty list.
    std::vector<std::string> StoredHistory() const {
        const auto stored = Platform::Json::parse(
            Platform::Preferences::GetString(Vog::Gui::CommandStack::SAVE_COMMAND_NAME, R"({"stack": []})"));
        return stored["stack"].get<std::vector<std::string>>();
    }
    std::vector<ConsoleLinksHandler*> Links() const {
        return screen.GetObject().GetComponentsInChildren<ConsoleLinksHandler>();
    }
};

// Only a repeat of the line just before it is dropped: the second "help" is, while the one after
// "nonsense here" is kept. Blank lines leave no entry, but a line that names no command does.
TEST_F(ConsoleScreen, EnteredLinesAreKeptNewestFirstOnceEachInARow) {
    ASSERT_NE(gui.ConsoleGui(), nullptr);
    for (const char* line : {"help", "help", "  ", "nonsense here", "help", ""}) {
        screen.ApplyCommand(line, false);
    }
    EXPECT_THAT(screen.commandStack.stack, ElementsAre("help", "nonsense here", "help"));
    EXPECT_THAT(StoredHistory(), ElementsAre("help", "nonsense here", "help"));
}

TEST_F(ConsoleScreen, SavingKeepsTheFifteenNewestLines) {
    for (int i = 1; i <= 16; ++i) {
        screen.ApplyCommand("line" + std::to_string(i), false);
    }
    // The limit applies to the saved copy alone: memory keeps all sixteen lines, and the oldest,
    // "line1", is missing from the preferences.
    EXPECT_EQ(screen.commandStack.stack.size(), 16u);
    const std::vector<std::string> stored = StoredHistory();
    ASSERT_EQ(stored.size(), 15u);
    EXPECT_EQ(stored.front(), "line16");
    EXPECT_EQ(stored.back(), "line2");
}

TEST_F(ConsoleScreen, LoadingTheHistoryOverwritesItUnlessNoneIsStored) {
    screen.commandStack.stack = {"kept"};
    Platform::Preferences::DeleteKey(Vog::Gui::CommandStack::SAVE_COMMAND_NAME);
    screen.LoadStack();
    EXPECT_THAT(screen.commandStack.stack, ElementsAre("kept"));
    // The 4 is no string and is skipped without losing its neighbours.
    Platform::Preferences::SetString(Vog::Gui::CommandStack::SAVE_COMMAND_NAME,
                                     R"({"stack": ["b", 4, "a"]})");
    screen.LoadStack();
    EXPECT_THAT(screen.commandStack.stack, ElementsAre("b", "a"));
    // Text that cannot be parsed leaves the history in memory as it was.
    Platform::Preferences::SetString(Vog::Gui::CommandStack::SAVE_COMMAND_NAME, "{broken");
    screen.LoadStack();
    EXPECT_THAT(screen.commandStack.stack, ElementsAre("b", "a"));
}

// Position -1 means that no entry is shown. Down moves to older lines, from -1 to 0, 1, 2 and back
// to -1 with an empty input. Up moves to newer ones, but from 0 it goes straight to the oldest at
// 2, without the empty stop.
TEST_F(ConsoleScreen, TheArrowsWalkTheHistoryAndPastItsEndClearTheInput) {
    struct Step {
        bool up;
        const char* input;
        int position;
    };
    // History newest first: c, b, a.
    const std::vector<Step> steps{
        {false, "c", 0},
        {false, "b", 1},
        {false, "a", 2},
        {false, "", -1},
        // Up from no entry shows the oldest.
        {true, "a", 2},
        {true, "b", 1},
        {true, "c", 0},
        {true, "a", 2},
    };
    screen.commandStack.stack = {"c", "b", "a"};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].up ? screen.OnArrowUp() : screen.OnArrowDown();
        EXPECT_EQ(screen.InputText(), steps[i].input) << "step " << i;
        EXPECT_EQ(screen.StackPos, steps[i].position) << "step " << i;
    }
    // The position is still 2 when the history is emptied, so Up has to reset it to -1 instead of
    // using it as an index.
    screen.commandStack.stack.clear();
    screen.OnArrowUp();
    EXPECT_EQ(screen.StackPos, -1) << "no history, no position";
}

TEST_F(ConsoleScreen, TheHistoryDropDownCopiesTheChosenLine) {
    screen.commandStack.stack = {"newest", "older"};
    screen.OpenStackDropDown();
    EXPECT_THAT(screen.DropdownOptions(), ElementsAre("newest", "older"));
    screen.SelectDropdownOption(1);
    EXPECT_EQ(screen.InputText(), "older");
    // Choosing an entry also moves the history position to it, so the arrows go on from there, and
    // the list closes.
    EXPECT_EQ(screen.StackPos, 1);
    EXPECT_TRUE(screen.DropdownOptions().empty());
}

TEST_F(ConsoleScreen, TheBackQuoteKeyOpensTheConsoleAndTypingRunsALine) {
    PressKey(Platform::Key::BackQuote);
    ASSERT_TRUE(screen.IsOpen());
    // The text event holds the back quote too, as pressing the key that opens the console also
    // types its character.
    Type("`hel");
    EXPECT_EQ(screen.InputText(), "hel") << "the toggle key is not typed";
    EXPECT_THAT(screen.DropdownOptions(), ElementsAre("help"));
    Type("p");
    PressKey(Platform::Key::Return);
    EXPECT_THAT(screen.commandStack.stack, ElementsAre("help"));
    EXPECT_THAT(console.LastReply().value_or(""), HasSubstr("Commands: "));
    EXPECT_EQ(screen.InputText(), "");
    // The line itself and every command name of the reply can be tapped.
    EXPECT_THAT(screen.ConsoleLogs, HasSubstr("<link=\"help\">help</link>"));
    EXPECT_FALSE(Links().empty());
    PressKey(Platform::Key::Escape);
    EXPECT_FALSE(screen.IsOpen()) << "Back closes the console";
    PressKey(Platform::Key::BackQuote);
    EXPECT_TRUE(screen.IsOpen());
    PressKey(Platform::Key::BackQuote);
    EXPECT_FALSE(screen.IsOpen());
}

TEST_F(ConsoleScreen, ATappedLinkRunsItsLine) {
    screen.ApplyCommand("bind f5 help", false);
    screen.ApplyCommand("snapshot-load", false);
    gui.ToggleConsole(true);
    engine.Step();
    const auto links = Links();
    const auto bindLink = std::find_if(links.begin(), links.end(), [](const ConsoleLinksHandler* link) {
        return link->linkId == "bind f5 help";
    });
    ASSERT_NE(bindLink, links.end());
    // Replaces the last reply, so the "Added bind" expected below can only come from the click.
    // The link was found before this and is still used after it.
    screen.ApplyCommand("unbindall", false);
    (*bindLink)->OnPointerClick({});
    EXPECT_EQ(console.LastReply(), "Added bind to \"F5\"");
    // A tapped line enters the history like a typed one.
    EXPECT_EQ(screen.commandStack.stack.front(), "bind f5 help");
}

TEST_F(ConsoleScreen, EveryCommandTheHelpListsCanBeTapped) {
    gui.ToggleConsole(true);
    screen.ApplyCommand("help", false);
    std::vector<std::string> ids;
    for (const ConsoleLinksHandler* link : Links()) {
        ids.push_back(link->linkId);
    }
    // The first "help" is the entered line itself; the names in the reply follow in alphabetical
    // order. That puts "snapshot-load" at index 4, which the click below relies on.
    EXPECT_THAT(ids, ElementsAre("help", "bind", "help", "snapshot-delete", "snapshot-load", "snapshot-save",
                                 "unbind", "unbindall"));
    Links()[4]->OnPointerClick({});
    EXPECT_EQ(console.LastReply(), "There are no saved snapshots.");
}

TEST_F(ConsoleScreen, BindsDoNotFireWhileTheConsoleIsOpen) {
    int fired = 0;
    ConsoleManager::AddCommand({"count", "", [&fired] { return std::to_string(++fired); }});
    screen.ApplyCommand("bind f6 count", false);
    gui.ToggleConsole(true);
    PressKey(Platform::Key::F6);
    EXPECT_EQ(fired, 0);
    gui.ToggleConsole(false);
    // The same key fires once the console is shut, which shows that the 0 above came from the open
    // console and not from a bad bind.
    PressKey(Platform::Key::F6);
    EXPECT_EQ(fired, 1);
}

TEST_F(ConsoleScreen, TheConsoleStaysShutWithoutDeveloperOptions) {
    Vog::Managers::DeveloperOptions::SetEnabled(false);
    PressKey(Platform::Key::BackQuote);
    EXPECT_FALSE(screen.IsOpen());
}

TEST_F(ConsoleScreen, TheLogKeepsItsNewestLines) {
    // The limit counts lines, whatever its name says. The three messages hold four lines, since
    // one has a break in it, so the oldest, "one", is dropped.
    screen.consoleLogCharsLimit = 3;
    for (const char* line : {"one", "two\nthree", "four"}) {
        screen.MessageLog(line, true);
    }
    EXPECT_EQ(screen.ConsoleLogs, "two\nthree\nfour");
    // The console manager returns the same log with each line break written as a backslash and an
    // n.
    EXPECT_EQ(console.ConsoleLogsWithEscapedLineBreaks(), "two\\nthree\\nfour");
    // With false as the second argument the message replaces the log instead of being added to it.
    screen.MessageLog("fresh", false);
    EXPECT_EQ(screen.ConsoleLogs, "fresh");
}

TEST_F(ConsoleScreen, TheInputLineTheLogAndTheSuggestionsAreSetInTheMonospaceFace) {
    PressKey(Platform::Key::BackQuote);
    ASSERT_TRUE(screen.IsOpen());
    Type("help");
    PressKey(Platform::Key::Return);
    // Typed after the first line has run, so that the log and the suggestions both have labels to
    // look at.
    Type("snap");
    const auto labels = screen.GetObject().GetComponentsInChildren<Platform::Label>();
    std::map<std::string, std::set<std::string>> faces; // by kind of node
    for (const Platform::Label* label : labels) {
        const std::string& node = label->GetObject().Name();
        // Log nodes are grouped by the part of their name before the dot. A name without one stays
        // whole, because find then returns npos and substr takes everything.
        const std::string kind = node.substr(0, node.find('.'));
        if (node == "Label.Input" || kind == "Line" || node == "Label.Option") {
            faces[kind == "Line" ? kind : node].insert(
                std::string(Platform::EnumNames<Platform::FontFamily>::ToString(label->family)));
        }
    }
    using Faces = std::map<std::string, std::set<std::string>>;
    // Comparing the whole map fails both for a second face within a kind and for a kind of which
    // no label was found.
    EXPECT_EQ(faces, (Faces{{"Label.Input", {"Mono"}}, {"Label.Option", {"Mono"}}, {"Line", {"Mono"}}}));
}

} // namespace
} // namespace ConsoleTest
