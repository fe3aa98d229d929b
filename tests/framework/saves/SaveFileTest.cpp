/*
 * Checks how a save travels from object to JSON to an enciphered file and back, and what happens
 * when a stage fails. The serializer stores a digest line and a cipher line and answers with a
 * status; the save system above it turns objects into JSON, sets damaged files aside and keeps
 * named snapshots. The fixture supplies the paths, the captured log and the key material. Several
 * tests alter bytes on disk or swap the key file, then require the failure to be reported without
 * losing or exposing anything.
 */
#include "SaveFilesFixture.h"
#include "framework/saves/FileSerializer.h"
#include "framework/saves/SaveSystem.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

namespace SaveTest {
namespace {

using Vog::Saves::FileSerializer;
using Vog::Saves::MainSaveAbstract;
using Vog::Saves::ReadStatus;
using Vog::Saves::SaveSystem;

const std::string JSON = R"({"gameVersion":"1.2.3","levels":[1,2,3]})";

// A file that cannot be read comes back as empty text, so a missing file and an empty one look the
// same here.
std::string ReadBack(const std::filesystem::path& file) {
    return Platform::Files::ReadText(file).value_or("");
}

// Picks 'B' where the character is already 'A', so the result differs from the input every time.
// The position must lie inside the text.
std::string FlipCharacter(std::string text, std::size_t at) {
    text[at] = text[at] == 'A' ? 'B' : 'A';
    return text;
}

// One way of spoiling a good file: the function gets its two lines without line breaks and returns
// the full new content.
struct Damage {
    const char* what;
    std::function<std::string(const std::string& digest, const std::string& cipher)> make;
    ReadStatus expected;
};

using FileSaves = SaveFilesFixture;

TEST_F(FileSaves, AWrittenFileIsTwoLinesAndReadsBack) {
    FileSerializer file(SaveFile());
    ASSERT_TRUE(file.Write(JSON));
    const auto lines = Platform::Files::ReadLines(SaveFile());
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2u);
    // A SHA-1 digest is 20 bytes, which makes 40 hexadecimal digits.
    EXPECT_EQ((*lines)[0].size(), 40u);
    EXPECT_EQ((*lines)[0].find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ((*lines)[1].find(' '), std::string::npos);
    EXPECT_EQ(ReadBack(SaveFile()).find("gameVersion"), std::string::npos) << "the JSON is enciphered";
    const auto read = file.Read();
    EXPECT_EQ(read.status, ReadStatus::Ok);
    EXPECT_EQ(read.json, JSON);
}

TEST_F(FileSaves, AnEmptySaveIsAValidFileAndAMissingOneIsNoError) {
    FileSerializer file(SaveFile());
    // Missing is a status of its own, so a first start without a file can be told from damage and
    // logs no error.
    EXPECT_EQ(file.Read().status, ReadStatus::Missing);
    ASSERT_TRUE(file.Write(""));
    const auto read = file.Read();
    EXPECT_EQ(read.status, ReadStatus::Ok);
    // An empty text is also what a failed read carries, so only the status tells that this one is
    // genuine.
    EXPECT_EQ(read.json, "");
    EXPECT_EQ(log.CountOf(Platform::LogLevel::Error), 0u);
}

TEST_F(FileSaves, EveryDamageReadsAsCorruptedAndHarmlessWhiteSpaceDoesNot) {
    ASSERT_TRUE(FileSerializer(SaveFile()).Write(JSON));
    const auto lines = *Platform::Files::ReadLines(SaveFile());
    const std::string digest = lines[0];
    const std::string cipher = lines[1];
    // The digest is written in lower case and compared as it stands, so the same value in capitals
    // must not match.
    std::string upper = digest;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // Spaces around the digest are trimmed, and a carriage return is tolerated on both lines, but
    // spaces after the cipher are damage. The 40 bytes of JSON pad to 48, which is 64 base64
    // characters without any '='. So the character at size - 2 carries data, and cutting 4 leaves
    // 60 characters, or 45 bytes, no whole number of 16-byte cipher blocks.
    const std::vector<Damage> table{
        {"one character of the digest", [](auto d, auto c) { return FlipCharacter(d, 7) + "\n" + c + "\n"; },
         ReadStatus::Corrupted},
        {"one character of the cipher", [](auto d, auto c) { return d + "\n" + FlipCharacter(c, 5) + "\n"; },
         ReadStatus::Corrupted},
        {"the last cipher character",
         [](auto d, auto c) { return d + "\n" + FlipCharacter(c, c.size() - 2) + "\n"; },
         ReadStatus::Corrupted},
        {"spaces around the digest", [](auto d, auto c) { return "  " + d + " \t\n" + c + "\n"; },
         ReadStatus::Ok},
        {"spaces after the cipher", [](auto d, auto c) { return d + "\n" + c + "  \n"; },
         ReadStatus::Corrupted},
        {"an upper-case digest", [&upper](auto, auto c) { return upper + "\n" + c + "\n"; },
         ReadStatus::Corrupted},
        {"cut inside the digest", [](auto d, auto) { return d.substr(0, 20); }, ReadStatus::Corrupted},
        {"cut after the digest line", [](auto d, auto) { return d + "\n"; }, ReadStatus::Corrupted},
        {"cut inside the cipher", [](auto d, auto c) { return d + "\n" + c.substr(0, c.size() / 2); },
         ReadStatus::Corrupted},
        {"cut before the last block",
         [](auto d, auto c) { return d + "\n" + c.substr(0, c.size() - 4) + "\n"; }, ReadStatus::Corrupted},
        {"only the final line break missing", [](auto d, auto c) { return d + "\n" + c; }, ReadStatus::Ok},
        {"an empty file", [](auto, auto) { return std::string(); }, ReadStatus::Corrupted},
        {"windows line ends", [](auto d, auto c) { return d + "\r\n" + c + "\r\n"; }, ReadStatus::Ok},
        {"the lines swapped", [](auto d, auto c) { return c + "\n" + d + "\n"; }, ReadStatus::Corrupted},
        {"a third line", [](auto d, auto c) { return d + "\n" + c + "\nextra\n"; }, ReadStatus::Corrupted},
        {"an empty line between", [](auto d, auto c) { return d + "\n\n" + c + "\n"; },
         ReadStatus::Corrupted},
    };
    for (const Damage& row : table) {
        // Every row replaces the whole file and is built from the good digest and cipher, so
        // damage does not add up from row to row.
        ASSERT_TRUE(Platform::Files::WriteAtomic(SaveFile(), row.make(digest, cipher)));
        const auto read = FileSerializer(SaveFile()).Read();
        EXPECT_EQ(read.status, row.expected) << row.what;
        if (row.expected == ReadStatus::Ok) {
            EXPECT_EQ(read.json, JSON) << row.what;
        } else {
            // A failed read hands out no partial JSON that a caller could take for a save.
            EXPECT_TRUE(read.json.empty()) << row.what;
            EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, SaveFile().string() + " corrupted"))
                << row.what;
        }
    }
}

