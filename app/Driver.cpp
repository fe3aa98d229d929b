/*
 * Plays scripts against a running game. Parse splits the text into lines and checks them against
 * the command table; Run then calls the handlers in order, and they lean on those checks, so lines
 * must pass Parse first. Handlers that act as the player queue input or app events in the back-end
 * and step the engine, which is when the game hears them; the others read the state dump or write
 * files. A handler reports through an Outcome, and Run ends the script at the first failure or
 * stop.
 */
#include "app/Driver.h"

#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/services/EnumNames.h"
#include "platform/services/Files.h"
#include "platform/services/Numbers.h"
#include "platform/ui/ScreenRect.h"

#include <algorithm>
#include <charconv>

namespace App {
namespace {

using Platform::RawInputEvent;
using Platform::Vector2;
using Kind = RawInputEvent::Kind;

// Scripted pointer events share this one finger, so a release ends the touch that an earlier press
// began.
constexpr int MOUSE_FINGER = 0;
// A wait that sees game time stand still this many frames in a row gives up instead of hanging.
constexpr int STALLED_FRAMES_LIMIT = 10000;

bool IsNumber(const std::string& text) {
    return Platform::ParseDecimal(text).has_value();
}

// Refuses a minus sign, a fraction such as "2.5", trailing text and numbers beyond 64 bits.
bool IsCount(const std::string& text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

// Deeper JSON would take the parser, the comparison and the printing of the value down the stack.
constexpr std::size_t EXPECT_NESTING_LIMIT = 256;

// The deepest nesting of lists and objects in a JSON text; brackets inside strings do not count.
std::size_t NestingDepth(std::string_view json) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            // A backslash skips the character after it, so an escaped quote does not end the
            // string.
            i += c == '\\' ? 1 : 0;
            inString = c != '"';
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Counts the bracket before comparing: [[1],{"a":"]"}] reaches 2, since the bracket in
            // the string is passed over.
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The check on depth above keeps a stray closing bracket from wrapping the unsigned
            // count below zero; the text may be a bare word and not JSON at all.
            --depth;
        }
    }
    return deepest;
}

// Relies on IsCount having passed for this argument, so the cast meets no sign or fraction.
std::uint64_t Count(const ScriptLine& line, std::size_t index) {
    return static_cast<std::uint64_t>(line.Number(index));
}

// Takes two arguments in a row: for drag, first = 2 reads the third and fourth as the end point.
Vector2 Point(const ScriptLine& line, std::size_t first) {
    return {static_cast<float>(line.Number(first)), static_cast<float>(line.Number(first + 1))};
}

std::string LinePrefix(const ScriptLine& line) {
    return "line " + std::to_string(line.number) + ": ";
}

// Where a tap on an object lands: the middle of what can be hit, else its position.
Platform::Vector3 AimPoint(const Platform::Object& object) {
    const Platform::Vector3 position = object.Position();
    const auto* collider = object.GetComponent<Platform::Collider2D>();
    return collider ? Platform::Vector3(collider->Bounds().Centre(), position.z) : position;
}

} // namespace

// The built-in handlers capture this, so the Driver must stay where it was built; a copy's
// handlers would still act on the first one. They reach the engine through the member pointer when
// they run, and so follow it if it is pointed at another engine.
Driver::Driver(Platform::Engine& engine, Platform::Backend& backend, const StateDump& dump)
    : engine(&engine), backend(backend), dump(dump) {
    AddBuiltInCommands();
}

// A name that is already taken gets the new arguments and handler in place of the old. The kinds
// in args must cover what the handler reads, because Parse checks nothing else for it.
void Driver::AddCommand(std::string name, std::vector<Arg> args, Handler handler) {
    commands[std::move(name)] = {std::move(args), std::move(handler)};
}

