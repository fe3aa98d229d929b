// Level templates are content: a broken one must be refused with a message that leads the designer
// to the field, and the shipped ones must load clean.

#include "game/level/LevelTemplate.h"

#include "../../platform/services/TempDataDirectory.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

#include <gtest/gtest.h>

namespace {

using Platform::Json;
using Platform::LogCapture;
using Platform::LogLevel;

// The two rooms are neighbours, so together they already make the smallest valid level with a
// start, an end and a way between them. Tests add a third room or leave one out to study a single
// rule.
constexpr const char* START = R"({"roomPosition": [0, 0], "startingRoom": true})";
constexpr const char* END = R"({"roomPosition": [1, 0], "endingRoom": true})";

// The extra members are spliced in ahead of the rooms, so a non-empty text must end with its own
// comma.
Json Level(const std::string& rooms, const std::string& extra = "") {
    return Json::parse("{" + extra + R"("rooms": [)" + rooms + "]}");
}

TEST(LevelTemplateTest, KeepsRoomsInAuthoredOrderWithTheirFlags) {
    LogCapture log;
    // The end room is written first and the start second, so the flags and not the order must
    // decide which is which, and a reader that moved the start to the front would fail.
    const auto level = LevelTemplate::Read(
        Level(
            std::string(END) + "," + START + R"(, {"roomPosition": [-1, 2], "forceMonsterHere": true,
              "forceTreasureHere": true, "itemToPlace": "Item.Key", "positionType": "Central"})",
            R"("monsters": 3, "disableSpawningClutter": true, "itemsToSpawn": ["Item.Heart", "Item.Lantern"],
               "teachesFighting": true,)"),
        "levels/test");
    ASSERT_TRUE(level);
    ASSERT_EQ(level->rooms.size(), 3u);
    EXPECT_TRUE(level->rooms[0].endingRoom);
    EXPECT_TRUE(level->rooms[1].startingRoom);
    const RoomTemplate& third = level->rooms[2];
    EXPECT_EQ(third.roomPosition, (Platform::Vector2{-1, 2}));
    // ForceItemHere is asked as a question, not read from a member of its own: it holds for this
    // room, which names an item, and not for the rooms of the defaults test, which name none.
    EXPECT_TRUE(third.forceMonsterHere && third.forceTreasureHere && third.ForceItemHere());
    EXPECT_EQ(third.itemToPlace, "Item.Key");
    EXPECT_EQ(third.positionType, RoomPositionSetup::Central);
    // Three monsters in three rooms is the highest number the range allows.
    EXPECT_EQ(level->monsters, 3);
    EXPECT_TRUE(level->disableSpawningClutter);
    EXPECT_EQ(level->itemsToSpawn, (std::vector<std::string>{"Item.Heart", "Item.Lantern"}));
    EXPECT_TRUE(level->teachesFighting);
    EXPECT_EQ(log.CountOf(LogLevel::Error) + log.CountOf(LogLevel::Warning), 0u);
}

// The smallest level with nothing else written shows each default. The default of two monsters
// also just fits the two rooms here.
TEST(LevelTemplateTest, DefaultsWhereContentIsSilent) {
    const auto level = LevelTemplate::Read(Level(std::string(START) + "," + END), "levels/test");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->monsters, 2);
    EXPECT_FALSE(level->disableSpawningClutter);
    EXPECT_TRUE(level->itemsToSpawn.empty());
    EXPECT_FALSE(level->teachesFighting);
    EXPECT_FALSE(level->rooms[0].ForceItemHere());
}

struct BrokenLevel {
    // Serves both as the failure text and, once cleaned, as the test's name, so no two rows may
    // share it.
    const char* what;
    std::string json;
    // Looked for in the captured errors; a row may give just the opening part of the message, as
    // the one for a position of a single number does.
    const char* message;
};

class BrokenLevelTest : public ::testing::TestWithParam<BrokenLevel> {};

// Refusal has two halves: no template comes back, and the log names the file and the exact field,
// with list indexes such as rooms[2], so the designer can go straight to it.
TEST_P(BrokenLevelTest, IsRefusedNamingFileAndField) {
    LogCapture log;
    const auto level = LevelTemplate::Read(Json::parse(GetParam().json), "levels/broken");
    EXPECT_FALSE(level);
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().message)) << GetParam().what;
}

// The start is rooms[0] and the end rooms[1], so a room added after them is rooms[2] in the
// expected messages.
const std::string BOTH = std::string(START) + "," + END;

