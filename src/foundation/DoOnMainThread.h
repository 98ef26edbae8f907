#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "engine/Component.h"

/// Hands work to the engine's main thread: any thread enqueues parameterless actions on
/// `ExecuteOnMainThread`, and every frame this component runs them, oldest first, until the
/// queue is empty (an action enqueued by a running action runs in the same frame).
class DoOnMainThread : public engine::Component {
  public:
    /// A first-in first-out queue of actions, safe to use from any thread.
    class ActionQueue {
      public:
        /// Adds an action at the back.
        void Enqueue(std::function<void()> action);
        /// Takes the oldest action, or none when the queue is empty.
        std::optional<std::function<void()>> Dequeue();
        /// How many actions wait.
        std::size_t Count() const;

      private:
        mutable std::mutex lock;
        std::deque<std::function<void()>> actions;
    };

    /// Most actions one frame runs; the rest wait for the next frame, so an action that keeps
    /// enqueuing itself cannot freeze the game.
    static constexpr int MAX_ACTIONS_PER_FRAME = 10000;

    /// The queue every frame drains, empty at start.
    static inline ActionQueue ExecuteOnMainThread;

    /// True on the thread that runs the engine's frames (also before any queue drainer exists,
    /// when no other thread is known).
    static bool IsMainThread();

    /// Notes the main thread.
    void Awake() override;
    /// Runs the waiting actions.
    void Update() override;
};
