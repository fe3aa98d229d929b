/*
 * Loads character figures from JSON files and checks what loading leaves behind: the entries on
 * the animation component, the clips on its skeleton and the errors in the log. The shipped
 * figures come from the content root the base fixture sets, and each requested animation is played
 * until its follow-up runs. Broken and edited figures are written to a temporary directory, which
 * has to become the content root before LoadFigure is called. The log belongs to the fixture, so
 * error counts add up over the loads within one test.
 */
#include "CharacterAnimationTest.h"
#include "game/characters/EnemySkeletonAnimation.h"
#include "game/characters/PlayerSkeletonAnimation.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Platform::LogLevel;

class CharacterFigureTest : public CharacterAnimationTest::CharacterAnimationTest {
protected:
    // Every value the game asks the figure for loads, has an entry and plays a clip of the figure.
    template <class Player, class Animation>
    void ExpectShippedFigure(const char* contentPath, const std::vector<Animation>& requested) {
        // The component is added bare, not through AddPlayer, because LoadFigure has to bring both
        // the clips and the entries.
        auto& player = figure.AddComponent<Player>();
        EXPECT_TRUE(player.LoadFigure(contentPath));
        // Counted before anything plays, so a complaint about the file is told apart from one
        // about playing it.
        EXPECT_EQ(log.CountOf(LogLevel::Error), 0u);
        EXPECT_EQ(log.CountOf(LogLevel::Warning), 0u);
        for (const Animation animation : requested) {
            SCOPED_TRACE(std::string(Platform::EnumNames<Animation>::ToString(animation)));
            bool followedUp = false;
            player.PlayAnimation(animation, [&followedUp] { followedUp = true; });
            EXPECT_NE(ClipOnTrack0(), "");
            // 300 frames of 1/60 s are five seconds; the default of 120 would fail a clip longer
            // than two. -1 means the limit ran out first.
            EXPECT_NE(FramesUntil([&followedUp] { return followedUp; }, 300), -1);
            EXPECT_EQ(log.CountOf(LogLevel::Error), 0u);
        }
    }

    // A second character with a skeleton of its own.
    PlayerSkeletonAnimation& NewCharacter() {
        // Unlike the fixture's figure, whose skeleton sits on a child body, this one carries it on
        // the same object.
        Platform::Object& character = Platform::CreateObject("Character");
        character.AddComponent<Platform::SkeletonAnimation>();
        return character.AddComponent<PlayerSkeletonAnimation>();
    }
};

TEST_F(CharacterFigureTest, ThePlayersFigureLoadsCleanlyAndPlaysEveryAnimationTheGameAsksFor) {
    using enum PlayerAnimations;
    ExpectShippedFigure<PlayerSkeletonAnimation, PlayerAnimations>(
        "figures/player", {Idle, Damage, Move, CrossbowAttack, DaggerAttack, Death});
}

TEST_F(CharacterFigureTest, TheMonstersFigureLoadsCleanlyAndPlaysEveryAnimationTheGameAsksFor) {
    using enum EnemyAnimations;
    ExpectShippedFigure<EnemySkeletonAnimation, EnemyAnimations>(
        "figures/monster", {Idle, Gryzelka, Move, CrossbowAttacked, DaggerAttacked, Death});
}

// One broken figure, with what the log must say and what the component must still hold after
// loading it.
struct BadFigureCase {
    const char* name;
    // The JSON text itself, not a path; Write puts it on disk.
    const char* file;
    const char* error; // what the log names: the file and the field
    std::size_t animationsKept;
};

// Lets a failing case be printed by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const BadFigureCase& c) {
    return out << c.name;
}

class BadFigureTest : public CharacterFigureTest, public ::testing::WithParamInterface<BadFigureCase> {
protected:
    // The base constructor has already set the real content root; this body runs after it and
    // after root is initialised, so the temporary directory wins.
    BadFigureTest() { Platform::Resources::SetContentRoot(root); }
    // Done in the destructor, so the directory goes even when an assertion ends the test early.
    ~BadFigureTest() override { std::filesystem::remove_all(root); }

    void Write(const char* text) {
        std::filesystem::create_directories(root / "figures");
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before a load reads it.
        std::ofstream(root / "figures" / "bad.json") << text;
    }

    // The process id and the case name keep test processes running side by side out of each
    // other's directory.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("gloomhall_figures_" + std::to_string(getpid()) + "_" + std::string(GetParam().name));
};

TEST_P(BadFigureTest, IsReportedWithTheFileAndTheFieldAndKeepsTheGoodEntries) {
    Write(GetParam().file);
    auto& player = figure.AddComponent<PlayerSkeletonAnimation>();
    // False means that something was reported, not that nothing was loaded: the good entries are
    // counted below.
    EXPECT_FALSE(player.LoadFigure("figures/bad"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().error)) << log.Lines().size() << " lines";
    EXPECT_EQ(player.animations.size(), GetParam().animationsKept);
}

