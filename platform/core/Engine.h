#pragma once
// Engine: owns the scenes, the clock, the routines and the input state, and runs the frame loop.
//
// One frame, in this order (tests pin it):
//   1. poll the back-end's events (input, pause, focus, quit request)
//   2. the fixed steps owed by the accumulated game time: FixedUpdate, then fixed-step routines
//   3. early input processing: queued input becomes finger phases and keys, then the on-screen
//      keyboard takes the typed text
//   4. Start for components enabled since the last frame
//   5. Update
//   6. one build step of each asynchronous scene load
//   7. routines waiting for the next frame, a delay or a condition, in the order they began waiting
//   8. stage hooks of FrameStage::Tweens
//   9. LateUpdate
//  10. end-of-frame routines
//  11. deferred destruction
//  12. stage hooks of FrameStage::Render, then the back-end presents the frame

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/ComponentList.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScreenKeyboard.h"

namespace Platform {

class Backend;

enum class FrameStage { Tweens, Render };

class Engine {
public:
    // The engine becomes the current one for the static facades (Time, FindObjectOfType, ...).
    explicit Engine(Backend* backend = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    void Step();
    void Run(std::uint64_t frames);
    bool QuitAccepted() const { return quitAccepted; }

    Clock& GetClock() { return clock; }
    SceneManager& Scenes() { return scenes; }
    Templates& GetTemplates() { return templates; }
    RoutineScheduler& Routines() { return routines; }
    Input& GetInput() { return input; }
    ScreenKeyboard& Keyboard() { return keyboard; }
    Backend* GetBackend() const { return backend; }
    Vector2 ScreenSize() const;

    // Takes effect at the end of the frame; refs read as none from then on.
    void Destroy(Object& object);
    void Destroy(Component& component);
    // Destroys at once; for scene unloading and teardown, never from inside a hook of the object.
    void DestroyImmediate(Object& object);

    // Application notifications, raised by the back-end.
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void NotifyScreenResized(Vector2 size);
    // Asks every quit-request handler; any one may veto. Without a veto, every component hears
    // OnApplicationQuit and the run ends after this frame. Returns whether the quit was accepted.
    bool RequestQuit();
    EventToken AddQuitRequestHandler(std::function<bool()> allowQuit);
    void RemoveQuitRequestHandler(EventToken token);

    EventToken AddStageHook(FrameStage stage, std::function<void()> hook);
    void RemoveStageHook(FrameStage stage, EventToken token);

    // The enabled components of one kind (colliders, cameras), in the order they were enabled.
    template <class Visit> void ForEachRegistered(ComponentListId registry, Visit&& visit) {
        ListOf(registry).ForEach(std::forward<Visit>(visit));
    }
    // How many times a component joined or left the registry.
    std::uint64_t RegistryChanges(ComponentListId registry) const {
        return lists[static_cast<std::size_t>(registry)].Changes();
    }

    // Components of active objects in loaded scenes, including those not yet awake while a scene is
    // being built. With includeInactive, every object.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        VisitObjects(includeInactive, [&found](const Object& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitObjects(includeInactive, [&found](const Object& object) {
            auto typed = object.GetComponents<T>();
            found.insert(found.end(), typed.begin(), typed.end());
            return true;
        });
        return found;
    }
    // The first object, in hierarchy order, with that name.
    Object* FindObject(std::string_view name, bool includeInactive = false) const;
    // "Room_0_0/Door.Up": an object named like the first segment anywhere, then the path below it.
    Object* FindObjectByPath(std::string_view path, bool includeInactive = false) const;
    // Whether `a` comes before `b` in hierarchy order (scenes in load order, then depth first).
    // O(depth × siblings), without walking the scenes.
    bool PrecedesInHierarchy(const Object& a, const Object& b) const;
    // Hierarchy order over all loaded scenes: visit(object) returns false to stop.
    void VisitObjects(bool includeInactive, const std::function<bool(const Object&)>& visit) const;

private:
    friend class Object;
    friend class Component;

    // Lifecycle plumbing called by Object and Component.
    void Wake(Component& component);
    void List(Component& component);
    void Unlist(Component& component);
    void Teardown(Object& object);
    void TeardownComponent(Component& component);

    ComponentList& ListOf(ComponentListId id) { return lists[static_cast<std::size_t>(id)]; }
    template <class Hook> void ForEachListed(ComponentListId id, Hook&& hook, bool startedOnly = true);
    void RunStarts();
    void RunFixedSteps();
    void ProcessDestroyQueue();

    Backend* backend;
    Clock clock;
    Input input;
    ScreenKeyboard keyboard;
    SceneManager scenes;
    Templates templates;
    RoutineScheduler routines;

    static std::array<ComponentList, static_cast<std::size_t>(ComponentListId::Count)> MakeLists();
    std::array<ComponentList, static_cast<std::size_t>(ComponentListId::Count)> lists = MakeLists();
    std::vector<Ref<Component>> pendingStarts;
    std::vector<Ref<Object>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;

    Event<>& StageHooks(FrameStage stage) { return stage == FrameStage::Tweens ? tweenHooks : renderHooks; }

    Event<> tweenHooks;
    Event<> renderHooks;
    std::vector<std::pair<std::function<bool()>, EventToken>> quitHandlers;
    std::uint64_t lastQuitHandler = 0;
    bool quitAccepted = false;

    Engine* previous;
};

// Shorthands for game code.
inline void Destroy(Object& object) { Engine::Current().Destroy(object); }
inline void Destroy(Component& component) { Engine::Current().Destroy(component); }
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectOfType<T>(includeInactive);
}
// A new object in the active scene, or under `parent`.
Object& CreateObject(std::string name, Object* parent = nullptr);

} // namespace Platform
