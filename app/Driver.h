#pragma once
// The automation driver: plays the real game from a script, the way end-to-end tests and tools do.
// Input commands travel through the back-end's queue as fingers and keys, exactly like real input.

#include "app/Script.h"
#include "app/StateDump.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Platform {
class Object;
class Backend;
class Engine;
} // namespace Platform

namespace App {

enum class ExitCode { Done = 0, Failure = 1, BadInput = 2, ExpectationFailed = 3 };

struct Outcome {
    ExitCode code = ExitCode::Done;
    std::string message;
    bool stop = false; // the script ends here (a quit was accepted)

    static Outcome Ok() { return {}; }
    static Outcome Stop() { return {ExitCode::Done, {}, true}; }
    static Outcome Fail(ExitCode code, std::string message) { return {code, std::move(message), true}; }
};

class Driver {
public:
    enum class Arg { Number, Count, Word, Value };
    using Handler = std::function<Outcome(const ScriptLine&)>;

    Driver(Platform::Engine& engine, Platform::Backend& backend, const StateDump& dump);

    // The game was started again in this process: commands drive the new engine from now on.
    void UseEngine(Platform::Engine& running) { engine = &running; }

    // Features add their own commands (for instance starting a level).
    void AddCommand(std::string name, std::vector<Arg> args, Handler handler);
    // Why tap-ui must refuse an element a finger could not press now (hidden, locked, covered...);
    // none lets the tap go.
    using UiTapCheck = std::function<std::optional<std::string>(const Platform::Object&)>;
    void SetUiTapCheck(UiTapCheck check) { uiTapCheck = std::move(check); }

    // Checks every line before anything runs; an error names the line.
    std::variant<std::vector<ScriptLine>, Outcome> Parse(std::string_view text) const;
    Outcome Run(const std::vector<ScriptLine>& lines);

    void StepFrames(std::uint64_t count);
    Outcome WriteDump(const std::string& file) const;
    Outcome WriteScreenshot(const std::string& file) const;

private:
    struct Command {
        std::vector<Arg> args;
        Handler handler;
    };

    void AddBuiltInCommands();
    std::optional<std::string> CheckArguments(const ScriptLine& line, const Command& command) const;

    void Pointer(Platform::RawInputEvent::Kind kind, Platform::Vector2 screen);
    Outcome Tap(Platform::Vector2 screen);
    Outcome Drag(Platform::Vector2 from, Platform::Vector2 to, std::uint64_t frames);
    Outcome WaitGameTime(double seconds);
    Outcome Expect(const ScriptLine& line) const;
    std::optional<Platform::Vector2> WorldToScreen(Platform::Vector3 world, std::string& why) const;
    Outcome TapObject(const std::string& path);
    Outcome TapUi(const std::string& name);

    Platform::Engine* engine;
    Platform::Backend& backend;
    const StateDump& dump;
    std::map<std::string, Command, std::less<>> commands;
    UiTapCheck uiTapCheck;
};

} // namespace App