TEST_P(BadFigureTest, IsReportedAgainForEveryCharacterBuiltFromIt) {
    Write(GetParam().file);
    EXPECT_FALSE(figure.AddComponent<PlayerSkeletonAnimation>().LoadFigure("figures/bad"));
    // The first load sets the measure, whatever number of errors the file gives; sharing a figure
    // must not swallow them for the second character.
    const std::size_t once = log.CountOf(LogLevel::Error);
    EXPECT_FALSE(NewCharacter().LoadFigure("figures/bad"));
    EXPECT_EQ(log.CountOf(LogLevel::Error), 2 * once);
}

// The good clip and entry come first in each figure FigureWith builds, so an added fragment has
// index 1, as in "animations[1].animName".
constexpr const char* IDLE_CLIP = R"({"name": "idle", "duration": 1, "loop": true, "pose": "bob"})";
constexpr const char* IDLE_ENTRY = R"({"animation": "Idle", "animName": "idle", "isLooping": true})";

// A fragment is pasted straight after the good item, so it must be empty or begin with its own
// comma.
std::string FigureWith(const std::string& clip, const std::string& entry) {
    return R"({"clips": [)" + std::string(IDLE_CLIP) + clip + R"(], "animations": [)" + IDLE_ENTRY + entry +
           "]}";
}

// The cases keep the c_str() of these strings, so they live at namespace scope. Gryzelka is a
// monster's animation, which the player's enumeration does not know.
const std::string UNKNOWN_ANIMATION =
    FigureWith("", R"(, {"animation": "Gryzelka", "animName": "idle", "isLooping": false})");
// The clip table holds just "idle", so "hit" names nothing.
const std::string MISSING_CLIP =
    FigureWith("", R"(, {"animation": "Damage", "animName": "hit", "isLooping": false})");
// The number 1 is not a JSON boolean and is not taken for true.
const std::string BAD_LOOP_FLAG =
    FigureWith("", R"(, {"animation": "Damage", "animName": "idle", "isLooping": 1})");
const std::string BAD_CLIP = FigureWith(R"(, {"name": "hit", "duration": 0.5, "pose": "wobble"})", "");

// The first four cases spoil one item beside a good idle entry, so one entry is kept; the last two
// have no entry to keep.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFigureTest,
    ::testing::Values(
        BadFigureCase{"UnknownAnimation", UNKNOWN_ANIMATION.c_str(), "figures/bad: animations[1].animation",
                      1},
        BadFigureCase{"MissingClip", MISSING_CLIP.c_str(), "figures/bad: animations[1].animName", 1},
        BadFigureCase{"BadLoopFlag", BAD_LOOP_FLAG.c_str(), "figures/bad: animations[1].isLooping", 1},
        BadFigureCase{"BadClip", BAD_CLIP.c_str(), "figures/bad: clips: [1].pose", 1},
        BadFigureCase{"NoAnimations", R"({"clips": []})", "figures/bad: expected an object", 0},
        BadFigureCase{"NotJson", "{", "figures/bad", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Characters of a kind share the figure read for the first of them, and a figure file edited since
// reaches the next character built.
TEST_F(CharacterFigureTest, CharactersOfAKindShareAFigureUntilItsFileChanges) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("gloomhall_shared_figure_" + std::to_string(getpid()));
    Platform::Resources::SetContentRoot(root);
    std::filesystem::create_directories(root / "figures");
    const auto write = [&root](const std::string& text) {
        std::ofstream(root / "figures" / "kind.json") << text;
    };
    write(FigureWith("", ""));
    auto& first = figure.AddComponent<PlayerSkeletonAnimation>();
    ASSERT_TRUE(first.LoadFigure("figures/kind"));
    auto& second = NewCharacter();
    ASSERT_TRUE(second.LoadFigure("figures/kind"));
    EXPECT_EQ(second.animations.size(), 1u);
    EXPECT_NE(second.skelAnimation->Clips().Find("idle"), nullptr);
    second.PlayAnimation(PlayerAnimations::Idle);
    ASSERT_NE(second.skelAnimation->State().Current(0), nullptr);
    EXPECT_EQ(second.skelAnimation->State().Current(0)->Clip().name, "idle") << "the shared table plays";

    // Nothing announces the edit: the next LoadFigure has to notice by itself that the same path
    // now holds two clips and two entries.
    write(FigureWith(R"(, {"name": "hit", "duration": 0.5, "pose": "shake"})",
                     R"(, {"animation": "Damage", "animName": "hit", "isLooping": false})"));
    auto& third = NewCharacter();
    ASSERT_TRUE(third.LoadFigure("figures/kind"));
    EXPECT_EQ(third.animations.size(), 2u);
    EXPECT_NE(third.skelAnimation->Clips().Find("hit"), nullptr);
    EXPECT_EQ(first.skelAnimation->Clips().Find("hit"), nullptr)
        << "a character built before keeps its figure";
    EXPECT_EQ(log.CountOf(LogLevel::Error), 0u);
    std::filesystem::remove_all(root);
}

} // namespace
