#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "foundation/DoOnMainThread.h"

/// One event of an event hub: a list of handlers called in the order they were added. Each
/// handler belongs to the component that subscribed it and is never called once that component
/// is gone, so a handler of an ended scene cannot be reached. A raise from a thread other than the
/// main thread is handed to `DoOnMainThread`, so handlers always run on the main thread; the
/// other operations belong to the main thread.
template <class... Args>
class HubEvent {
  public:
    /// What a handler receives.
    using Handler = std::function<void(Args...)>;

    /// Adds `handler` at the end of the list, to be called while `subscriber` lives.
    void Subscribe(engine::Component& subscriber, Handler handler) {
        std::lock_guard guard(state->lock);
        DropGone(*state);
        state->list.push_back(
            Subscription{engine::Ref<engine::Component>(subscriber), std::move(handler)});
    }

    /// Removes every handler `subscriber` added.
    void Unsubscribe(const engine::Component& subscriber) {
        std::lock_guard guard(state->lock);
        std::erase_if(state->list, [&](const Subscription& s) {
            return s.subscriber.get() == &subscriber || !s.subscriber;
        });
    }

    /// Calls every handler whose subscriber lives, oldest first; nothing when there are none.
    void Raise(Args... args) const {
        if (DoOnMainThread::IsMainThread()) {
            RaiseNow(*state, args...);
            return;
        }
        std::weak_ptr<State> target = state;
        DoOnMainThread::ExecuteOnMainThread.Enqueue(
            [target, saved = std::make_tuple(std::decay_t<Args>(args)...)] {
                if (auto live = target.lock()) {
                    std::apply([&](const auto&... values) { RaiseNow(*live, values...); }, saved);
                }
            });
    }

    /// How many handlers of live subscribers are registered (main thread only).
    std::size_t Count() const {
        std::lock_guard guard(state->lock);
        return static_cast<std::size_t>(
            std::count_if(state->list.begin(), state->list.end(),
                          [](const Subscription& s) { return bool(s.subscriber); }));
    }

  private:
    struct Subscription {
        engine::Ref<engine::Component> subscriber;
        Handler handler;
    };
    struct State {
        std::mutex lock;
        std::vector<Subscription> list;
    };

    static void DropGone(State& target) {
        std::erase_if(target.list, [](const Subscription& s) { return !s.subscriber; });
    }

    template <class... Values>
    static void RaiseNow(State& target, const Values&... values) {
        std::vector<Subscription> live;
        {
            std::lock_guard guard(target.lock);
            DropGone(target);
            live = target.list;
        }
        // Handlers may subscribe or unsubscribe, so they run on a copy without the lock.
        for (const Subscription& s : live) {
            if (s.subscriber && s.handler) s.handler(values...);
        }
    }

    std::shared_ptr<State> state = std::make_shared<State>();
};