// Rows sit on both sides of each limit where they can. With two rooms, monsters may be 0 to 2, so
// -1 and 3 are refused. The position 4294967297 is 2^32 + 1: cut down to 32 bits it would become 1
// and pass for a valid place, so the range must be checked on the full number. In the unreachable
// level the rooms (0, 1) and (2, 1) have a gap at (1, 1), which no walk crosses.
INSTANTIATE_TEST_SUITE_P(
    Content, BrokenLevelTest,
    ::testing::Values(
        BrokenLevel{"no rooms", R"({"rooms": []})", "levels/broken: rooms: expected a list of rooms"},
        BrokenLevel{"no start", "{\"rooms\": [" + std::string(END) + "]}",
                    "levels/broken: rooms: no room is the starting room"},
        BrokenLevel{"no end", "{\"rooms\": [" + std::string(START) + "]}",
                    "levels/broken: rooms: no room is the ending room"},
        BrokenLevel{"two rooms on one place", "{\"rooms\": [" + BOTH + R"(, {"roomPosition": [1, 0]}]})",
                    "levels/broken: rooms[2].roomPosition: rooms[1] already stands at (1, 0)"},
        BrokenLevel{"position of one number", "{\"rooms\": [" + BOTH + R"(, {"roomPosition": [2]}]})",
                    "levels/broken: rooms[2].roomPosition: expected two whole numbers"},
        BrokenLevel{"fractional position", "{\"rooms\": [" + BOTH + R"(, {"roomPosition": [2.5, 0]}]})",
                    "levels/broken: rooms[2].roomPosition: expected two whole numbers"},
        BrokenLevel{"flag of the wrong kind",
                    "{\"rooms\": [" + BOTH + R"(, {"roomPosition": [2, 0], "forceMonsterHere": "yes"}]})",
                    "levels/broken: rooms[2].forceMonsterHere: expected true or false"},
        BrokenLevel{"lesson flag of the wrong kind", "{\"teachesFighting\": 1, \"rooms\": [" + BOTH + "]}",
                    "levels/broken: teachesFighting: expected true or false"},
        BrokenLevel{"unknown place",
                    "{\"rooms\": [" + BOTH + R"(, {"roomPosition": [2, 0], "positionType": "Middle"}]})",
                    "levels/broken: rooms[2].positionType: unknown place 'Middle'"},
        BrokenLevel{"negative monsters", "{\"monsters\": -1, \"rooms\": [" + BOTH + "]}",
                    "levels/broken: monsters: expected 0 to 2 (the level's rooms), got -1"},
        // Numbers at the int limits: each is refused by its range before any sum can overflow.
        BrokenLevel{"monsters at the int limit", "{\"monsters\": 2147483647, \"rooms\": [" + BOTH + "]}",
                    "levels/broken: monsters: expected 0 to 2 (the level's rooms), got 2147483647"},
        BrokenLevel{"more monsters than rooms", "{\"monsters\": 3, \"rooms\": [" + BOTH + "]}",
                    "levels/broken: monsters: expected 0 to 2 (the level's rooms), got 3"},
        BrokenLevel{"position at the highest int",
                    "{\"rooms\": [" + BOTH + R"(, {"roomPosition": [2147483647, 0]}]})",
                    "levels/broken: rooms[2].roomPosition: expected two whole numbers from -1000 to 1000"},
        BrokenLevel{"position at the lowest int",
                    "{\"rooms\": [" + BOTH + R"(, {"roomPosition": [0, -2147483648]}]})",
                    "levels/broken: rooms[2].roomPosition: expected two whole numbers from -1000 to 1000"},
        BrokenLevel{"position beyond int",
                    "{\"rooms\": [" + BOTH + R"(, {"roomPosition": [4294967297, 0]}]})",
                    "levels/broken: rooms[2].roomPosition: expected two whole numbers from -1000 to 1000"},
        BrokenLevel{"position just outside the grid",
                    "{\"rooms\": [" + BOTH + R"(, {"roomPosition": [1001, 0]}]})",
                    "levels/broken: rooms[2].roomPosition: expected two whole numbers from -1000 to 1000"},
        BrokenLevel{"two starting rooms",
                    "{\"rooms\": [" + BOTH + R"(, {"roomPosition": [2, 0], "startingRoom": true}]})",
                    "levels/broken: rooms[2].startingRoom: rooms[0] is the starting room already"},
        BrokenLevel{"two ending rooms",
                    "{\"rooms\": [" + BOTH + R"(, {"roomPosition": [2, 0], "endingRoom": true}]})",
                    "levels/broken: rooms[2].endingRoom: rooms[1] is the ending room already"},
        BrokenLevel{"unreachable ending room",
                    "{\"rooms\": [" + std::string(START) +
                        R"(, {"roomPosition": [0, 1]}, {"roomPosition": [2, 1], "endingRoom": true}]})",
                    "levels/broken: rooms[2].endingRoom: no way of rooms leads there from the starting room"},
        BrokenLevel{"room popup that is not a popup",
                    "{\"rooms\": [" + BOTH + R"(, {"roomPosition": [2, 0], "popupOnEnter": {"popup": "Tutorial_Four"}}]})",
                    "levels/broken: rooms[2].popupOnEnter.popup: expected the name of a popup, got 'Tutorial_Four'"},
        BrokenLevel{"room popup waiting over a minute",
                    "{\"rooms\": [" + BOTH +
                        R"(, {"roomPosition": [2, 0], "popupOnEnter": {"popup": "Tutorial_One", "delay": 61}}]})",
                    "levels/broken: rooms[2].popupOnEnter.delay: expected 0 to 60 seconds, got 61"},
        BrokenLevel{"room popup given as a name only",
                    "{\"rooms\": [" + BOTH + R"(, {"roomPosition": [2, 0], "popupOnEnter": "Tutorial_One"}]})",
                    "levels/broken: rooms[2].popupOnEnter: expected an object with popup, delay and playOnce"},
        BrokenLevel{"item that is not an id",
                    "{\"itemsToSpawn\": [\"Item.Key\", 4], \"rooms\": [" + BOTH + "]}",
                    "levels/broken: itemsToSpawn[1]: expected an item id"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, so "no
        // rooms" becomes "no_rooms".
        std::string name = info.param.what;
        for (char& c : name) {
            // The cast matters because isalnum is undefined for a negative char value.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

// All three members differ from what an untouched popup might hold by accident, and the first room
// shows that a room without the member has no popup at all.
TEST(LevelTemplateTest, ARoomPopupKeepsItsPopupDelayAndPlayOnce) {
    const auto level = LevelTemplate::Read(
        Level(BOTH + R"(, {"roomPosition": [2, 0], "popupOnEnter": {"popup": "Tutorial_Two", "delay": 0.5, "playOnce": false}})"),
        "levels/test");
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->rooms[0].popupOnEnter);
    ASSERT_TRUE(level->rooms[2].popupOnEnter);
    EXPECT_EQ(level->rooms[2].popupOnEnter->popup, Popups::Tutorial_Two);
    EXPECT_FLOAT_EQ(level->rooms[2].popupOnEnter->delay, 0.5f);
    EXPECT_FALSE(level->rooms[2].popupOnEnter->playOnce);
}

TEST(LevelTemplateTest, ARoomKeepsItsHintAndRoomsWithoutOneHaveNone) {
    const auto level =
        LevelTemplate::Read(Level(BOTH + R"(, {"roomPosition": [2, 0], "hint": "{HintTutorialKey}"})"), "levels/test");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->rooms[0].hint, "");
    // The key in braces is kept as written; reading a template does not turn it into display text.
    EXPECT_EQ(level->rooms[2].hint, "{HintTutorialKey}");
}

// A 40 x 40 level whose start (0, 0) and end (39, 0) lie either side of a wall down column 20, with
// a gap in the wall at `gap` (none when negative).
Json WalledLevel(int gap) {
    std::string rooms;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            // A negative gap equals no row, so the whole column is skipped. With gap 39 the single
            // room (20, 39) stays and joins the two halves at the far row.
            if (x == 20 && y != gap) {
                continue;
            }
            // Each room but the first is preceded by a comma. Neither coordinate is negative, so x
            // + y is 0 only at the start room, (0, 0).
            rooms += (rooms.empty() ? "" : ",") + std::string(R"({"roomPosition": [)") + std::to_string(x) + "," +
                     std::to_string(y) + "]" + (x + y == 0 ? R"(, "startingRoom": true)" : "") +
                     (x == 39 && y == 0 ? R"(, "endingRoom": true)" : "") + "}";
        }
    }
    return Level(rooms);
}

