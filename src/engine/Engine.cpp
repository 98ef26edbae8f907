/*
 * Runs the game: owns the objects, drives component hooks in a set order each frame, and carries
 * out delayed calls, destruction and scene changes. New components wait in pendingAwake, then
 * pendingStart, and get frame hooks only once started. Destruction works in stages: Destroy queues
 * an object, DestroyTree runs its last hooks, and RemoveDestroyed frees the memory. The
 * enabledNotified flag is shared by the paths that enable, disable or destroy, and keeps OnEnable
 * and OnDisable strictly alternating.
 */
#include "engine/Engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <limits>

#include "engine/Collider.h"
#include "engine/Component.h"

namespace engine {

namespace {
// Engines may nest: each remembers the one before it and puts it back when destroyed, so they have
// to go in reverse order of creation.
Engine* currentEngine = nullptr;
// Lies before every clock time, so the entry is due at the next ApplyDestruction.
constexpr double IMMEDIATELY = -std::numeric_limits<double>::infinity();
}  // namespace

Engine::Engine(EngineConfig settings) : config(std::move(settings)), previous(currentEngine) {
    if (config.echoLog) {
        diagnostics.SetOutput([](std::string_view line, bool) {
            std::fwrite(line.data(), 1, line.size(), stderr);
            std::fputc('\n', stderr);
        });
    }
    randomNumbers.InitState(config.seed);
    sceneManager.engine = this;
    // May throw UnusableFolder: an engine that could not be made is never the current one.
    folders = Paths::Resolve(config.dataFolder, config.cacheFolder, diagnostics);
    currentEngine = this;
    storedSettings =
        std::make_unique<StoredSettings>(folders.dataFolder() / "settings.dat", diagnostics);
    webClient = std::make_unique<OfflineWebClient>();
}

Engine::~Engine() {
    // Roots are enough, since DestroyTree takes in their descendants. The objects go while this
    // engine is still the current one and its web client still exists.
    std::vector<GameObject*> doomed;
    for (const auto& object : objectList) {
        if (!object->transform().parent()) DestroyTree(*object, doomed);
    }
    RemoveDestroyed();
    webClient->Shutdown();
    currentEngine = previous;
}

Engine& Engine::Current() {
    assert(currentEngine && "no engine is running");
    return *currentEngine;
}

Engine* Engine::CurrentOrNull() {
    return currentEngine;
}

void Engine::SetWebClient(std::unique_ptr<WebClient> client) {
    if (webClient) webClient->Shutdown();
    // Null selects the offline client, so webClient is never empty and Frame can poll it
    // unchecked.
    webClient = client ? std::move(client) : std::make_unique<OfflineWebClient>();
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& created = *object;
    objectList.push_back(std::move(object));
    if (parent) created.transform().SetParent(parent, false);
    return created;
}

void Engine::Build(const std::function<void(Engine&)>& builder) {
    // Builds can nest. Only when the outermost one ends does the depth return to 0 and let
    // FlushAwake work.
    ++buildDepth;
    builder(*this);
    --buildDepth;
    FlushAwake();
}

GameObject& Engine::Instantiate(const Template& recipe, glm::vec3 position, glm::quat rotation) {
    ++buildDepth;
    GameObject& created = CreateObject(recipe.name + "(Clone)");
    // Placed before the recipe runs, so the recipe and any Awake already see the final pose.
    created.transform().setPosition(position);
    created.transform().setRotation(rotation);
    if (recipe.build) recipe.build(created);
    --buildDepth;
    FlushAwake();
    return created;
}

GameObject& Engine::Instantiate(const Template& recipe, Transform& parent) {
    ++buildDepth;
    GameObject& created = CreateObject(recipe.name + "(Clone)", &parent);
    if (recipe.build) recipe.build(created);
    --buildDepth;
    FlushAwake();
    return created;
}

// The hooks mask must be set beforehand, as it is read here once to choose the lists. Outside a
// build, a component on an active object is awoken before this returns, unless an Awake pass is
// already running.
void Engine::RegisterComponent(Component& component) {
    if (component.hooks & HookUpdate) updaters.push_back(&component);
    if (component.hooks & HookLateUpdate) lateUpdaters.push_back(&component);
    if (component.hooks & HookFixedUpdate) fixedUpdaters.push_back(&component);
    if (component.hooks & HookApplicationPause) pauseListeners.push_back(&component);
    pendingAwake.emplace_back(&component);
    FlushAwake();
}

void Engine::FlushAwake() {
    // Awake waits until the whole template or scene is built, so it sees every field set.
    if (buildDepth > 0 || flushingAwake) return;
    flushingAwake = true;
    // An Awake may register more components. Their own FlushAwake returns at once, and this loop
    // reaches them because it reads the size afresh on every turn.
    for (std::size_t i = 0; i < pendingAwake.size(); ++i) {
        Component* component = pendingAwake[i].get();
        if (!component || component->awoken || !component->gameObject().activeInHierarchy())
            continue;
        // Set before the call so that enabling or disabling from inside Awake is handled by
        // EnabledChanged. That may already have sent OnEnable, hence the test of enabledNotified
        // below.
        component->awoken = true;
        component->Awake();
        pendingStart.emplace_back(component);
        if (component->enabled() && component->gameObject().activeInHierarchy() &&
            !component->enabledNotified) {
            component->enabledNotified = true;
            component->OnEnable();
        }
    }
    // Components on inactive objects stay queued until a later flush finds their object active.
    std::erase_if(pendingAwake, [](const Ref<Component>& ref) {
        Component* component = ref.get();
        return !component || component->awoken;
    });
    flushingAwake = false;
}

void Engine::ActivityChanged(GameObject& object, bool nowActive) {
    // DestroyTree sends the outstanding OnDisable for these.
    if (object.isBeingDestroyed()) return;
    if (nowActive) {
        for (const auto& component : object.components()) {
            if (component->awoken && component->enabled() && !component->enabledNotified) {
                component->enabledNotified = true;
                component->OnEnable();
            }
        }
        // Components that were never awoken are passed over above and get Awake and OnEnable here.
        FlushAwake();
        return;
    }
    for (const auto& component : object.components()) {
        if (component->enabledNotified) {
            component->enabledNotified = false;
            component->OnDisable();
        }
    }
}

void Engine::EnabledChanged(Component& component) {
    bool live =
        component.enabled() && component.gameObject().activeInHierarchy() && component.awoken;
    if (live && !component.enabledNotified) {
        component.enabledNotified = true;
        component.OnEnable();
    } else if (!live && component.enabledNotified) {
        component.enabledNotified = false;
        component.OnDisable();
    }
}

void Engine::RunStarts() {
    // Start may create objects whose components start in this same pass.
    for (std::size_t i = 0; i < pendingStart.size(); ++i) {
        Component* component = pendingStart[i].get();
        // A disabled or inactive component is skipped but stays in the list, so its Start comes
        // once it is active and enabled.
        if (!component || component->started || !component->isActiveAndEnabled() ||
            component->gameObject().isBeingDestroyed()) {
            continue;
        }
        component->started = true;
        component->Start();
    }
    std::erase_if(pendingStart, [](const Ref<Component>& ref) {
        Component* component = ref.get();
        return !component || component->started || component->gameObject().isBeingDestroyed();
    });
}

template <class Hook>
void Engine::ForEachLiveComponent(const std::vector<Component*>& list, Hook hook) {
    // Components added during the pass start next frame; the list only grows until the frame ends.
    const std::size_t count = list.size();
    // Read by index, because a hook that adds a component can reallocate the list.
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (component->started && component->isEnabled && component->owner->activeInHierarchy()) {
            hook(*component);
        }
    }
}