void Driver::AddBuiltInCommands() {
    using A = Arg;
    // Wraps an event in a handler that queues it and runs the one frame in which it is heard. If
    // that frame accepts a quit, the script stops there without failing; if the game turns the
    // quit down, the script goes on. queueEvent is captured by value because the handler outlives
    // this call.
    auto step = [this](auto&& queueEvent) {
        return [this, queueEvent](const ScriptLine&) {
            queueEvent();
            StepFrames(1);
            return engine->QuitAccepted() ? Outcome::Stop() : Outcome::Ok();
        };
    };
    AddCommand("frames", {A::Count}, [this](const ScriptLine& l) {
        StepFrames(Count(l, 0));
        return Outcome::Ok();
    });
    AddCommand("wait", {A::Number}, [this](const ScriptLine& l) { return WaitGameTime(l.Number(0)); });
    AddCommand("tap", {A::Number, A::Number}, [this](const ScriptLine& l) { return Tap(Point(l, 0)); });
    AddCommand("press", {A::Number, A::Number}, [this](const ScriptLine& l) {
        Pointer(Kind::PointerDown, Point(l, 0));
        StepFrames(1);
        return Outcome::Ok();
    });
    AddCommand("release", {A::Number, A::Number}, [this](const ScriptLine& l) {
        // Moves the pointer first, so that it is at the release point when it goes up; both events
        // are heard in the same frame.
        Pointer(Kind::PointerMove, Point(l, 0));
        Pointer(Kind::PointerUp, Point(l, 0));
        StepFrames(1);
        return Outcome::Ok();
    });
    AddCommand("drag", {A::Number, A::Number, A::Number, A::Number, A::Count},
               [this](const ScriptLine& l) { return Drag(Point(l, 0), Point(l, 2), Count(l, 4)); });
    AddCommand("tap-world", {A::Number, A::Number}, [this](const ScriptLine& l) {
        std::string why;
        const auto screen =
            WorldToScreen({static_cast<float>(l.Number(0)), static_cast<float>(l.Number(1))}, why);
        return screen ? Tap(*screen) : Outcome::Fail(ExitCode::ExpectationFailed, "tap-world: " + why);
    });
    // Arg::Value takes the rest of the line, so a path may contain spaces; the one Word of tap-ui
    // may not.
    AddCommand("tap-object", {A::Value}, [this](const ScriptLine& l) { return TapObject(l.Rest(0)); });
    AddCommand("tap-ui", {A::Word}, [this](const ScriptLine& l) { return TapUi(l.args[0]); });
    // Key down and key up get a frame each, so the game sees the key held for a frame.
    const auto pressKey = [this](Platform::Key key) {
        backend.Queue(RawInputEvent{Kind::KeyDown, 0, {}, key, {}});
        StepFrames(1);
        backend.Queue(RawInputEvent{Kind::KeyUp, 0, {}, key, {}});
        StepFrames(1);
        return Outcome::Ok();
    };
    AddCommand("key", {A::Word}, [pressKey](const ScriptLine& l) {
        // Parse has already refused unknown key names, so the result can be dereferenced
        // unchecked.
        return pressKey(*Platform::EnumNames<Platform::Key>::Parse(l.args[0]));
    });
    // The device Back key; on desktop it is Escape.
    AddCommand("back", {}, [pressKey](const ScriptLine&) { return pressKey(Platform::Key::Escape); });
    AddCommand("pause", {}, step([this] { backend.Queue(Platform::AppPauseEvent{true}); }));
    AddCommand("unpause", {}, step([this] { backend.Queue(Platform::AppPauseEvent{false}); }));
    AddCommand("focus-lost", {}, step([this] { backend.Queue(Platform::AppFocusEvent{false}); }));
    AddCommand("focus-gained", {}, step([this] { backend.Queue(Platform::AppFocusEvent{true}); }));
    AddCommand("quit", {}, step([this] { backend.Queue(Platform::AppQuitRequest{}); }));
    AddCommand("screenshot", {A::Value}, [this](const ScriptLine& l) { return WriteScreenshot(l.Rest(0)); });
    AddCommand("dump", {A::Value}, [this](const ScriptLine& l) { return WriteDump(l.Rest(0)); });
    AddCommand("expect", {A::Word, A::Value}, [this](const ScriptLine& l) { return Expect(l); });
}