// Start and end share row 0, but the only way between them climbs to row 39, crosses the gap and
// comes back down, so the search has to cover a long detour among 1561 rooms.
TEST(LevelTemplateTest, ALargeLevelIsReachableThroughOneGapAndRefusedWithout) {
    LogCapture log;
    EXPECT_TRUE(LevelTemplate::Read(WalledLevel(39), "levels/walled"));
    EXPECT_FALSE(LevelTemplate::Read(WalledLevel(-1), "levels/walled"));
    // Row 0 is written first and lacks column 20, so the end room at x = 39 has index 38, not 39.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "levels/walled: rooms[38].endingRoom: no way of rooms leads there"));
}

// The fourth room clashes with both the end room and the earlier duplicate, and each clash gets
// its own message; stopping at the first match would hide the second.
TEST(LevelTemplateTest, ARoomOnATakenPlaceNamesEveryRoomAlreadyThere) {
    LogCapture log;
    EXPECT_FALSE(LevelTemplate::Read(
        Level(BOTH + R"(, {"roomPosition": [1, 0]}, {"roomPosition": [1, 0]})"), "levels/crowded"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "levels/crowded: rooms[3].roomPosition: rooms[1] already stands at (1, 0)"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "levels/crowded: rooms[3].roomPosition: rooms[2] already stands at (1, 0)"));
}

