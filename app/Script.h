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
    // The line as written, from its command to its last word, and where each argument starts in it.
    std::string text;
    std::vector<std::size_t> argStarts;

    double Number(std::size_t index) const;
    // The text from argument `afterArgs` to the end of the line, as written (for values that may hold
    // spaces); empty past the last argument.
    std::string Rest(std::size_t afterArgs) const;
};

// Splits the script into lines of words; blank and comment-only lines are left out.
std::vector<ScriptLine> TokenizeScript(std::string_view text);

} // namespace App