// What an outside tool makes of the key material in the config file must read as the game's own.
TEST_F(FileSaves, AFileEncipheredByOpenSslReadsBack) {
    const auto keys = Platform::Resources::LoadJson("config/saveKeys");
    ASSERT_TRUE(keys);
    const std::string pass = (*keys)["passText"], salt = (*keys)["salt"],
                      iv = (*keys)["initialisationVector"];
    const std::string check = (*keys)["checkText"];
    const std::string json = R"({"gameVersion":"9.9.9"})";
    std::string file;
    // An exit status of 0 means that the tool can be run. Where it cannot, a stored file made from
    // the same JSON takes its place.
    if (std::system("openssl version >/dev/null 2>&1") == 0) {
        // The command line takes the initialisation vector in hexadecimal, while the config file
        // holds it as text.
        const std::string ivHex = Platform::Crypto::ToHex(Platform::Crypto::ToBytes(iv));
        // Returns what the command prints, without trailing line breaks and blanks, so that
        // results can be joined into the next command. If the pipe cannot be opened the result is
        // empty.
        const auto run = [](const std::string& command) {
            std::string out;
            if (FILE* pipe = popen(command.c_str(), "r")) {
                std::array<char, 256> buffer{};
                // A line longer than the buffer arrives in pieces, and appending them puts it
                // together again.
                while (fgets(buffer.data(), buffer.size(), pipe)) {
                    out += buffer.data();
                }
                pclose(pipe);
            }
            while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) {
                out.pop_back();
            }
            return out;
        };
        // The key is derived with PBKDF2 over SHA-1. The tool prints it as pairs of digits
        // separated by colons, and tr removes these because -K expects plain hexadecimal.
        const std::string key =
            run("openssl kdf -keylen " + std::to_string(int((*keys)["keyLength"])) +
                " -kdfopt digest:SHA1 -kdfopt pass:" + pass + " -kdfopt salt:" + salt +
                " -kdfopt iter:" + std::to_string(int((*keys)["iterations"])) + " PBKDF2 | tr -d ':'");
        // printf adds no line break, which would otherwise be enciphered too. -A keeps the base64
        // on one line, as the two-line format requires.
        const std::string cipher = run("printf '%s' '" + json + "' | openssl enc -aes-256-cbc -K " + key +
                                       " -iv " + ivHex + " -base64 -A");
        // The digest covers the base64 text, a bar and the check text, not the plain JSON. With -r
        // the digest is printed first, and cut drops the rest of the line.
        const std::string digest =
            run("printf '%s' '" + cipher + "|" + check + "' | openssl dgst -sha1 -r | cut -d' ' -f1");
        file = digest + "\n" + cipher + "\n";
    } else {
        std::ifstream fixed(std::string(GLOOMHALL_TEST_DATA_DIR) + "/outside_tool.sav");
        std::stringstream bytes;
        bytes << fixed.rdbuf();
        file = bytes.str();
    }
    ASSERT_TRUE(Platform::Files::WriteAtomic(SaveFile(), file));
    const auto read = FileSerializer(SaveFile()).Read();
    EXPECT_EQ(read.status, ReadStatus::Ok);
    EXPECT_EQ(read.json, json);
}

