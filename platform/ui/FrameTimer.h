#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <vector>

namespace platform::ui {

/// The parts of a frame the developer overlay times, bounded by the UI service's own hooks
/// (each phase's hooks run in registration order, so work registered before or after the
/// UI's hook of a phase falls on the neighbouring side of the mark).
enum class FrameSegment {
    UiInput,          ///< the UI's input hook: layout, pointers, touches, button actions
    StartAndFixed,    ///< Starts and every fixed step, to the last fixed-step mark
    UpdateAndTimers,  ///< Update, delayed calls and routines, to the animation mark
    AnimateAndLate,   ///< animation hooks and LateUpdate, to the render mark
    RenderAndGui,     ///< render hooks, widget drawing and OnGUI, to the present mark
    PresentAndIdle,   ///< present hooks, end of frame, the run loop's wait, earlier input hooks
    Count,
};

/// Times the segments of each frame from marks set at the UI service's hooks and keeps
/// averages over the last `kWindow` frames.
class FrameTimer {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kSegments = static_cast<std::size_t>(FrameSegment::Count);
    static constexpr std::size_t kWindow = 120;

    /// The UI's input hook starts; closes the previous frame.
    void inputBegin(Clock::time_point now);
    /// The UI's input hook ends.
    void inputEnd(Clock::time_point now);
    /// A fixed step finished (called once per step).
    void fixedStep(Clock::time_point now);
    /// The animation phase starts.
    void animate(Clock::time_point now);
    /// The render phase starts.
    void render(Clock::time_point now);
    /// The present phase starts.
    void present(Clock::time_point now);

    /// Average milliseconds of a segment over the recorded frames (0 before any).
    double averageMs(FrameSegment segment) const;
    /// Average whole-frame milliseconds.
    double averageFrameMs() const;
    /// Longest frame in the window, milliseconds.
    double worstFrameMs() const;
    /// Frames per second of wall-clock time over the window.
    double framesPerSecond() const;
    /// The recorded milliseconds of `segment`, oldest frame first, into `out` (for graphs).
    void history(FrameSegment segment, std::vector<float>& out) const;
    /// The recorded whole-frame milliseconds, oldest first, into `out`.
    void frameHistory(std::vector<float>& out) const;
    /// Frames recorded so far, up to `kWindow`.
    std::size_t frames() const { return count_; }
    /// A short display name.
    static const char* name(FrameSegment segment);

  private:
    using Record = std::array<double, kSegments>;  // milliseconds per segment
    static double ms(Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    }
    void set(FrameSegment s, Clock::duration d) { current_[static_cast<std::size_t>(s)] = ms(d); }

    std::array<Record, kWindow> window_{};
    std::array<double, kWindow> totals_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
    Record current_{};
    bool started_ = false;
    bool sawFixedStep_ = false;
    Clock::time_point inputBegin_, inputEnd_, lastFixed_, animate_, render_, present_;
};

}  // namespace platform::ui