void Engine::ApplicationPaused(bool paused) {
    ForEachLiveComponent(pauseListeners, [paused](Component& c) { c.OnApplicationPause(paused); });
}

// Turns uneven frame times into whole steps and carries the rest over: with a step of 0.02, a
// frame of 0.05 runs two and keeps 0.01. The tolerance lets a sum that rounding left just short of
// a step still count.
void Engine::RunPhysicsSteps() {
    physicsAccumulator += clock.deltaTime();
    constexpr double tolerance = 1e-9;
    while (physicsAccumulator + tolerance >= Time::FIXED_STEP) {
        physicsAccumulator -= Time::FIXED_STEP;
        clock.SetInFixedStep(true);
        ForEachLiveComponent(fixedUpdaters, [](Component& c) { c.FixedUpdate(); });
        physicsWorld.Step(static_cast<float>(Time::FIXED_STEP));
        clock.SetInFixedStep(false);
        // Components created during this step are started now and so take part in the next one.
        RunStarts();
    }
}

// The name is checked now but looked up again at each call. A rate of 0 means a single call.
void Engine::ScheduleCall(Component& component, std::string_view name, double delay, double rate) {
    if (!component.FindCall(name)) {
        diagnostics.Write(fmt::format("Trying to Invoke method: {} couldn't be called on '{}'",
                                      name, component.gameObject().name()));
        return;
    }
    calls.push_back(ScheduledCall{&component, std::string(name), clock.time() + delay, rate});
}

