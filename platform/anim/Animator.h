#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/core/Behaviour.h"

namespace platform {

/// Plays an animator controller on its object: keeps the parameter values, each layer's
/// current state and its normalised time, takes transitions and fires animation events.
/// Advanced once a frame by the AnimatorSystem (scaled time); unknown parameter, state and
/// layer names are logged once each and otherwise ignored. Without a controller (for example
/// when its file was malformed) the animator is inert: every call does nothing and reads give
/// defaults.
class Animator : public Behaviour {
  public:
    /// An animator playing `controller` (or none).
    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);

    /// The controller played, or null.
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const {
        return controller_;
    }
    /// Switches to another controller; parameters and layers start from its defaults.
    void setController(std::shared_ptr<const AnimatorController> controller);

    // Parameters ------------------------------------------------------------------------
    /// Sets a bool parameter.
    void SetBool(std::string_view name, bool value);
    /// A bool parameter (false when unknown).
    bool GetBool(std::string_view name) const;
    /// Sets a float parameter.
    void SetFloat(std::string_view name, float value);
    /// Moves a float parameter toward `value`, critically damped over `dampTime` seconds.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    /// A float parameter (0 when unknown).
    float GetFloat(std::string_view name) const;
    /// Sets an int parameter.
    void SetInteger(std::string_view name, int value);
    /// An int parameter (0 when unknown).
    int GetInteger(std::string_view name) const;
    /// Raises a trigger; it stays raised until a transition consumes it.
    void SetTrigger(std::string_view name);
    /// Lowers a trigger.
    void ResetTrigger(std::string_view name);

    // States ----------------------------------------------------------------------------
    /// Jumps to `stateName` at `normalizedTime`, cancelling any cross-fade. Layer -1 means the
    /// first layer that has the state. An empty name restarts the layer's current state.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    /// What `layer` plays now (during a cross-fade: the state being left).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// The state a cross-fade of `layer` leads to; empty when there is none.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    /// Progress of `layer`'s cross-fade.
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
    /// Whether `layer` is cross-fading between two states.
    bool IsInTransition(int layer) const;
    /// Number of layers (0 without a controller).
    int layerCount() const;

    /// Advances every layer by `deltaTime` seconds (times `speed`), takes transitions and
    /// then fires the animation events passed.
    void advance(float deltaTime);
    /// The AnimatorSystem's call of each frame: advances by this frame's time, or, with an
    /// interval above 1, every that many frames by the time since the last advance.
    void advanceFrame(float deltaTime);
    /// Advances only every `frames`-th frame (1, the default: every frame; values below 1
    /// count as 1), for figures far from the view: their states, transitions and events come
    /// up to that many frames late, and the frames between cost nothing.
    void setAdvanceInterval(int frames);
    /// Frames between two advances.
    int advanceInterval() const { return interval_; }

    float speed = 1.0f;            ///< playback speed of every layer
    bool applyRootMotion = false;  ///< read by motors that let the animation move the body

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct ParameterValue {
        bool boolValue = false;
        float floatValue = 0.0f;
        int intValue = 0;
        float dampVelocity = 0.0f;  // state of the damped SetFloat
    };
    struct Playback {
        int state = -1;
        double time = 0.0;  // normalised
        bool fresh = true;  // not yet advanced since entering: events at its start time fire
    };
    struct LayerRuntime {
        Playback current;
        Playback next;
        bool inTransition = false;
        float transitionElapsed = 0.0f;
        float transitionDuration = 0.0f;
    };
    struct PendingEvent {
        double at;  // normalised time of the crossing, to fire a playback's events in order
        std::string operation;
        std::string clip;
        std::optional<std::string> argument;
    };

    void reset();
    ParameterValue* parameter(std::string_view name, anim::ParameterType type);
    const ParameterValue* parameter(std::string_view name, anim::ParameterType type) const;
    const LayerRuntime* layer(int index) const;
    const anim::ClipDef& clipOf(const anim::LayerDef& layer, const Playback& playback) const;
    AnimatorStateInfo infoOf(const anim::LayerDef& layer, const Playback& playback) const;
    void advanceLayer(std::size_t index, double deltaTime, std::vector<PendingEvent>& events);
    void advancePlayback(const anim::LayerDef& layer, Playback& playback, double deltaTime,
                         std::vector<PendingEvent>& events, double& before, bool& wasFresh);
    void takeTransition(const anim::LayerDef& layer, LayerRuntime& runtime, double before,
                        bool wasFresh);
    bool conditionsHold(const anim::TransitionDef& transition) const;
    void dispatch(const PendingEvent& event);
    void reportOnce(const std::string& key, const std::string& message) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParameterValue> parameters_;
    std::vector<LayerRuntime> layers_;
    mutable std::unordered_set<std::string> reported_;  // problems already logged
    int serial_ = -1;      // this animator's number in its world's system, once enabled
    int interval_ = 1;     // frames between two advances
    int countdown_ = 0;    // frames left until the next advance
    float banked_ = 0.0f;  // seconds of the frames since the last advance
};

}  // namespace platform
