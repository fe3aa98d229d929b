#include "app/Application.h"

#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/GameAutomation.h"
#include "app/Script.h"
#include "app/Showcase.h"
#include "app/StartupTrace.h"
#include "app/StateDump.h"
#include "framework/managers/AnalyticsManager.h"
#include "framework/managers/DeveloperOptions.h"
#include "game/GameData.h"
#include "game/GameScenes.h"
#include "game/MainManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/services/CurlTransport.h"
#include "platform/services/Device.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/Resources.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace App {
namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) {
    interrupted = 1;
}

std::filesystem::path ExecutableDirectory() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

int Report(const Outcome& outcome) {
    if (!outcome.message.empty()) {
        std::fprintf(stderr, "gloomhall: %s\n", outcome.message.c_str());
    }
    return static_cast<int>(outcome.code);
}

using BackendOrFailure = std::variant<std::unique_ptr<Platform::Backend>, Outcome>;

bool TakesScreenshots(const std::optional<std::string>& script) {
    const auto lines = script ? TokenizeScript(*script) : std::vector<ScriptLine>{};
    return std::any_of(lines.begin(), lines.end(),
                       [](const ScriptLine& line) { return line.command == "screenshot"; });
}

// A run that takes pictures draws off-screen (no display needed); --headless draws nothing; the
// normal start opens the window.
BackendOrFailure MakeBackend(const Options& options, bool takesPictures) {
    const double frameDelta = options.fixedDt.value_or(Platform::HeadlessBackend::DEFAULT_FRAME_DELTA);
    const Platform::Vector2 size = options.screenSize
                                       ? Platform::Vector2{(*options.screenSize)[0], (*options.screenSize)[1]}
                                       : Platform::SdlBackend::PORTRAIT_SIZE;
    if (takesPictures) {
        auto offscreen = Platform::SdlBackend::Offscreen(size, frameDelta);
        if (!offscreen) {
            return Outcome::Fail(ExitCode::Failure, "couldn't start the off-screen renderer");
        }
        return offscreen;
    }
    if (options.headless) {
        auto headless = std::make_unique<Platform::HeadlessBackend>(frameDelta);
        headless->SetScreenSize(size);
        return headless;
    }
    auto window = Platform::SdlBackend::OpenWindow();
    if (!window) {
        return Outcome::Fail(ExitCode::Failure,
                             "couldn't open the game's window (is there a display?). Run "
                             "with --headless to play without one, or with --screenshot FILE "
                             "to draw a picture off-screen");
    }
    return window;
}

// Headless runs record haptics as a phone would play them; runs for tests and pictures speak English
// unless told otherwise, so they do not depend on the machine's locale.
void ChooseDevice(const Options& options, bool takesPictures) {
    Platform::Device::SetHapticsSupported(options.headless);
    if (options.language) {
        Platform::Device::SetSystemLanguage(*options.language);
    } else if (options.headless || takesPictures) {
        Platform::Device::SetSystemLanguage("English");
    }
}

void QueueQuitRequest(Platform::Backend& backend) {
    // Made once: g++ 12 at -O3 takes a temporary moved into the queue for uninitialised.
    static const Platform::BackendEvent QUIT_REQUEST = Platform::AppQuitRequest{};
    backend.Queue(QUIT_REQUEST);
}

// A start-up measurement ends the moment the first frame is on screen: what follows is not start-up.
void EndOnceAFrameIsShown(const StartupTrace& trace, Platform::Backend& backend) {
    if (trace.Enabled() && backend.HasShownAFrame()) {
        trace.Mark("the window shows its first frame");
        std::fflush(nullptr);
        std::_Exit(0);
    }
}

// Plays until a quit request goes through; Ctrl+C asks to quit like closing the window does.
void RunUntilQuit(Platform::Engine& engine, Platform::Backend& backend, const StartupTrace& trace) {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    while (!engine.QuitAccepted()) {
        if (interrupted) {
            interrupted = 0;
            QueueQuitRequest(backend);
        }
        engine.Step();
        EndOnceAFrameIsShown(trace, backend);
    }
}

Outcome RunScript(Driver& driver, const std::string& text) {
    auto parsed = driver.Parse(text);
    if (const auto* error = std::get_if<Outcome>(&parsed)) {
        return *error;
    }
    return driver.Run(std::get<std::vector<ScriptLine>>(parsed));
}

// The catalogue's level ids, read straight from content: a bad --level fails before a window opens.
std::vector<std::string> CatalogueLevelIds() {
    const auto json = Platform::Resources::LoadJson(GameData::CONTENT_PATH);
    if (!json || !json->is_object() || !json->contains("levelData")) {
        return {};
    }
    return LevelsInformation::Read((*json)["levelData"], GameData::CONTENT_PATH).LevelIds();
}

std::string JoinedIds(const std::vector<std::string>& ids) {
    std::string joined;
    for (const std::string& id : ids) {
        joined += (joined.empty() ? "" : ", ") + id;
    }
    return joined;
}

