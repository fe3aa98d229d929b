#pragma once
// Scenes: named builders that fill a scene with objects, loaded at once or spread over frames, and the
// scene manager that keeps the loaded scenes, the active one and the loading operations.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Platform {

class Scene {
public:
    explicit Scene(std::string name) : name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name; }
    bool IsLoaded() const { return !building; }
    // While a scene is being built its objects exist but have not woken.
    bool IsBuilding() const { return building; }
    std::size_t RootCount() const { return roots.size(); }
    Object& Root(std::size_t index) const { return *roots.at(index); }
    Object* FindRoot(std::string_view rootName) const;

    Object& CreateObject(std::string objectName, Object* parent = nullptr);

private:
    friend class Object;
    friend class SceneManager;
    friend class Engine;

    std::unique_ptr<Object> DetachRoot(Object& root);

    std::string name;
    bool building = false;
    std::vector<std::unique_ptr<Object>> roots;
};

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous scene load.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
};

class SceneManager {
public:
    // A scene is built by one or more steps; an asynchronous load runs one step per frame.
    using BuildStep = std::function<void(Scene&)>;

    void Register(std::string name, std::vector<BuildStep> steps);
    void Register(std::string name, BuildStep build) { Register(std::move(name), std::vector{std::move(build)}); }
    bool IsRegistered(std::string_view name) const;

    // Builds the whole scene now. Single mode unloads every other scene first. Returns none for an
    // unknown name (with an error in the log).
    Scene* Load(std::string_view name, LoadSceneMode mode = LoadSceneMode::Additive);
    // Adds the scene beside the loaded ones, one build step per frame from the next frame on.
    std::shared_ptr<const AsyncOperation> LoadAsync(std::string_view name);
    // A held load builds its scene but does not wake it, and stays at 0.9, until allowed again.
    void SetAllowSceneActivation(const std::shared_ptr<const AsyncOperation>& operation, bool allow);
    bool Unload(std::string_view name);

    Scene* GetScene(std::string_view name) const;
    std::size_t SceneCount() const { return scenes.size(); }
    Scene& GetSceneAt(std::size_t index) const { return *scenes.at(index); }
    Scene& ActiveScene();
    bool SetActiveScene(Scene& scene);

    // Raised when a scene has finished loading and its objects are awake.
    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<const std::string&> sceneUnloaded;

private:
    friend class Engine;

    struct Loading {
        Scene* scene;
        const std::vector<BuildStep>* steps;
        std::size_t nextStep = 0;
        std::shared_ptr<AsyncOperation> operation;
        std::uint64_t queuedFrame = 0; // the first step runs on a later frame
        bool held = false;
    };

    const std::vector<BuildStep>* Builder(std::string_view name) const;
    Scene& AddScene(std::string name);
    void FinishLoad(Scene& scene, LoadSceneMode mode);
    // Called once a frame by the engine.
    void AdvanceLoads();
    void UnloadAll();

    std::vector<std::pair<std::string, std::vector<BuildStep>>> builders;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::vector<Loading> loads;
    Scene* active = nullptr;
};

} // namespace Platform
