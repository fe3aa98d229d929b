/*
 * Turns clip names into playing sound: a name is looked up among the records read from the content
 * table, and the record gives the clip, its volume, pitch and source. Effects go as one-shots to a
 * named source or take a pooled one; fadable clips queue up by name until stopped or finished; the
 * ambient music has one source that is faded, paused and swapped. Prepare must run first, since it
 * fills the records, sources and pool. The current ambient and recentlyPlayedAudioClip point into
 * the record list, so records must stay in place once sounds play.
 */
#include "framework/managers/SoundManager.h"
#include "framework/gui/GuiManager.h"

#include "framework/managers/ObjectPoolingManager.h"
#include "framework/managers/Poolable.h"
#include "framework/managers/SettingsManager.h"
#include "framework/utils/MathUtils.h"
#include "platform/audio/AudioClipCatalogue.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/Resources.h"
#include "platform/tween/Tweens.h"

#include <cmath>

namespace Vog::Managers {

using Platform::AudioSource;
using Sounds::AudioClipName;
using Sounds::AudioSourceName;
using Utils::MathUtils;

namespace {

constexpr float MIN_POSITION_SQUARED = 9.9999994e-11f;
constexpr std::size_t RECENT_STARTS_KEPT = 64;

bool IsPlaced(Platform::Vector3 position) {
    return position.x * position.x + position.y * position.y + position.z * position.z >=
           MIN_POSITION_SQUARED;
}

double ClipLength(const AudioClipData& record) {
    return record.audioClip ? record.audioClip->length : 0;
}

// Where a resuming record picks up: its remembered position within one pass of its clip. A clip of no
// length has nowhere to resume.
double PreviousPlayTime(const AudioClipData& record) {
    const double length = ClipLength(record);
    if (!record.preservePreviousPlayTime || length <= 0) {
        return 0;
    }
    // The remainder brings a position past the end back into one pass: 23 seconds in a 10-second
    // clip resumes at 3. Negative values become 0 first.
    return std::fmod(std::max(0.0, static_cast<double>(record.previousPlayTime)), length);
}

template <class Name>
bool ReadName(const Platform::Json& json, std::string_view key, Name& name, std::string_view where) {
    // A missing key is fine and leaves the default in place. A key that is there but holds no
    // string, or an unknown name, is logged and fails, which makes ReadTable drop the record.
    const auto found = json.find(key);
    if (found == json.end()) {
        return true;
    }
    const auto parsed = found->is_string()
                            ? Platform::EnumNames<Name>::Parse(found->template get<std::string>())
                            : std::nullopt;
    if (!parsed) {
        Platform::Log::Error(
            Platform::Format("{0}: {1}.{2}: not a known name", SoundManager::TABLE_PATH, where, key));
        return false;
    }
    name = *parsed;
    return true;
}

} // namespace

// A source that was never given a clip has nothing to start.
void AudioSourceData::SetPaused(bool value) {
    // The wish is recorded even without a source. On resuming, UnPause continues a paused source
    // where it stood, an idle one that has a clip gets a Play, and one already playing is left
    // alone.
    paused = value;
    if (!audioSource) {
        return;
    }
    if (value) {
        audioSource->Pause();
    } else if (audioSource->State() == Platform::AudioSourceState::Paused) {
        audioSource->UnPause();
    } else if (!audioSource->IsPlaying() && audioSource->Clip()) {
        audioSource->Play();
    }
}

float SoundManager::EffectsVolume() const {
    const SettingsManager* settings = SettingsManager::InstanceIfPresent();
    return settings ? settings->SoundsVolume() : 1;
}

float SoundManager::MusicVolume() const {
    const SettingsManager* settings = SettingsManager::InstanceIfPresent();
    return settings ? settings->MusicVolume() : 1;
}

bool SoundManager::EffectsSilent() const {
    // False until the settings are prepared, so no effect is dropped because of a volume not yet
    // loaded.
    return SettingsManager::Prepared() && MathUtils::IsAlmostEqual(EffectsVolume(), 0);
}

float SoundManager::AmbientVolume() const {
    // Three factors multiply: a clip volume of 0.5, an ambient volume of 0.8 and a music volume of
    // 0.5 give 0.2. With no ambient chosen the result is 0.
    return (currentAmbientClip ? currentAmbientClip->clipVolume : 0) * currentAmbientVolume * MusicVolume();
}

float SoundManager::DrawPitch(const AudioClipData& record) const {
    // The deviation is the full width of the range: pitch 1 with deviation 0.2 draws between 0.9
    // and 1.1. Zero or less draws no random number.
    const float half = record.pitchDeviation / 2;
    if (half <= 0) {
        return record.pitch;
    }
    return Platform::Random::Range(record.pitch - half, record.pitch + half);
}

// Records that share an id are variants of one sound, and one of them is picked by chance at each
// call. Callers therefore look up once and keep the record, as a second lookup could give another
// clip, volume or source.
AudioClipData* SoundManager::GetAudioClipData(AudioClipName name) {
    std::vector<AudioClipData*> variants;
    for (AudioClipData& record : audioClips) {
        if (record.id == name) {
            variants.push_back(&record);
        }
    }
    // A single record draws nothing, so content without variants leaves the shared draws untouched.
    if (variants.size() <= 1) {
        return variants.empty() ? nullptr : variants.front();
    }
    return Platform::Random::Pick(variants);
}

AudioClipData* SoundManager::GetAudioClipData(const Platform::AudioClip& asset) {
    for (AudioClipData& record : audioClips) {
        if (record.audioClip == asset) {
            return &record;
        }
    }
    return nullptr;
}

AudioSourceData* SoundManager::GetAudioSourceData(AudioSourceName name) {
    for (AudioSourceData& source : audioSources) {
        if (source.id == name) {
            return &source;
        }
    }
    if (name != AudioSourceName::invalid) {
        Platform::Log::Error(Platform::Format("SoundManager - missing audioSourceData with id: \"{0}\"",
                                              Platform::EnumNames<AudioSourceName>::ToString(name)));
    }
    return nullptr;
}

AudioSource* SoundManager::GetAudioSource(AudioSourceName name) {
    AudioSourceData* data = GetAudioSourceData(name);
    return data ? data->audioSource.Get() : nullptr;
}

AudioSourceData* SoundManager::AmbientAudioSourceData() {
    return GetAudioSourceData(AudioSourceName::ambientMusic);
}

AudioSource* SoundManager::GetAmbientAudioSource() {
    return GetAudioSource(AudioSourceName::ambientMusic);
}

AudioClipName SoundManager::AudioClipParse(std::string_view name) {
    return Platform::EnumNames<AudioClipName>::Parse(name).value_or(AudioClipName::invalid);
}

bool SoundManager::CheckCooldown(AudioClipName name) {
    // Without the handler, which Prepare makes, the answer is no. Callers put this test after the
    // record and its clip, so a request that cannot sound never reaches the handler.
    return audioClipsCooldownsHandler &&
           audioClipsCooldownsHandler->TryToAddNewInstance(name, audioClipCooldownDuration);
}

void SoundManager::NoteStarted(AudioClipName name) {
    recentStarts.emplace_back(Platform::Time::FrameCount(), name);
    // At 65 entries the oldest goes, so the list stays in order of time, and StartedThisFrame
    // reports at most 64 starts.
    if (recentStarts.size() > RECENT_STARTS_KEPT) {
        recentStarts.erase(recentStarts.begin());
    }
}

std::vector<AudioClipName> SoundManager::StartedThisFrame() const {
    std::vector<AudioClipName> started;
    for (const auto& [frame, name] : recentStarts) {
        if (frame == Platform::Time::FrameCount()) {
            started.push_back(name);
        }
    }
    return started;
}

std::vector<AudioClipName> SoundManager::RecentlyStarted(std::size_t count) const {
    std::vector<AudioClipName> recent;
    // The test guards the unsigned subtraction: 5 starts and a count of 3 begin at index 2, while
    // a count of 8 begins at 0 and returns all 5.
    for (std::size_t i = recentStarts.size() > count ? recentStarts.size() - count : 0;
         i < recentStarts.size(); ++i) {
        recent.push_back(recentStarts[i].second);
    }
    return recent;
}

// The position goes into the record last started on this source, so this has to run before the map
// entry or the source's time changes. A source without an entry has nothing to save.
void SoundManager::TrySavePreviousPlayTime(AudioSource& source) {
    const auto recent = recentlyPlayedAudioClip.find(&source);
    if (recent != recentlyPlayedAudioClip.end()) {
        recent->second->previousPlayTime = static_cast<float>(source.Time());
    }
}

// Returns the seconds the sound will last, or 0 when nothing was started: effects silent, no
// record or clip, the cooldown refusing, or no source to play on.
float SoundManager::PlayClip(AudioClipName name, Platform::Vector3 position) {
    // Noted before any test, so this list also holds requests that were silent, unknown or cooling
    // down, while recentStarts holds those that got as far as starting.
    playedClips.push_back(name);
    if (EffectsSilent()) {
        return 0;
    }
    AudioClipData* record = GetAudioClipData(name);
    if (!record || !record->audioClip || !CheckCooldown(name)) {
        return 0;
    }
    // Every caller passes no position; a placed sound would play flat all the same.
    if (record->audioSource == AudioSourceName::poolable || IsPlaced(position)) {
        return PlayRecordAt(*record, {});
    }
    AudioSource* source = GetAudioSource(record->audioSource);
    if (!source) {
        return 0;
    }
    TrySavePreviousPlayTime(*source);
    recentlyPlayedAudioClip[source] = record;
    source->PlayOneShot(*record->audioClip, EffectsVolume() * record->clipVolume);
    NoteStarted(name);
    const double length = ClipLength(*record);
    if (!record->preservePreviousPlayTime) {
        return static_cast<float>(length);
    }
    // A 4-second clip left at 1.5 has 2.5 seconds to go, and that is what the caller gets.
    const double resumeAt = PreviousPlayTime(*record);
    source->SetTime(resumeAt);
    return static_cast<float>(std::max(length - resumeAt, 0.0));
}

float SoundManager::PlayClip(std::string_view name) {
    return PlayClip(AudioClipParse(name));
}

float SoundManager::PlayClipAt(AudioClipName name, Platform::Vector3 position) {
    if (name == AudioClipName::invalid) {
        return 0;
    }
    AudioClipData* record = GetAudioClipData(name);
    if (!record || !record->audioClip || !CheckCooldown(name)) {
        return 0;
    }
    return PlayRecordAt(*record, position);
}

AudioSource* SoundManager::TakePooledSource(Platform::Vector3 position) {
    ObjectPoolingManager* pool = ObjectPoolingManager::Instance();
    Platform::Component* main = pool ? pool->GetMainComponent(POOLABLE_TEMPLATE, position) : nullptr;
    // A missing pool, no object and a main component of another kind all end as null here, which
    // callers treat as no sound.
    return dynamic_cast<AudioSource*>(main);
}

void SoundManager::PrepareAudioSource(AudioSource& source, const AudioClipData& record, bool positioned,
                                      bool looped) {
    source.SetClip(record.audioClip);
    source.SetPitch(DrawPitch(record));
    source.SetVolume(record.clipVolume * EffectsVolume());
    // The engine mixes flat; range and placement matter once sources are placed.
    (void)positioned;
    source.SetLoop(looped);
}

float SoundManager::PlayRecordAt(AudioClipData& record, Platform::Vector3 position) {
    // PlayClip has asked this already, PlayClipAt has not. Asking before the pool keeps a silent
    // sound from taking an object.
    if (EffectsSilent()) {
        return 0;
    }
    AudioSource* source = TakePooledSource(position);
    if (!source) {
        return 0;
    }
    PrepareAudioSource(*source, record, IsPlaced(position), false);
    recentlyPlayedAudioClip[source] = &record;
    source->Play();
    NoteStarted(record.id);
    const double length = ClipLength(record);
    if (auto* poolable = source->GetObject().GetComponent<PoolableAbstract>()) {
        // The timer switches the object off once the clip has run its length, so the source can be
        // used again.
        poolable->SetDeactivationTimerInSeconds(static_cast<float>(length));
    }
    return static_cast<float>(length);
}

void SoundManager::PlayAmbient(AudioClipName name, float time) {
    ToggleAmbient(true, name, time, false);
}

// The choice is remembered even when nothing may play, so a later volume change or resume finds
// the right music. The same name without forceChange keeps the variant already drawn; forceChange
// looks it up again.
void SoundManager::ToggleAmbient(bool play, AudioClipName name, float time, bool forceChange) {
    if (name != currentAmbient || forceChange) {
        AudioClipData* record = GetAudioClipData(name);
        if (!record) {
            // An unknown name falls back to the default ambient and takes on its name. That record
            // may be null as well, which is tested before playing.
            record = GetAudioClipData(AudioClipName::ambientDefault);
            name = AudioClipName::ambientDefault;
        }
        currentAmbient = name;
        currentAmbientClip = record;
    }
    AudioSource* source = GetAmbientAudioSource();
    if (!source) {
        return;
    }
    // Until the settings are prepared the music counts as audible; afterwards a volume of 0 stops
    // the source instead of running it unheard.
    const bool audible = !SettingsManager::Prepared() || MusicVolume() > 0;
    // Without a record (no default ambient in content) there is nothing to play.
    if (!play || !audible || !currentAmbientClip || !currentAmbientClip->audioClip) {
        source->Stop();
        return;
    }
    PlayAudioClipAmbient(*source, *currentAmbientClip, AmbientVolume(), time);
}

void SoundManager::StartAmbientAt(AudioSource& source, AudioClipData& record, float volume, float startTime) {
    source.SetVolume(volume);
    source.SetClip(record.audioClip);
    source.SetLoop(true);
    const double length = ClipLength(record);
    // A negative start means the beginning, and a start past the end wraps: 65 seconds in a
    // 60-second clip begins at 5.
    source.SetTime(startTime < 0 || length <= 0 ? 0 : std::fmod(static_cast<double>(startTime), length));
    recentlyPlayedAudioClip[&source] = &record;
    source.Play();
    NoteStarted(record.id);
}

void SoundManager::PlayAudioClipAmbient(AudioSource& source, AudioClipData& record, float volume,
                                        float startTime) {
    source.SetPitch(DrawPitch(record));
    const bool sameAsset = source.Clip() == record.audioClip;
    // A clip already on the source keeps its place, so the remembered position counts only when
    // the clip changes, and then it replaces the caller's start time.
    if (record.preservePreviousPlayTime && !sameAsset) {
        startTime = static_cast<float>(PreviousPlayTime(record));
    }
    if (!source.IsPlaying()) {
        StartAmbientAt(source, record, volume, startTime);
        return;
    }
    if (sameAsset) {
        if (startTime >= 0) {
            source.SetTime(startTime);
        }
        FadeAudioSource(source, volume, ambientFadeInDuration);
        return;
    }
    // Down to a murmur, change the music there, and back up.
    Platform::Ref<AudioSource> fading(source);
    AudioClipData* incoming = &record;
    FadeAudioSource(source, volume * SOUND_CUTOFF, ambientFadeInDuration,
                    [this, fading, incoming, volume, startTime] {
                        if (!fading) {
                            return;
                        }
                        // The outgoing clip's position is read while the source still holds it.
                        // StartAmbientAt then points the map entry at the incoming record and sets
                        // a new time, so the other way round the wrong record would get the wrong
                        // position.
                        TrySavePreviousPlayTime(*fading);
                        StartAmbientAt(*fading, *incoming, volume * SOUND_CUTOFF, startTime);
                        FadeAudioSource(*fading, volume, ambientFadeInDuration);
                    });
}

void SoundManager::FadeAudioSource(AudioSource& source, float endVolume, float duration,
                                   std::function<void()> onComplete) {
    // An earlier fade would keep writing its own volume beside the new one, so it ends first.
    // SetTarget below marks the new fade so that the next call can find it.
    Platform::Tweens::KillTarget(&source);
    // PlayFadableClip counts on this start, as it does not call Play itself.
    if (!source.IsPlaying()) {
        source.Play();
    }
    Platform::Ref<AudioSource> target(source);
    Platform::Tweens::To([target] { return target ? target->Volume() : 0.0f; },
                         [target](float volume) {
                             if (target) {
                                 target->SetVolume(volume);
                             }
                         },
                         endVolume, duration)
        .SetUnscaled()
        .SetTarget(&source)
        .OnComplete(std::move(onComplete));
    // A pooled source must not be taken back in the middle of its fade.
    if (auto* poolable = source.GetObject().GetComponent<PoolableAbstract>()) {
        poolable->SetDeactivationTimerInSeconds(-1);
    }
}

void SoundManager::ToggleAmbientCurrentScreen(bool play) {
    const GuiManager* gui = GuiManager::InstanceIfPresent();
    const Gui::SingleScreen* screen = gui ? gui->GetCurrent() : nullptr;
    // A screen that names no ambient leaves the music as it is, even when play is false. The -1
    // passed on means no start time of its own, so music already running keeps its position.
    if (screen && screen->ambientSoundAudioClip != AudioClipName::invalid) {
        ToggleAmbient(play && screen->AmbientAllowed(), screen->ambientSoundAudioClip, -1, false);
    }
}

void SoundManager::TryPauseAmbient() {
    AudioSourceData* ambient = AmbientAudioSourceData();
    if (ambient && ambient->audioSource && ambient->audioSource->IsPlaying()) {
        ambient->SetPaused(true);
    }
}

void SoundManager::TryResumeAmbient() {
    AudioSourceData* ambient = AmbientAudioSourceData();
    if (!ambient) {
        return;
    }
    if (ambient->audioSource && !ambient->audioSource->Clip()) {
        ToggleAmbientCurrentScreen(true);
        // A screen without music of its own leaves the source empty: the ambient chosen last plays instead.
        if (!ambient->audioSource->Clip()) {
            ToggleAmbient(true, currentAmbient, -1, true);
        }
    }
    ambient->SetPaused(false);
}

void SoundManager::ChangeAmbientVolume(float volume) {
    currentAmbientVolume = volume;
    AudioSource* source = GetAmbientAudioSource();
    if (!source) {
        return;
    }
    if (source->IsPlaying()) {
        // The name is unchanged, so the same clip merely fades to the new volume. An idle source
        // gets its volume directly below, since a fade would start it playing.
        ToggleAmbient(true, currentAmbient, -1, false);
    } else {
        source->SetVolume(AmbientVolume());
    }
}

void SoundManager::UpdateAmbientVolume() {
    AudioSource* source = GetAmbientAudioSource();
    if (!source) {
        return;
    }
    if (MathUtils::IsAlmostEqual(MusicVolume(), 0)) {
        // Pausing keeps the position, so when the volume is raised again the music can go on from
        // there through the UnPause below.
        source->Pause();
        return;
    }
    source->SetVolume(AmbientVolume());
    // Nothing chosen yet (or no default ambient in content): nothing to start.
    if (source->IsPlaying() || !currentAmbientClip || !currentAmbientClip->audioClip) {
        return;
    }
    // Only a pause of the chosen clip can be continued. If another ambient was chosen meanwhile,
    // the new one starts from its beginning.
    if (source->State() == Platform::AudioSourceState::Paused &&
        source->Clip() == currentAmbientClip->audioClip) {
        source->UnPause();
        return;
    }
    StartAmbientAt(*source, *currentAmbientClip, AmbientVolume(), -1);
}

// Returns the clip's length in seconds, 0 when nothing was started, and -1 for a loop, which has
// no end of its own and runs until StopFadableClip.
float SoundManager::PlayFadableClip(AudioClipName name, float fadeInTime, bool isLooped) {
    if (EffectsSilent() || name == AudioClipName::invalid) {
        return 0;
    }
    AudioClipData* record = GetAudioClipData(name);
    AudioSource* source = record && record->audioClip ? TakePooledSource({}) : nullptr;
    if (!source) {
        return 0;
    }
    auto& queue = fadableAudioSources[name];
    PrepareAudioSource(*source, *record, false, isLooped);
    const float volume = record->clipVolume * EffectsVolume();
    // PrepareAudioSource has set the full volume, and a fade begins at the source's current one,
    // so it is lowered before FadeAudioSource starts playback.
    source->SetVolume(volume * SOUND_CUTOFF);
    recentlyPlayedAudioClip[source] = record;
    FadeAudioSource(*source, volume, fadeInTime);
    NoteStarted(name);
    if (isLooped) {
        queue.push_back({Platform::Ref<AudioSource>(source), {}});
        return -1;
    }
    const double length = ClipLength(*record);
    // FadeAudioSource has turned off the pool timer, so this routine ends the clip instead. Its
    // handle stays in the entry for StopFadableClip to cancel.
    queue.push_back({Platform::Ref<AudioSource>(source),
                     StartRoutine(StopFadableAfter(name, Platform::Ref<AudioSource>(source), length))});
    return static_cast<float>(length);
}

Platform::Routine SoundManager::StopFadableAfter(AudioClipName name, Platform::Ref<AudioSource> source,
                                                 double length) {
    co_await Platform::Wait::RealSeconds(length);
    auto& queue = fadableAudioSources[name];
    const auto before = queue.size();
    std::erase_if(queue, [&source](const FadableEntry& entry) { return entry.source == source; });
    // The entry tells whether the clip is still this routine's to end. A queue that went from 2 to
    // 1 held it, so the object is switched off; an unchanged size means it was taken out
    // elsewhere, and the object is left alone.
    if (queue.size() != before && source) {
        source->GetObject().SetActive(false);
    }
}

// Each call fades out one instance, the oldest whose source still exists, and returns true.
// Entries whose source has gone are dropped on the way, and false means there was nothing left to
// stop.
bool SoundManager::StopFadableClip(AudioClipName name, float fadeOutTime) {
    const auto found = fadableAudioSources.find(name);
    if (found == fadableAudioSources.end()) {
        return false;
    }
    auto& queue = found->second;
    while (!queue.empty()) {
        FadableEntry entry = queue.front();
        queue.pop_front();
        StopRoutineSafe(entry.routine);
        if (!entry.source) {
            continue;
        }
        Platform::Ref<AudioSource> source = entry.source;
        FadeAudioSource(*source, source->Volume() * SOUND_CUTOFF, fadeOutTime, [source] {
            if (source) {
                source->Stop();
                source->GetObject().SetActive(false);
            }
        });
        return true;
    }
    return false;
}

void SoundManager::TryPauseAudioSource(AudioSourceName name) {
    if (AudioSourceData* data = GetAudioSourceData(name)) {
        data->SetPaused(true);
    }
}

void SoundManager::TryResumeAudioSource(AudioSourceName name) {
    if (AudioSourceData* data = GetAudioSourceData(name)) {
        data->SetPaused(false);
    }
}

void SoundManager::TryPauseAllAudioSources() {
    for (AudioSourceData& data : audioSources) {
        if (data.audioSource && data.audioSource->IsPlaying()) {
            data.SetPaused(true);
        }
    }
}

void SoundManager::TryResumeAllAudioSources() {
    for (AudioSourceData& data : audioSources) {
        // Pausing touches only sources that play; here each one goes to SetPaused, which decides
        // between continuing, starting and leaving alone.
        data.SetPaused(false);
    }
}

// The table is read before the pool is made because it can set the number of starting instances.
// Its result is not asked for: after a bad record, the good ones still serve.
void SoundManager::Prepare() {
    audioClipsCooldownsHandler =
        std::make_unique<Utils::MultipleCooldownsHandler<AudioClipName>>(audioClipNameInstancesMaxNum);
    ReadTable();
    // The cooldown follows the content's limit.
    audioClipsCooldownsHandler =
        std::make_unique<Utils::MultipleCooldownsHandler<AudioClipName>>(audioClipNameInstancesMaxNum);
    CreateNamedSources();
    RegisterPoolableTemplate();
    StartRoutine(SubscribeWhenSettingsReady());
}

void SoundManager::OnDestroy() {
    // The callback captures this manager, so it has to leave the event before the manager goes. If
    // the settings manager went first, there is no event left to leave.
    if (SettingsManager* settings = SettingsManager::InstanceIfPresent()) {
        settings->OnMusicVolumeChanged.Remove(musicVolumeToken);
    }
}

Platform::Routine SoundManager::SubscribeWhenSettingsReady() {
    // This manager may be prepared before the settings, so it waits for them. The pointer below is
    // used unchecked, relying on Prepared() to mean that an instance exists.
    co_await Platform::Wait::Until([] { return SettingsManager::Prepared(); });
    musicVolumeToken =
        SettingsManager::InstanceIfPresent()->OnMusicVolumeChanged.Add([this] { UpdateAmbientVolume(); });
}

void SoundManager::CreateNamedSources() {
    for (AudioSourceName name : {AudioSourceName::ambientMusic, AudioSourceName::guiFeedback}) {
        if (std::find_if(audioSources.begin(), audioSources.end(), [name](const AudioSourceData& data) {
                return data.id == name;
            }) != audioSources.end()) {
            continue;
        }
        Platform::Object& object = Platform::CreateObject(
            "AudioSource." + std::string(Platform::EnumNames<AudioSourceName>::ToString(name)), &GetObject());
        AudioSourceData data;
        data.id = name;
        data.audioSource = &object.AddComponent<AudioSource>();
        audioSources.push_back(data);
    }
}

void SoundManager::RegisterPoolableTemplate() {
    Platform::Templates& templates = Platform::Engine::Current().GetTemplates();
    if (!templates.Contains(POOLABLE_TEMPLATE)) {
        templates.Register(std::string(POOLABLE_TEMPLATE),
                           [](Platform::Object* parent, const Platform::Json&) -> Platform::Object& {
                               Platform::Object& object =
                                   Platform::CreateObject(std::string(POOLABLE_TEMPLATE), parent);
                               AudioSource& source = object.AddComponent<AudioSource>();
                               // TakePooledSource gets its source through the pool's main
                               // component, so that has to be the AudioSource.
                               object.AddComponent<Poolable>().mainComponent = &source;
                               return object;
                           });
    }
    // The scene may bring its own pool; otherwise the sounds keep one beside themselves.
    if (!Platform::Engine::Current().FindObjectOfType<ObjectPoolingManager>()) {
        Platform::CreateObject("ObjectPoolingManager", &GetObject()).AddComponent<ObjectPoolingManager>();
    }
    if (ObjectPoolingManager* pool = ObjectPoolingManager::Instance()) {
        pool->AddTemplateToPool(POOLABLE_TEMPLATE, poolableStartingInstances);
    }
}

// A bad record does not stop the reading: with an unknown id in the second of three, the first and
// third are kept, the log names audioClips[1] and the result is false. Without a clip list, the
// settings read before it still apply.
bool SoundManager::ReadTable() {
    const auto table = Platform::Resources::LoadJson(TABLE_PATH);
    if (!table || !table->is_object()) {
        Platform::Log::Error(Platform::Format("{0}: expected an object with the clip records", TABLE_PATH));
        return false;
    }
    Platform::ReadIfPresent(*table, "audioClipNameInstancesMaxNum", audioClipNameInstancesMaxNum);
    Platform::ReadIfPresent(*table, "audioClipCooldownDuration", audioClipCooldownDuration);
    Platform::ReadIfPresent(*table, "ambientFadeInDuration", ambientFadeInDuration);
    Platform::ReadIfPresent(*table, "poolableStartingInstances", poolableStartingInstances);
    const auto clips = table->find("audioClips");
    if (clips == table->end() || !clips->is_array()) {
        Platform::Log::Error(
            Platform::Format("{0}: audioClips: expected a list of clip records", TABLE_PATH));
        return false;
    }
    bool good = true;
    for (std::size_t i = 0; i < clips->size(); ++i) {
        const Platform::Json& entry = (*clips)[i];
        const std::string where = Platform::Format("audioClips[{0}]", i);
        AudioClipData record;
        std::string asset;
        if (!entry.is_object() || !ReadName(entry, "id", record.id, where) ||
            !ReadName(entry, "audioSource", record.audioSource, where)) {
            good = false;
            continue;
        }
        Platform::ReadIfPresent(entry, "audioClip", asset);
        Platform::ReadIfPresent(entry, "name", record.name);
        Platform::ReadIfPresent(entry, "pitch", record.pitch);
        Platform::ReadIfPresent(entry, "pitchDeviation", record.pitchDeviation);
        Platform::ReadIfPresent(entry, "clipVolume", record.clipVolume);
        Platform::ReadIfPresent(entry, "clipRange", record.clipRange);
        Platform::ReadIfPresent(entry, "preservePreviousPlayTime", record.preservePreviousPlayTime);
        record.audioClip = Platform::AudioClipCatalogue::Shared().Find(asset);
        if (!record.audioClip) {
            Platform::Log::Error(
                Platform::Format("{0}: {1}.audioClip: no generated sound {2}", TABLE_PATH, where, asset));
            good = false;
        }
        // A record whose clip was not found is kept all the same. The play methods test audioClip
        // and skip it, while the result here still turns false.
        audioClips.push_back(std::move(record));
    }
    return good;
}

void SoundTrigger::TriggerSound() {
    TriggerSound(audioClipToTrigger);
}

void SoundTrigger::TriggerSound(AudioClipName name) {
    // Without a sound manager the trigger does nothing; the length PlayClip returns is of no use
    // here.
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayClip(name);
    }
}

} // namespace Vog::Managers
