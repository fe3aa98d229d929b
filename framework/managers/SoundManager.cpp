#include "framework/managers/SoundManager.h"

#include "platform/audio/AudioClipCatalogue.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

namespace Vog::Managers {

using Sounds::AudioClipName;

float SoundManager::PlayClip(AudioClipName name) {
    playedClips.push_back(name);
    const auto asset = clipAssets.find(name);
    const auto clip =
        asset != clipAssets.end() ? Platform::AudioClipCatalogue::Shared().Find(asset->second) : std::nullopt;
    if (!clip || !effectsSource) {
        return 0;
    }
    effectsSource->PlayOneShot(*clip);
    return static_cast<float>(clip->length);
}

void SoundManager::PlayAmbient(AudioClipName name, float time) {
    ToggleAmbient(true, name, time, false);
}

void SoundManager::ToggleAmbient(bool play, AudioClipName name, float time, bool forceChange) {
    if (!ambientSource) {
        return;
    }
    if (!play) {
        ambientSource->Stop();
        return;
    }
    const bool changed = name != currentAmbient || forceChange;
    if (changed) {
        // An ambient without audio of its own falls back to the default one.
        currentAmbient = clipAssets.contains(name) ? name : AudioClipName::ambientDefault;
        const auto asset = clipAssets.find(currentAmbient);
        ambientSource->SetClip(asset != clipAssets.end()
                                   ? Platform::AudioClipCatalogue::Shared().Find(asset->second)
                                   : std::nullopt);
    }
    if (time >= 0) {
        ambientSource->Stop();
        ambientSource->SetTime(time);
    }
    if (changed || time >= 0 || !ambientSource->IsPlaying()) {
        ambientSource->Play();
    }
}

void SoundManager::Prepare() {
    ReadTable();
    Platform::Object& ambient = Platform::CreateObject("AudioSource.ambientMusic", &GetObject());
    ambientSource = ambient.AddComponent<Platform::AudioSource>();
    ambientSource->SetLoop(true);
    effectsSource =
        Platform::CreateObject("AudioSource.poolable", &GetObject()).AddComponent<Platform::AudioSource>();
}

bool SoundManager::ReadTable() {
    const auto table = Platform::Resources::LoadJson(TABLE_PATH);
    if (!table || !table->is_object()) {
        Platform::Log::Error(Platform::Format("{0}: expected an object of clip names", TABLE_PATH));
        return false;
    }
    bool good = true;
    for (const auto& [name, asset] : table->items()) {
        const auto clipName = Platform::EnumNames<AudioClipName>::Parse(name);
        if (!clipName || !asset.is_string()) {
            Platform::Log::Error(
                Platform::Format("{0}: {1}: expected a clip name and the sound it plays", TABLE_PATH, name));
            good = false;
            continue;
        }
        clipAssets[*clipName] = asset.get<std::string>();
    }
    return good;
}

} // namespace Vog::Managers
