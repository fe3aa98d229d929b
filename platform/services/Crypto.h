#pragma once
// SHA-1, SHA-256, AES-CBC, PBKDF2-HMAC-SHA1 and Base64 over Mbed TLS, for save protection and content
// checks. Bytes are std::vector<std::uint8_t> going out and std::span<const std::uint8_t> coming in;
// ToBytes and ToText convert from and to text. Key material is never written to the log.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

enum class Padding { Pkcs7, None };

class Crypto {
public:
    static constexpr std::size_t AES_BLOCK_SIZE = 16;

    static Bytes ToBytes(std::string_view text);
    static std::string ToText(ByteView bytes);

    // Two lowercase hex digits a byte, no separators.
    static std::string ToHex(ByteView bytes);
    // Lowercase hex digests.
    static std::string Sha1Hex(ByteView data);
    static std::string Sha256Hex(ByteView data);

    // The key is 16, 24 or 32 bytes, the IV 16; other sizes are logged and give nullopt. Padding::None
    // takes whole blocks only. A wrong key or damaged ciphertext gives nullopt without a log line: the
    // caller knows what it was reading and says so.
    static std::optional<Bytes> AesCbcEncrypt(ByteView key, ByteView iv, ByteView plaintext,
                                              Padding padding = Padding::Pkcs7);
    static std::optional<Bytes> AesCbcDecrypt(ByteView key, ByteView iv, ByteView ciphertext,
                                              Padding padding = Padding::Pkcs7);

    // Empty (and logged) when iterations is 0 or Mbed TLS fails.
    static Bytes Pbkdf2HmacSha1(ByteView password, ByteView salt, unsigned iterations, std::size_t keyLength);

    static std::string Base64Encode(ByteView data);
    // Strict: whole groups of four characters of the standard alphabet, no white space or line breaks.
    static std::optional<Bytes> Base64Decode(std::string_view text);
};

} // namespace Platform
