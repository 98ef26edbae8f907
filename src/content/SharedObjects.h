#pragma once

namespace engine {
class Engine;
}

/// Adds the objects every scene holds: the app-wide singletons (`GameController`, `PlayerData`,
/// `DelegateHandler`, `SoundController` with its sources and clips, `IAPManager`, `AdManager`),
/// whose copies destroy themselves when a live one exists, and the scene's `DoOnMainThread` queue
/// drainer. Every scene builder calls it first, so whichever scene opens first the singletons
/// exist.
void AddPersistentObjects(engine::Engine& engine);

/// Adds the object whose `SceneLoader` the scene's navigation buttons call.
void AddSceneLoader(engine::Engine& engine);

/// Adds the scene's `MyEvents` hub (it becomes `MyEvents::current`).
void AddMyEvents(engine::Engine& engine);
