#pragma once
// Automation scripts: one command a line, `#` starts a comment (outside double quotes).

#include <string>
#include <string_view>
#include <vector>

namespace App {

struct ScriptLine {
    int number = 0;
    std::string command;
    std::vector<std::string> args;
    // The text after the first `n` arguments, as written (for values that may hold spaces).
    std::vector<std::string> restAfter;

    double Number(std::size_t index) const;
    const std::string& Rest(std::size_t afterArgs) const { return restAfter.at(afterArgs); }
};

// Splits the script into lines of words; blank and comment-only lines are left out.
std::vector<ScriptLine> TokenizeScript(std::string_view text);

} // namespace App
