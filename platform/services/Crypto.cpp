/*
 * Wraps Mbed TLS for hashing, AES-CBC, key derivation and Base64, taking byte views and returning
 * owned buffers. Encryption and decryption share one path that checks sizes, configures a cipher
 * and runs it in a single call. Failures come back as no value, or as empty bytes from
 * Pbkdf2HmacSha1, so callers must test the result before using it. Library contexts live in a
 * scoped owner, which frees them on every return.
 */
#include "platform/services/Crypto.h"

#include "platform/services/Log.h"

#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <mbedtls/base64.h>
#include <mbedtls/cipher.h>
#include <mbedtls/md.h>
#include <mbedtls/pkcs5.h>

namespace Platform {
namespace {

std::string DigestHex(mbedtls_md_type_t type, ByteView data) {
    const mbedtls_md_info_t* info = mbedtls_md_info_from_type(type);
    // The algorithm sets the length: SHA-1 gives 20 bytes and so 40 hex digits, SHA-256 gives 32
    // and 64.
    Bytes digest(mbedtls_md_get_size(info));
    mbedtls_md(info, data.data(), data.size(), digest.data());
    return Crypto::ToHex(digest);
}

// Checks both sizes before any cipher work, and logs once even when both are wrong.
bool ValidAesParameters(ByteView key, ByteView iv) {
    const bool keyFits = key.size() == 16 || key.size() == 24 || key.size() == 32;
    if (!keyFits || iv.size() != Crypto::AES_BLOCK_SIZE) {
        // Sizes only: the key itself stays out of the log.
        Log::Error(fmt::format("AES-CBC needs a key of 16, 24 or 32 bytes and an IV of 16; got {} and {}",
                               key.size(), iv.size()));
    }
    return keyFits && iv.size() == Crypto::AES_BLOCK_SIZE;
}

// Owns an Mbed TLS context, which a pair of C functions set up and tear down.
template <class Context, void (*Init)(Context*), void (*Free)(Context*)> class MbedContext {
public:
    // Initialising at once makes the later Free valid even when setup fails or is never reached.
    MbedContext() { Init(&context); }
    ~MbedContext() { Free(&context); }
    // A copy would share the library's internal allocations, and both owners would free them.
    MbedContext(const MbedContext&) = delete;
    MbedContext& operator=(const MbedContext&) = delete;

    Context* Get() { return &context; }

private:
    Context context;
};

using CipherContext = MbedContext<mbedtls_cipher_context_t, mbedtls_cipher_init, mbedtls_cipher_free>;
using MdContext = MbedContext<mbedtls_md_context_t, mbedtls_md_init, mbedtls_md_free>;

std::optional<Bytes> AesCbc(mbedtls_operation_t operation, ByteView key, ByteView iv, ByteView input,
                            Padding padding) {
    if (!ValidAesParameters(key, iv)) {
        return std::nullopt;
    }
    // Mbed TLS counts key length in bits: 16 bytes become 128, which also selects the AES variant.
    const int keyBits = static_cast<int>(key.size() * 8);
    CipherContext cipher;
    // The spare block is for padding: PKCS#7 adds 1 to 16 bytes, so 16 bytes of input encrypt to
    // 32.
    Bytes output(input.size() + Crypto::AES_BLOCK_SIZE);
    std::size_t length = 0;
    // The order matters: the context needs its cipher before a key, and key and padding mode
    // before data. The chain stops at the first call that returns nonzero. Without padding, input
    // that is not a whole number of 16-byte blocks fails in the last call.
    const bool done =
        mbedtls_cipher_setup(cipher.Get(), mbedtls_cipher_info_from_values(MBEDTLS_CIPHER_ID_AES, keyBits,
                                                                           MBEDTLS_MODE_CBC)) == 0 &&
        mbedtls_cipher_setkey(cipher.Get(), key.data(), keyBits, operation) == 0 &&
        mbedtls_cipher_set_padding_mode(
            cipher.Get(), padding == Padding::Pkcs7 ? MBEDTLS_PADDING_PKCS7 : MBEDTLS_PADDING_NONE) == 0 &&
        mbedtls_cipher_crypt(cipher.Get(), iv.data(), iv.size(), input.data(), input.size(), output.data(),
                             &length) == 0;
    if (!done) {
        return std::nullopt;
    }
    // Cuts the buffer to what was written; after decryption this also leaves out the padding.
    output.resize(length);
    return output;
}

} // namespace

// Copies bytes as they are, with no change of encoding; ToText does the reverse and keeps embedded
// zeros.
Bytes Crypto::ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

std::string Crypto::ToText(ByteView bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string Crypto::ToHex(ByteView bytes) {
    // Two digits a byte, with a leading zero where needed: bytes 10 and 255 give "0aff". Empty
    // input gives an empty string.
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

std::string Crypto::Sha1Hex(ByteView data) {
    return DigestHex(MBEDTLS_MD_SHA1, data);
}

std::string Crypto::Sha256Hex(ByteView data) {
    return DigestHex(MBEDTLS_MD_SHA256, data);
}

std::optional<Bytes> Crypto::AesCbcEncrypt(ByteView key, ByteView iv, ByteView plaintext, Padding padding) {
    return AesCbc(MBEDTLS_ENCRYPT, key, iv, plaintext, padding);
}

std::optional<Bytes> Crypto::AesCbcDecrypt(ByteView key, ByteView iv, ByteView ciphertext, Padding padding) {
    return AesCbc(MBEDTLS_DECRYPT, key, iv, ciphertext, padding);
}

// The same password, salt, iteration count and length give the same key, so changing any of them
// makes data encrypted under the old key unreadable.
Bytes Crypto::Pbkdf2HmacSha1(ByteView password, ByteView salt, unsigned iterations, std::size_t keyLength) {
    // The library takes the length as 32 bits; this test keeps the cast below from cutting it
    // short.
    if (iterations == 0 || keyLength > std::numeric_limits<std::uint32_t>::max()) {
        Log::Error(
            fmt::format("PBKDF2 needs at least one iteration and a key length below 2^32; got {} and {}",
                        iterations, keyLength));
        return {};
    }
    MdContext hmac;
    Bytes key(keyLength);
    // The final 1 asks for HMAC buffers, which the derivation needs; with 0 the context could only
    // do plain hashing.
    int result = mbedtls_md_setup(hmac.Get(), mbedtls_md_info_from_type(MBEDTLS_MD_SHA1), 1);
    if (result == 0) {
        result =
            mbedtls_pkcs5_pbkdf2_hmac(hmac.Get(), password.data(), password.size(), salt.data(), salt.size(),
                                      iterations, static_cast<std::uint32_t>(keyLength), key.data());
    }
    if (result != 0) {
        Log::Error(fmt::format("PBKDF2 failed with Mbed TLS error {}", result));
        // Returns empty bytes, not the buffer, which may be only partly filled.
        return {};
    }
    return key;
}

std::string Crypto::Base64Encode(ByteView data) {
    std::size_t length = 0;
    // The first call only measures; the size it reports includes a terminating zero.
    mbedtls_base64_encode(nullptr, 0, &length, data.data(), data.size());
    // Three bytes encode to four characters, so the measured length is 5 with the zero.
    std::string text(length, '\0');
    mbedtls_base64_encode(reinterpret_cast<unsigned char*>(text.data()), text.size(), &length, data.data(),
                          data.size());
    // The second call reports the length without the zero, here 4, so this drops it from the
    // string.
    text.resize(length);
    return text;
}

std::optional<Bytes> Crypto::Base64Decode(std::string_view text) {
    // Mbed TLS skips line breaks and trailing spaces and drops an incomplete last group without a word;
    // a truncated save must fail instead.
    if (text.size() % 4 != 0 || text.find_first_of(" \t\r\n") != std::string_view::npos) {
        return std::nullopt;
    }
    // Four characters hold at most three bytes, so this is an upper bound: "TQ==" reserves 3 and
    // decodes to 1.
    Bytes bytes(text.size() / 4 * 3);
    std::size_t length = 0;
    if (mbedtls_base64_decode(bytes.data(), bytes.size(), &length,
                              reinterpret_cast<const unsigned char*>(text.data()), text.size()) != 0) {
        return std::nullopt;
    }
    // Removes the room that "=" padding left unused. Empty text decodes to empty bytes, which is a
    // success and not a failure.
    bytes.resize(length);
    return bytes;
}

} // namespace Platform
