/*
 * Moves a chain of nested routines between running and waiting through one shared RoutineState.
 * Awaiting a routine hands that state to the child and jumps into it; awaiting a wait type records
 * the suspended frame and its resume condition there. The world's clock supplies the deadlines and
 * frame numbers.
 */
#include "platform/core/Routine.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("Routine stopped by an exception: " + what);
    if (state) {
        // Set before the final suspend, which then parks this frame instead of resuming the
        // awaiting parent.
        state->failed = true;
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

std::coroutine_handle<> Routine::await_suspend(
    std::coroutine_handle<promise_type> parent) noexcept {
    promise_type& child = handle_.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state) {
        child.state->leaf = handle_;
    }
    // Returning the handle starts the child at once without growing the stack; its final suspend
    // later resumes the parent through continuation.
    return handle_;
}

namespace {

RoutineState& stateOf(std::coroutine_handle<Routine::promise_type> h) {
    RoutineState* state = h.promise().state;
    // After an awaited child finishes, leaf still names the child's frame, so each wait points it
    // at the frame now suspending.
    state->leaf = h;
    return *state;
}

}  // namespace

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    RoutineState& s = stateOf(h);
    s.wait.kind = RoutineWait::Kind::GameTime;
    // Waiting 2.5 seconds from time 10 gives a deadline of 12.5.
    s.wait.until = s.world->time().time + seconds;
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    RoutineState& s = stateOf(h);
    s.wait.kind = RoutineWait::Kind::RealTime;
    s.wait.until = s.world->time().unscaledTime + seconds;
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    RoutineState& s = stateOf(h);
    s.wait.kind = RoutineWait::Kind::NextFrame;
    s.wait.afterFrame = s.world->time().frameCount;
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineState& s = stateOf(h);
    s.wait.kind = RoutineWait::Kind::Predicate;
    s.wait.afterFrame = s.world->time().frameCount;
    // Moving the predicate out changes the awaiter, so this await_suspend cannot be const like the
    // others.
    s.wait.predicate = std::move(predicate);
}

}  // namespace platform
