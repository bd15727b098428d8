#pragma once

// An animator controller as parsed from its data file: parameters, layers of states with
// their clips, transitions and animation events. Immutable once built and shared between
// every animator that uses it. The file format is described in docs/animator-format.md.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::anim {

/// The kind of value a parameter holds.
enum class ParameterType { Bool, Float, Int, Trigger };

/// Name of a parameter type as written in controller files ("bool", "float", ...).
const char* parameterTypeName(ParameterType type);

/// One parameter and its starting value (`boolValue` for bools and triggers).
struct ParameterDef {
    std::string name;  ///< exact, case-sensitive
    ParameterType type = ParameterType::Bool;
    bool boolValue = false;   ///< default of a bool or trigger
    float floatValue = 0.0f;  ///< default of a float
    int intValue = 0;         ///< default of an int
};

/// A clip as a state plays it: only its name, length and loop flag matter here; posing the
/// bones is the business of whoever reads the animator's state.
struct ClipDef {
    std::string name;     ///< clip name, the key of animation events
    float length = 1.0f;  ///< seconds of one play at speed 1; always > 0
    bool loop = false;    ///< whether the clip wraps (events fire on each pass)
};

/// One entry of a float-selected clip list.
struct ClipChoice {
    float value = 0.0f;  ///< the parameter value that selects this clip
    ClipDef clip;        ///< the clip played while the value is nearest
};

/// One state of a layer.
struct StateDef {
    std::string name;                 ///< exact, case-sensitive
    float speed = 1.0f;               ///< multiplies the animator's speed for this state
    ClipDef clip;                     ///< the clip, when the state has no clip list
    int selectParameter = -1;         ///< index of the float parameter choosing among `choices`
    std::vector<ClipChoice> choices;  ///< float-selected clips (empty for a single clip)

    /// The clip played for the selecting parameter's `value`: the entry whose value is
    /// nearest (the first of equally near ones); the single clip when there is no list.
    const ClipDef& clipFor(float value) const;
};

/// How a condition tests its parameter.
enum class ConditionMode { True, False, Greater, Less, Equals, NotEquals, Trigger };

/// One condition of a transition.
struct ConditionDef {
    int parameter = -1;  ///< index into the controller's parameters
    ConditionMode mode = ConditionMode::True;
    float threshold = 0.0f;  ///< compared with float parameters
    int intThreshold = 0;    ///< compared with int parameters
};

/// A transition between two states of a layer.
struct TransitionDef {
    static constexpr int kAnyState = -1;  ///< `from` of a transition from any state

    int from = kAnyState;                  ///< source state index, or kAnyState
    int to = 0;                            ///< destination state index
    std::vector<ConditionDef> conditions;  ///< all must hold
    std::optional<float> exitTime;         ///< normalised time the source must have reached
    float duration = 0.0f;                 ///< seconds of the cross-fade; 0 switches at once
    bool canTransitionToSelf = false;      ///< an any-state transition may restart its target
};

/// A layer: its own states, current state and transitions; parameters are shared.
struct LayerDef {
    std::string name;
    std::vector<StateDef> states;
    std::vector<TransitionDef> transitions;  ///< in file order; any-state ones tried first
    int defaultState = 0;                    ///< where the layer starts

    /// Index of the state called `name`, or -1.
    int findState(std::string_view name) const;
};

/// An animation event: when a clip's normalised time passes `time`, the named operation is
/// called on the behaviours of the animator's object.
struct AnimationEventDef {
    std::string clip;                     ///< clip name
    float time = 0.0f;                    ///< normalised time in [0, 1]
    std::string operation;                ///< operation name, exact
    std::optional<std::string> argument;  ///< optional string handed to the operation
};

}  // namespace platform::anim

namespace platform {

/// A parsed controller.
struct AnimatorController {
    std::string source;  ///< file (or label) it was read from
    std::vector<anim::ParameterDef> parameters;
    std::vector<anim::LayerDef> layers;
    std::vector<anim::AnimationEventDef> events;  ///< in file order

    /// Index of the parameter called `name`, or -1.
    int findParameter(std::string_view name) const;
    /// Indices into `events` of clip `clip`'s events, sorted by time (empty when none).
    const std::vector<std::size_t>& eventsOf(const std::string& clip) const;

    /// Builds the per-clip event index; called once `events` is complete.
    void indexEvents();

  private:
    std::unordered_map<std::string, std::vector<std::size_t>> eventsByClip_;
};

}  // namespace platform