bool Engine::IsCallScheduled(const Component& component, std::string_view name) const {
    return std::any_of(calls.begin(), calls.end(), [&](const ScheduledCall& call) {
        return !call.done && call.owner.get() == &component && call.name == name;
    });
}

void Engine::RunScheduledCalls() {
    const double now = clock.time();
    // A call may schedule more calls, so the list is read by index and never by reference.
    const std::size_t count = calls.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Catches up on missed repeats: due 1.0 and rate 0.5 at time 2.1 runs three times and
        // leaves 2.5. Adding to due rather than to now keeps the rhythm from drifting.
        while (!calls[i].done && calls[i].due <= now) {
            Component* owner = calls[i].owner.get();
            const std::function<void()>* operation =
                owner ? owner->FindCall(calls[i].name) : nullptr;
            if (!operation) {
                calls[i].done = true;
                break;
            }
            // The entry is updated before the call runs, so inside a one-off call IsInvoking no
            // longer counts it and the operation can schedule itself again.
            if (calls[i].rate > 0.0) {
                calls[i].due += calls[i].rate;
            } else {
                calls[i].done = true;
            }
            // Copied because the operation may register further calls, which can move the function
            // it was found in.
            std::function<void()> call = *operation;
            call();
        }
    }
    std::erase_if(calls, [](const ScheduledCall& call) { return call.done || !call.owner; });
}

void Engine::Destroy(GameObject& object, float delay) {
    if (object.destroyRequested) return;
    if (delay <= 0.0f) {
        // The whole subtree is marked at once, though hooks and removal wait for ApplyDestruction.
        // A delayed request marks nothing, so an immediate Destroy can still overtake it.
        std::vector<GameObject*> stack{&object};
        while (!stack.empty()) {
            GameObject* next = stack.back();
            stack.pop_back();
            next->destroyRequested = true;
            for (Transform* child : next->transform().children())
                stack.push_back(&child->gameObject());
        }
        pendingDestroys.push_back(PendingDestroy{&object, IMMEDIATELY});
    } else {
        pendingDestroys.push_back(PendingDestroy{&object, clock.time() + delay});
    }
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // Only whole trees survive: a child goes with its root.
    Transform* root = &object.transform();
    while (root->parent()) root = root->parent();
    root->gameObject().survivesSceneLoad = true;
}

void Engine::DestroyTree(GameObject& object, std::vector<GameObject*>& doomed) {
    std::vector<GameObject*> tree{&object};
    for (std::size_t i = 0; i < tree.size(); ++i) {
        for (Transform* child : tree[i]->transform().children())
            tree.push_back(&child->gameObject());
    }
    // Every member gets its final hooks before the second loop detaches any, so OnDestroy still
    // finds the rest of the tree registered with its subsystems.
    for (GameObject* member : tree) {
        member->destroyRequested = true;
        for (const auto& component : member->components()) {
            if (component->enabledNotified) {
                component->enabledNotified = false;
                component->OnDisable();
            }
            if (component->awoken) component->OnDestroy();
        }
    }
    for (GameObject* member : tree) {
        for (const auto& component : member->components()) {
            component->Detached();
            taskScheduler.StopAll(*component);
        }
        doomed.push_back(member);
    }
    anyDestroyed = true;
}

