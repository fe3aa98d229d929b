#pragma once
// Component: the base of every behaviour attached to a scene object, with the engine's lifecycle hooks.

#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace Platform {

class Object;
class Engine;

class Component : public Tracked {
public:
    Component() = default;
    ~Component() override = default;

    Object& GetObject() const { return *owner; }
    const std::string& Name() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and past Awake.
    bool IsActiveAndEnabled() const { return listed; }
    bool HasAwoken() const { return awoken; }
    bool HasStarted() const { return started; }

    // Starts the routine at once, up to its first wait. Refused (with an error) while inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Object;
    friend class Engine;
    friend class RoutineScheduler;

    Object* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool listed = false; // in the engine's update list (OnEnable ran, OnDisable not yet)
    bool destroyQueued = false;
    std::size_t listIndex = 0;
    std::uint32_t firstRoutine = std::numeric_limits<std::uint32_t>::max(); // the scheduler's list
};

} // namespace Platform
