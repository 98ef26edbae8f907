#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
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
    /// Set once the task is due to be destroyed at the end of the frame.
    bool dropping = false;
    /// The other tasks of the same owner, so that an owner's end reaches exactly its tasks.
    std::uint64_t ownerKey = 0;
    TaskEntry* previousOfOwner = nullptr;
    TaskEntry* nextOfOwner = nullptr;
};

/// Runs the resumable tasks of every component; tasks die with their owner. Waiting tasks sit in
/// timer queues (scaled and real time) and in next-frame and end-of-frame lists, so a frame costs
/// in proportion to the tasks that wake; web-request and other-task waits are polled.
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
    using Timers = std::set<std::pair<double, std::uint64_t>>;

    TaskEntry* Find(std::uint64_t id) const;
    bool IsReady(const TaskEntry& entry) const;
    bool IsAlive(const TaskEntry& entry) const;
    /// Resumes the task up to its next wait, then files it under that wait.
    void Resume(TaskEntry& entry);
    void File(TaskEntry& entry);
    void Unfile(const TaskEntry& entry);
    /// Marks the task for destruction at the end of the frame.
    void Drop(TaskEntry& entry);
    void TakeDue(Timers& timers, double now);
    /// Resumes the listed tasks that are ready, in the order they were started.
    void ResumeInStartOrder();

    const Time& time;
    std::unordered_map<std::uint64_t, std::unique_ptr<TaskEntry>> entries;
    std::unordered_map<std::uint64_t, TaskEntry*> firstOfOwner;
    Timers scaledTimers;
    Timers realTimers;
    std::vector<std::uint64_t> nextFrame;
    std::vector<std::uint64_t> endOfFrame;
    std::vector<std::uint64_t> polled;
    std::vector<std::uint64_t> dropped;
    std::vector<std::uint64_t> due;
    std::uint64_t nextId = 1;
};

}  // namespace engine
