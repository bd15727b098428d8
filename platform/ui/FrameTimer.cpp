/*
 * Turns a frame's time marks into milliseconds per segment and keeps finished frames in a ring of
 * kWindow records. The marks are expected in the order inputBegin, inputEnd, any number of
 * fixedStep calls, animate, render, present; all but fixedStep store the time since an earlier
 * mark in the current record. The next inputBegin completes that record and files it, so queries
 * never include the frame in progress.
 */
#include "platform/ui/FrameTimer.h"

#include <algorithm>

namespace platform::ui {

void FrameTimer::inputBegin(Clock::time_point now) {
    // The last segment and the total run up to the next frame's start, so they can be known only
    // here. The first call has no earlier frame to close.
    if (started_) {
        set(FrameSegment::PresentAndIdle, now - present_);
        window_[next_] = current_;
        totals_[next_] = ms(now - inputBegin_);
        next_ = (next_ + 1) % kWindow;
        count_ = std::min(count_ + 1, kWindow);
    }
    started_ = true;
    current_ = {};
    // Every mark restarts at this instant, so a phase that is not marked cannot leave a time from
    // the previous frame in the differences.
    inputBegin_ = inputEnd_ = lastFixed_ = animate_ = render_ = present_ = now;
    sawFixedStep_ = false;
}

void FrameTimer::inputEnd(Clock::time_point now) {
    set(FrameSegment::UiInput, now - inputBegin_);
    inputEnd_ = now;
}

void FrameTimer::fixedStep(Clock::time_point now) {
    lastFixed_ = now;
    sawFixedStep_ = true;
}

void FrameTimer::animate(Clock::time_point now) {
    // With input ending at 2 ms, fixed steps at 5 and 7 and animate at 10, the segments are 5 and
    // 3 ms. Without a fixed step they are 0 and 8.
    const Clock::time_point afterFixed = sawFixedStep_ ? lastFixed_ : inputEnd_;
    set(FrameSegment::StartAndFixed, afterFixed - inputEnd_);
    set(FrameSegment::UpdateAndTimers, now - afterFixed);
    animate_ = now;
}

void FrameTimer::render(Clock::time_point now) {
    set(FrameSegment::AnimateAndLate, now - animate_);
    render_ = now;
}

void FrameTimer::present(Clock::time_point now) {
    set(FrameSegment::RenderAndGui, now - render_);
    present_ = now;
}

// The segment must be a real one: Count would index one past the record.
double FrameTimer::averageMs(FrameSegment segment) const {
    if (count_ == 0) {
        return 0.0;
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < count_; ++i) {
        sum += window_[i][static_cast<std::size_t>(segment)];
    }
    return sum / static_cast<double>(count_);
}

double FrameTimer::averageFrameMs() const {
    if (count_ == 0) {
        return 0.0;
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < count_; ++i) {
        sum += totals_[i];
    }
    return sum / static_cast<double>(count_);
}

void FrameTimer::history(FrameSegment segment, std::vector<float>& out) const {
    out.clear();
    // Once the window is full, the slot written next holds the oldest frame.
    const std::size_t first = count_ < kWindow ? 0 : next_;
    for (std::size_t i = 0; i < count_; ++i) {
        out.push_back(
            static_cast<float>(window_[(first + i) % kWindow][static_cast<std::size_t>(segment)]));
    }
}

void FrameTimer::frameHistory(std::vector<float>& out) const {
    out.clear();
    // With a full window and next_ at 5, the slots are read as 5 to 119, then 0 to 4.
    const std::size_t first = count_ < kWindow ? 0 : next_;
    for (std::size_t i = 0; i < count_; ++i) {
        out.push_back(static_cast<float>(totals_[(first + i) % kWindow]));
    }
}

double FrameTimer::worstFrameMs() const {
    return count_ == 0 ? 0.0 : *std::max_element(totals_.begin(), totals_.begin() + count_);
}

double FrameTimer::framesPerSecond() const {
    const double average = averageFrameMs();
    // Inverts the mean time rather than averaging rates: frames of 10 and 30 ms average 20 ms,
    // which gives 50.
    return average > 0.0 ? 1000.0 / average : 0.0;
}

const char* FrameTimer::name(FrameSegment segment) {
    switch (segment) {
        case FrameSegment::UiInput:
            return "UI input";
        case FrameSegment::StartAndFixed:
            return "Start + fixed steps";
        case FrameSegment::UpdateAndTimers:
            return "Update + timers + routines";
        case FrameSegment::AnimateAndLate:
            return "animation + LateUpdate";
        case FrameSegment::RenderAndGui:
            return "render + widgets + OnGUI";
        case FrameSegment::PresentAndIdle:
            return "present + end of frame + wait";
        case FrameSegment::Count:
            break;
    }
    return "?";
}

}  // namespace platform::ui
