/*
 * Moves work from other threads onto the one that ran Awake. ActionQueue holds its mutex only
 * while it adds, removes or counts, and Update pops and runs one action at a time until the queue
 * is empty or the frame's cap is reached.
 */
#include "foundation/DoOnMainThread.h"

#include <fmt/format.h>

#include <atomic>
#include <thread>
#include <utility>

#include "engine/Engine.h"

namespace {
std::atomic<std::thread::id> mainThread{};
}  // namespace

void DoOnMainThread::ActionQueue::Enqueue(std::function<void()> action) {
    std::lock_guard guard(lock);
    actions.push_back(std::move(action));
}

std::optional<std::function<void()>> DoOnMainThread::ActionQueue::Dequeue() {
    std::lock_guard guard(lock);
    if (actions.empty()) return std::nullopt;
    std::function<void()> oldest = std::move(actions.front());
    actions.pop_front();
    return oldest;
}

std::size_t DoOnMainThread::ActionQueue::Count() const {
    std::lock_guard guard(lock);
    return actions.size();
}

bool DoOnMainThread::IsMainThread() {
    // A default id matches no running thread, so it means Awake hasn't run yet and every caller
    // gets true.
    const std::thread::id known = mainThread.load();
    return known == std::thread::id{} || known == std::this_thread::get_id();
}

void DoOnMainThread::Awake() {
    mainThread.store(std::this_thread::get_id());
}

void DoOnMainThread::Update() {
    // The lock is not held while an action runs, so actions may enqueue more.
    for (int run = 0; run < MAX_ACTIONS_PER_FRAME; ++run) {
        std::optional<std::function<void()>> action = ExecuteOnMainThread.Dequeue();
        if (!action) return;
        // Calling an empty std::function would throw; it is skipped but still counts towards the
        // cap.
        if (*action) (*action)();
    }
    engine().log().Write(
        fmt::format("DoOnMainThread: {} actions ran this frame, {} wait for the next",
                    MAX_ACTIONS_PER_FRAME, ExecuteOnMainThread.Count()));
}
