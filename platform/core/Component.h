#pragma once
// Component: the base of every behaviour attached to a scene object, with the engine's lifecycle hooks.

#include <string>

#include "platform/core/ComponentList.h"
#include "platform/core/Math.h"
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
    // The engine calls a per-frame hook only on components that override it: these empty ones take
    // their component off the hook's list the first time they run.
    virtual void Update() { HookIsEmpty(ComponentListId::Update); }
    virtual void FixedUpdate() { HookIsEmpty(ComponentListId::FixedUpdate); }
    virtual void LateUpdate() { HookIsEmpty(ComponentListId::LateUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    // The window or screen took a new size (in pixels); what depends on it is laid out already.
    virtual void OnScreenResized(Vector2 /*size*/) {}
    virtual void OnApplicationQuit() {}

protected:
    // A collider or a camera keeps its place in the engine's registry of its kind while it is enabled.
    void JoinRegistry(ComponentListId list) { registry = list; }

private:
    friend class Object;
    friend class ComponentList;
    friend class Engine;
    friend class RoutineScheduler;

    Object* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    void HookIsEmpty(ComponentListId hook);

    bool listed = false; // in the engine's lists (OnEnable ran, OnDisable not yet)
    bool destroyQueued = false;
    std::uint8_t emptyHooks = 0; // bits by ComponentListId: hooks found empty, never listed again
    ComponentListId registry = ComponentListId::Count; // none
    ComponentListSlots listSlots;
    std::uint32_t firstRoutine = std::numeric_limits<std::uint32_t>::max(); // the scheduler's list
};

} // namespace Platform
