/*
 * Drives each frame and moves components through their lifecycle. Wake, List and Unlist decide
 * which of the component lists a component is in, and the per-frame passes walk those lists, so a
 * component gets no frame hook until List has run and its Start has been called. Start and
 * destruction requests are queued as refs and handled at fixed points of Step, so an entry whose
 * target is already gone is skipped. The static current pointer lets Object and the free functions
 * reach the engine, so one must exist before they are used.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/backend/Backend.h"
#include "platform/services/Log.h"

namespace Platform {
namespace {

Engine* current = nullptr;

// Without a back-end (bare unit tests) frames are a sixtieth of a second.
constexpr double DEFAULT_FRAME_DELTA = 1.0 / 60.0;

} // namespace

// The order must follow ComponentListId, because ListOf uses the id as an index into this array.
std::array<ComponentList, static_cast<std::size_t>(ComponentListId::Count)> Engine::MakeLists() {
    return {ComponentList(ComponentListId::Enabled),     ComponentList(ComponentListId::FixedUpdate),
            ComponentList(ComponentListId::Update),      ComponentList(ComponentListId::LateUpdate),
            ComponentList(ComponentListId::Colliders),   ComponentList(ComponentListId::Cameras),
            ComponentList(ComponentListId::Graphics),    ComponentList(ComponentListId::LayoutControllers),
            ComponentList(ComponentListId::Canvases)};
}

// The engine that was current is remembered and restored by the destructor, so nested engines must
// be destroyed in reverse order of construction.
Engine::Engine(Backend* backend) : backend(backend), previous(current) {
    current = this;
    keyboard.showSystemKeyboard = [backend](bool shown) {
        if (backend) {
            backend->SetTextInputActive(shown);
        }
    };
}

Engine::~Engine() {
    // Unloading comes before the switch below, so code it triggers still gets this engine from
    // Current().
    scenes.UnloadAll();
    current = previous;
}

// Needs a living engine; where there may be none, ask HasCurrent first.
Engine& Engine::Current() { return *current; }

bool Engine::HasCurrent() { return current != nullptr; }

Vector2 Engine::ScreenSize() const { return backend ? backend->ScreenSize() : Vector2{540, 960}; }

Object& CreateObject(std::string name, Object* parent) {
    Engine& engine = Engine::Current();
    Scene& scene = parent ? parent->GetScene() : engine.Scenes().ActiveScene();
    return scene.CreateObject(std::move(name), parent);
}

void Engine::Step() {
    if (backend) {
        backend->PollEvents(*this);
    }
    clock.BeginFrame(backend ? backend->NextFrameDelta() : DEFAULT_FRAME_DELTA);
    // Routines get the new frame number before any fixed step runs; RunFixedSteps repeats the call
    // with each new step count.
    routines.SetClock(clock.frameCount, clock.fixedStepCount);
    RunFixedSteps();
    input.Update(clock.unscaledTime);
    keyboard.Update(input);
    // Runs ahead of the Update pass, which skips unstarted components, so a component gets Start
    // and its first Update in the same frame.
    RunStarts();
    ForEachListed(ComponentListId::Update, [](Component& c) { c.Update(); });
    scenes.AdvanceLoads();
    routines.RunFrameWaits(clock.deltaTime, clock.unscaledDeltaTime);
    tweenHooks.Raise();
    ForEachListed(ComponentListId::LateUpdate, [](Component& c) { c.LateUpdate(); });
    routines.RunEndOfFrameWaits();
    // Objects destroyed during the frame are gone before the render hooks and Present run.
    ProcessDestroyQueue();
    renderHooks.Raise();
    if (backend) {
        backend->Present(*this);
    }
}

void Engine::Run(std::uint64_t frames) {
    // The quit flag is read between frames only, so the frame in which a quit is accepted still
    // runs to its end.
    for (std::uint64_t i = 0; i < frames && !quitAccepted; ++i) {
        Step();
    }
}

void Engine::RunFixedSteps() {
    for (int steps = clock.TakeFixedSteps(); steps > 0; --steps) {
        ++clock.fixedStepCount;
        // Refreshed for every step, so routines started in FixedUpdate see the step they belong
        // to.
        routines.SetClock(clock.frameCount, clock.fixedStepCount);
        ForEachListed(ComponentListId::FixedUpdate, [](Component& c) { c.FixedUpdate(); });
        routines.RunFixedStepWaits();
    }
}

void Engine::RunStarts() {
    // Taking the whole queue first means a component enabled by one of these Start calls lands in
    // the emptied queue and waits for the next frame.
    const std::vector<Ref<Component>> due = std::exchange(pendingStarts, {});
    for (const Ref<Component>& ref : due) {
        Component* component = ref.Get();
        // A component switched off before its Start is dropped here, and List queues it again when
        // it is next enabled. One switched off and on again is queued twice, and the started flag
        // makes the second entry do nothing.
        if (component && component->listed && !component->started) {
            // Set before the call, so a Start that disables and re-enables its own component does
            // not queue another Start.
            component->started = true;
            component->Start();
        }
    }
}

template <class Hook> void Engine::ForEachListed(ComponentListId id, Hook&& hook, bool startedOnly) {
    // Components listed during the pass wait for the next one.
    ListOf(id).ForEach([&hook, startedOnly](Component& component) {
        if (!startedOnly || component.started) {
            hook(component);
        }
    });
}

void Engine::Wake(Component& component) {
    component.awoken = true;
    component.Awake();
    // Checked after Awake, because that hook may have disabled or destroyed the component or
    // switched its object off. Awake itself runs even for a disabled component.
    if (component.enabled && !component.destroyQueued && component.owner->CanWake()) {
        List(component);
    }
}

// Puts a component into the lists it belongs to and then calls OnEnable. All bookkeeping is
// finished before the hook, so OnEnable may disable the component again and Unlist finds a
// consistent state.
void Engine::List(Component& component) {
    if (component.listed) {
        return;
    }
    component.listed = true;
    ListOf(ComponentListId::Enabled).Add(component);
    for (const ComponentListId hook :
         {ComponentListId::FixedUpdate, ComponentListId::Update, ComponentListId::LateUpdate}) {
        // Each hook's bit is 1 shifted by its id: Update has id 2, so its bit is 4. A set bit
        // keeps the component off that list.
        if ((component.emptyHooks & (1u << static_cast<unsigned>(hook))) == 0) {
            ListOf(hook).Add(component);
        }
    }
    if (component.registry != ComponentListId::Count) {
        ListOf(component.registry).Add(component);
    }
    if (!component.started) {
        pendingStarts.emplace_back(&component);
    }
    component.OnEnable();
}

void Engine::Unlist(Component& component) {
    // Awake may start routines before the component is listed, and then switch its object off.
    routines.StopAllOwnedBy(component);
    if (!component.listed) {
        return;
    }
    // Cleared before OnDisable, so a nested Unlist from that hook returns early. A pass under way
    // skips the component from here on, because its entry has become a hole.
    component.listed = false;
    for (ComponentList& list : lists) {
        // Lists the component never joined ignore the call.
        list.Remove(component);
    }
    component.OnDisable();
}

// Only queues the object. The flag makes repeated requests harmless, so an object enters the queue
// once.
void Engine::Destroy(Object& object) {
    if (!object.destroyQueued) {
        object.destroyQueued = true;
        destroyObjects.emplace_back(&object);
    }
}

void Engine::Destroy(Component& component) {
    if (!component.destroyQueued) {
        // The flag also stops Wake and Object::Activate from listing the component again before
        // the queue is processed.
        component.destroyQueued = true;
        destroyComponents.emplace_back(&component);
    }
}

void Engine::TeardownComponent(Component& component) {
    // Unlisting first gives the order OnDisable, then OnDestroy. A component that never woke gets
    // neither.
    Unlist(component);
    if (component.awoken) {
        component.OnDestroy();
    }
    // The hooks above still see an active component and may have started routines; none outlives it.
    routines.StopAllOwnedBy(component);
}

// Runs the closing hooks for the object's own components, then for its children, while the whole
// subtree still exists. The loops go by index because hooks may append components or children.
void Engine::Teardown(Object& object) {
    object.destroyQueued = true;
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        TeardownComponent(*object.components[i]);
    }
    for (std::size_t i = 0; i < object.children.size(); ++i) {
        Teardown(*object.children[i]);
    }
}

void Engine::DestroyImmediate(Object& object) {
    Teardown(object);
    // Dropping the owning pointer deletes the subtree; refs to it expire with it.
    if (object.parent) {
        object.parent->Detach(object);
    } else {
        object.scene->DetachRoot(object);
    }
}

void Engine::ProcessDestroyQueue() {
    // OnDestroy hooks may destroy more; keep going until the queues are empty.
    while (!destroyObjects.empty() || !destroyComponents.empty()) {
        // The batch is swapped out so that hooks queueing more work fill the member vector, not
        // the one being walked.
        const auto components = std::exchange(destroyComponents, {});
        for (const Ref<Component>& ref : components) {
            if (Component* component = ref.Get()) {
                TeardownComponent(*component);
                auto& owned = component->owner->components;
                // Erasing the owning pointer deletes the component, so it must come after the
                // teardown.
                std::erase_if(owned, [component](const auto& c) { return c.get() == component; });
            }
        }
        const auto objects = std::exchange(destroyObjects, {});
        for (const Ref<Object>& ref : objects) {
            // A child queued behind its parent was already deleted with the parent's subtree, so
            // its ref is empty.
            if (Object* object = ref.Get()) {
                DestroyImmediate(*object);
            }
        }
    }
}

void Engine::NotifyPause(bool paused) {
    // The final false includes components whose Start has not run yet; the other notifications do
    // the same.
    ForEachListed(ComponentListId::Enabled, [paused](Component& c) { c.OnApplicationPause(paused); }, false);
}

void Engine::NotifyFocus(bool focused) {
    if (!focused) {
        // The keyboard gives up focus before any component hears of the change.
        keyboard.LoseFocus();
    }
    ForEachListed(ComponentListId::Enabled, [focused](Component& c) { c.OnApplicationFocus(focused); }, false);
}

void Engine::NotifyScreenResized(Vector2 size) {
    ForEachListed(ComponentListId::Enabled, [size](Component& c) { c.OnScreenResized(size); }, false);
}

bool Engine::RequestQuit() {
    bool allowed = true;
    // Walking a copy lets a handler add or remove handlers while it is being asked.
    const auto handlers = quitHandlers;
    for (const auto& [allowQuit, token] : handlers) {
        // The call stands on the left of && so that every handler is asked even after a veto. With
        // answers false and then true, the second step is true && false, which stays false.
        allowed = allowQuit() && allowed;
    }
    if (!allowed) {
        Log::Info("Quit was cancelled by a quit-request handler");
        return false;
    }
    // Set before the hooks, so QuitAccepted() already returns true inside OnApplicationQuit.
    quitAccepted = true;
    ForEachListed(ComponentListId::Enabled, [](Component& c) { c.OnApplicationQuit(); }, false);
    return true;
}

EventToken Engine::AddQuitRequestHandler(std::function<bool()> allowQuit) {
    // Incrementing first makes the first id 1, since an id of 0 reads as no token.
    const EventToken token{++lastQuitHandler};
    quitHandlers.emplace_back(std::move(allowQuit), token);
    return token;
}

void Engine::RemoveQuitRequestHandler(EventToken token) {
    std::erase_if(quitHandlers, [token](const auto& handler) { return handler.second == token; });
}

EventToken Engine::AddStageHook(FrameStage stage, std::function<void()> hook) {
    return StageHooks(stage).Add(std::move(hook));
}

void Engine::RemoveStageHook(FrameStage stage, EventToken token) { StageHooks(stage).Remove(token); }

void Engine::VisitObjects(bool includeInactive, const std::function<bool(const Object&)>& visit) const {
    for (std::size_t s = 0; s < scenes.SceneCount(); ++s) {
        const Scene& scene = scenes.GetSceneAt(s);
        for (std::size_t r = 0; r < scene.RootCount(); ++r) {
            // A false result means the visitor asked to stop, which ends the walk over all scenes,
            // not just this root.
            if (!scene.Root(r).VisitHierarchy(includeInactive, visit)) {
                return;
            }
        }
    }
}

Object* Engine::FindObject(std::string_view name, bool includeInactive) const {
    const Object* found = nullptr;
    VisitObjects(includeInactive, [&](const Object& object) {
        if (object.Name() == name) {
            found = &object;
        }
        // Stops at the first match; without one the result is null.
        return found == nullptr;
    });
    return const_cast<Object*>(found);
}

Object* Engine::FindObjectByPath(std::string_view path, bool includeInactive) const {
    const auto slash = path.find('/');
    // "Room/Door/Up" splits into "Room" and "Door/Up". Without a slash the whole path is the first
    // segment and the rest is empty, for which Find returns the object itself.
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    Object* found = nullptr;
    VisitObjects(includeInactive, [&](const Object& object) {
        if (object.Name() == first) {
            // If nothing lies at that path below this object, the search goes on to the next
            // object with the same first name.
            found = object.Find(rest);
            if (found && !includeInactive && !found->ActiveInHierarchy()) {
                found = nullptr; // an inactive match must not hide an active one further on
            }
        }
        return found == nullptr;
    });
    return found;
}

} // namespace Platform

namespace Platform {
namespace {

// The object and its ancestors, root first.
std::vector<const Object*> LineageOf(const Object& object) {
    std::vector<const Object*> lineage;
    for (const Object* step = &object; step; step = step->Parent()) {
        lineage.push_back(step);
    }
    std::reverse(lineage.begin(), lineage.end());
    return lineage;
}

} // namespace

// Compares the two root-first lineages and decides at the first depth where they differ. For A/B/C
// and A/D, depth 0 is equal and depth 1 compares the sibling positions of B and D. An object does
// not precede itself.
bool Engine::PrecedesInHierarchy(const Object& a, const Object& b) const {
    const std::vector<const Object*> lineageA = LineageOf(a);
    const std::vector<const Object*> lineageB = LineageOf(b);
    if (&a.GetScene() != &b.GetScene()) {
        for (std::size_t s = 0; s < scenes.SceneCount(); ++s) {
            const Scene& scene = scenes.GetSceneAt(s);
            // Whichever of the two scenes turns up first in load order wins; if neither is loaded,
            // the answer is false.
            if (&scene == &a.GetScene() || &scene == &b.GetScene()) {
                return &scene == &a.GetScene();
            }
        }
        return false;
    }
    const std::size_t common = std::min(lineageA.size(), lineageB.size());
    for (std::size_t depth = 0; depth < common; ++depth) {
        if (lineageA[depth] != lineageB[depth]) {
            // Everything above this depth is shared, so the two objects are siblings, or roots of
            // the same scene, and their indices are comparable.
            return lineageA[depth]->SiblingIndex() < lineageB[depth]->SiblingIndex();
        }
    }
    // One holds the other: depth first visits the holder first.
    return lineageA.size() < lineageB.size();
}

} // namespace Platform