// A misspelt member is only a warning: the level still loads, and the flag the designer meant
// keeps its default.
TEST(LevelTemplateTest, WarnsOfMisspeltMembers) {
    LogCapture log;
    const auto level = LevelTemplate::Read(
        Json::parse("{\"rooms\": [" + BOTH + R"(, {"roomPosition": [2, 0], "forceMonster": true}]})"),
        "levels/x");
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->rooms[2].forceMonsterHere);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "levels/x: rooms[2].forceMonster: unknown member, ignored"));
}

// The way runs (-1000, 1000), (-999, 1000), (-999, 999), (-998, 999), (-998, 998), changing one
// coordinate by one at each step. The room at (1000, -1000) is cut off yet accepted, since only
// the end must be reachable, and its false endingRoom does not count as a second end.
TEST(LevelTemplateTest, TheEndReachedAroundACornerAndTheGridsEdgesAreAccepted) {
    LogCapture log;
    const auto level = LevelTemplate::Read(
        Json::parse(R"({"monsters": 4, "rooms": [{"roomPosition": [-1000, 1000], "startingRoom": true},
            {"roomPosition": [-999, 1000]}, {"roomPosition": [-999, 999]}, {"roomPosition": [-998, 999]},
            {"roomPosition": [1000, -1000], "endingRoom": false}, {"roomPosition": [-998, 998], "endingRoom": true}]})"),
        "levels/edges");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->rooms[0].roomPosition, (Platform::Vector2{-1000, 1000}));
    EXPECT_EQ(level->monsters, 4);
    EXPECT_EQ(log.CountOf(LogLevel::Error), 0u);
}

TEST(LevelTemplateTest, ShippedLevelsLoadClean) {
    Platform::Resources::SetContentRoot(GLOOMHALL_CONTENT_DIR);
    LogCapture log;
    for (const char* name : {"tutorial", "hall", "crooked"}) {
        const auto level = LevelTemplate::Load(name);
        ASSERT_TRUE(level) << name;
        // The template takes its name from the name it was loaded by.
        EXPECT_EQ(level->name, name);
    }
    EXPECT_EQ(log.CountOf(LogLevel::Error) + log.CountOf(LogLevel::Warning), 0u);
}

// A level played again is not read again, but an edited level file is.
TEST(LevelTemplateTest, ALevelIsReadOnceWhileItsFileStaysAsItWas) {
    const ServicesTest::TempDirectory temp;
    ASSERT_FALSE(temp.Path().empty());
    const auto previousRoot = Platform::Resources::ContentRoot();
    Platform::Resources::SetContentRoot(temp.Path());
    ASSERT_TRUE(Platform::Files::CreateDirectories(temp.Path() / "levels"));
    // ASSERT macros need a function returning void, which this lambda is.
    const auto write = [&](const std::string& text) {
        ASSERT_TRUE(Platform::Files::WriteAtomic(temp.Path() / "levels" / "edited.json", text));
    };
    write(Level(std::string(START) + "," + END).dump());
    const auto first = LevelTemplate::Load("edited");
    ASSERT_TRUE(first);
    // Load gives pointers, so equality here means the very same template object, not a second one
    // with equal contents.
    EXPECT_EQ(LevelTemplate::Load("edited"), first) << "a restart shares the template already read";

    // The third room tells the new text from the old one by the room count.
    write(Level(std::string(START) + "," + END + R"(, {"roomPosition": [2, 0]})").dump());
    const auto edited = LevelTemplate::Load("edited");
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->rooms.size(), 3u);
    // The edit must produce a new template and leave the old one untouched, because a running
    // level may still hold it.
    EXPECT_EQ(first->rooms.size(), 2u) << "a level in play keeps the template it was built from";

    // After two good loads the file turns bad, so handing out the last good template would be
    // caught here.
    write(R"({"rooms": []})");
    LogCapture log;
    EXPECT_EQ(LevelTemplate::Load("edited"), nullptr);
    EXPECT_EQ(LevelTemplate::Load("edited"), nullptr);
    // One error from each of the two loads: a refusal is not remembered, and the second attempt
    // reports it anew.
    EXPECT_EQ(log.CountOf(LogLevel::Error), 2u) << "a broken level is refused, and said so, at every start";
    Platform::Resources::SetContentRoot(previousRoot);
}

} // namespace
