#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class Behaviour;
class World;
struct Time;

/// A world's delayed calls (operations called by name on game time) and routines: when each
/// is due, and running those that are, in the order they were scheduled.
class Scheduler {
  public:
    /// Routines started here read `world`'s clock when they wait.
    explicit Scheduler(World& world) : world_(world) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls `operation` on `owner` at game time `due`, then every `rate` seconds if > 0.
    void scheduleCall(Behaviour& owner, std::string_view operation, double due, float rate);
    /// Cancels pending calls of `owner` (of one operation, or all when empty).
    void cancelCalls(const Behaviour& owner, std::string_view operation);
    /// Whether `owner` has a pending call of `operation` (of any, when empty).
    bool hasPendingCall(const Behaviour& owner, std::string_view operation) const;
    /// Runs the calls due at game time `now`; calls they schedule wait for a later pass.
    void runTimers(double now);

    /// Starts a routine owned by `owner`, running it up to its first wait.
    RoutineId startRoutine(Behaviour& owner, Routine routine);
    /// Stops routines of `owner` (one, or all when `id` is 0).
    void stopRoutines(const Behaviour& owner, RoutineId id);
    /// Number of routines alive.
    std::size_t routineCount() const;
    /// Resumes the routines whose wait is over at `time`; routines started meanwhile wait
    /// for the next pass.
    void runRoutines(const Time& time);
    /// Frees the routines that stopped and are not running.
    void sweepStopped();
    /// Frees every routine (the world is going).
    void clear();

  private:
    struct Timer {
        Handle owner;
        std::string operation;
        double due;
        float rate;
        bool cancelled = false;
    };
    struct RoutineEntry {
        RoutineId id;
        Handle owner;
        std::coroutine_handle<Routine::promise_type> top;
        RoutineState state;
        bool stopped = false;
        bool running = false;
    };

    using Timers = std::list<Timer>;
    using Routines = std::list<RoutineEntry>;
    // One owner's pending calls and routines (finished ones until the next sweep), so that
    // stopping the work of one behaviour visits its own entries only: a world or a scene that
    // goes releases every behaviour, and walking all entries for each would cost their product.
    struct OwnerEntries {
        std::vector<Timers::iterator> timers;
        std::vector<Routines::iterator> routines;
    };

    static void finish(RoutineEntry& entry);
    static std::uint64_t ownerKey(Handle owner);
    OwnerEntries* entriesOf(Handle owner);
    const OwnerEntries* entriesOf(Handle owner) const;
    template <class Iterator>
    void forget(Handle owner, std::vector<Iterator> OwnerEntries::*list, Iterator entry);

    World& world_;
    Timers timers_;      // in scheduling order
    Routines routines_;  // in starting order
    std::unordered_map<std::uint64_t, OwnerEntries> byOwner_;
    std::uint64_t nextRoutineId_ = 1;
};

}  // namespace platform
