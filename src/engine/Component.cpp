/*
 * Passes a component's requests on to its object and, through that, to the engine's scheduler and
 * tasks. Most of it goes through owner, which is null until the component is on an object.
 */
#include "engine/Component.h"

#include <fmt/format.h>

#include "engine/Engine.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner->transform();
}

Engine& Component::engine() const {
    return owner->engine();
}

void Component::setEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    engine().EnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return isEnabled && owner->activeInHierarchy();
}

void Component::Invoke(std::string_view name, float delay) {
    engine().ScheduleCall(*this, name, delay, 0.0);
}

void Component::InvokeRepeating(std::string_view name, float delay, float rate) {
    engine().ScheduleCall(*this, name, delay, rate);
}

bool Component::IsInvoking(std::string_view name) const {
    return engine().IsCallScheduled(*this, name);
}

// Only the object's activity is tested, so a disabled component can still start tasks. A refusal
// is logged and returns an empty handle.
TaskHandle Component::StartCoroutine(Task task) {
    if (!owner->activeInHierarchy()) {
        engine().log().Write(
            fmt::format("Coroutine couldn't be started because the game object '{}' is inactive",
                        owner->name()));
        return {};
    }
    return engine().tasks().Start(*this, std::move(task));
}

void Component::StopCoroutine(TaskHandle task) {
    engine().tasks().Stop(task);
}

void Component::StopAllCoroutines() {
    engine().tasks().StopAll(*this);
}

// The first match wins if a name is registered twice. The pointer leads into calls, so a later
// RegisterCall can invalidate it.
const std::function<void()>* Component::FindCall(std::string_view name) const {
    for (const auto& [callName, call] : calls) {
        if (callName == name) return &call;
    }
    return nullptr;
}

}  // namespace engine
