#pragma once
// Links: opens a web address in the system browser. Only http and https addresses go out; anything
// else (a file, a script, an app scheme) is refused and logged. The last address asked for is kept,
// so headless runs and tests can see what a button would have opened.

#include <string>
#include <string_view>

namespace Platform {

class Links {
public:
    // True when the address was handed to a browser.
    static bool Open(std::string_view url);
    static bool IsAllowed(std::string_view url);
    static const std::string& LastRequested();
};

} // namespace Platform