TEST_F(FileSaves, TheCheckedInOutsideFileStillMatchesTheKeyMaterial) {
    std::ifstream fixed(std::string(GLOOMHALL_TEST_DATA_DIR) + "/outside_tool.sav");
    std::stringstream bytes;
    bytes << fixed.rdbuf();
    // Reads from text in memory, so this check needs neither the tool nor a save on disk and runs
    // the same everywhere.
    const auto read = FileSerializer::ReadText(bytes.str());
    EXPECT_EQ(read.status, ReadStatus::Ok);
    EXPECT_EQ(read.json, R"({"gameVersion":"9.9.9"})");
}

TEST_F(FileSaves, TheKeyMaterialNeverReachesTheLog) {
    ASSERT_TRUE(FileSerializer(SaveFile()).Write(JSON));
    // Both directions are run first, since writing and reading each use the keys and could each
    // log something.
    FileSerializer(SaveFile()).Read();
    const auto keys = *Platform::Resources::LoadJson("config/saveKeys");
    for (const auto& line : log.Lines()) {
        for (const char* secret : {"passText", "salt", "initialisationVector", "checkText"}) {
            // On failure the added message names the member of the key file and not its value.
            EXPECT_EQ(line.text.find(std::string(keys[secret])), std::string::npos) << secret;
        }
    }
}