// Gives the problem as text, or nothing if the line fits. The count is checked first, which makes
// the indexing below valid. A command whose last kind is Value may have more words than kinds,
// while "wait 1 2" is refused because wait takes exactly one.
std::optional<std::string> Driver::CheckArguments(const ScriptLine& line, const Command& command) const {
    const bool takesRest = !command.args.empty() && command.args.back() == Arg::Value;
    const std::size_t needed = command.args.size();
    if (line.args.size() < needed || (!takesRest && line.args.size() > needed)) {
        return "'" + line.command + "' takes " + std::to_string(needed) + " argument(s), got " +
               std::to_string(line.args.size());
    }
    for (std::size_t i = 0; i < needed; ++i) {
        const std::string& arg = line.args[i];
        if (command.args[i] == Arg::Number && !IsNumber(arg)) {
            return "'" + arg + "' is not a number";
        }
        if (command.args[i] == Arg::Count && !IsCount(arg)) {
            return "'" + arg + "' is not a whole number of 0 or more";
        }
    }
    if (line.command == "key" && !Platform::EnumNames<Platform::Key>::Parse(line.args[0])) {
        return "unknown key '" + line.args[0] + "'";
    }
    // Refused while parsing, before Expect hands the text to the JSON parser: 256 levels pass, 257
    // do not.
    if (line.command == "expect" && NestingDepth(line.Rest(1)) > EXPECT_NESTING_LIMIT) {
        return "expect: the value nests lists and objects deeper than " +
               std::to_string(EXPECT_NESTING_LIMIT) + " levels";
    }
    return std::nullopt;
}

// Checks the whole script before a line of it runs, so a typo at the end is reported at once and
// not after a long play.
std::variant<std::vector<ScriptLine>, Outcome> Driver::Parse(std::string_view text) const {
    std::vector<ScriptLine> lines = TokenizeScript(text);
    for (const ScriptLine& line : lines) {
        const auto command = commands.find(line.command);
        if (command == commands.end()) {
            return Outcome::Fail(ExitCode::BadInput,
                                 LinePrefix(line) + "unknown command '" + line.command + "'");
        }
        if (const auto problem = CheckArguments(line, command->second)) {
            return Outcome::Fail(ExitCode::BadInput, LinePrefix(line) + *problem);
        }
    }
    return lines;
}

Outcome Driver::Run(const std::vector<ScriptLine>& lines) {
    for (const ScriptLine& line : lines) {
        // The lookup is not checked for a miss: the lines must come from Parse on this Driver,
        // which refuses unknown commands.
        Outcome outcome = commands.find(line.command)->second.handler(line);
        if (outcome.code != ExitCode::Done) {
            outcome.message = LinePrefix(line) + outcome.message;
            return outcome;
        }
        // A stop is not a failure: it keeps the code Done but leaves the remaining lines unplayed.
        if (outcome.stop) {
            return outcome;
        }
    }
    return Outcome::Ok();
}

// Ends early once a quit is accepted, so the frames run may be fewer than count.
void Driver::StepFrames(std::uint64_t count) {
    for (std::uint64_t i = 0; i < count && !engine->QuitAccepted(); ++i) {
        engine->Step();
    }
}

// Only queues the event; the caller has to step a frame for the game to hear it.
void Driver::Pointer(Kind kind, Vector2 screen) {
    backend.Queue(RawInputEvent{kind, MOUSE_FINGER, screen, {}, {}});
}

Outcome Driver::Tap(Vector2 screen) {
    Pointer(Kind::PointerDown, screen);
    StepFrames(1);
    Pointer(Kind::PointerUp, screen);
    StepFrames(1);
    return Outcome::Ok();
}

// Takes frames + 2 steps: one for the press, one per move, one for the release. From x = 100 to
// 300 in 4 frames the moves land on 150, 200, 250 and 300. With 0 frames the loop is skipped, so
// nothing is divided by zero and the pointer goes up at the end point without a move.
Outcome Driver::Drag(Vector2 from, Vector2 to, std::uint64_t frames) {
    Pointer(Kind::PointerDown, from);
    StepFrames(1);
    for (std::uint64_t i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        Pointer(Kind::PointerMove, from + (to - from) * t);
        StepFrames(1);
    }
    Pointer(Kind::PointerUp, to);
    StepFrames(1);
    return Outcome::Ok();
}

