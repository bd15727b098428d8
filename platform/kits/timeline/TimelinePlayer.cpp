/*
 * Plays a keyed camera-style move on a transform: each frame advances a clamped clock, and the
 * pose is worked out from that clock alone, so seeking and playing to a time agree.
 */
#include "platform/kits/timeline/TimelinePlayer.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace platform {

void TimelinePlayer::Start() {
    if (playOnAwake) {
        playing_ = true;
    }
    pose();
}

void TimelinePlayer::Update() {
    if (!playing_) {
        return;
    }
    setTime(time_ + Behaviour::time().deltaTime);
    if (!finished_ && time_ >= duration()) {
        // Both flags change before the callback runs, so anything it sets on this player is not
        // overwritten.
        finished_ = true;
        playing_ = false;
        if (onFinished) {
            onFinished();
        }
    }
}

void TimelinePlayer::setTime(float seconds) {
    time_ = std::clamp(seconds, 0.0f, duration());
    pose();
}

void TimelinePlayer::pose() {
    Transform* target = track.get();
    if (!target || keys.empty()) {
        return;
    }
    // Needs keys in ascending time; a time exactly on a key starts the leg leaving it.
    const auto next = std::find_if(keys.begin(), keys.end(),
                                   [this](const TimelineKey& key) { return key.time > time_; });
    // Outside the keys the nearest end key holds, which also keeps `next - 1` valid below.
    if (next == keys.begin() || next == keys.end()) {
        const TimelineKey& at = next == keys.begin() ? keys.front() : keys.back();
        target->SetPositionAndRotation(at.position, at.rotation);
        return;
    }
    const TimelineKey& from = *(next - 1);
    const float span = next->time - from.time;
    const float linear = span > 0.0f ? (time_ - from.time) / span : 1.0f;
    // Smoothstep: each leg starts and ends gently, so a fly-over has no jolts at its keys.
    const float eased = linear * linear * (3.0f - 2.0f * linear);
    // Keys at 2 and 6 with the time at 3 give linear 0.25, eased about 0.156.
    target->SetPositionAndRotation(Lerp(from.position, next->position, eased),
                                   Slerp(from.rotation, next->rotation, eased));
}

}  // namespace platform
