/*
 * Keeps the loaded scenes and builds new ones from lists of build steps registered by name. Load
 * runs all steps in one call, while LoadAsync queues the scene and AdvanceLoads runs one step per
 * queued load each time it is called. Both end in FinishLoad, which clears the building flag,
 * activates the roots, settles the active scene and then raises sceneLoaded. Unload cancels a
 * pending load, destroys the roots and only then drops the scene. Hooks and steps may change these
 * lists while they run, so the loops look things up again instead of keeping iterators.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/services/Log.h"

namespace Platform {

Scene::~Scene() = default;

Object* Scene::FindRoot(std::string_view rootName) const {
    for (const auto& root : roots) {
        if (root->Name() == rootName) {
            return root.get();
        }
    }
    return nullptr;
}

// The parent's scene wins over this one, so an object always shares its parent's scene. The
// reference stays good when the owning list grows, since the list holds pointers.
Object& Scene::CreateObject(std::string objectName, Object* parent) {
    Scene& home = parent ? parent->GetScene() : *this;
    auto object = std::make_unique<Object>(std::move(objectName), home);
    Object& created = *object;
    if (parent) {
        created.parent = parent;
        parent->children.push_back(std::move(object));
    } else {
        roots.push_back(std::move(object));
    }
    return created;
}

// Hands ownership to the caller, and dropping the result destroys the object. Returns null if the
// object isn't a root of this scene.
std::unique_ptr<Object> Scene::DetachRoot(Object& root) {
    const auto found = std::find_if(roots.begin(), roots.end(), [&root](const auto& r) { return r.get() == &root; });
    if (found == roots.end()) {
        return nullptr;
    }
    auto detached = std::move(*found);
    roots.erase(found);
    return detached;
}

// Registering a name again replaces its steps, so names stay unique among the builders.
void SceneManager::Register(std::string name, std::vector<BuildStep> steps) {
    const auto found = std::find_if(builders.begin(), builders.end(), [&](const auto& b) { return b.first == name; });
    if (found != builders.end()) {
        found->second = std::move(steps);
    } else {
        builders.emplace_back(std::move(name), std::move(steps));
    }
}

bool SceneManager::IsRegistered(std::string_view name) const { return Builder(name) != nullptr; }

const std::vector<SceneManager::BuildStep>* SceneManager::Builder(std::string_view name) const {
    for (const auto& [builderName, steps] : builders) {
        if (builderName == name) {
            return &steps;
        }
    }
    return nullptr;
}

Scene& SceneManager::AddScene(std::string name) {
    scenes.push_back(std::make_unique<Scene>(std::move(name)));
    return *scenes.back();
}

Scene* SceneManager::Load(std::string_view name, LoadSceneMode mode) {
    // Looked up before anything is unloaded, so an unknown name leaves the current scenes as they
    // were.
    const auto* steps = Builder(name);
    if (!steps) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not registered");
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        UnloadAll();
    }
    Scene& scene = AddScene(std::string(name));
    scene.building = true;
    for (const BuildStep& step : *steps) {
        step(scene);
    }
    FinishLoad(scene, mode);
    return &scene;
}

// An unknown name gives an operation that is already done, so a caller polling isDone doesn't wait
// forever. Otherwise the scene is listed at once, and GetScene and Unload find it while it is
// still being built.
std::shared_ptr<const AsyncOperation> SceneManager::LoadAsync(std::string_view name) {
    auto operation = std::make_shared<AsyncOperation>();
    const auto* steps = Builder(name);
    if (!steps) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not registered");
        operation->isDone = true;
        return operation;
    }
    Scene& scene = AddScene(std::string(name));
    scene.building = true;
    loads.push_back({&scene, steps, 0, operation, Engine::Current().GetClock().frameCount});
    return operation;
}

void SceneManager::AdvanceLoads() {
    // Build steps and the hooks of a finished load may start or cancel loads, which moves the list
    // about; work from the operations due now and look each load up again after running its step.
    const std::uint64_t frame = Engine::Current().GetClock().frameCount;
    std::vector<std::shared_ptr<AsyncOperation>> due;
    for (const Loading& load : loads) {
        // A load queued in this frame gets its first step in a later one.
        if (load.queuedFrame < frame) {
            due.push_back(load.operation);
        }
    }
    const auto find = [this](const std::shared_ptr<AsyncOperation>& operation) {
        return std::find_if(loads.begin(), loads.end(),
                            [&operation](const Loading& load) { return load.operation == operation; });
    };
    for (const auto& operation : due) {
        auto load = find(operation);
        if (load == loads.end()) {
            continue; // its scene was unloaded by an earlier step
        }
        const std::size_t stepCount = load->steps->size();
        if (load->nextStep < stepCount) {
            // The scene is held by pointer, so this reference outlasts changes to the lists,
            // unlike load. nextStep moves on before the step runs, since load may be invalid
            // afterwards.
            Scene& scene = *load->scene;
            (*load->steps)[load->nextStep++](scene);
            load = find(operation);
            if (load == loads.end()) {
                continue;
            }
        }
        // Like the engines players know, progress stops short of 1 until the scene is awake.
        // Exactly 0.9 once built: 0.9 * 3 / 3 in floats falls just short, and a held load waits on 0.9.
        operation->progress = load->nextStep >= stepCount
                                  ? 0.9f
                                  : 0.9f * static_cast<float>(load->nextStep) / static_cast<float>(stepCount);
        // With three steps progress goes 0.3, 0.6, 0.9. A held load stays at 0.9 and runs no more
        // steps until it is released. A scene with no steps counts as built right away, which also
        // avoids dividing by zero.
        if (load->nextStep >= stepCount && !load->held) {
            Scene& scene = *load->scene;
            // Taken off the list before FinishLoad, whose hooks may start or cancel loads. The
            // operation itself is kept alive by due.
            loads.erase(load);
            FinishLoad(scene, LoadSceneMode::Additive);
            operation->progress = 1;
            operation->isDone = true;
        }
    }
}

// Holding a load delays its activation but not its build steps. Releasing it takes effect at the
// next AdvanceLoads; an operation no longer in the list is ignored.
void SceneManager::SetAllowSceneActivation(const std::shared_ptr<const AsyncOperation>& operation, bool allow) {
    for (Loading& load : loads) {
        if (load.operation == operation) {
            load.held = !allow;
        }
    }
}

void SceneManager::FinishLoad(Scene& scene, LoadSceneMode mode) {
    scene.building = false;
    // Goes by index and reads the size each time, because activation may add roots and move the
    // vector; roots added at the end are reached too.
    for (std::size_t i = 0; i < scene.roots.size(); ++i) {
        if (scene.roots[i]->ActiveSelf()) {
            scene.roots[i]->Activate();
        }
    }
    // An additive load becomes active only if no scene is. This is settled before the event, so
    // listeners already see the result.
    if (!active || mode == LoadSceneMode::Single) {
        active = &scene;
    }
    sceneLoaded.Raise(scene, mode);
}

bool SceneManager::Unload(std::string_view name) {
    const auto found = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s->Name() == name; });
    if (found == scenes.end()) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be unloaded: it is not loaded");
        return false;
    }
    Scene& scene = **found;
    // Dropped first, so AdvanceLoads can't run further steps on a scene that is going away.
    std::erase_if(loads, [&scene](const Loading& load) { return load.scene == &scene; });
    Engine& engine = Engine::Current();
    // Relies on DestroyImmediate taking the root out of the list. Roots added during the teardown
    // are destroyed as well.
    while (!scene.roots.empty()) {
        engine.DestroyImmediate(*scene.roots.back());
    }
    // Copied because the event is raised after the scene is gone. The name parameter won't do:
    // UnloadAll passes a view of the scene's own name.
    const std::string unloaded = scene.Name();
    if (active == &scene) {
        active = nullptr;
    }
    // Searched again by address, as the teardown may have changed the list and left found invalid.
    scenes.erase(std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == &scene; }));
    if (!active && !scenes.empty()) {
        active = scenes.front().get();
    }
    sceneUnloaded.Raise(unloaded);
    return true;
}

// Unload takes the first scene of that name, which needn't be the last one listed, but each pass
// still removes one.
void SceneManager::UnloadAll() {
    while (!scenes.empty()) {
        Unload(scenes.back()->Name());
    }
}

Scene* SceneManager::GetScene(std::string_view name) const {
    for (const auto& scene : scenes) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

// The fallback scene skips FinishLoad, so no sceneLoaded is raised for it.
Scene& SceneManager::ActiveScene() {
    if (!active) {
        // Objects made before any scene is loaded (tests, tools) still need a home.
        active = &AddScene("Default");
    }
    return *active;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (scene.building) {
        Log::Error("Scene '" + scene.Name() + "' can't be made active before it has loaded");
        return false;
    }
    active = &scene;
    return true;
}

} // namespace Platform
