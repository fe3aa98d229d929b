/*
 * Checks the back-end that appends analytics events to a file, one JSON object per line, and moves
 * that file aside when it would grow past one mebibyte. The tests log through a single wrapper and
 * then read the files from disk, so they judge what was really written. Rotation tests first fill
 * the file to a chosen size and then log one event to see on which side of the limit it falls.
 */
#include "framework/managers/AnalyticsSdkWrapper.h"

#include "framework/services/ServicesFixture.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using Vog::Services::Analytics::EventAnalyticsSdkWrapper;
using Json = nlohmann::ordered_json;

constexpr std::uintmax_t ONE_MIB = 1048576;

class AnalyticsFileTest : public ServicesTest::ServicesFixture {
protected:
    std::filesystem::path Directory() const { return data.Path() / "data"; }
    std::filesystem::path File() const { return Directory() / "analytics.jsonl"; }
    std::filesystem::path Previous() const { return Directory() / "analytics.jsonl.1"; }

    static std::string Read(const std::filesystem::path& path) {
        // Binary mode keeps line ends untranslated, so the text read has the same length as the
        // file on disk.
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Json::parse throws on a malformed line, so a normal return also shows that each line is
    // complete JSON by itself.
    static std::vector<Json> ReadLines(const std::filesystem::path& path) {
        std::vector<Json> lines;
        std::istringstream text(Read(path));
        for (std::string line; std::getline(text, line);) {
            lines.push_back(Json::parse(line));
        }
        return lines;
    }

    // A file already this many bytes long, in lines of filler.
    void Fill(const std::filesystem::path& path, std::uintmax_t bytes) const {
        // The byte count includes the final line break, so it must be at least 1. Opening the
        // stream replaces whatever the file held before.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream file(path, std::ios::binary);
        file << std::string(bytes - 1, 'x') << '\n';
    }

    EventAnalyticsSdkWrapper wrapper{Directory()};
};

TEST_F(AnalyticsFileTest, EachEventIsOneJsonLineReadBackInOrder) {
    wrapper.LogEvent("ev_level_start", {{"level", "Level_1"}, {"hp", "3"}});
    wrapper.LogEvent("ev_game_start", {});
    const std::vector<Json> lines = ReadLines(File());
    ASSERT_EQ(lines.size(), 2u);
    // Ordered JSON objects compare in sequence, so this also checks that the keys and parameters
    // keep their order.
    EXPECT_EQ(lines[0],
              Json::parse(R"({"event": "ev_level_start", "parameters": {"level": "Level_1", "hp": "3"}})"));
    EXPECT_EQ(lines[1], Json::parse(R"({"event": "ev_game_start", "parameters": {}})"));
}

TEST_F(AnalyticsFileTest, TheDeviceIdNeverReachesTheFile) {
    wrapper.LogEvent("ev_game_start", {{"deviceID", "3f9c2a7d51e04b68"}, {"day", "1"}});
    const std::string text = Read(File());
    // Searches the raw text for both the name and the value, so the id cannot hide anywhere in the
    // line.
    EXPECT_EQ(text.find("deviceID"), std::string::npos) << text;
    EXPECT_EQ(text.find("3f9c2a7d51e04b68"), std::string::npos) << text;
    EXPECT_EQ(ReadLines(File()).at(0)["parameters"], Json::parse(R"({"day": "1"})"));
}

TEST_F(AnalyticsFileTest, TextThatIsNotUtf8StillMakesAReadableLine) {
    // The byte 0xff cannot occur in valid UTF-8, yet the event must still produce one line that
    // parses.
    wrapper.LogEvent("ev_level_start", {{"level", "Level\xff"}});
    ASSERT_EQ(ReadLines(File()).size(), 1u);
}

// At 1 MiB the file turns into the one previous file; only one previous file is kept.
TEST_F(AnalyticsFileTest, RotatesAtOneMebibyteKeepingOnePreviousFile) {
    // The exact text written for one event, line break included; its length places the cases right
    // at the limit.
    const std::string line = EventAnalyticsSdkWrapper::Line("ev_game_start", {});
    struct Case {
        std::string name;
        std::uintmax_t existing;
        bool rotates;
    };
    // With a line of L bytes, a file of 1048576 - L ends at exactly 1048576 and stays. One byte
    // more would make 1048577, so the file is moved aside before the new line is written.
    const std::vector<Case> cases{
        {"room for the line", ONE_MIB - line.size(), false},
        {"one byte too many", ONE_MIB - line.size() + 1, true},
        {"already full", ONE_MIB, true},
    };
    for (const Case& c : cases) {
        // An earlier case may have left a previous file, which would spoil the check that no
        // rotation took place.
        std::filesystem::remove(Previous());
        Fill(File(), c.existing);
        wrapper.LogEvent("ev_game_start", {});
        if (c.rotates) {
            EXPECT_EQ(std::filesystem::file_size(Previous()), c.existing) << c.name;
            EXPECT_EQ(Read(File()), line) << c.name;
        } else {
            EXPECT_FALSE(std::filesystem::exists(Previous())) << c.name;
            EXPECT_EQ(std::filesystem::file_size(File()), ONE_MIB) << c.name;
        }
    }

    // A second rotation replaces the previous file instead of piling up more.
    Fill(Previous(), 10);
    Fill(File(), ONE_MIB);
    wrapper.LogEvent("ev_level_start", {});
    // The previous file held 10 bytes before, so its new size shows that it was replaced and not
    // appended to.
    EXPECT_EQ(std::filesystem::file_size(Previous()), ONE_MIB);
    EXPECT_FALSE(std::filesystem::exists(Directory() / "analytics.jsonl.2"));
    EXPECT_EQ(ReadLines(File()).at(0)["event"], "ev_level_start");
}

} // namespace