TEST_F(FileSaves, TheSaveObjectWritesItsMembersInOrderAndReadsBackOnlyWhatIsThere) {
    MainSaveAbstract save;
    save.playerProgressSave.sessionDayZeroTimestamp = 1772323200;
    save.playerProgressSave.storeReviewOpened = true;
    save.currencySave.currency.push_back(std::make_shared<Vog::Saves::CurrencySaveObject>("SoftCurrency", 5));
    const Platform::Json json = save.ToJson();
    std::vector<std::string> members;
    // The order counts: an object sorted by name would list achievementsSave first, so the JSON
    // type has to keep the order of insertion.
    for (const auto& [name, value] : json.items()) {
        members.push_back(name);
    }
    EXPECT_EQ(members, (std::vector<std::string>{"gameVersion", "playerProgressSave", "currencySave",
                                                 "achievementsSave"}));
    EXPECT_EQ(
        json["playerProgressSave"].dump(),
        R"({"sessionDayZeroTimestamp":1772323200,"sessionPreviousTimestamp":0,"storeReviewPreviousTimestamp":0,)"
        R"("storeReviewOpened":true,"inAppNativeReviewRequestTimestamp":0})");
    MainSaveAbstract loaded;
    // Set beforehand and left out of the JSON below. A reader that reset the object first would
    // turn 77 into 0.
    loaded.playerProgressSave.sessionPreviousTimestamp = 77;
    ASSERT_TRUE(loaded.DataFromJson(
        R"({"playerProgressSave":{"sessionDayZeroTimestamp":1772323200},)"
        R"("currencySave":{"currency":[{"id":"SoftCurrency","value":5}]}})"));
    EXPECT_EQ(loaded.playerProgressSave.sessionDayZeroTimestamp, 1772323200);
    EXPECT_EQ(loaded.playerProgressSave.sessionPreviousTimestamp, 77) << "absent members keep their value";
    EXPECT_EQ(loaded.currencySave.ToJson(), save.currencySave.ToJson()) << "a nested part is read back whole";
    // Valid JSON is not enough; the top level must be an object.
    EXPECT_FALSE(loaded.DataFromJson("[1, 2]"));
}

// A save that writes its own JSON but has nothing to say falls back to the generic writer.
class SilentSave final : public MainSaveAbstract {
public:
    // An empty text means that there is no JSON of its own, not that the save is empty.
    std::string PrepareDataAsJSON() override { return {}; }
};

TEST_F(FileSaves, TheJsonOfASaveComesFromItsPreparedFormWhenOneIsAsked) {
    MainSaveAbstract save;
    save.playerProgressSave.sessionDayZeroTimestamp = 5;
    // Builds a separate save and carries over only the version, so the day-zero stamp of 5 reads
    // as 0 in the prepared copy.
    const auto withoutStamps = [](MainSaveAbstract& original) {
        auto copy = original.CreateFresh();
        copy->gameVersion = original.gameVersion;
        return copy;
    };
    const auto member = [](const std::string& json) {
        return Platform::Json::parse(json)["playerProgressSave"]["sessionDayZeroTimestamp"].get<int>();
    };
    EXPECT_EQ(member(SaveSystem::DataAsJson(save)), 5);
    EXPECT_EQ(member(SaveSystem::DataAsJson(save, withoutStamps)), 0);
    EXPECT_EQ(save.playerProgressSave.sessionDayZeroTimestamp, 5) << "preparing never touches the save";

    // A preparation that returns null yields empty text and an error in the log instead of a
    // crash.
    EXPECT_EQ(SaveSystem::DataAsJson(save, [](MainSaveAbstract&) { return nullptr; }), "");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "gave no save"));

    SilentSave silent;
    silent.playerProgressSave.sessionDayZeroTimestamp = 9;
    EXPECT_EQ(member(SaveSystem::DataAsJson(silent)), 9);
    ASSERT_TRUE(SaveSystem::SaveToStorage(silent, ""));
    MainSaveAbstract loaded;
    // FromStorage returns a description of the problem, so a false result means that loading
    // worked.
    EXPECT_FALSE(SaveSystem::FromStorage("", loaded));
    EXPECT_EQ(loaded.playerProgressSave.sessionDayZeroTimestamp, 9) << "the file holds the generic JSON";
}

