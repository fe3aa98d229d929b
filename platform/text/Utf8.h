#pragma once
// Letters in UTF-8 text. A stray byte counts as a letter of its own, so broken text from content
// still lays out instead of being dropped.

#include <cstddef>
#include <string_view>

namespace Platform {

class Utf8 {
public:
    // Where the letter after the one starting at `at` begins.
    static std::size_t Next(std::string_view text, std::size_t at) {
        ++at;
        while (at < text.size() && IsContinuation(text[at])) {
            ++at;
        }
        return at;
    }

    static std::size_t Count(std::string_view text) {
        std::size_t letters = 0;
        for (std::size_t at = 0; at < text.size(); at = Next(text, at)) {
            ++letters;
        }
        return letters;
    }

private:
    static bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
};

} // namespace Platform