void Engine::DestroyNow(GameObject& object) {
    std::vector<GameObject*> doomed;
    DestroyTree(object, doomed);
    // The parent may live on and must not keep a child that is about to be freed. The other
    // callers of DestroyTree pass only roots and need no unlinking.
    object.transform().Unlink();
}

void Engine::ApplyDestruction() {
    const double now = clock.time();
    // Due entries are taken out before any hook runs, since a hook may call Destroy and change
    // pendingDestroys.
    std::vector<Ref<GameObject>> due;
    std::erase_if(pendingDestroys, [&](const PendingDestroy& pending) {
        if (!pending.object) return true;
        if (pending.due > now) return false;
        due.push_back(pending.object);
        return true;
    });
    for (const auto& ref : due) {
        if (GameObject* object = ref.get(); object) DestroyNow(*object);
    }
    RemoveDestroyed();
}

void Engine::RemoveDestroyed() {
    if (!anyDestroyed) return;
    anyDestroyed = false;
    auto doomed = [](Component* component) { return component->gameObject().destroyRequested; };
    // These lists hold plain pointers and the test reads through them, so they must be purged
    // before the objects are deleted.
    for (auto* list : {&updaters, &lateUpdaters, &fixedUpdaters, &pauseListeners})
        std::erase_if(*list, doomed);
    // Objects of one tree go together, so no survivor points at a deleted parent or child.
    std::erase_if(objectList, [](const std::unique_ptr<GameObject>& object) {
        return object->destroyRequested;
    });
}

void Engine::ApplySceneLoad() {
    if (!sceneManager.pending) return;
    // Taken out and cleared first, so a load requested while the new scene is being built stays
    // pending for the next frame. A name without a builder leaves the present scene running.
    std::string name = std::move(*sceneManager.pending);
    sceneManager.pending.reset();
    if (const SceneManager::Builder* builder = sceneManager.Find(name))
        ReplaceScene(name, *builder);
}

bool Engine::LoadSceneNow(std::string_view name) {
    const SceneManager::Builder* builder = sceneManager.Find(name);
    if (!builder) {
        diagnostics.Write(
            fmt::format("Scene '{}' couldn't be loaded: no scene of that name", name));
        return false;
    }
    ReplaceScene(std::string(name), *builder);
    return true;
}

void Engine::ReplaceScene(const std::string& name, const SceneManager::Builder& builder) {
    // Roots are collected first because hooks run by DestroyTree may create objects and so change
    // objectList.
    std::vector<GameObject*> roots;
    for (const auto& object : objectList) {
        if (!object->transform().parent() && !object->survivesSceneLoad)
            roots.push_back(object.get());
    }
    std::vector<GameObject*> doomed;
    for (GameObject* root : roots) DestroyTree(*root, doomed);
    RemoveDestroyed();
    // Set before building, so the builder and each Awake it leads to see the new name.
    sceneManager.active = name;
    Build(builder);
}

void Engine::Frame(double realSeconds) {
    clock.BeginFrame(realSeconds);
    inputModel.Sample();
    webClient->Poll();
    uiSystem.HandleTouches(inputModel.touches());
    FlushAwake();
    // Has to precede the physics steps and updates, which pass over components that haven't
    // started.
    RunStarts();
    RunPhysicsSteps();
    RunStarts();
    ForEachLiveComponent(updaters, [](Component& c) { c.Update(); });
    RunScheduledCalls();
    taskScheduler.ResumeReady();
    ForEachLiveComponent(lateUpdaters, [](Component& c) { c.LateUpdate(); });
    audioSystem.Advance(clock.unscaledDeltaTime());
    if (render) render();
    taskScheduler.ResumeEndOfFrame();
    // Comes after drawing and the end-of-frame tasks, so an object destroyed in Update is still
    // there for both. DropFinished follows because destruction stops tasks too.
    ApplyDestruction();
    taskScheduler.DropFinished();
    // Last, so a requested scene change never frees objects while this frame's hook passes are
    // running.
    ApplySceneLoad();
}

}  // namespace engine