TEST_F(FileSaves, ADamagedSaveAtLoadingIsKeptAsideAndTheDefaultsStand) {
    MainSaveAbstract save;
    save.playerProgressSave.sessionDayZeroTimestamp = 5;
    ASSERT_TRUE(SaveSystem::SaveToStorage(save, ""));
    std::string text = ReadBack(SaveFile());
    // The digest takes positions 0 to 39 and the line break position 40, so position 50 is the
    // tenth character of the cipher. The digest line stays intact but no longer fits.
    ASSERT_TRUE(Platform::Files::WriteAtomic(SaveFile(), FlipCharacter(text, 50)));

    MainSaveAbstract loaded;
    const auto problem = SaveSystem::FromStorage("", loaded);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("GAMESAVE.json corrupted, kept as GAMESAVE.json.corrupted-"), std::string::npos)
        << *problem;
    EXPECT_EQ(loaded.playerProgressSave.sessionDayZeroTimestamp, 0);
    EXPECT_FALSE(Platform::Files::Exists(SaveFile()));
    const auto files = Platform::Files::ListFiles(dataDirectory);
    // The damaged file was moved and not copied, so the one file left is the one kept aside.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(ReadBack(files[0]), FlipCharacter(text, 50)) << "the damaged file is kept byte for byte";

    // With the damaged file out of the way, the usual name is free and saving and loading work
    // again.
    ASSERT_TRUE(SaveSystem::SaveToStorage(save, ""));
    EXPECT_FALSE(SaveSystem::FromStorage("", loaded));
    EXPECT_EQ(loaded.playerProgressSave.sessionDayZeroTimestamp, 5);
}

TEST_F(FileSaves, AFileOfTheRightFormatThatHoldsNoSaveIsRefusedTheSameWay) {
    // The text is enciphered and given a matching digest, so the file itself reads as Ok and the
    // refusal comes only when its content is parsed.
    ASSERT_TRUE(FileSerializer(SaveFile()).Write("not json {"));
    MainSaveAbstract loaded;
    const auto problem = SaveSystem::FromStorage("", loaded);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("holds no save"), std::string::npos);
}

TEST_F(FileSaves, AResetSaveReadsBackAsDefaults) {
    MainSaveAbstract save;
    save.playerProgressSave.sessionDayZeroTimestamp = 5;
    const auto fresh = SaveSystem::ResetSave(save, "");
    EXPECT_EQ(fresh->playerProgressSave.sessionDayZeroTimestamp, 0);
    // The reset writes the defaults to disk and does not delete the file: the status is Ok and not
    // Missing.
    EXPECT_EQ(FileSerializer(SaveFile()).Read().status, ReadStatus::Ok);
    MainSaveAbstract loaded;
    EXPECT_FALSE(SaveSystem::FromStorage("", loaded));
}

TEST_F(FileSaves, SnapshotsLiveBesideTheSaveUnderPlainNames) {
    MainSaveAbstract save;
    EXPECT_FALSE(SaveSystem::GetSnapshotsNames(save, "")) << "no folder yet: none, not an empty list";
    save.playerProgressSave.sessionDayZeroTimestamp = 9;
    // Spaces in the name become underscores, and the stored form is the one to use for listing and
    // fetching.
    ASSERT_TRUE(SaveSystem::SaveSnapshot(save, "", "before the boss"));
    EXPECT_TRUE(Platform::Files::Exists(dataDirectory / "snapshots" / "before_the_boss"));
    EXPECT_EQ(*SaveSystem::GetSnapshotsNames(save, ""), std::vector<std::string>{"before_the_boss"});
    const auto snapshot = SaveSystem::GetSnapshot(save, "", "before_the_boss");
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->playerProgressSave.sessionDayZeroTimestamp, 9);
    EXPECT_FALSE(SaveSystem::GetSnapshot(save, "", "missing"));
    EXPECT_FALSE(SaveSystem::DeleteSnapshot(save, "", "missing"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "SaveSystem.DeleteSnapshot(): file doesn't exist - "));
    // An empty name is accepted and still produces a snapshot with a name of its own, next to the
    // first one.
    ASSERT_TRUE(SaveSystem::SaveSnapshot(save, "", ""));
    EXPECT_EQ(SaveSystem::GetSnapshotsNames(save, "")->size(), 2u);
    SaveSystem::DeleteAllSnapshots(save, "");
    // The folder outlives its contents, so the answer is now an empty list and no longer none.
    EXPECT_TRUE(SaveSystem::GetSnapshotsNames(save, "")->empty());
}

