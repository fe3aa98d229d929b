#pragma once
// SoundManager: plays every sound of the game by clip name. For now it holds what the turn loop
// needs: a table from clip name to a generated clip (content/config/sounds.json), one source for the
// looping ambient and one for effects, and a record of what was asked for. Per-clip records with
// several assets, volumes and pitch ranges, pooled sources, cooldowns, cross-fades and the player's
// volume settings come with the sound settings.

#include "framework/managers/AudioClipName.h"
#include "framework/managers/Manager.h"
#include "platform/core/Ref.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class AudioSource;
} // namespace Platform

namespace Vog::Managers {

class SoundManager : public Manager<SoundManager> {
public:
    static constexpr std::string_view TYPE_NAME = "Vog::Managers::SoundManager";
    static constexpr std::string_view TABLE_PATH = "config/sounds";

    Sounds::AudioClipName CurrentAmbient() const { return currentAmbient; }
    // Every effect asked for, in order, whether or not content has audio for it.
    const std::vector<Sounds::AudioClipName>& PlayedClips() const { return playedClips; }

    // Plays an effect; returns its length in seconds, 0 when nothing played.
    float PlayClip(Sounds::AudioClipName name);
    // PlayClip on the instance; 0 (and the instance's error in the log) when there is none.
    static float Play(Sounds::AudioClipName name) {
        SoundManager* sound = Instance();
        return sound ? sound->PlayClip(name) : 0;
    }
    void PlayAmbient(Sounds::AudioClipName name, float time);
    // Starts, changes or stops the ambient; `time` < 0 keeps the position of an unchanged ambient.
    void ToggleAmbient(bool play, Sounds::AudioClipName name, float time, bool forceChange);

    void Prepare() override;

private:
    bool ReadTable();

    std::map<Sounds::AudioClipName, std::string> clipAssets;
    Platform::Ref<Platform::AudioSource> ambientSource;
    Platform::Ref<Platform::AudioSource> effectsSource;
    Sounds::AudioClipName currentAmbient = Sounds::AudioClipName::invalid;
    std::vector<Sounds::AudioClipName> playedClips;
};

} // namespace Vog::Managers