// Waits in game time, not frames or real time, so a slowed game takes more frames. A wait of 0 or
// less steps no frame, and an accepted quit ends the wait without a failure.
Outcome Driver::WaitGameTime(double seconds) {
    const Platform::Clock& clock = engine->GetClock();
    const double target = clock.time + seconds;
    int stalled = 0;
    // The small slack absorbs rounding: sixty frames of 1/60 may add up to a hair under 1, which
    // would otherwise cost an extra frame.
    while (clock.time + 1e-9 < target && !engine->QuitAccepted()) {
        const double before = clock.time;
        engine->Step();
        stalled = clock.time > before ? 0 : stalled + 1;
        if (stalled >= STALLED_FRAMES_LIMIT) {
            return Outcome::Fail(ExitCode::ExpectationFailed,
                                 "wait: game time is not advancing (time scale 0?)");
        }
    }
    return Outcome::Ok();
}

Outcome Driver::Expect(const ScriptLine& line) const {
    const std::string& path = line.args[0];
    const std::string text = line.Rest(1);
    // The last argument turns exceptions off, so text that isn't JSON comes back as discarded.
    // "expect PATH 10" thus compares with a number; to expect the text 10, the script must put it
    // in double quotes.
    StateDump::Json expected = StateDump::Json::parse(text, nullptr, false);
    if (expected.is_discarded()) {
        expected = text; // a bare word is a string
    }
    const auto actual = StateDump::Lookup(dump.Build(*engine), path);
    // A path that finds nothing fails whatever was expected, even null, and is reported as
    // "nothing".
    if (actual && *actual == expected) {
        return Outcome::Ok();
    }
    return Outcome::Fail(ExitCode::ExpectationFailed, "expect " + path + ": expected " + expected.dump() +
                                                          ", got " + (actual ? actual->dump() : "nothing"));
}

// Fills why only when there is no result; the callers put the command's name in front of it.
std::optional<Vector2> Driver::WorldToScreen(Platform::Vector3 world, std::string& why) const {
    const Platform::Camera* camera = Platform::Camera::Main();
    if (!camera) {
        why = "there is no camera";
        return std::nullopt;
    }
    return camera->WorldToScreen(world);
}

Outcome Driver::TapObject(const std::string& path) {
    // Passing true lets the search return inactive objects too, so the failure can tell "is
    // inactive" from "does not exist".
    const Platform::Object* object = engine->FindObjectByPath(path, true);
    if (!object || !object->ActiveInHierarchy()) {
        return Outcome::Fail(ExitCode::ExpectationFailed,
                             "tap-object: " + path + (object ? " is inactive" : " does not exist"));
    }
    std::string why;
    const auto screen = WorldToScreen(AimPoint(*object), why);
    return screen ? Tap(*screen)
                  : Outcome::Fail(ExitCode::ExpectationFailed, "tap-object " + path + ": " + why);
}

Outcome Driver::TapUi(const std::string& name) {
    // Popups share button names (every one has its Leave): the one on screen is meant.
    const Platform::Object* object = engine->FindObject(name, false);
    // Falls back to inactive objects just to give the more exact failure below.
    object = object ? object : engine->FindObject(name, true);
    if (!object || !object->ActiveInHierarchy()) {
        return Outcome::Fail(ExitCode::ExpectationFailed,
                             "tap-ui: " + name + (object ? " is inactive" : " does not exist"));
    }
    const auto* rect = object->GetComponent<Platform::IScreenRect>();
    if (!rect) {
        return Outcome::Fail(ExitCode::ExpectationFailed, "tap-ui: " + name + " is not an interface element");
    }
    // The check is optional. Its text follows the element's name in the message, so it should read
    // on from there.
    if (const auto why = uiTapCheck ? uiTapCheck(*object) : std::nullopt) {
        return Outcome::Fail(ExitCode::ExpectationFailed, "tap-ui: " + name + " " + *why);
    }
    return Tap(rect->GetScreenRect().Centre());
}

// Serves the script's dump command and the --dump flag at the end of a run. The state is built
// afresh at each call.
Outcome Driver::WriteDump(const std::string& file) const {
    if (!Platform::Files::WriteAtomic(file, dump.Build(*engine).dump(2) + "\n")) {
        return Outcome::Fail(ExitCode::Failure, "dump: couldn't write " + file);
    }
    return Outcome::Ok();
}

// Steps no frame of its own, so events queued but not yet stepped don't show in the picture.
Outcome Driver::WriteScreenshot(const std::string& file) const {
    if (!backend.SaveScreenshot(file)) {
        return Outcome::Fail(ExitCode::BadInput, "screenshot: couldn't write " + file);
    }
    return Outcome::Ok();
}

} // namespace App
