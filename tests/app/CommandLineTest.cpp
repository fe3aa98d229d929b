// The command line the README documents: every flag parses, and the help gives each its own line.

#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using App::Options;

// One row of the table: arguments that must parse, and a check that the parsed options hold what
// they ask for. The first argument must be the flag itself, since both the printed name and the
// help search use it.
struct FlagCase {
    std::vector<std::string> arguments;
    bool (*holds)(const Options&);
};

// GoogleTest finds this overload by argument type, so a failing row is reported by its flag
// instead of as raw bytes.
void PrintTo(const FlagCase& row, std::ostream* out) {
    *out << row.arguments[0];
}

class EveryFlag : public ::testing::TestWithParam<FlagCase> {};

TEST_P(EveryFlag, ParsesAndHasALineOfItsOwnInTheHelp) {
    const FlagCase& row = GetParam();
    const auto parsed = App::ParseCommandLine(row.arguments);
    // The streamed message is evaluated only when the assertion fails, so the std::get for the
    // error never throws on a good parse.
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<App::CommandLineError>(parsed).message;
    EXPECT_TRUE(row.holds(std::get<Options>(parsed)));
    std::istringstream help(App::HelpText({}));
    // A flag that takes a value is followed by a space, and one without by two spaces: "  --seed "
    // but "  --headless  ".
    std::string expectedStart = "  " + row.arguments[0] + (row.arguments.size() > 1 ? " " : "  ");
    int lines = 0;
    for (std::string line; std::getline(help, line);) {
        // rfind with position 0 matches only at the start of the line. More than four further
        // characters must follow, so a bare flag doesn't count: after the nine of "  --seed " the
        // line needs at least 14.
        lines += line.rfind(expectedStart, 0) == 0 && line.size() > expectedStart.size() + 4 ? 1 : 0;
    }
    EXPECT_EQ(lines, 1) << App::HelpText({});
}

// A new flag needs a row here, as the test does not look for flags in the help by itself.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, EveryFlag,
    ::testing::Values(
        FlagCase{{"--headless"}, [](const Options& o) { return o.headless; }},
        FlagCase{{"--data-dir", "saves"}, [](const Options& o) { return o.dataDir == "saves"; }},
        FlagCase{{"--seed", "7"}, [](const Options& o) { return o.seed == 7u; }},
        FlagCase{{"--fixed-dt", "0.5"}, [](const Options& o) { return o.fixedDt == 0.5; }},
        FlagCase{{"--script", "a.script"}, [](const Options& o) { return o.script == "a.script"; }},
        FlagCase{{"--dump", "d.json"}, [](const Options& o) { return o.dump == "d.json"; }},
        FlagCase{{"--screenshot", "s.png"}, [](const Options& o) { return o.screenshot == "s.png"; }},
        FlagCase{{"--frames", "12"}, [](const Options& o) { return o.frames == 12u; }},
        FlagCase{{"--showcase"}, [](const Options& o) { return o.showcase; }},
        FlagCase{{"--level", "ch_0_lvl_3"}, [](const Options& o) { return o.level == "ch_0_lvl_3"; }},
        FlagCase{{"--help"}, [](const Options& o) { return o.help; }},
        FlagCase{{"--version"}, [](const Options& o) { return o.version; }}));

TEST(CommandLine, HelpEndsWithTheLevelIdsAndSaysWhenThereAreNone) {
    const std::string help = App::HelpText({"ch_0_lvl_0", "ch_0_lvl_1"});
    // The newline in the searched text proves that the list stops after the second id.
    EXPECT_NE(help.find("levels (--level): ch_0_lvl_0 ch_0_lvl_1\n"), std::string::npos) << help;
    EXPECT_NE(App::HelpText({}).find("levels (--level): none"), std::string::npos);
}

struct BadLine {
    std::vector<std::string> arguments;
    const char* message;
};

void PrintTo(const BadLine& row, std::ostream* out) {
    *out << row.message;
}

class BadCommandLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadCommandLine, IsRefusedNamingTheFlag) {
    const auto parsed = App::ParseCommandLine(GetParam().arguments);
    ASSERT_TRUE(std::holds_alternative<App::CommandLineError>(parsed));
    // The whole message is compared, so any change of wording must be made in the table too.
    EXPECT_EQ(std::get<App::CommandLineError>(parsed).message, GetParam().message);
}

// A missing value and an empty one are different errors: "--level" alone needs a value, while
// "--dump" followed by an empty string has a bad one. For --fixed-dt both 0 and 2 are refused,
// though 0.5 passes above.
INSTANTIATE_TEST_SUITE_P(CommandLine, BadCommandLine,
                         ::testing::Values(BadLine{{"--fly"}, "unknown argument '--fly'"},
                                           BadLine{{"--level"}, "--level needs a value"},
                                           BadLine{{"--seed", "-1"}, "bad value '-1' for --seed"},
                                           BadLine{{"--fixed-dt", "0"}, "bad value '0' for --fixed-dt"},
                                           BadLine{{"--fixed-dt", "2"}, "bad value '2' for --fixed-dt"},
                                           BadLine{{"--frames", "ten"}, "bad value 'ten' for --frames"},
                                           BadLine{{"--dump", ""}, "bad value '' for --dump"}));

} // namespace
