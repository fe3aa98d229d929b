#pragma once
// FileSerializer: the format of every save file and snapshot. Two lines: the SHA-1 of (line 2 + "|" +
// the check text) as 40 lowercase hex digits, then the JSON enciphered with AES-CBC and written as
// Base64. The digest is checked before anything is deciphered, so any damage (a changed character,
// a cut file, a missing line) is one and the same "corrupted" answer. Writes replace the file
// atomically.

#include "platform/services/Crypto.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Vog::Saves {

enum class ReadStatus { Ok, Missing, Corrupted };

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string json;
};

class FileSerializer {
public:
    explicit FileSerializer(std::filesystem::path filePath) : filePath(std::move(filePath)) {}

    const std::filesystem::path& FilePath() const { return filePath; }

    // False, logged, when the keys are missing or the disk refuses; the old file then stays.
    bool Write(std::string_view json) const;
    // Missing for no file; Corrupted (logged as the path + " corrupted") for anything else that is not
    // a whole file written by the game.
    ReadResult Read() const;

    // The two lines, each ended by "\n"; empty when the keys are missing.
    static std::string PrepareText(std::string_view json);
    static ReadResult ReadText(std::string_view source);

    static std::string SHA1ComputeHashToString(std::string_view data);
    // A digest's bytes as lowercase hex, the way the digest line is written.
    static std::string SHA1BytesToString(Platform::ByteView bytes);
    // Equal after trimming white space from both ends; case counts.
    static bool SHA1CompareHashes(std::string_view remote, std::string_view local);

private:
    std::filesystem::path filePath;
};

} // namespace Vog::Saves
