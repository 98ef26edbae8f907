#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

class WebRequest;
struct TaskEntry;

/// A resumable task: a C++20 coroutine that waits on game time, frames, web requests or other
/// tasks. Start one with `Component::StartCoroutine`; it ends with its owner.
class Task {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        // Game code never throws; an escaping exception is a broken invariant.
        void unhandled_exception() const noexcept { std::terminate(); }
    };

    Task() = default;
    explicit Task(Handle h) : handle(h) {}
    Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Task& operator=(Task&& other) noexcept;
    ~Task();

    /// True when this holds a coroutine.
    bool valid() const { return static_cast<bool>(handle); }
    /// Gives up ownership of the coroutine (the scheduler takes it).
    Handle release() { return std::exchange(handle, {}); }

    // Awaiting a task runs it as a sub-task at once; the awaiting task goes on when it ends.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume() const noexcept {}

  private:
    Handle handle;
};

/// Identifies a started task; reads as finished once the task has ended or was dropped.
struct TaskHandle {
    std::uint64_t id = 0;
    bool operator==(const TaskHandle&) const = default;
};

/// Waits the given seconds of scaled game time (does not advance while the time rate is 0).
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits the given seconds of real time, whatever the time rate.
struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits until the next frame's task phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits until the end of this frame, after rendering.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits until a web request has completed or failed. Holds the request by plain pointer: an
/// awaiter with an owning member is destroyed twice by g++ 12 when made in a co_await expression.
struct WaitForRequest {
    explicit WaitForRequest(const std::shared_ptr<WebRequest>& request) : request(request.get()) {}
    WebRequest* request;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits until another started task has ended.
struct WaitForTask {
    TaskHandle task;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
