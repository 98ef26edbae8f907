#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Application.h"
#include "engine/AudioSystem.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/ServiceContext.h"
#include "engine/ShaderGlobals.h"
#include "engine/StoredSettings.h"
#include "engine/TaskScheduler.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"
#include "engine/ui/UISystem.h"

namespace engine {

/// How an engine is set up.
struct EngineConfig {
    /// Overrides of the data and cache folders (empty: the XDG folders).
    std::filesystem::path dataFolder;
    std::filesystem::path cacheFolder;
    /// Seed of the random numbers.
    std::uint32_t seed = 5489u;
    /// Echo log lines to stderr.
    bool echoLog = true;
};

/// The engine core: owns every object of the running scene and the survivors, and runs one frame
/// at a time in a fixed order (input, web replies, UI clicks, physics steps, Start, Update,
/// scheduled calls, tasks, LateUpdate, rendering, end-of-frame tasks, destruction, scene load).
class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine of this process (the most recently made one still alive).
    static Engine& Current();
    /// The same, or null when there is none.
    static Engine* CurrentOrNull();

    /// Runs one frame that lasted `realSeconds` of real time.
    void Frame(double realSeconds);
    /// Replaces the current scene by `name` at once (start-up and tests); false when unknown.
    bool LoadSceneNow(std::string_view name);

    /// Runs `builder` to add objects to the current scene, waking them once all are built (so
    /// every Awake sees the fields the builder set).
    void Build(const std::function<void(Engine&)>& builder);
    /// Makes an empty active object (under `parent` when given).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Creates a template's object at a world position and rotation, named "<name>(Clone)".
    GameObject& Instantiate(const Template& recipe, glm::vec3 position, glm::quat rotation);
    /// Creates a template's object under `parent`, at the parent's origin.
    GameObject& Instantiate(const Template& recipe, Transform& parent);
    /// Destroys the object and its children at the end of the frame (or after `delay` seconds
    /// of game time). Asking twice is harmless.
    void Destroy(GameObject& object, float delay = 0.0f);
    /// Keeps the object (a root) when the scene changes.
    void DontDestroyOnLoad(GameObject& object);
    /// Every object, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objectList; }
    /// The first component of type T on an active object, or null.
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& object : objectList) {
            if (!object->activeInHierarchy() || object->isBeingDestroyed()) continue;
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    /// Schedules `name` of `component` after `delay` seconds, repeating every `rate` seconds
    /// when rate > 0.
    void ScheduleCall(Component& component, std::string_view name, double delay, double rate);
    /// True while a call of `name` is scheduled on `component`.
    bool IsCallScheduled(const Component& component, std::string_view name) const;

    Time& time() { return clock; }
    Log& log() { return diagnostics; }
    Random& random() { return randomNumbers; }
    Input& input() { return inputModel; }
    PhysicsWorld& physics() { return physicsWorld; }
    AudioSystem& audio() { return audioSystem; }
    /// The canvases, their buttons' touches and the UI draw list.
    UISystem& ui() { return uiSystem; }
    SceneManager& scenes() { return sceneManager; }
    TaskScheduler& tasks() { return taskScheduler; }
    StoredSettings& settings() { return *storedSettings; }
    const Paths& paths() const { return folders; }
    ShaderGlobals& shaderGlobals() { return shaderParameters; }
    Application& application() { return app; }
    /// The web requests backend (offline until one is installed).
    WebClient& web() { return *webClient; }
    void SetWebClient(std::unique_ptr<WebClient> client);
    /// The application's services, which it hands down to every component it runs (null until
    /// the application sets them). The engine keeps them until after its last object is gone.
    ServiceContext* services() const { return serviceContext.get(); }
    void SetServices(std::unique_ptr<ServiceContext> context) {
        serviceContext = std::move(context);
    }
    /// What draws the frame at the rendering point (nothing when headless).
    void SetRenderer(std::function<void()> renderer) { render = std::move(renderer); }

    /// Tells every live component that the application went to the background or came back.
    void ApplicationPaused(bool paused);

    /// Called by GameObject when a component joins; the engine takes it into the frame.
    void RegisterComponent(Component& component);
    /// Called when an object's place in the active hierarchy changed: wakes, enables or
    /// disables its components.
    void ActivityChanged(GameObject& object, bool nowActive);
    /// Called when a component was enabled or disabled by the game.
    void EnabledChanged(Component& component);

  private:
    struct ScheduledCall {
        Ref<Component> owner;
        std::string name;
        double due;
        double rate;
        bool done = false;
    };
    struct PendingDestroy {
        Ref<GameObject> object;
        double due;
    };

    template <class Hook>
    static void ForEachLiveComponent(const std::vector<Component*>& list, Hook hook);
    void FlushAwake();
    void RunStarts();
    void RunPhysicsSteps();
    void RunScheduledCalls();
    void ApplyDestruction();
    void ApplySceneLoad();
    void ReplaceScene(const std::string& name, const SceneManager::Builder& builder);
    void DestroyNow(GameObject& object);
    void DestroyTree(GameObject& object, std::vector<GameObject*>& doomed);
    void RemoveDestroyed();

    EngineConfig config;
    Log diagnostics;
    Time clock;
    Random randomNumbers;
    Input inputModel;
    PhysicsWorld physicsWorld;
    AudioSystem audioSystem;
    UISystem uiSystem;
    SceneManager sceneManager;
    TaskScheduler taskScheduler{clock};
    Paths folders;
    std::unique_ptr<StoredSettings> storedSettings;
    ShaderGlobals shaderParameters;
    Application app;
    std::unique_ptr<WebClient> webClient;
    std::unique_ptr<ServiceContext> serviceContext;
    std::function<void()> render;

    std::vector<std::unique_ptr<GameObject>> objectList;
    // The components of each per-frame pass, in the order they joined.
    std::vector<Component*> updaters;
    std::vector<Component*> lateUpdaters;
    std::vector<Component*> fixedUpdaters;
    std::vector<Component*> pauseListeners;
    std::vector<Ref<Component>> pendingAwake;
    std::vector<Ref<Component>> pendingStart;
    bool flushingAwake = false;
    std::vector<ScheduledCall> calls;
    std::vector<PendingDestroy> pendingDestroys;
    double physicsAccumulator = 0.0;
    int buildDepth = 0;
    bool anyDestroyed = false;
    Engine* previous = nullptr;
};

}  // namespace engine