std::optional<Outcome> CheckLevelFlag(const Options& options) {
    if (!options.level) {
        return std::nullopt;
    }
    const std::vector<std::string> ids = CatalogueLevelIds();
    if (std::find(ids.begin(), ids.end(), *options.level) != ids.end()) {
        return std::nullopt;
    }
    return Outcome::Fail(ExitCode::BadInput, "--level: no level " + *options.level +
                                                 " in the catalogue; the levels are: " + JoinedIds(ids));
}

Outcome Play(const Options& options, const StartupTrace& trace) {
    if (const auto refused = CheckLevelFlag(options)) {
        return *refused;
    }
    trace.Mark("level flag checked");
    if (options.seed) {
        Platform::Random::Seed(*options.seed);
    }
    // Read first: a script that takes screenshots needs the back-end that draws.
    const auto script = options.script ? Platform::Files::ReadText(*options.script) : std::nullopt;
    if (options.script && !script) {
        return Outcome::Fail(ExitCode::BadInput, "couldn't read script " + options.script->string());
    }
    const bool takesPictures = options.screenshot || TakesScreenshots(script);
    ChooseDevice(options, takesPictures);
    auto made = MakeBackend(options, takesPictures);
    if (auto* failure = std::get_if<Outcome>(&made)) {
        return *failure;
    }
    trace.Mark("back-end open");
    auto& backend = std::get<std::unique_ptr<Platform::Backend>>(made);
    if (options.safeArea) {
        const auto& [left, top, right, bottom] = *options.safeArea;
        backend->SetSafeAreaInsets({left, top, right, bottom});
    }
    MainManager::AssumePrivacyPolicyAccepted(options.policyAccepted);
    MainManager::StartWithLevel(options.level.value_or(""));
    Vog::Managers::DeveloperOptions::SetEnabled(options.dev);
    Vog::Managers::AnalyticsManager::SetConsoleLogEnabled(options.analyticsLog);
    // Asked only without --data-dir: SDL makes the folder it names.
    Platform::Files::SetDataDirectory(options.dataDir ? *options.dataDir : backend->DefaultDataDirectory());
    auto engine = std::make_unique<Platform::Engine>(backend.get());
    StateDump dump;
    Driver driver(*engine, *backend, dump);
    // A new game in this process: the old engine goes first, as the old process would.
    const RestartGame restartGame = [&](bool quitFirst) {
        if (quitFirst) {
            // The way a closed window quits: a request through the back-end, heard in the next frame.
            QueueQuitRequest(*backend);
            engine->Step();
            if (!engine->QuitAccepted()) {
                return false;
            }
        }
        engine.reset();
        GameScenes::ForgetRun();
        if (options.seed) {
            Platform::Random::Seed(*options.seed);
        }
        engine = std::make_unique<Platform::Engine>(backend.get());
        driver.UseEngine(*engine);
        GameScenes::Boot(*engine);
        return true;
    };
    if (options.showcase) {
        LoadShowcase(*engine);
    } else {
        AddGameAutomation(driver, dump, restartGame);
        GameScenes::Boot(*engine);
    }
    trace.Mark("game booted");

    Outcome outcome = Outcome::Ok();
    if (script) {
        outcome = RunScript(driver, *script);
    }
    if (outcome.code == ExitCode::Done && options.frames) {
        driver.StepFrames(*options.frames);
    }
    if (!options.script && !options.frames) {
        RunUntilQuit(*engine, *backend, trace);
    }
    if (const auto problem = backend->FatalProblem(); problem && outcome.code == ExitCode::Done) {
        outcome = Outcome::Fail(ExitCode::Failure, *problem);
    }
    // The final dump and picture are written even after a failed expectation: they show why.
    if (options.dump) {
        const Outcome written = driver.WriteDump(options.dump->string());
        outcome = outcome.code == ExitCode::Done ? written : outcome;
    }
    if (options.screenshot) {
        const Outcome written = driver.WriteScreenshot(options.screenshot->string());
        outcome = outcome.code == ExitCode::Done ? written : outcome;
    }
    return outcome;
}

} // namespace

int RunApplication(const std::vector<std::string>& arguments) {
    const auto parsed = ParseCommandLine(arguments);
    const StartupTrace trace(std::holds_alternative<Options>(parsed) && std::get<Options>(parsed).benchStartup);
    if (const auto* error = std::get_if<CommandLineError>(&parsed)) {
        std::fprintf(stderr, "gloomhall: %s\n%s", error->message.c_str(), Usage().c_str());
        return static_cast<int>(ExitCode::BadInput);
    }
    const Options& options = std::get<Options>(parsed);
    Platform::Resources::SetContentRoot(ExecutableDirectory() / "content");
    if (options.help) {
        std::fputs(HelpText(CatalogueLevelIds()).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(VersionText().c_str(), stdout);
        return 0;
    }
    // The desktop builds reach the network; a web build would leave the transport out.
    Platform::WebRequests::SetTransport(std::make_shared<Platform::CurlTransport>());
    return Report(Play(options, trace));
}

} // namespace App
