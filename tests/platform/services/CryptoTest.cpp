/*
 * Checks hashing, hex, AES-CBC, PBKDF2 and Base64 against reference vectors, round trips and
 * malformed input. Most reference data sits in tables of hex text, which FromHex turns into the
 * byte vectors the functions take. The padding, damage and size tests share one fixed key and IV.
 * Refused input shows up as an empty optional, or as an empty key from PBKDF2, and a log capture
 * tells whether the refusal was also logged.
 */
#include "platform/services/Crypto.h"

#include "platform/services/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace std::string_view_literals;
using Platform::Bytes;
using Platform::Crypto;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::Padding;

// Reads two digits at a time and steps over an odd digit at the end, so "abc" gives the single
// byte 0xab. Empty text gives no bytes, and a pair such as "zz" makes std::stoi throw, which fails
// the test.
Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

struct HashCase {
    std::string_view input;
    const char* sha1;
    const char* sha256;
};

// The last message is 56 bytes long. With the 0x80 marker and the 8-byte length it needs 65 bytes,
// one more than a 64-byte block, so it makes both hashes run a second block. The empty message
// covers a block made of padding alone.
const HashCase HASHES[] = {
    {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d",
     "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
     "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
};

TEST(Crypto, HashesMatchTheKnownDigests) {
    for (const auto& hash : HASHES) {
        EXPECT_EQ(Crypto::Sha1Hex(Crypto::ToBytes(hash.input)), hash.sha1) << hash.input;
        EXPECT_EQ(Crypto::Sha256Hex(Crypto::ToBytes(hash.input)), hash.sha256) << hash.input;
    }
}

// Leading zero digits are kept and letters stay lower case, as in the save file's digest line.
TEST(Crypto, HexWritesTwoLowercaseDigitsPerByte) {
    // The last row holds the raw bytes of the SHA-1 of "abc" and borrows its text from the hash
    // table, so both tests agree on one spelling. The 0x0a in the row before would lose its zero
    // if digits were written without a fixed width.
    for (const auto& [bytes, hex] : std::vector<std::pair<Bytes, std::string_view>>{
             {{}, ""},
             {{0x00}, "00"},
             {{0x0a, 0xbc, 0xff}, "0abcff"},
             {{0xa9, 0x99, 0x3e, 0x36, 0x47, 0x06, 0x81, 0x6a, 0xba, 0x3e,
               0x25, 0x71, 0x78, 0x50, 0xc2, 0x6c, 0x9c, 0xd0, 0xd8, 0x9d},
              HASHES[0].sha1}}) {
        EXPECT_EQ(Crypto::ToHex(bytes), hex);
    }
}

// NIST SP 800-38A, F.2: CBC without padding, four blocks.
struct AesCase {
    const char* name;
    const char* key;
    const char* ciphertext;
};

constexpr std::string_view NIST_IV = "000102030405060708090a0b0c0d0e0f";
constexpr std::string_view NIST_PLAINTEXT =
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";

class NistCbc : public ::testing::TestWithParam<AesCase> {};

// Padding must be off in both directions. With the default padding the 64-byte plaintext would
// gain a fifth block and the ciphertext would no longer equal the reference.
TEST_P(NistCbc, EncryptsAndDecryptsTheReferenceBlocks) {
    const Bytes key = FromHex(GetParam().key);
    const Bytes iv = FromHex(NIST_IV);
    const Bytes plaintext = FromHex(NIST_PLAINTEXT);
    const Bytes ciphertext = FromHex(GetParam().ciphertext);
    EXPECT_EQ(Crypto::AesCbcEncrypt(key, iv, plaintext, Padding::None), ciphertext);
    EXPECT_EQ(Crypto::AesCbcDecrypt(key, iv, ciphertext, Padding::None), plaintext);
}

// The key's length alone selects the AES variant, as no call names one: 32, 48 and 64 hex digits
// give keys of 16, 24 and 32 bytes.
INSTANTIATE_TEST_SUITE_P(
    Crypto, NistCbc,
    ::testing::Values(AesCase{"F21_F22_Aes128", "2b7e151628aed2a6abf7158809cf4f3c",
                              "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
                              "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
                      AesCase{"F23_F24_Aes192", "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
                              "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
                              "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd"},
                      AesCase{"F25_F26_Aes256",
                              "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
                              "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                              "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"}),
    [](const auto& info) { return std::string(info.param.name); });

// Sixteen bytes, so the tests that use this key run AES-128.
const Bytes KEY = FromHex("000102030405060708090a0b0c0d0e0f");
const Bytes IV = FromHex("f0e0d0c0b0a090807060504030201000");

TEST(Crypto, Pkcs7RoundTripsAndAlwaysAddsPadding) {
    for (const std::size_t length : {0u, 1u, 15u, 16u, 17u, 32u}) {
        Bytes plaintext(length);
        for (std::size_t i = 0; i < length; ++i) {
            // The bytes count up from 1, so the one-byte plaintext is 0x01, which looks like valid
            // padding itself. Decryption must strip just the bytes that encryption added, once.
            plaintext[i] = static_cast<std::uint8_t>(i + 1);
        }
        const auto ciphertext = Crypto::AesCbcEncrypt(KEY, IV, plaintext);
        ASSERT_TRUE(ciphertext.has_value()) << length;
        // Padding fills the last block or adds a whole one: 15 bytes give 16, 16 give 32 and 0
        // give 16. Without the extra block, decryption could not tell data from padding.
        EXPECT_EQ(ciphertext->size(), (length / 16 + 1) * 16) << length;
        EXPECT_EQ(Crypto::AesCbcDecrypt(KEY, IV, *ciphertext), plaintext) << length;
    }
}

// The ciphertext of a 16-byte plaintext, whose second block is all padding, damaged in various ways.
struct DamageCase {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing. Each one
    // changes either the ciphertext or the key and ignores the other.
    void (*damage)(Bytes& ciphertext, Bytes& key);
};

class DamagedCiphertext : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedCiphertext, DecryptsToNothing) {
    // A copy, since the damage may alter the key and other tests share the constant.
    Bytes key = KEY;
    Bytes ciphertext = *Crypto::AesCbcEncrypt(key, IV, Crypto::ToBytes("sixteen byte msg"));
    GetParam().damage(ciphertext, key);
    const LogCapture log;
    EXPECT_EQ(Crypto::AesCbcDecrypt(key, IV, ciphertext), std::nullopt);
    // Damaged data is an expected outcome and stays quiet, whereas a key or IV of the wrong size
    // is logged as an error.
    EXPECT_TRUE(log.Lines().empty());
}

// A cut to 31 bytes breaks the whole-block rule. With the last block gone, the remaining one
// decrypts to text ending in 'g', 0x67, which is too large for a padding length of at most 16. The
// wrong key and the corrupt last block scramble the padding, and since all inputs are fixed the
// result is the same on each run.
INSTANTIATE_TEST_SUITE_P(
    Crypto, DamagedCiphertext,
    ::testing::Values(DamageCase{"WrongKey", [](Bytes&, Bytes& key) { key[0] ^= 0x01; }},
                      DamageCase{"CorruptLastBlock", [](Bytes& c, Bytes&) { c.back() ^= 0x5a; }},
                      // Flipping a bit of the block before turns the padding byte 0x10 into 0x11.
                      DamageCase{"CorruptPaddingByte", [](Bytes& c, Bytes&) { c[15] ^= 0x01; }},
                      DamageCase{"Truncated", [](Bytes& c, Bytes&) { c.resize(c.size() - 1); }},
                      DamageCase{"LastBlockMissing", [](Bytes& c, Bytes&) { c.resize(16); }},
                      DamageCase{"Empty", [](Bytes& c, Bytes&) { c.clear(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Crypto, BadKeyAndIvSizesAreLoggedWithoutTheKey) {
    // Twenty hex digits make 10 bytes, which is no AES key size. The second call below has a good
    // key but an 8-byte IV, so each call has one thing wrong with it and adds one error.
    const Bytes shortKey = FromHex("a1b2c3d4e5f60718293a");
    const LogCapture log;
    EXPECT_EQ(Crypto::AesCbcEncrypt(shortKey, IV, Crypto::ToBytes("data")), std::nullopt);
    EXPECT_EQ(Crypto::AesCbcDecrypt(KEY, Bytes(8), Bytes(16)), std::nullopt);
    EXPECT_EQ(log.CountOf(LogLevel::Error), 2u);
    // Looks for the start of the short key as hex text in each captured line, whatever its level.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("a1b2"), std::string::npos) << line.text;
    }
}

TEST(Crypto, UnpaddedEncryptionTakesWholeBlocksOnly) {
    // Fifteen bytes cannot fill a block and nothing may be added, so the result is empty. The 32
    // bytes below are two whole blocks and keep their size.
    EXPECT_EQ(Crypto::AesCbcEncrypt(KEY, IV, Bytes(15), Padding::None), std::nullopt);
    EXPECT_EQ(Crypto::AesCbcEncrypt(KEY, IV, Bytes(32), Padding::None)->size(), 32u);
}

// RFC 6070, without the 16,777,216-iteration vector.
struct Pbkdf2Case {
    // Password and salt are string views so that they can carry zero bytes. The last case needs
    // its sv suffix as well: built from a plain literal, the view of "pass\0word" would end after
    // "pass".
    std::string_view password;
    std::string_view salt;
    unsigned iterations;
    const char* key;
};

class Pbkdf2 : public ::testing::TestWithParam<Pbkdf2Case> {};

TEST_P(Pbkdf2, DerivesTheReferenceKey) {
    const auto& param = GetParam();
    const Bytes expected = FromHex(param.key);
    // The length asked for is that of the reference key. The 25-byte case exceeds one 20-byte
    // SHA-1 output and needs a second derived block, while the 16-byte case cuts the first one
    // short.
    EXPECT_EQ(Crypto::Pbkdf2HmacSha1(Crypto::ToBytes(param.password), Crypto::ToBytes(param.salt),
                                     param.iterations, expected.size()),
              expected);
}

INSTANTIATE_TEST_SUITE_P(
    Crypto, Pbkdf2,
    ::testing::Values(Pbkdf2Case{"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
                      Pbkdf2Case{"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
                      Pbkdf2Case{"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
                      Pbkdf2Case{"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
                                 "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
                      Pbkdf2Case{"pass\0word"sv, "sa\0lt"sv, 4096, "56fa6aa75548099dcc37d7f03425e0c3"}));

// The return type is a plain byte vector, so an empty key is the sign of failure that callers have
// to check.
TEST(Crypto, Pbkdf2RefusesZeroIterations) {
    const LogCapture log;
    EXPECT_TRUE(Crypto::Pbkdf2HmacSha1(Crypto::ToBytes("password"), Crypto::ToBytes("salt"), 0, 20).empty());
    EXPECT_EQ(log.CountOf(LogLevel::Error), 1u);
}

// RFC 4648, section 10.
struct Base64Case {
    std::string_view bytes;
    std::string_view text;
};

// Lengths from 0 to 6 cover each remainder by three: one byte left over ends in two '=', two bytes
// in one, and none in no padding.
const Base64Case BASE64[] = {{"", ""},
                             {"f", "Zg=="},
                             {"fo", "Zm8="},
                             {"foo", "Zm9v"},
                             {"foob", "Zm9vYg=="},
                             {"fooba", "Zm9vYmE="},
                             {"foobar", "Zm9vYmFy"}};

TEST(Crypto, Base64MatchesTheReferenceBothWays) {
    for (const auto& [bytes, text] : BASE64) {
        EXPECT_EQ(Crypto::Base64Encode(Crypto::ToBytes(bytes)), text);
        EXPECT_EQ(Crypto::Base64Decode(text), Crypto::ToBytes(bytes)) << text;
    }
}

TEST(Crypto, Base64KeepsArbitraryBytes) {
    Bytes bytes(256);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Counting down from 255 puts each byte value in once, including zero and those above 127.
        // As 256 leaves a remainder of 1 by three, the text also ends in padding.
        bytes[i] = static_cast<std::uint8_t>(255 - i);
    }
    EXPECT_EQ(Crypto::Base64Decode(Crypto::Base64Encode(bytes)), bytes);
}

// Texts such as "Zg" have a length that is no multiple of four, and "Z===" or "Zg==Zg==" have
// padding in a wrong amount or place. "Zm9v    " has a valid length of 8, so its spaces alone must
// get it refused. "Zm-9" uses a character of the URL-safe alphabet.
TEST(Crypto, Base64RejectsMalformedText) {
    for (const char* text : {"Zg", "Zg=", "Zm9vY", "Zm9vYmE", "Z===", "=Zg=", "Zg==Zg==", "Zm9v!", "Zm-9",
                             "Zm9v YmFy", "Zm9v\nYmFy", "Zm9vYmFy\n", "Zm9v    ", "YQ==="}) {
        EXPECT_EQ(Crypto::Base64Decode(text), std::nullopt) << '"' << text << '"';
    }
}

} // namespace
