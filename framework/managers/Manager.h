#pragma once
// Vog::Managers: the manager registry (one prepared instance per manager type), the bases every
// component rests on, the application root's base, the event buses and small scene-object helpers.
//
// Manager<T>: the single live instance of T, prepared exactly once, on its creation or on the first
// read of Instance, whichever comes first. T declares its full name for the log:
//     class SoundManager : public Manager<SoundManager> {
//     public:
//         static constexpr std::string_view TYPE_NAME = "Vog::Managers::SoundManager";
//     };

#include "framework/managers/PreparableWrapper.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"

#include <concepts>
#include <string_view>

namespace Vog::Managers {

template <class T>
concept NamedManager = requires {
    { T::TYPE_NAME } -> std::convertible_to<std::string_view>;
};

template <class T> class Manager : public PreparableWrapper {
public:
    // None when no active T is in any loaded scene (with an error in the log), or once it is destroyed.
    static T* Instance() {
        PrepareInstance();
        return instance.Get();
    }
    static bool Prepared() { return static_cast<bool>(instance); }
    // The prepared instance, or none without a word: for callers to whom its absence is normal (between
    // levels, in a scene built without it).
    static T* InstanceIfPresent() { return instance.Get(); }

    // Finds and prepares the instance when there is none yet, even before the engine has created it.
    static void PrepareInstance() {
        if (instance) {
            return;
        }
        instance = FindActive();
        if (instance) {
            instance->PrepareEarly();
        } else {
            Platform::Log::Error(Platform::Format("One active {0} is needed in the scene", Name()));
        }
    }

    // Getting ready for a play session once the game is up; a manager with nothing to do keeps this.
    virtual void PrepareToStartSession() {}

    // Managers prepare in Prepare; creation decides whether this one is the instance at all.
    void Awake() final {
        T* self = static_cast<T*>(this);
        if (!instance) {
            instance = self;
            Prepare();
        } else if (instance != self) {
            Platform::Log::Error(Platform::Format("Duplicate manager {0} - Destroy action", Name()));
            // It never enables, so its hooks do no work twice before its object goes.
            SetEnabled(false);
            Platform::Destroy(GetObject());
        }
    }

private:
    static std::string_view Name() {
        static_assert(NamedManager<T>, "a manager declares static constexpr std::string_view TYPE_NAME");
        return T::TYPE_NAME;
    }

    // Also finds a component whose scene is still being built and which has not woken yet.
    static T* FindActive() {
        return Platform::Engine::HasCurrent() ? Platform::Engine::Current().FindObjectOfType<T>() : nullptr;
    }

    static inline Platform::Ref<T> instance;
};

} // namespace Vog::Managers
