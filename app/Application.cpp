#include "app/Application.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/StateDump.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/Resources.h"

namespace App {
namespace {

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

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

std::unique_ptr<Platform::Backend> MakeBackend(const Options& options) {
    const double frameDelta = options.fixedDt.value_or(Platform::HeadlessBackend::DEFAULT_FRAME_DELTA);
    return std::make_unique<Platform::HeadlessBackend>(frameDelta);
}

// Plays until a quit request goes through; Ctrl+C asks to quit like closing the window does.
void RunUntilQuit(Platform::Engine& engine, Platform::Backend& backend) {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    while (!engine.QuitAccepted()) {
        if (interrupted) {
            interrupted = 0;
            backend.Queue(Platform::AppQuitRequest{});
        }
        engine.Step();
    }
}

Outcome RunScript(Driver& driver, const std::filesystem::path& file) {
    const auto text = Platform::Files::ReadText(file);
    if (!text) {
        return Outcome::Fail(ExitCode::BadInput, "couldn't read script " + file.string());
    }
    auto parsed = driver.Parse(*text);
    if (const auto* error = std::get_if<Outcome>(&parsed)) {
        return *error;
    }
    return driver.Run(std::get<std::vector<ScriptLine>>(parsed));
}

Outcome Play(const Options& options) {
    Platform::Resources::SetContentRoot(ExecutableDirectory() / "content");
    if (options.seed) {
        Platform::Random::Seed(*options.seed);
    }
    auto backend = MakeBackend(options);
    Platform::Files::SetDataDirectory(options.dataDir.value_or(backend->DefaultDataDirectory()));
    Platform::Engine engine(backend.get());
    StateDump dump;
    Driver driver(engine, *backend, dump);

    Outcome outcome = Outcome::Ok();
    if (options.script) {
        outcome = RunScript(driver, *options.script);
    }
    if (outcome.code == ExitCode::Done && options.frames) {
        driver.StepFrames(*options.frames);
    }
    if (!options.script && !options.frames) {
        RunUntilQuit(engine, *backend);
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
    if (const auto* error = std::get_if<CommandLineError>(&parsed)) {
        std::fprintf(stderr, "gloomhall: %s\n%s", error->message.c_str(), USAGE);
        return static_cast<int>(ExitCode::BadInput);
    }
    const Options& options = std::get<Options>(parsed);
    if (options.help) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    return Report(Play(options));
}

} // namespace App
