#pragma once
// The game's command line: the normal start plus the automation driver's flags.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace App {

struct Options {
    bool headless = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::uint32_t> seed;
    std::optional<double> fixedDt;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> dump;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::uint64_t> frames;
    bool showcase = false;
    // Start-up opens this level where it would open the main menu (after the privacy step, if due).
    std::optional<std::string> level;
    // The device language the game sees ("German"); headless and picture runs take English unless told.
    std::optional<std::string> language;
    // Every analytics event also goes to the console log (the local analytics file is always written).
    bool analyticsLog = false;
    bool help = false;
    bool version = false;
    // Starts as if the privacy policy had been accepted on an earlier run.
    bool policyAccepted = false;
    // Developer options: the console (the back-quote key), its commands and the test key binds.
    bool dev = false;
    // Insets of the display's safe area in pixels: left, top, right, bottom.
    std::optional<std::array<float, 4>> safeArea;
    // The screen's size in pixels, width and height (headless and off-screen runs).
    std::optional<std::array<float, 2>> screenSize;
    // Writes how long each start-up step took and exits as soon as the window shows its first frame.
    bool benchStartup = false;
};

struct CommandLineError {
    std::string message;
};

std::variant<Options, CommandLineError> ParseCommandLine(const std::vector<std::string>& arguments);

// The short synopsis shown with a command-line error.
std::string Usage();
// Every flag with a line of its own, then the ids `--level` takes.
std::string HelpText(const std::vector<std::string>& levelIds);
// "gloomhall 0.1.0".
std::string VersionText();

} // namespace App
