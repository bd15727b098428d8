/*
 * Runs named calls and coroutines for behaviours, each kind kept in one `std::list` in the order
 * it was added and also listed per owner in `byOwner_`. The per-owner lists hold iterators into
 * the main lists, which stay valid while other entries come and go. Cancelling or stopping only
 * sets a flag, so running work can cancel entries, its own included, while a pass walks the list.
 * Flagged entries are erased at the end of runTimers or in sweepStopped, and clear drops
 * everything at once.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <iterator>

#include "platform/core/Behaviour.h"
#include "platform/core/GuardedCall.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

// A coroutine handle does not free its frame by itself, so the list's own destructor would not be
// enough.
Scheduler::~Scheduler() {
    clear();
}

// Owners ------------------------------------------------------------------------------------

std::uint64_t Scheduler::ownerKey(Handle owner) {
    // Index in the high half, generation in the low half: index 3, generation 2 gives
    // 0x0000000300000002. Handles that share an index but differ in generation get different keys.
    return (static_cast<std::uint64_t>(owner.index) << 32) | owner.generation;
}

// Looks up without creating an entry, as `operator[]` would. The pointer holds until the owner's
// entry is erased from the map, which forget does once both of its lists are empty.
Scheduler::OwnerEntries* Scheduler::entriesOf(Handle owner) {
    const auto it = byOwner_.find(ownerKey(owner));
    return it == byOwner_.end() ? nullptr : &it->second;
}

const Scheduler::OwnerEntries* Scheduler::entriesOf(Handle owner) const {
    const auto it = byOwner_.find(ownerKey(owner));
    return it == byOwner_.end() ? nullptr : &it->second;
}

template <class Iterator>
void Scheduler::forget(Handle owner, std::vector<Iterator> OwnerEntries::*list, Iterator entry) {
    // The owner's lists are dropped when all of its work is stopped at once; then there is
    // nothing left to take out.
    const auto it = byOwner_.find(ownerKey(owner));
    if (it == byOwner_.end()) {
        return;
    }
    // Filling the gap with the last element avoids a shift. It loses the order here, which does
    // not matter because passes follow the main lists. The entry is already missing if its owner's
    // list was emptied by cancelCalls or stopRoutines.
    std::vector<Iterator>& entries = it->second.*list;
    const auto at = std::find(entries.begin(), entries.end(), entry);
    if (at != entries.end()) {
        *at = entries.back();
        entries.pop_back();
    }
    if (it->second.timers.empty() && it->second.routines.empty()) {
        byOwner_.erase(it);
    }
}

// Delayed calls ------------------------------------------------------------------------------

void Scheduler::scheduleCall(Behaviour& owner, std::string_view operation, double due, float rate) {
    timers_.push_back({owner.handle(), std::string(operation), due, rate});
    byOwner_[ownerKey(owner.handle())].timers.push_back(std::prev(timers_.end()));
}

// Timers stay in `timers_` until the sweep in runTimers, so this may be called from inside a
// delayed call.
void Scheduler::cancelCalls(const Behaviour& owner, std::string_view operation) {
    OwnerEntries* entries = entriesOf(owner.handle());
    if (!entries) {
        return;
    }
    for (const Timers::iterator& timer : entries->timers) {
        if (operation.empty() || timer->operation == operation) {
            timer->cancelled = true;
        }
    }
    if (operation.empty()) {
        entries->timers.clear();
    }
}

// Cancelled timers can still be listed until the next sweep, hence the check of the flag.
bool Scheduler::hasPendingCall(const Behaviour& owner, std::string_view operation) const {
    const OwnerEntries* entries = entriesOf(owner.handle());
    return entries &&
           std::any_of(entries->timers.begin(), entries->timers.end(), [&](const auto& timer) {
               return !timer->cancelled && (operation.empty() || timer->operation == operation);
           });
}

void Scheduler::runTimers(double now) {
    // Calls scheduled by the calls below wait for a later pass.
    const std::size_t n = timers_.size();
    // Counting to `n` works because the loop erases nothing and new timers go to the back.
    auto timer = timers_.begin();
    for (std::size_t i = 0; i < n; ++i, ++timer) {
        if (timer->cancelled || timer->due > now) {
            continue;
        }
        auto* owner = static_cast<Behaviour*>(resolveHandle(timer->owner));
        if (!owner || owner->destroyed_) {
            timer->cancelled = true;
            continue;
        }
        const std::string operation = timer->operation;
        // The timer is moved on before the call, so a one-shot no longer counts as pending while
        // its operation runs. The next due time builds on the old one, not on `now`, so late
        // frames cause no drift. With due 1.0, rate 0.5 and now 1.7, it runs once and becomes due
        // at 1.5, then runs again in the next pass.
        if (timer->rate > 0.0f) {
            timer->due += timer->rate;
        } else {
            timer->cancelled = true;
        }
        bool found = false;
        guarded("Delayed call", owner->gameObject(),
                [&] { found = owner->callOperation(operation, nullptr); });
        if (!found) {
            Log::Error("Trying to Invoke method: " + owner->gameObject().name() + "." + operation +
                       " couldn't be called.");
            // A repeating call of a missing operation would log every period; stop it.
            cancelCalls(*owner, operation);
        }
    }
    // Erasing waits until all calls have returned. The per-owner iterator is dropped first, since
    // it is found by comparing it with `it`.
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->cancelled) {
            forget(it->owner, &OwnerEntries::timers, it);
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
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
    // The entry is built in place in the list because the promise keeps a pointer to
    // `entry.state`, which must not move for as long as the routine lives.
    routines_.push_back({});
    RoutineEntry& entry = routines_.back();
    byOwner_[ownerKey(owner.handle())].routines.push_back(std::prev(routines_.end()));
    // Ids start at 1, since stopRoutines takes 0 to mean every routine of the owner.
    entry.id = RoutineId{nextRoutineId_++};
    entry.owner = owner.handle();
    // From here on the entry owns the coroutine frame, and finish destroys it.
    entry.top = routine.release();
    entry.state.world = &world_;
    entry.state.leaf = entry.top;
    entry.top.promise().state = &entry.state;
    // While this is set, sweepStopped leaves the entry alone, so a routine that stops itself does
    // not have its frame destroyed under it.
    entry.running = true;
    entry.state.leaf.resume();
    entry.running = false;
    const RoutineId id = entry.id;
    // A routine that ended without waiting still returns its id; its entry stays until the next
    // sweep.
    if (entry.top.done() || entry.state.failed) {
        entry.stopped = true;
    }
    return id;
}

// Only marks the entries. Their frames are freed by sweepStopped, so a routine may stop itself or
// others during a pass.
void Scheduler::stopRoutines(const Behaviour& owner, RoutineId id) {
    OwnerEntries* entries = entriesOf(owner.handle());
    if (!entries) {
        return;
    }
    for (const Routines::iterator& entry : entries->routines) {
        if (id.value == 0 || entry->id == id) {
            entry->stopped = true;
        }
    }
    if (id.value == 0) {
        entries->routines.clear();
    }
}

// Stopped routines waiting for the sweep are not counted.
std::size_t Scheduler::routineCount() const {
    return static_cast<std::size_t>(std::count_if(
        routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return !e.stopped; }));
}

// Clearing the handle makes a second call harmless, where destroying the same frame twice would be
// undefined.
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
                // A wait with `afterFrame` 10 is over once `frameCount` reaches 11, so a routine
                // cannot resume twice in one frame through it.
                due = time.frameCount > wait.afterFrame;
                break;
            case RoutineWait::Kind::GameTime:
                due = time.time >= wait.until;
                break;
            case RoutineWait::Kind::RealTime:
                // Unscaled time keeps running when `timeScale` is 0, so these waits end even while
                // the game is paused.
                due = time.unscaledTime >= wait.until;
                break;
            case RoutineWait::Kind::Predicate:
                // The frame test comes first, so the predicate is not evaluated before the frame
                // has moved on. An empty predicate never becomes due.
                due = time.frameCount > wait.afterFrame && wait.predicate && wait.predicate();
                break;
            case RoutineWait::Kind::None:
                break;
        }
        if (!due) {
            continue;
        }
        // Cleared before resuming; clearing afterwards would wipe out the wait the routine set
        // while it ran.
        wait = RoutineWait{};
        entry.running = true;
        entry.state.leaf.resume();
        entry.running = false;
        // The end is read from `top`, the routine that was started, and not from `leaf`, the
        // handle just resumed.
        if (entry.top.done() || entry.state.failed) {
            entry.stopped = true;
        }
    }
    sweepStopped();
}

void Scheduler::sweepStopped() {
    for (auto it = routines_.begin(); it != routines_.end();) {
        if (it->stopped && !it->running) {
            finish(*it);
            // Must come before the erase, which would leave the owner's list holding a dead
            // iterator.
            forget(it->owner, &OwnerEntries::routines, it);
            it = routines_.erase(it);
        } else {
            ++it;
        }
    }
}

// Frames are destroyed while their entries still exist, because each promise points to the `state`
// in its entry.
void Scheduler::clear() {
    for (RoutineEntry& entry : routines_) {
        finish(entry);
    }
    routines_.clear();
    timers_.clear();
    byOwner_.clear();
}

}  // namespace platform
