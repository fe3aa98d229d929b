/*
 * Runs the stages from recipe folder to finished clips in strict order: read, render, write. Each
 * stage hands back an empty optional on failure, so rendering starts only once every recipe has
 * parsed, and the output folder is touched only once every sound is audible. Recipes and sounds
 * travel as two parallel vectors matched by index. Problems go to the caller's report stream as
 * lines of text.
 */
#include "tools/soundgen/SoundGenerator.h"

#include "tools/soundgen/RecipeReader.h"
#include "tools/soundgen/Synthesizer.h"
#include "tools/soundgen/WavEncoder.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

namespace SoundGen {
namespace {

namespace fs = std::filesystem;

// Keeps the path beside the parsed recipe so that a problem found after parsing, such as silence,
// can still name its file.
struct Written {
    fs::path file;
    Recipe recipe;
};

std::vector<fs::path> RecipeFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order; sorting keeps the reports and the manifest in
    // the same order on every run.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<std::string> ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the file stream, not the string stream: a file that won't open gives nullopt, while an
    // empty one gives an empty string that still goes to the reader.
    return in ? std::optional(text.str()) : std::nullopt;
}

// Writes beside the target and renames over it, so a build stopped halfway never leaves half a file.
bool WriteFile(const fs::path& file, std::string_view bytes, std::ostream& report) {
    // Appends to the whole name, so door.wav becomes door.wav.part in the same folder.
    const fs::path temporary = fs::path(file) += ".part";
    {
        // The inner scope closes the stream before the rename, since Windows can refuse to rename
        // an open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            report << fmt::format("{}: cannot write\n", temporary.string());
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, file, error);
    if (error) {
        report << fmt::format("{}: cannot write: {}\n", file.string(), error.message());
    }
    return !error;
}

// Every recipe of the folder, or none when any of them has a problem (all reported).
std::optional<std::vector<Written>> ReadAll(const fs::path& folder, std::ostream& report) {
    // With an error code passed in, a path that can't be examined counts as no folder instead of
    // throwing.
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        report << fmt::format("{}: not a folder of recipes\n", folder.string());
        return std::nullopt;
    }
    const std::vector<fs::path> files = RecipeFiles(folder);
    if (files.empty()) {
        report << fmt::format("{}: no recipes (*.json) to make sounds from\n", folder.string());
        return std::nullopt;
    }
    std::vector<Written> recipes;
    bool allGood = true;
    for (const fs::path& file : files) {
        const auto text = ReadText(file);
        RecipeReader reader(file.string());
        // An unreadable file skips the parser, so its error list stays empty and only the line
        // below is reported.
        const auto recipe = text ? reader.Read(*text) : std::nullopt;
        if (!text) {
            report << fmt::format("{}: cannot read\n", file.string());
        }
        for (const RecipeError& problem : reader.Errors()) {
            report << problem.Text() << '\n';
        }
        allGood = allGood && recipe.has_value();
        if (recipe) {
            recipes.push_back({file, *recipe});
        }
    }
    return allGood ? std::optional(std::move(recipes)) : std::nullopt;
}

// Recipes render on their own threads: the long ambient loop sets the pace, the rest come free.
std::optional<std::vector<Sound>> RenderAll(const std::vector<Written>& recipes, std::ostream& report) {
    std::vector<std::future<Sound>> rendering;
    for (const Written& written : recipes) {
        // std::async copies its arguments; cref shares the recipe instead, so the vector must stay
        // alive and unchanged until the renders end.
        rendering.push_back(std::async(std::launch::async, Synthesizer::Render, std::cref(written.recipe)));
    }
    std::vector<Sound> sounds;
    bool allHeard = true;
    for (std::size_t i = 0; i < rendering.size(); ++i) {
        // Collecting in launch order keeps sounds[i] paired with recipes[i], whichever render
        // finishes first.
        sounds.push_back(rendering[i].get());
        if (sounds.back().Peak() == 0) {
            report
                << RecipeError{recipes[i].file.string(), "layers", "the recipe renders only silence"}.Text()
                << '\n';
            allHeard = false;
        }
    }
    return allHeard ? std::optional(std::move(sounds)) : std::nullopt;
}

nlohmann::ordered_json ManifestEntry(const Sound& sound) {
    // The cast keeps the fraction: 22050 frames at 44100 Hz give 0.5 seconds.
    return {{"length", static_cast<double>(sound.Frames()) / sound.sampleRate},
            {"frequency", sound.sampleRate},
            {"channels", sound.channels}};
}

} // namespace

bool SoundGenerator::Generate(const fs::path& recipes, const fs::path& out, std::ostream& report) {
    const auto written = ReadAll(recipes, report);
    const auto sounds = written ? RenderAll(*written, report) : std::nullopt;
    if (!sounds) {
        return false;
    }
    std::error_code error;
    fs::create_directories(out, error);
    if (error) {
        report << fmt::format("{}: cannot make the folder: {}\n", out.string(), error.message());
        return false;
    }
    nlohmann::ordered_json manifest = {{"clips", nlohmann::ordered_json::object()}};
    for (std::size_t i = 0; i < sounds->size(); ++i) {
        const std::string& name = (*written)[i].recipe.name;
        const std::vector<std::uint8_t> wav = WavEncoder::Encode((*sounds)[i]);
        const std::string_view bytes(reinterpret_cast<const char*>(wav.data()), wav.size());
        if (!WriteFile(out / (name + ".wav"), bytes, report)) {
            return false;
        }
        manifest["clips"][name] = ManifestEntry((*sounds)[i]);
    }
    // Written last, so a failed clip leaves any previous manifest in place.
    return WriteFile(out / MANIFEST, manifest.dump(2) + "\n", report);
}

} // namespace SoundGen
