/*
 * Runs coroutines cooperatively: Start resumes a task at once, and a wait object's await_suspend
 * writes into the running task's entry what to wait for and which coroutine to continue.
 * ResumeReady and ResumeEndOfFrame later pick the entries whose wait is over and resume that
 * coroutine. The wait objects find their entry and clock through two file-level pointers, which
 * are set just while a task is being resumed. Stopping a task marks its entry; its frame stays
 * until DropFinished or the scheduler's destructor, so DropFinished must not be called from inside
 * a running task.
 */
#include "engine/TaskScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/Component.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"

namespace engine {

namespace {
TaskEntry* currentEntry = nullptr;
const Time* currentTime = nullptr;

// Sets the running task for the duration of a resumption; nested starts restore it.
class CurrentScope {
public:
    CurrentScope(TaskEntry* entry, const Time& time)
        : savedEntry(currentEntry), savedTime(currentTime) {
        currentEntry = entry;
        currentTime = &time;
    }
    ~CurrentScope() {
        // Without this, a task that has just started another would write its next wait into the
        // inner task's entry.
        currentEntry = savedEntry;
        currentTime = savedTime;
    }

private:
    TaskEntry* savedEntry;
    const Time* savedTime;
};
}  // namespace

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Task::~Task() {
    if (handle) handle.destroy();
}

std::coroutine_handle<> Task::await_suspend(std::coroutine_handle<> parent) noexcept {
    // Returning the handle runs the sub-task within the same resume. Its waits go to the same
    // entry, so `leaf` becomes the sub-task while `root` stays the outermost one.
    handle.promise().continuation = parent;
    return handle;
}

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle self) noexcept {
    auto continuation = self.promise().continuation;
    // A finished sub-task goes straight on in its parent; a root has no parent, and the no-op
    // handle returns control to Resume.
    if (continuation) return continuation;
    return std::noop_coroutine();
}

void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const noexcept {
    TaskEntry* entry = TaskScheduler::Current();
    assert(entry && "tasks must be started with StartCoroutine");
    entry->leaf = h;
    entry->wait = TaskWait::ScaledTime;
    entry->until = TaskScheduler::CurrentTime().time() + seconds;
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<> h) const noexcept {
    TaskEntry* entry = TaskScheduler::Current();
    assert(entry && "tasks must be started with StartCoroutine");
    entry->leaf = h;
    entry->wait = TaskWait::RealTime;
    entry->until = TaskScheduler::CurrentTime().unscaledTime() + seconds;
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const noexcept {
    TaskEntry* entry = TaskScheduler::Current();
    assert(entry && "tasks must be started with StartCoroutine");
    entry->leaf = h;
    entry->wait = TaskWait::NextFrame;
    // Readiness needs a greater count: a task suspended in frame 7 waits for frame 8, even if
    // ResumeReady runs again in frame 7.
    entry->frame = TaskScheduler::CurrentTime().frameCount();
}

void EndOfFrame::await_suspend(std::coroutine_handle<> h) const noexcept {
    TaskEntry* entry = TaskScheduler::Current();
    assert(entry && "tasks must be started with StartCoroutine");
    entry->leaf = h;
    entry->wait = TaskWait::EndOfFrame;
}

bool WaitForRequest::await_ready() const noexcept { return !request || request->isDone(); }

void WaitForRequest::await_suspend(std::coroutine_handle<> h) const noexcept {
    TaskEntry* entry = TaskScheduler::Current();
    assert(entry && "tasks must be started with StartCoroutine");
    entry->leaf = h;
    entry->wait = TaskWait::Request;
    entry->request = request->shared_from_this();
}

bool WaitForTask::await_ready() const noexcept {
    // Id 0 is what Start returns for an empty task, so there is nothing to wait for.
    return TaskScheduler::Current() == nullptr || task.id == 0;
}

void WaitForTask::await_suspend(std::coroutine_handle<> h) const noexcept {
    TaskEntry* entry = TaskScheduler::Current();
    entry->leaf = h;
    entry->wait = TaskWait::OtherTask;
    entry->awaited = task.id;
}

TaskEntry* TaskScheduler::Current() { return currentEntry; }

const Time& TaskScheduler::CurrentTime() {
    assert(currentTime);
    return *currentTime;
}

TaskScheduler::~TaskScheduler() {
    for (auto& entry : entries) entry->root.destroy();
}

TaskHandle TaskScheduler::Start(Component& owner, Task task) {
    if (!task.valid()) return {};
    auto entry = std::make_unique<TaskEntry>();
    entry->id = nextId++;
    entry->owner = &owner;
    entry->root = task.release();
    entry->leaf = entry->root;
    TaskEntry& started = *entry;
    // The entry is stored before its first run so that the task can be found by id meanwhile;
    // being held by pointer, it stays put when nested starts grow the vector.
    entries.push_back(std::move(entry));
    Resume(started);
    return TaskHandle{started.id};
}

void TaskScheduler::Stop(TaskHandle handle) {
    for (auto& entry : entries) {
        if (entry->id == handle.id) entry->stopped = true;
    }
}

void TaskScheduler::StopAll(const Component& owner) {
    for (auto& entry : entries) {
        if (entry->owner.get() == &owner) entry->stopped = true;
    }
}

bool TaskScheduler::IsRunning(TaskHandle handle) const {
    for (const auto& entry : entries) {
        if (entry->id == handle.id) return IsAlive(*entry);
    }
    return false;
}

bool TaskScheduler::IsAlive(const TaskEntry& entry) const {
    return !entry.stopped && !entry.root.done() && entry.owner;
}

bool TaskScheduler::IsReady(const TaskEntry& entry) const {
    switch (entry.wait) {
        case TaskWait::None: return true;
        case TaskWait::ScaledTime: return time.time() >= entry.until;
        case TaskWait::RealTime: return time.unscaledTime() >= entry.until;
        case TaskWait::NextFrame: return time.frameCount() > entry.frame;
        case TaskWait::EndOfFrame: return true;
        case TaskWait::Request: return !entry.request || entry.request->isDone();
        // A dropped task's id is no longer found and so counts as ended.
        case TaskWait::OtherTask: return !IsRunning(TaskHandle{entry.awaited});
    }
    return true;
}

void TaskScheduler::Resume(TaskEntry& entry) {
    CurrentScope scope(&entry, time);
    // The wait is cleared before resuming because the coroutine records its next one during the
    // call.
    entry.wait = TaskWait::None;
    entry.request.reset();
    entry.leaf.resume();
}

void TaskScheduler::ResumeWhere(bool endOfFrame) {
    // Tasks started while resuming are appended and have already run their first part.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        TaskEntry& entry = *entries[i];
        if (!IsAlive(entry)) continue;
        // Each pass skips the other's tasks, which is why IsReady can answer true for EndOfFrame.
        if ((entry.wait == TaskWait::EndOfFrame) != endOfFrame) continue;
        if (IsReady(entry)) Resume(entry);
    }
}

void TaskScheduler::ResumeReady() { ResumeWhere(false); }

void TaskScheduler::ResumeEndOfFrame() { ResumeWhere(true); }

void TaskScheduler::DropFinished() {
    // Destroying a frame may destroy components' sub-tasks, never start new ones.
    auto dead = std::stable_partition(entries.begin(), entries.end(),
                                      [this](const auto& entry) { return IsAlive(*entry); });
    // Destroying the root frame also destroys the sub-tasks it holds, through ~Task. The partition
    // keeps the dead entries intact for this loop and the living ones in start order.
    for (auto it = dead; it != entries.end(); ++it) (*it)->root.destroy();
    entries.erase(dead, entries.end());
}

}  // namespace engine
