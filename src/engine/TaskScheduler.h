#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/Task.h"

namespace engine {

class Component;
class Time;

/// What a suspended task is waiting for.
enum class TaskWait { None, ScaledTime, RealTime, NextFrame, EndOfFrame, Request, OtherTask };

/// The scheduler's record of one started task.
struct TaskEntry {
    std::uint64_t id = 0;
    Ref<Component> owner;
    Task::Handle root;
    std::coroutine_handle<> leaf;
    TaskWait wait = TaskWait::None;
    double until = 0.0;
    std::uint64_t frame = 0;
    std::shared_ptr<WebRequest> request;
    std::uint64_t awaited = 0;
    bool stopped = false;
};

/// Runs the resumable tasks of every component; tasks die with their owner.
class TaskScheduler {
public:
    explicit TaskScheduler(const Time& time) : time(time) {}
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    /// Starts `task` on `owner`, running it at once up to its first wait.
    TaskHandle Start(Component& owner, Task task);
    /// Stops one task (it is dropped at the next safe point).
    void Stop(TaskHandle handle);
    /// Stops every task of `owner`.
    void StopAll(const Component& owner);
    /// True while the task has neither ended nor been stopped.
    bool IsRunning(TaskHandle handle) const;
    /// Resumes every task whose wait (other than end of frame) is over.
    void ResumeReady();
    /// Resumes every task waiting for the end of the frame.
    void ResumeEndOfFrame();
    /// Destroys tasks that ended, were stopped, or whose owner is gone.
    void DropFinished();
    /// Number of tasks kept.
    std::size_t count() const { return entries.size(); }

    /// The task being run right now (for the wait objects), or null.
    static TaskEntry* Current();
    /// The clock of the scheduler running right now.
    static const Time& CurrentTime();

private:
    bool IsReady(const TaskEntry& entry) const;
    void Resume(TaskEntry& entry);
    bool IsAlive(const TaskEntry& entry) const;
    void ResumeWhere(bool endOfFrame);

    const Time& time;
    std::vector<std::unique_ptr<TaskEntry>> entries;
    std::uint64_t nextId = 1;
};

}  // namespace engine
