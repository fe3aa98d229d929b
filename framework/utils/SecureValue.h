#pragma once
// Tamper-evident values: a number or text held in memory masked by a key of its own, beside a digest
// of the plain value. A change made to that memory from outside no longer agrees with the digest;
// reading it then logs "Memory_Hack_attempt" and gives the type's default instead of the forged value.
// They are never written to files: the save parts write plain values.

#include "platform/services/Log.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Vog::Utils {

namespace SecureDetail {

inline constexpr std::string_view HACK_MESSAGE = "Memory_Hack_attempt";

// FNV-1a over the bytes, salted with the value's own key.
inline std::uint64_t Digest(const std::vector<std::uint8_t>& bytes, std::uint64_t key) {
    std::uint64_t hash = 1469598103934665603ULL ^ key;
    for (const std::uint8_t byte : bytes) {
        hash = (hash ^ byte) * 1099511628211ULL;
    }
    return hash;
}

// A fresh mask per change, from a generator of its own: drawing from the game's shared one would
// change every seeded deal of a level.
inline std::uint64_t NextKey() {
    static std::uint64_t state = 0x9e3779b97f4a7c15ULL;
    state += 0x9e3779b97f4a7c15ULL;
    std::uint64_t mixed = state;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebULL;
    return mixed ^ (mixed >> 31);
}

template <class T> std::vector<std::uint8_t> BytesOf(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return {value.begin(), value.end()};
    } else {
        std::vector<std::uint8_t> bytes(sizeof(T));
        std::memcpy(bytes.data(), &value, sizeof(T));
        return bytes;
    }
}

template <class T> T FromBytes(const std::vector<std::uint8_t>& bytes) {
    if constexpr (std::is_same_v<T, std::string>) {
        return {bytes.begin(), bytes.end()};
    } else {
        T value{};
        std::memcpy(&value, bytes.data(), sizeof(T));
        return value;
    }
}

} // namespace SecureDetail

template <class T> class SecureValue {
public:
    SecureValue() { Set(T{}); }
    explicit SecureValue(const T& value) { Set(value); }

    // Called with the new value after every change.
    std::function<void(const T&)> onChanged;

    void Set(const T& value) {
        key = SecureDetail::NextKey();
        masked = SecureDetail::BytesOf(value);
        for (std::size_t index = 0; index < masked.size(); ++index) {
            masked[index] ^= static_cast<std::uint8_t>(key >> ((index % 8) * 8));
        }
        digest = SecureDetail::Digest(SecureDetail::BytesOf(value), key);
        if (onChanged) {
            onChanged(value);
        }
    }
    T Get() const {
        std::vector<std::uint8_t> plain = masked;
        for (std::size_t index = 0; index < plain.size(); ++index) {
            plain[index] ^= static_cast<std::uint8_t>(key >> ((index % 8) * 8));
        }
        if (SecureDetail::Digest(plain, key) != digest) {
            Platform::Log::Error(std::string(SecureDetail::HACK_MESSAGE));
            return T{};
        }
        return SecureDetail::FromBytes<T>(plain);
    }
    void Add(const T& amount) requires std::is_arithmetic_v<T> { Set(static_cast<T>(Get() + amount)); }
    void SetToMaximum(const T& candidate) requires std::is_arithmetic_v<T> {
        if (candidate > Get()) {
            Set(candidate);
        }
    }
    std::string ToString() const {
        if constexpr (std::is_same_v<T, std::string>) {
            return Get();
        } else {
            return std::to_string(Get());
        }
    }

    // For tests of the guard: what an outside memory editor would do.
    void ForgeMemoryForTesting(std::size_t byte, std::uint8_t flip) { masked.at(byte) ^= flip; }

private:
    std::vector<std::uint8_t> masked;
    std::uint64_t key = 0;
    std::uint64_t digest = 0;
};

using SecureInteger = SecureValue<int>;
using SecureFloat = SecureValue<float>;
using SecureLong = SecureValue<std::int64_t>;
using SecureString = SecureValue<std::string>;

} // namespace Vog::Utils
