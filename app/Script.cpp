/*
 * Turns script text into ScriptLine records: TokenizeScript cuts the text at newlines, Words cuts
 * each line into words with offsets, and the first word becomes the command. Number and Rest then
 * read the arguments, Rest by way of the stored offsets.
 */
#include "app/Script.h"

#include "platform/services/Numbers.h"

#include <algorithm>
#include <stdexcept>

namespace App {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Words with their offsets; a word starting with '#' outside quotes ends the line.
std::vector<std::pair<std::size_t, std::string>> Words(std::string_view line) {
    std::vector<std::pair<std::size_t, std::string>> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) {
            ++i;
        }
        // Checked only where a word would begin, so the '#' in `a#b` is kept as part of the word.
        if (i >= line.size() || line[i] == '#') {
            break;
        }
        const std::size_t start = i;
        bool quoted = false;
        // A quote may open in mid-word, and an unclosed one runs to the end of the line. Quotes
        // and backslashes stay in the word: `say "a b" # c` gives `say` at 0 and `"a b"` at 4.
        while (i < line.size() && (quoted || !IsSpace(line[i]))) {
            // Inside quotes a backslash takes the next character with it, so \" does not close the
            // quote.
            if (line[i] == '\\' && quoted && i + 1 < line.size()) {
                ++i;
            } else if (line[i] == '"') {
                quoted = !quoted;
            }
            ++i;
        }
        words.emplace_back(start, std::string(line.substr(start, i - start)));
    }
    return words;
}

} // namespace

double ScriptLine::Number(std::size_t index) const {
    // A missing argument throws std::out_of_range here, unlike the std::invalid_argument for text
    // that is no number.
    const std::string& text = args.at(index);
    const std::optional<double> value = Platform::ParseDecimal(text);
    if (!value) {
        throw std::invalid_argument("not a number: " + text);
    }
    return *value;
}

std::string ScriptLine::Rest(std::size_t afterArgs) const {
    return afterArgs < argStarts.size() ? text.substr(argStarts[afterArgs]) : std::string();
}

std::vector<ScriptLine> TokenizeScript(std::string_view text) {
    std::vector<ScriptLine> lines;
    int number = 0;
    for (std::size_t start = 0; start <= text.size();) {
        // On the last line find gives npos, which min cuts to the text's size; start then passes
        // the size and ends the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines are dropped, so numbers match the script as written, from 1.
        ++number;
        auto words = Words(line);
        if (words.empty()) {
            continue;
        }
        const std::size_t lineStart = words.front().first;
        const std::size_t lineEnd = words.back().first + words.back().second.size();
        ScriptLine parsed{
            number, words[0].second, {}, std::string(line.substr(lineStart, lineEnd - lineStart)), {}};
        // Offsets, not copies: a line of many words costs its length once.
        for (std::size_t w = 1; w < words.size(); ++w) {
            // Relative to the command, as `text` is: in `  tap a b` the arguments start at 6 and
            // 8, stored as 4 and 6, and Rest(1) gives `b`.
            parsed.argStarts.push_back(words[w].first - lineStart);
            parsed.args.push_back(std::move(words[w].second));
        }
        lines.push_back(std::move(parsed));
    }
    return lines;
}

} // namespace App
