/*
 * Forwards a behaviour's timed calls, routines and enabled state to its world, which does the
 * scheduling and keeps the pending work. Named operations are resolved here through the class's
 * operation table.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"

namespace platform {

Behaviour::~Behaviour() = default;

void Behaviour::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    // The flag is stored first because the world works out the new activity from the behaviour
    // itself.
    world().updateBehaviourActivity(*this, true);
}

bool Behaviour::callOperation(std::string_view name, const std::string* argument) {
    const OperationTable* table = operations();
    const Operation* op = table ? table->find(name) : nullptr;
    if (!op) {
        return false;
    }
    op->call(*this, argument);
    return true;
}

void Behaviour::Invoke(std::string_view operation, float delay) {
    world().scheduleCall(*this, operation, delay, 0.0f);
}

void Behaviour::InvokeRepeating(std::string_view operation, float delay, float rate) {
    // A rate of 0 is what Invoke passes for a single call, so it cannot also mean repeating.
    if (rate <= 0.0f) {
        Log::Error("InvokeRepeating " + std::string(operation) + " needs a rate above 0");
        return;
    }
    world().scheduleCall(*this, operation, delay, rate);
}

void Behaviour::CancelInvoke() {
    world().cancelCalls(*this, {});
}

void Behaviour::CancelInvoke(std::string_view operation) {
    // An empty name is how the overload above cancels everything, so it is ignored here.
    if (!operation.empty()) {
        world().cancelCalls(*this, operation);
    }
}

bool Behaviour::IsInvoking(std::string_view operation) const {
    return world().hasPendingCall(*this, operation);
}

RoutineId Behaviour::StartCoroutine(Routine routine) {
    return world().startRoutine(*this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineId id) {
    // Likewise, the default id stands for every routine in StopAllCoroutines.
    if (id.value != 0) {
        world().stopRoutines(*this, id);
    }
}

void Behaviour::StopAllCoroutines() {
    world().stopRoutines(*this, RoutineId{});
}

const Time& Behaviour::time() const {
    return world().time();
}

}  // namespace platform
