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

Engine::Engine(Backend* backend) : backend(backend), previous(current) { current = this; }

Engine::~Engine() {
    scenes.UnloadAll();
    current = previous;
}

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
    routines.SetClock(clock.frameCount, clock.fixedStepCount);
    RunFixedSteps();
    input.Update(clock.unscaledTime);
    RunStarts();
    ForEachListed([](Component& c) { c.Update(); });
    scenes.AdvanceLoads();
    routines.RunFrameWaits(clock.deltaTime, clock.unscaledDeltaTime);
    tweenHooks.Raise();
    ForEachListed([](Component& c) { c.LateUpdate(); });
    routines.RunEndOfFrameWaits();
    ProcessDestroyQueue();
    renderHooks.Raise();
    if (backend) {
        backend->Present(*this);
    }
}

void Engine::Run(std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames && !quitAccepted; ++i) {
        Step();
    }
}

void Engine::RunFixedSteps() {
    for (int steps = clock.TakeFixedSteps(); steps > 0; --steps) {
        ++clock.fixedStepCount;
        routines.SetClock(clock.frameCount, clock.fixedStepCount);
        ForEachListed([](Component& c) { c.FixedUpdate(); });
        routines.RunFixedStepWaits();
    }
}

void Engine::RunStarts() {
    const std::vector<Ref<Component>> due = std::exchange(pendingStarts, {});
    for (const Ref<Component>& ref : due) {
        Component* component = ref.Get();
        if (component && component->listed && !component->started) {
            component->started = true;
            component->Start();
        }
    }
}

template <class Hook> void Engine::ForEachListed(Hook&& hook, bool startedOnly) {
    ++iterating;
    // Components listed during the pass wait for the next one.
    const std::size_t count = listed.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = listed[i];
        if (component && (!startedOnly || component->started)) {
            hook(*component);
        }
    }
    --iterating;
    CompactListed();
}

void Engine::CompactListed() {
    if (iterating > 0 || listedHoles == 0) {
        return;
    }
    std::erase(listed, nullptr);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        listed[i]->listIndex = i;
    }
    listedHoles = 0;
}

void Engine::Wake(Component& component) {
    component.awoken = true;
    component.Awake();
    if (component.enabled && !component.destroyQueued && component.owner->CanWake()) {
        List(component);
    }
}

void Engine::List(Component& component) {
    if (component.listed) {
        return;
    }
    component.listed = true;
    component.listIndex = listed.size();
    listed.push_back(&component);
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
    component.listed = false;
    listed[component.listIndex] = nullptr;
    ++listedHoles;
    component.OnDisable();
    CompactListed();
}

void Engine::Destroy(Object& object) {
    if (!object.destroyQueued) {
        object.destroyQueued = true;
        destroyObjects.emplace_back(&object);
    }
}

void Engine::Destroy(Component& component) {
    if (!component.destroyQueued) {
        component.destroyQueued = true;
        destroyComponents.emplace_back(&component);
    }
}

void Engine::TeardownComponent(Component& component) {
    Unlist(component);
    if (component.awoken) {
        component.OnDestroy();
    }
    // The hooks above still see an active component and may have started routines; none outlives it.
    routines.StopAllOwnedBy(component);
}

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
        const auto components = std::exchange(destroyComponents, {});
        for (const Ref<Component>& ref : components) {
            if (Component* component = ref.Get()) {
                TeardownComponent(*component);
                auto& owned = component->owner->components;
                std::erase_if(owned, [component](const auto& c) { return c.get() == component; });
            }
        }
        const auto objects = std::exchange(destroyObjects, {});
        for (const Ref<Object>& ref : objects) {
            if (Object* object = ref.Get()) {
                DestroyImmediate(*object);
            }
        }
    }
}

void Engine::NotifyPause(bool paused) {
    ForEachListed([paused](Component& c) { c.OnApplicationPause(paused); }, false);
}

void Engine::NotifyFocus(bool focused) {
    ForEachListed([focused](Component& c) { c.OnApplicationFocus(focused); }, false);
}

bool Engine::RequestQuit() {
    bool allowed = true;
    const auto handlers = quitHandlers;
    for (const auto& [allowQuit, token] : handlers) {
        allowed = allowQuit() && allowed;
    }
    if (!allowed) {
        Log::Info("Quit was cancelled by a quit-request handler");
        return false;
    }
    quitAccepted = true;
    ForEachListed([](Component& c) { c.OnApplicationQuit(); }, false);
    return true;
}

EventToken Engine::AddQuitRequestHandler(std::function<bool()> allowQuit) {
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
        return found == nullptr;
    });
    return const_cast<Object*>(found);
}

Object* Engine::FindObjectByPath(std::string_view path, bool includeInactive) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    Object* found = nullptr;
    VisitObjects(includeInactive, [&](const Object& object) {
        if (object.Name() == first) {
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
