/*
 * Turns save JSON into the two-line text and back, and moves that text to and from one file. Write
 * runs PrepareText and then stores the result; Read loads the file and hands it to ReadText. Both
 * directions take their keys from SaveKeys and build the digest with the same helper, so a change
 * to one side must be matched in the other.
 */
#include "framework/saves/FileSerializer.h"

#include "framework/saves/SaveKeys.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"

#include <vector>

namespace Vog::Saves {
namespace {

using Platform::Crypto;

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of nothing but white space has no first character to start from, so it trims to empty.
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    // Both positions are inclusive, hence the + 1: for "  ab " first is 2 and last is 3, giving
    // length 2.
    return text.substr(first, last - first + 1);
}

// The lines of a whole file: a final line break is allowed, "\r\n" reads as "\n".
std::vector<std::string_view> Lines(std::string_view source) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < source.size()) {
        // Without a further line break find gives npos, which min turns into the end of the text.
        // For "ab\ncd\n" the ends are 2 and 5, start becomes 3 and then 6, and the loop stops with
        // two lines and no empty third.
        const std::size_t end = std::min(source.find('\n', start), source.size());
        std::string_view line = source.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Covers the Base64 text, not the JSON, so ReadText can check it before decoding.
std::string Digest(std::string_view cipherLine, const SaveKeyMaterial& keys) {
    return FileSerializer::SHA1ComputeHashToString(std::string(cipherLine) + "|" + keys.checkText);
}

ReadResult Corrupted() {
    return {ReadStatus::Corrupted, {}};
}

} // namespace

std::string FileSerializer::SHA1ComputeHashToString(std::string_view data) {
    return Crypto::Sha1Hex(Crypto::ToBytes(data));
}

std::string FileSerializer::SHA1BytesToString(Platform::ByteView bytes) {
    return Crypto::ToHex(bytes);
}

bool FileSerializer::SHA1CompareHashes(std::string_view remote, std::string_view local) {
    return Trim(remote) == Trim(local);
}

std::string FileSerializer::PrepareText(std::string_view json) {
    const SaveKeyMaterial* keys = SaveKeys::Get();
    const auto cipher =
        keys ? Crypto::AesCbcEncrypt(keys->key, keys->initialisationVector, Crypto::ToBytes(json))
             : std::nullopt;
    if (!cipher) {
        return {};
    }
    const std::string cipherLine = Crypto::Base64Encode(*cipher);
    return Digest(cipherLine, *keys) + "\n" + cipherLine + "\n";
}

ReadResult FileSerializer::ReadText(std::string_view source) {
    const SaveKeyMaterial* keys = SaveKeys::Get();
    const std::vector<std::string_view> lines = Lines(source);
    // The order matters: the keys and the line count are tested before lines[0], lines[1] and
    // *keys are used.
    if (!keys || lines.size() != 2 || !SHA1CompareHashes(lines[0], Digest(lines[1], *keys))) {
        return Corrupted();
    }
    const auto cipher = Crypto::Base64Decode(lines[1]);
    const auto plain =
        cipher ? Crypto::AesCbcDecrypt(keys->key, keys->initialisationVector, *cipher) : std::nullopt;
    // Reached with no value when either the Base64 or the deciphering step failed.
    if (!plain) {
        return Corrupted();
    }
    return {ReadStatus::Ok, Crypto::ToText(*plain)};
}

bool FileSerializer::Write(std::string_view json) const {
    const std::string text = PrepareText(json);
    if (text.empty()) {
        Platform::Log::Error(filePath.string() + " not written: there are no save keys");
        return false;
    }
    // The folder comes first, as a first save may have none; if that fails, no write is tried.
    return Platform::Files::CreateDirectories(filePath.parent_path()) &&
           Platform::Files::WriteAtomic(filePath, text);
}

ReadResult FileSerializer::Read() const {
    const auto source = Platform::Files::ReadText(filePath);
    if (!source) {
        // A save that is there but cannot be read must not be taken for a first start and overwritten.
        ReadResult missing;
        if (Platform::Files::Exists(filePath)) {
            missing.status = ReadStatus::Corrupted;
        }
        return missing;
    }
    ReadResult result = ReadText(*source);
    if (result.status != ReadStatus::Ok) {
        Platform::Log::Error(filePath.string() + " corrupted");
    }
    return result;
}

} // namespace Vog::Saves
