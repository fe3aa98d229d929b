#pragma once
// SoundGenerator: the sound tool's whole job. Reads every recipe in a folder, renders each into
// <name>.wav and writes the manifest clips.json (name → length, frequency, channels) that the engine's
// clip catalogue reads.

#include <filesystem>
#include <ostream>
#include <string_view>

namespace SoundGen {

class SoundGenerator {
public:
    static constexpr std::string_view MANIFEST = "clips.json";

    // Checks every recipe first; if any has a problem, reports them all to `report` and writes
    // nothing. Returns whether the sounds were written.
    static bool Generate(const std::filesystem::path& recipes, const std::filesystem::path& out,
                         std::ostream& report);
};

} // namespace SoundGen
