/*
 * Runs coroutine tasks for components, resuming each at its innermost wait. Start and the two
 * passes call Resume, which publishes the running entry in file-level pointers; a wait object's
 * await_suspend then writes its handle and wake condition into that entry, and File puts the id in
 * the matching timer set or list. The passes gather due ids first, then resume them in ascending
 * order. Ended or stopped tasks are only marked and queued; DropFinished destroys their frames and
 * must be called while no task is running.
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

// Awaiting a child task runs it at once: the parent becomes its continuation, and returning the
// child's handle transfers control to it. The scheduler's entry is not touched until something
// inside the child waits.
std::coroutine_handle<> Task::await_suspend(std::coroutine_handle<> parent) noexcept {
    handle.promise().continuation = parent;
    return handle;
}

// A finished child continues its parent within the same resumption. A root has no continuation, so
// the no-op handle gives control back to Resume.
std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle self) noexcept {
    auto continuation = self.promise().continuation;
    if (continuation) return continuation;
    return std::noop_coroutine();
}

void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const noexcept {
    TaskEntry* entry = TaskScheduler::Current();
    assert(entry && "tasks must be started with StartCoroutine");
    // The awaiting coroutine may be a nested child, so its own handle is kept; resuming the root
    // instead would enter a coroutine that is itself waiting for that child.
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
    // A wait begun in frame 10 stores 10 and is over once frameCount() reads 11, so another pass
    // within frame 10 leaves the task alone.
    entry->frame = TaskScheduler::CurrentTime().frameCount();
}

void EndOfFrame::await_suspend(std::coroutine_handle<> h) const noexcept {
    TaskEntry* entry = TaskScheduler::Current();
    assert(entry && "tasks must be started with StartCoroutine");
    entry->leaf = h;
    entry->wait = TaskWait::EndOfFrame;
}

bool WaitForRequest::await_ready() const noexcept {
    return !request || request->isDone();
}

void WaitForRequest::await_suspend(std::coroutine_handle<> h) const noexcept {
    TaskEntry* entry = TaskScheduler::Current();
    assert(entry && "tasks must be started with StartCoroutine");
    entry->leaf = h;
    entry->wait = TaskWait::Request;
    // Shared ownership keeps the request alive while IsReady polls it. A null request never gets
    // here, because await_ready has already answered true.
    entry->request = request->shared_from_this();
}

// Id 0 is what Start returns for an invalid task, so there is nothing to wait for. The wait is
// also skipped outside a scheduled task, so await_suspend can rely on an entry.
bool WaitForTask::await_ready() const noexcept {
    return TaskScheduler::Current() == nullptr || task.id == 0;
}

void WaitForTask::await_suspend(std::coroutine_handle<> h) const noexcept {
    TaskEntry* entry = TaskScheduler::Current();
    entry->leaf = h;
    entry->wait = TaskWait::OtherTask;
    entry->awaited = task.id;
}

TaskEntry* TaskScheduler::Current() {
    return currentEntry;
}

const Time& TaskScheduler::CurrentTime() {
    assert(currentTime);
    return *currentTime;
}

TaskScheduler::~TaskScheduler() {
    for (auto& [id, entry] : entries) entry->root.destroy();
}

namespace {
std::uint64_t OwnerKey(const Component& owner) {
    ObjectId id = owner.objectId();
    // Generation 2 with index 5 gives 2 * 2^32 + 5 = 8589934597, so an index reused under a new
    // generation gets another key.
    return (std::uint64_t{id.generation} << 32) | id.index;
}
}  // namespace

TaskEntry* TaskScheduler::Find(std::uint64_t id) const {
    auto found = entries.find(id);
    return found == entries.end() ? nullptr : found->second.get();
}

TaskHandle TaskScheduler::Start(Component& owner, Task task) {
    if (!task.valid()) return {};
    auto made = std::make_unique<TaskEntry>();
    TaskEntry& entry = *made;
    entry.id = nextId++;
    entry.owner = &owner;
    entry.root = task.release();
    entry.leaf = entry.root;
    entry.ownerKey = OwnerKey(owner);
    TaskEntry*& first = firstOfOwner[entry.ownerKey];
    entry.nextOfOwner = first;
    if (first) first->previousOfOwner = &entry;
    first = &entry;
    entries.emplace(entry.id, std::move(made));
    // The entry is registered and linked first, because the task's first part may already stop its
    // owner's tasks or start others. The task may even end here, so the returned handle can
    // already be out of use.
    Resume(entry);
    return TaskHandle{entry.id};
}

void TaskScheduler::Stop(TaskHandle handle) {
    if (TaskEntry* entry = Find(handle.id)) {
        entry->stopped = true;
        Drop(*entry);
    }
}

void TaskScheduler::StopAll(const Component& owner) {
    auto first = firstOfOwner.find(OwnerKey(owner));
    if (first == firstOfOwner.end()) return;
    // Drop leaves the links intact, so the walk can continue from a dropped entry.
    for (TaskEntry* entry = first->second; entry; entry = entry->nextOfOwner) {
        entry->stopped = true;
        Drop(*entry);
    }
}

bool TaskScheduler::IsRunning(TaskHandle handle) const {
    const TaskEntry* entry = Find(handle.id);
    return entry && IsAlive(*entry);
}

bool TaskScheduler::IsAlive(const TaskEntry& entry) const {
    return !entry.stopped && !entry.root.done() && entry.owner;
}

bool TaskScheduler::IsReady(const TaskEntry& entry) const {
    switch (entry.wait) {
        case TaskWait::None:
            return true;
        case TaskWait::ScaledTime:
            return time.time() >= entry.until;
        case TaskWait::RealTime:
            return time.unscaledTime() >= entry.until;
        case TaskWait::NextFrame:
            return time.frameCount() > entry.frame;
        case TaskWait::EndOfFrame:
            return true;
        case TaskWait::Request:
            return !entry.request || entry.request->isDone();
        case TaskWait::OtherTask:
            // If task 7 waits for task 3 and 3 ends in this pass, 7 resumes in the same pass, as
            // ids are taken upwards. Were 3 waiting for 7, it would wake one pass later.
            return !IsRunning(TaskHandle{entry.awaited});
    }
    return true;
}

void TaskScheduler::Resume(TaskEntry& entry) {
    {
        CurrentScope scope(&entry, time);
        entry.wait = TaskWait::None;
        entry.request.reset();
        entry.leaf.resume();
    }
    if (IsAlive(entry)) {
        File(entry);
    } else {
        Drop(entry);
    }
}

void TaskScheduler::File(TaskEntry& entry) {
    switch (entry.wait) {
        case TaskWait::ScaledTime:
            scaledTimers.emplace(entry.until, entry.id);
            break;
        case TaskWait::RealTime:
            realTimers.emplace(entry.until, entry.id);
            break;
        case TaskWait::NextFrame:
            nextFrame.push_back(entry.id);
            break;
        case TaskWait::EndOfFrame:
            endOfFrame.push_back(entry.id);
            break;
        case TaskWait::None:
        case TaskWait::Request:
        case TaskWait::OtherTask:
            polled.push_back(entry.id);
            break;
    }
}

void TaskScheduler::Unfile(const TaskEntry& entry) {
    // The lists are read within a frame and skip tasks that are gone; only the timers keep them.
    if (entry.wait == TaskWait::ScaledTime) scaledTimers.erase({entry.until, entry.id});
    if (entry.wait == TaskWait::RealTime) realTimers.erase({entry.until, entry.id});
}

void TaskScheduler::Drop(TaskEntry& entry) {
    // Keeps an id from being queued twice, as when a task stops itself and Resume then drops it
    // again. The frame cannot be destroyed here, because it may be the one executing.
    if (entry.dropping) return;
    entry.dropping = true;
    Unfile(entry);
    dropped.push_back(entry.id);
}

// The set is ordered by time, then id, so due tasks form its front. With now = 2.0 and entries
// (1.5, 4), (2.0, 2), (2.5, 1), ids 4 and 2 move to due, to be sorted to 2, 4 later, and (2.5, 1)
// stays.
void TaskScheduler::TakeDue(Timers& timers, double now) {
    auto end = timers.begin();
    while (end != timers.end() && end->first <= now) due.push_back((end++)->second);
    timers.erase(timers.begin(), end);
}

void TaskScheduler::ResumeInStartOrder() {
    // Ids grow with every start, so their order is the order the tasks were started in. Tasks
    // started while these run have already run their first part and wait for a later pass.
    std::sort(due.begin(), due.end());
    for (std::uint64_t id : due) {
        TaskEntry* entry = Find(id);
        if (!entry || entry->dropping) continue;
        // When an owner goes without StopAll, its task is noticed only here, once its wait comes
        // up.
        if (!IsAlive(*entry)) {
            Drop(*entry);
        } else if (!IsReady(*entry)) {
            File(*entry);
        } else {
            Resume(*entry);
        }
    }
    due.clear();
}

void TaskScheduler::ResumeReady() {
    due.clear();
    TakeDue(scaledTimers, time.time());
    TakeDue(realTimers, time.unscaledTime());
    std::erase_if(nextFrame, [this](std::uint64_t id) {
        const TaskEntry* entry = Find(id);
        if (entry && !entry->dropping && !IsReady(*entry)) return false;
        due.push_back(id);
        return true;
    });
    due.insert(due.end(), polled.begin(), polled.end());
    // Emptied before anything resumes, since File adds to this list during the pass.
    polled.clear();
    ResumeInStartOrder();
}

void TaskScheduler::ResumeEndOfFrame() {
    due.clear();
    // The swap leaves an empty list, so a task that waits for the end of the frame again runs in
    // the next such pass, not in this one.
    std::swap(due, endOfFrame);
    ResumeInStartOrder();
}

void TaskScheduler::DropFinished() {
    // Destroying a frame may destroy components' sub-tasks, never start new ones.
    for (std::size_t i = 0; i < dropped.size(); ++i) {
        auto found = entries.find(dropped[i]);
        if (found == entries.end()) continue;
        TaskEntry& entry = *found->second;
        // A head with a successor passes the head on; an owner's last task removes the key, so
        // StopAll finds nothing.
        if (entry.previousOfOwner) {
            entry.previousOfOwner->nextOfOwner = entry.nextOfOwner;
        } else if (entry.nextOfOwner) {
            firstOfOwner[entry.ownerKey] = entry.nextOfOwner;
        } else {
            firstOfOwner.erase(entry.ownerKey);
        }
        if (entry.nextOfOwner) entry.nextOfOwner->previousOfOwner = entry.previousOfOwner;
        entry.root.destroy();
        entries.erase(found);
    }
    dropped.clear();
}

}  // namespace engine
