#pragma once
// AudioClipCatalogue: every clip the sound tool generated, read from its manifest (sound/clips.json
// under the content root), so a headless run knows each clip's length without decoding audio.

#include "platform/audio/AudioClip.h"
#include "platform/services/Json.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class AudioClipCatalogue {
public:
    static constexpr std::string_view MANIFEST_PATH = "sound/clips";

    // The catalogue of the content root's manifest, read on first use.
    static AudioClipCatalogue& Shared();

    // Replaces the clips with the manifest's. A missing or malformed manifest is logged and leaves the
    // catalogue empty; a bad entry is logged with the file, the clip and the field, and skipped.
    bool Load(std::string_view path = MANIFEST_PATH);
    // The same from parsed JSON; `sourceName` names the file in the log.
    bool Read(const Json& manifest, std::string_view sourceName);

    std::optional<AudioClip> Find(std::string_view name) const;
    std::size_t Count() const { return clips.size(); }

private:
    std::map<std::string, AudioClip, std::less<>> clips;
};

} // namespace Platform
