#pragma once

#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace platform {

/// One pose of a timeline track: where its object stands at `time` seconds.
struct TimelineKey {
    float time = 0.0f;                            ///< seconds from the start of the timeline
    Vector3 position;                             ///< world position
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< world rotation
};

/// A cut-scene player: moves its track's object through keyed poses over game time (eased
/// between keys), and calls `onFinished` once when it reaches the end. Pausing holds the
/// object where it is; `Play` resumes from there.
class TimelinePlayer : public Behaviour {
  public:
    std::vector<TimelineKey> keys;     ///< poses in time order (scene)
    Ref<Transform> track;              ///< the object moved (scene)
    bool playOnAwake = true;           ///< starts playing when it starts
    std::function<void()> onFinished;  ///< called once at the end

    void Start() override;
    void Update() override;

    /// Plays from the current time.
    void Play() { playing_ = true; }
    /// Holds the timeline where it is.
    void Pause() { playing_ = false; }
    /// Whether it is playing.
    bool isPlaying() const { return playing_; }
    /// Seconds played so far.
    float time() const { return time_; }
    /// Moves to `seconds` (clamped to the timeline) and poses the track there.
    void setTime(float seconds);
    /// The time of the last key (0 without keys).
    float duration() const { return keys.empty() ? 0.0f : keys.back().time; }

  private:
    void pose();

    float time_ = 0.0f;
    bool playing_ = false;
    bool finished_ = false;
};

}  // namespace platform
