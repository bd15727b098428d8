#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

class World;

/// What a suspended routine waits for before it is resumed.
struct RoutineWait {
    /// Kinds of wait.
    enum class Kind {
        None,       ///< running or finished
        NextFrame,  ///< the next frame's routine pass
        GameTime,   ///< scaled game time reaching `until`
        RealTime,   ///< unscaled time reaching `until`
        Predicate,  ///< `predicate` returning true at a routine pass
    };
    Kind kind = Kind::None;           ///< what is awaited
    double until = 0.0;               ///< deadline for the timed kinds
    std::int64_t afterFrame = 0;      ///< for NextFrame: resume in a later frame than this
    std::function<bool()> predicate;  ///< for Predicate
};

/// Book-keeping shared by a routine and the routines it awaits: who is suspended and on what.
struct RoutineState {
    std::coroutine_handle<> leaf;  ///< the innermost suspended frame, resumed next
    RoutineWait wait;              ///< what it waits for
    World* world = nullptr;        ///< the world that resumes it
    bool failed = false;           ///< an exception escaped; the routine is abandoned
};

/// The return type of a routine: a coroutine owned by a behaviour and resumed by its world.
/// A routine runs synchronously up to its first wait when started with `StartCoroutine`;
/// `co_await` another `Routine` to run it to completion inline.
class [[nodiscard]] Routine {
  public:
    /// The coroutine promise; routines are started suspended and driven by their world.
    struct promise_type {
        RoutineState* state = nullptr;         ///< shared with the whole await chain
        std::coroutine_handle<> continuation;  ///< the routine awaiting this one, if any

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        /// Hands control back to an awaiting parent, or parks the finished frame.
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                promise_type& p = h.promise();
                if (p.continuation && !(p.state && p.state->failed)) {
                    return p.continuation;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Awaiting a routine runs it inline; the awaiting routine resumes when it finishes.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}

    /// The owned coroutine frame (empty after a move).
    std::coroutine_handle<promise_type> handle() const { return handle_; }
    /// Gives up ownership of the frame to the caller.
    std::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

/// Common body of the wait awaitables: record the wait in the routine's state and suspend.
struct RoutineAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled game time (stands still while the time scale is 0).
struct WaitForSeconds : RoutineAwaiter {
    explicit WaitForSeconds(double s) : seconds(s) {}
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    double seconds;  ///< scaled seconds to wait
};

/// Waits `seconds` of unscaled time.
struct WaitForSecondsRealtime : RoutineAwaiter {
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    double seconds;  ///< unscaled seconds to wait
};

/// Waits until the next frame's routine pass.
struct NextFrame : RoutineAwaiter {
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
};

/// Waits until `predicate` returns true; it is tested once per frame from the next frame on.
struct WaitUntil : RoutineAwaiter {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    std::function<bool()> predicate;  ///< resumption condition
};

/// Identifies a started routine, for `StopCoroutine`.
struct RoutineId {
    std::uint64_t value = 0;  ///< 0 is "no routine"
    /// Same routine.
    friend bool operator==(const RoutineId&, const RoutineId&) = default;
};

}  // namespace platform