TEST_F(FileSaves, ASnapshotNameThatIsNoPlainFileNameIsRefused) {
    MainSaveAbstract save;
    // The explicit length 8 keeps the part after the zero byte, at which a plain literal would
    // end. Backslash and drive colon are refused on every platform, so a name does not become
    // valid by moving to another system.
    for (const std::string& name :
         {std::string("../escape"), std::string("/tmp/abs"), std::string("a/b"), std::string("a\\b"),
          std::string(".."), std::string("a..b"), std::string("nul\0byte", 8), std::string("C:drive")}) {
        // Saving, fetching and deleting must each check the name, since each of them builds a path
        // from it.
        EXPECT_FALSE(SaveSystem::SaveSnapshot(save, "", name)) << name;
        EXPECT_FALSE(SaveSystem::GetSnapshot(save, "", name)) << name;
        EXPECT_FALSE(SaveSystem::DeleteSnapshot(save, "", name)) << name;
    }
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "a snapshot name must be a plain file name"));
    EXPECT_FALSE(Platform::Files::Exists(dataDirectory.parent_path() / "escape"));
    EXPECT_EQ(Platform::Files::ListFiles(dataDirectory / "snapshots").size(), 0u);
}

} // namespace
} // namespace SaveTest

namespace SaveTest {
namespace {

TEST_F(FileSaves, WithoutKeyMaterialNothingIsWrittenAndTheOldFileStays) {
    ASSERT_TRUE(Vog::Saves::FileSerializer(SaveFile()).Write(JSON));
    const std::string before = ReadBack(SaveFile());
    const auto emptyContent = dataDirectory / "no-content";
    std::filesystem::create_directories(emptyContent);
    Platform::Resources::SetContentRoot(emptyContent);
    // Changing the content root is not enough: keys that were already loaded would stay in use
    // until they are forgotten.
    Vog::Saves::SaveKeys::Forget();

    EXPECT_FALSE(Vog::Saves::FileSerializer(SaveFile()).Write("{}"));
    // The keys have to be checked before the file is touched, or a failed write would cost the
    // player the old save.
    EXPECT_EQ(ReadBack(SaveFile()), before);
    // The file is unchanged, but without keys it cannot be verified, so it reads as Corrupted
    // rather than Missing.
    EXPECT_EQ(Vog::Saves::FileSerializer(SaveFile()).Read().status, Vog::Saves::ReadStatus::Corrupted);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "the save keys are missing or incomplete"));
}

} // namespace
} // namespace SaveTest

namespace SaveTest {
namespace {

TEST_F(FileSaves, ABrokenKeyFileIsRefusedWithoutQuotingIt) {
    const auto content = dataDirectory / "broken-content";
    std::filesystem::create_directories(content / "config");
    // The three texts break at different stages: JSON cut off in the middle, a number where text
    // belongs, and text where the iteration count belongs. Each carries a marker that an error
    // message quoting its input would repeat.
    for (const std::string broken :
         {R"({"passText": "SECRETSECRET", "salt": )", R"({"passText": 12345678901})",
          R"({"passText": "SECRETSECRET", "salt": "SECRETSALT", "iterations": "SECRETSECRET"})"}) {
        ASSERT_TRUE(Platform::Files::WriteAtomic(content / "config" / "saveKeys.json", broken));
        Platform::Resources::SetContentRoot(content);
        // Without this the second and third rows would not be sure to read their own file.
        Vog::Saves::SaveKeys::Forget();
        // Leaves only the lines of this row to be searched.
        log.Clear();
        EXPECT_FALSE(Vog::Saves::FileSerializer(SaveFile()).Write("{}")) << broken;
        for (const auto& line : log.Lines()) {
            EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("12345678901"), std::string::npos) << line.text;
        }
    }
}

} // namespace
} // namespace SaveTest
