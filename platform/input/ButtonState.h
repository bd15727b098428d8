#pragma once

namespace platform {

/// One pressable input (a key, a mouse button, an on-screen button) with its per-frame edges.
/// A press and release within one frame still reports the press on that frame: the release
/// is held back and reported on the next frame, so no reader misses a short tap.
class ButtonState {
  public:
    /// Whether the button is down this frame.
    bool held() const { return held_; }
    /// Whether the button went down this frame.
    bool wentDown() const { return wentDown_; }
    /// Whether the button went up this frame.
    bool wentUp() const { return wentUp_; }

    /// Records the button going down (`down`) or up; repeating the current state does nothing.
    void set(bool down) {
        if (down) {
            if (releasePending_) {
                releasePending_ = false;
            } else if (!held_) {
                held_ = true;
                wentDown_ = true;
            }
            return;
        }
        if (!held_ || releasePending_) {
            return;
        }
        if (wentDown_) {
            releasePending_ = true;
        } else {
            held_ = false;
            wentUp_ = true;
        }
    }

    /// Takes back a release made earlier this frame, when another input of the same action
    /// took over within the frame: held again, with no new press.
    void resumeHold() {
        if (wentUp_ && !held_) {
            held_ = true;
            wentUp_ = false;
        }
    }

    /// Starts a new frame: clears this frame's edges and delivers a held-back release.
    void advance() {
        wentDown_ = false;
        wentUp_ = false;
        if (releasePending_) {
            releasePending_ = false;
            held_ = false;
            wentUp_ = true;
        }
    }

  private:
    bool held_ = false;            ///< down as readers see it this frame
    bool wentDown_ = false;        ///< went down this frame
    bool wentUp_ = false;          ///< went up this frame
    bool releasePending_ = false;  ///< released in the frame it went down; up on the next
};

}  // namespace platform
