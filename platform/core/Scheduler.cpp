#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/GuardedCall.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

Scheduler::~Scheduler() {
    clear();
}

// Delayed calls ------------------------------------------------------------------------------

void Scheduler::scheduleCall(Behaviour& owner, std::string_view operation, double due, float rate) {
    timers_.push_back({owner.handle(), std::string(operation), due, rate});
}

void Scheduler::cancelCalls(const Behaviour& owner, std::string_view operation) {
    for (Timer& timer : timers_) {
        if (timer.owner == owner.handle() && (operation.empty() || timer.operation == operation)) {
            timer.cancelled = true;
        }
    }
}

bool Scheduler::hasPendingCall(const Behaviour& owner, std::string_view operation) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& timer) {
        return !timer.cancelled && timer.owner == owner.handle() &&
               (operation.empty() || timer.operation == operation);
    });
}

void Scheduler::runTimers(double now) {
    // Calls scheduled by the calls below wait for a later pass.
    const std::size_t n = timers_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (timers_[i].cancelled || timers_[i].due > now) {
            continue;
        }
        auto* owner = static_cast<Behaviour*>(resolveHandle(timers_[i].owner));
        if (!owner || owner->destroyed_) {
            timers_[i].cancelled = true;
            continue;
        }
        const std::string operation = timers_[i].operation;
        if (timers_[i].rate > 0.0f) {
            timers_[i].due += timers_[i].rate;
        } else {
            timers_[i].cancelled = true;
        }
        bool found = false;
        guarded("Delayed call", owner->gameObject(),
                [&] { found = owner->callOperation(operation, nullptr); });
        if (!found) {
            Log::Error("Trying to Invoke method: " + owner->gameObject().name() + "." + operation +
                       " couldn't be called.");
            // A repeating call of a missing operation would log every period; stop it.
            for (std::size_t j = 0; j < timers_.size(); ++j) {
                if (timers_[j].owner == owner->handle() && timers_[j].operation == operation) {
                    timers_[j].cancelled = true;
                }
            }
        }
    }
    std::erase_if(timers_, [](const Timer& timer) { return timer.cancelled; });
}

// Routines ----------------------------------------------------------------------------------

RoutineId Scheduler::startRoutine(Behaviour& owner, Routine routine) {
    if (!routine.handle()) {
        return {};
    }
    if (!owner.gameObject().activeInHierarchy() || owner.destroyed_) {
        Log::Warning("Coroutine couldn't be started because the game object '" +
                     owner.gameObject().name() + "' is inactive!");
        return {};
    }
    routines_.push_back({});
    RoutineEntry& entry = routines_.back();
    entry.id = RoutineId{nextRoutineId_++};
    entry.owner = owner.handle();
    entry.top = routine.release();
    entry.state.world = &world_;
    entry.state.leaf = entry.top;
    entry.top.promise().state = &entry.state;
    entry.running = true;
    entry.state.leaf.resume();
    entry.running = false;
    const RoutineId id = entry.id;
    if (entry.top.done() || entry.state.failed) {
        entry.stopped = true;
    }
    return id;
}

void Scheduler::stopRoutines(const Behaviour& owner, RoutineId id) {
    for (RoutineEntry& entry : routines_) {
        if (entry.owner == owner.handle() && (id.value == 0 || entry.id == id)) {
            entry.stopped = true;
        }
    }
}

std::size_t Scheduler::routineCount() const {
    return static_cast<std::size_t>(std::count_if(
        routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return !e.stopped; }));
}

void Scheduler::finish(RoutineEntry& entry) {
    if (entry.top) {
        entry.top.destroy();
        entry.top = {};
    }
}

void Scheduler::runRoutines(const Time& time) {
    // Routines started during this pass wait for the next one.
    std::size_t remaining = routines_.size();
    for (auto it = routines_.begin(); remaining > 0 && it != routines_.end(); ++it, --remaining) {
        RoutineEntry& entry = *it;
        if (entry.stopped) {
            continue;
        }
        if (!resolveHandle(entry.owner)) {
            entry.stopped = true;
            continue;
        }
        RoutineWait& wait = entry.state.wait;
        bool due = false;
        switch (wait.kind) {
            case RoutineWait::Kind::NextFrame:
                due = time.frameCount > wait.afterFrame;
                break;
            case RoutineWait::Kind::GameTime:
                due = time.time >= wait.until;
                break;
            case RoutineWait::Kind::RealTime:
                due = time.unscaledTime >= wait.until;
                break;
            case RoutineWait::Kind::Predicate:
                due = time.frameCount > wait.afterFrame && wait.predicate && wait.predicate();
                break;
            case RoutineWait::Kind::None:
                break;
        }
        if (!due) {
            continue;
        }
        wait = RoutineWait{};
        entry.running = true;
        entry.state.leaf.resume();
        entry.running = false;
        if (entry.top.done() || entry.state.failed) {
            entry.stopped = true;
        }
    }
    sweepStopped();
}

void Scheduler::sweepStopped() {
    std::erase_if(routines_, [](RoutineEntry& entry) {
        if (entry.stopped && !entry.running) {
            finish(entry);
            return true;
        }
        return false;
    });
}

void Scheduler::clear() {
    for (RoutineEntry& entry : routines_) {
        finish(entry);
    }
    routines_.clear();
    timers_.clear();
}

}  // namespace platform
