/*
 * Runs a controller's state machine: it holds the parameter values, moves each layer's clip time
 * on, takes transitions and calls animation events on the object's behaviours. Frame time enters
 * through advanceFrame, which may bank several frames before handing them to advance; that moves
 * the layers in turn and then dispatches the events they gathered. The controller is only read
 * here, while parameters_ and layers_ run parallel to its lists and use the same indices, so both
 * are rebuilt whenever the controller is replaced. Bad names and layer indices are warned about
 * once and otherwise ignored.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/anim/AnimatorSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Math.h"

namespace platform {

using anim::ClipDef;
using anim::ConditionMode;
using anim::LayerDef;
using anim::ParameterType;
using anim::StateDef;
using anim::TransitionDef;

namespace {

/// At most this many passes of a looping clip are looked at in one advance, so that a tiny
/// clip and a long frame cannot stall the frame.
constexpr int kMaxPassesPerAdvance = 64;

/// Calls `visit(t)` for each time t = k + `at` (k a pass of the clip) that lies in the advanced
/// span (`before`, `after`], the start included when the playback was fresh. Non-looping clips have
/// one pass.
template <class Visit>
void forEachCrossing(double before, double after, bool includeStart, bool loop, double at,
                     Visit&& visit) {
    // The start is normally left out because the previous advance already visited it as its end. A
    // fresh playback had no such advance, so an event at time 0 would be lost without
    // includeStart.
    auto inside = [&](double t) { return (includeStart ? t >= before : t > before) && t <= after; };
    if (!loop) {
        if (inside(at)) {
            visit(at);
        }
        return;
    }
    // The first pass that can hold a crossing. With before 2.3, after 3.4 and at 0.25 this is
    // floor(2.05) = 2: 2.25 is turned down by inside, 3.25 is visited and 4.25 ends the loop.
    const double first = std::max(0.0, std::floor(before - at));
    for (int i = 0; i < kMaxPassesPerAdvance; ++i) {
        const double t = first + i + at;
        if (t > after) {
            break;
        }
        if (inside(t)) {
            visit(t);
        }
    }
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    reset();
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Problems are keyed by name or index, so the new controller must be able to report the same
    // keys again.
    reported_.clear();
    reset();
}

// Puts parameters and layers back to the controller's defaults, dropping values set so far and any
// transition under way. The serial, the advance interval and the banked time are left alone.
void Animator::reset() {
    parameters_.clear();
    layers_.clear();
    if (!controller_) {
        return;
    }
    for (const anim::ParameterDef& def : controller_->parameters) {
        ParameterValue value;
        value.boolValue = def.boolValue;
        value.floatValue = def.floatValue;
        value.intValue = def.intValue;
        parameters_.push_back(value);
    }
    for (const LayerDef& def : controller_->layers) {
        LayerRuntime runtime;
        runtime.current.state = def.defaultState;
        layers_.push_back(runtime);
    }
}

// Registration ----------------------------------------------------------------------------

void Animator::OnEnable() {
    if (auto* system = world().services().find<AnimatorSystem>()) {
        // Drawn once and kept through later disabling and enabling, so the animator keeps its
        // place in the stagger that setAdvanceInterval works out from it.
        if (serial_ < 0) {
            serial_ = system->nextSerial();
        }
        system->add(*this);
    } else {
        reportOnce("system", "Animator on '" + gameObject().name() +
                                 "': the world has no animator system, so it does not advance");
    }
}

void Animator::OnDisable() {
    if (auto* system = world().services().find<AnimatorSystem>()) {
        system->remove(*this);
    }
}

// Problems --------------------------------------------------------------------------------

void Animator::reportOnce(const std::string& key, const std::string& message) const {
    // insert reports whether the key was new, so one lookup both tests and records it.
    if (reported_.insert(key).second) {
        Log::Warning(message);
    }
}

// Parameters ------------------------------------------------------------------------------

const Animator::ParameterValue* Animator::parameter(std::string_view name,
                                                    ParameterType type) const {
    // Without a controller the parameter list is empty, and the accessors quietly read false or 0
    // and write nothing.
    if (!controller_) {
        return nullptr;
    }
    const int index = controller_->findParameter(name);
    // The type must match as well; there is no conversion. GetFloat on an Int parameter warns and
    // returns 0.
    if (index >= 0 && controller_->parameters[index].type == type) {
        return &parameters_[index];
    }
    const std::string prefix =
        "Animator on '" + gameObject().name() + "': parameter '" + std::string(name) + "'";
    if (index < 0) {
        reportOnce("parameter:" + std::string(name), prefix + " does not exist");
    } else {
        const ParameterType actual = controller_->parameters[index].type;
        // The key is the same as for a missing name, so a name warns once at most under one
        // controller, whatever types it is asked for with.
        reportOnce("parameter:" + std::string(name),
                   prefix + " is a " + anim::parameterTypeName(actual) + ", not a " +
                       anim::parameterTypeName(type));
    }
    return nullptr;
}

Animator::ParameterValue* Animator::parameter(std::string_view name, ParameterType type) {
    // The cast only takes off the const that as_const put on; the value belongs to this non-const
    // animator.
    return const_cast<ParameterValue*>(std::as_const(*this).parameter(name, type));
}

void Animator::SetBool(std::string_view name, bool value) {
    if (ParameterValue* p = parameter(name, ParameterType::Bool)) {
        p->boolValue = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const ParameterValue* p = parameter(name, ParameterType::Bool);
    return p && p->boolValue;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (ParameterValue* p = parameter(name, ParameterType::Float)) {
        p->floatValue = value;
        // A direct set ends the damping, so a later damped call starts from rest and not with a
        // leftover velocity.
        p->dampVelocity = 0.0f;
    }
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    if (ParameterValue* p = parameter(name, ParameterType::Float)) {
        // Goes only part of the way per call; dampVelocity carries the motion over to the next
        // one, so callers repeat this until the value has settled.
        p->floatValue = SmoothDamp(p->floatValue, value, p->dampVelocity, dampTime, deltaTime);
    }
}

float Animator::GetFloat(std::string_view name) const {
    const ParameterValue* p = parameter(name, ParameterType::Float);
    return p ? p->floatValue : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (ParameterValue* p = parameter(name, ParameterType::Int)) {
        p->intValue = value;
    }
}

int Animator::GetInteger(std::string_view name) const {
    const ParameterValue* p = parameter(name, ParameterType::Int);
    return p ? p->intValue : 0;
}

void Animator::SetTrigger(std::string_view name) {
    if (ParameterValue* p = parameter(name, ParameterType::Trigger)) {
        // A trigger is a bool that stays set until takeTransition takes a transition that tests
        // it, or until ResetTrigger. Setting it twice before then counts once.
        p->boolValue = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (ParameterValue* p = parameter(name, ParameterType::Trigger)) {
        p->boolValue = false;
    }
}

// States ----------------------------------------------------------------------------------

int Animator::layerCount() const {
    return static_cast<int>(layers_.size());
}

// The bounds check behind the state queries and Play. Null means there is no such layer, and the
// queries then answer with empty info or false.
const Animator::LayerRuntime* Animator::layer(int index) const {
    if (!controller_) {
        return nullptr;
    }
    if (index < 0 || index >= layerCount()) {
        reportOnce("layer:" + std::to_string(index), "Animator on '" + gameObject().name() +
                                                         "': layer " + std::to_string(index) +
                                                         " does not exist");
        return nullptr;
    }
    return &layers_[index];
}

// Restarts one layer at normalizedTime. An empty name keeps that layer's current state, and a
// negative index then means layer 0; with a name, a negative index searches the layers in order
// and takes the first that has the state. When nothing is found, playback goes on unchanged.
void Animator::Play(std::string_view stateName, int layerIndex, float normalizedTime) {
    if (!controller_) {
        return;
    }
    int target = -1;
    int state = -1;
    if (stateName.empty()) {
        target = layerIndex < 0 ? 0 : layerIndex;
        if (layer(target)) {
            state = layers_[target].current.state;
        }
    } else if (layerIndex < 0) {
        // The loop ends as soon as state is found, which leaves target at the layer that owns it.
        for (int i = 0; i < layerCount() && state < 0; ++i) {
            target = i;
            state = controller_->layers[i].findState(stateName);
        }
    } else if (layer(layerIndex)) {
        target = layerIndex;
        state = controller_->layers[target].findState(stateName);
    } else {
        return;
    }
    if (state < 0) {
        // With an empty name there is no state name to report, and a bad layer index has already
        // been reported by layer.
        if (!stateName.empty()) {
            reportOnce("state:" + std::string(stateName),
                       "Animator on '" + gameObject().name() + "': state '" +
                           std::string(stateName) + "' does not exist");
        }
        return;
    }
    LayerRuntime& runtime = layers_[target];
    // Marked fresh, so an event lying exactly at normalizedTime still fires on the next forward
    // advance.
    runtime.current = Playback{state, normalizedTime, true};
    runtime.inTransition = false;
    runtime.next = Playback{};
}

const ClipDef& Animator::clipOf(const LayerDef& layer, const Playback& playback) const {
    const StateDef& state = layer.states[playback.state];
    // Read anew on each call, so a changed parameter can switch the clip in the middle of a state.
    // The playback time is counted in passes, so it carries over to the other clip at the same
    // fraction.
    const float selector =
        state.selectParameter >= 0 ? parameters_[state.selectParameter].floatValue : 0.0f;
    return state.clipFor(selector);
}

AnimatorStateInfo Animator::infoOf(const LayerDef& layer, const Playback& playback) const {
    AnimatorStateInfo info;
    if (playback.state < 0) {
        return info;
    }
    const StateDef& state = layer.states[playback.state];
    const ClipDef& clip = clipOf(layer, playback);
    info.name = state.name;
    info.clipName = clip.name;
    // Not wrapped: 2.25 means a quarter into the third pass, and a clip that does not loop also
    // runs on past 1.
    info.normalizedTime = static_cast<float>(playback.time);
    info.speed = state.speed;
    // Seconds for one pass at the state's own speed: a 2 s clip takes 4 s at speed 0.5 or -0.5.
    // The animator's overall speed is not counted, and a speed of 0 gives the plain clip length
    // instead of a division by zero.
    info.length = state.speed != 0.0f ? clip.length / std::fabs(state.speed) : clip.length;
    info.loop = clip.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int index) const {
    const LayerRuntime* runtime = layer(index);
    return runtime ? infoOf(controller_->layers[index], runtime->current) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int index) const {
    const LayerRuntime* runtime = layer(index);
    if (!runtime || !runtime->inTransition) {
        return {};
    }
    return infoOf(controller_->layers[index], runtime->next);
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int index) const {
    const LayerRuntime* runtime = layer(index);
    if (!runtime || !runtime->inTransition) {
        return {};
    }
    // The duration is above 0 here, because takeTransition switches at once for a duration of 0 or
    // less and never enters a transition with it.
    return {runtime->transitionElapsed / runtime->transitionDuration, runtime->transitionDuration};
}

bool Animator::IsInTransition(int index) const {
    const LayerRuntime* runtime = layer(index);
    return runtime && runtime->inTransition;
}

// Advancing -------------------------------------------------------------------------------

void Animator::advance(float deltaTime) {
    if (!controller_) {
        return;
    }
    // Events are gathered first and fired once every layer has moved, so a receiver that
    // changes parameters or plays a state acts on a consistent animator.
    std::vector<PendingEvent> events;
    const double step = static_cast<double>(deltaTime) * speed;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        advanceLayer(i, step, events);
    }
    // Events run layer by layer, and within a layer the current state's come before the next
    // state's. Times are put in order only within one playback.
    for (const PendingEvent& event : events) {
        dispatch(event);
    }
}

// With an interval of 3 and frames of 0.02 s, one call in three advances by 0.06 s and the other
// two only bank their time.
void Animator::advanceFrame(float deltaTime) {
    if (interval_ <= 1) {
        // Adds what was banked under a longer interval, so going back to 1 loses no time.
        advance(banked_ + deltaTime);
        banked_ = 0.0f;
        return;
    }
    banked_ += deltaTime;
    if (--countdown_ > 0) {
        return;
    }
    countdown_ = interval_;
    const float span = banked_;
    banked_ = 0.0f;
    advance(span);
}

void Animator::setAdvanceInterval(int frames) {
    frames = std::max(1, frames);
    // Leaves a running countdown alone. Setting the same interval every frame would otherwise
    // restart it each time and could keep it from ever reaching 0.
    if (frames == interval_) {
        return;
    }
    interval_ = frames;
    // Spread the advances of many animators over the frames between.
    countdown_ = 1 + (serial_ < 0 ? 0 : serial_ % frames);
}

void Animator::advanceLayer(std::size_t index, double deltaTime,
                            std::vector<PendingEvent>& events) {
    const LayerDef& def = controller_->layers[index];
    LayerRuntime& runtime = layers_[index];
    double before = 0.0;
    bool wasFresh = false;
    // During a blend both playbacks run and raise events, but no transition is looked for, so only
    // Play or a reset can cut a blend short.
    if (runtime.inTransition) {
        advancePlayback(def, runtime.current, deltaTime, events, before, wasFresh);
        advancePlayback(def, runtime.next, deltaTime, events, before, wasFresh);
        // Scaled by the animator's speed but not by either state's, so a blend takes the same time
        // however fast its clips run.
        runtime.transitionElapsed += static_cast<float>(deltaTime);
        if (runtime.transitionElapsed >= runtime.transitionDuration) {
            // The next state keeps the time it gathered during the blend, so it plays on without a
            // jump.
            runtime.current = runtime.next;
            runtime.next = Playback{};
            runtime.inTransition = false;
        }
        return;
    }
    advancePlayback(def, runtime.current, deltaTime, events, before, wasFresh);
    takeTransition(def, runtime, before, wasFresh);
}

void Animator::advancePlayback(const LayerDef& layer, Playback& playback, double deltaTime,
                               std::vector<PendingEvent>& events, double& before, bool& wasFresh) {
    const StateDef& state = layer.states[playback.state];
    const ClipDef& clip = clipOf(layer, playback);
    // Both are saved before they change and handed back, so takeTransition can test exit times
    // over the same span as the events.
    before = playback.time;
    wasFresh = playback.fresh;
    // Time is counted in passes of the clip: 0.1 s at state speed 2 on a 0.5 s clip adds 0.4.
    playback.time += deltaTime * state.speed / clip.length;
    if (playback.time <= before) {
        return;  // standing still (or running backwards): no events, still fresh
    }
    playback.fresh = false;
    const std::size_t first = events.size();
    for (std::size_t i : controller_->eventsOf(clip.name)) {
        const anim::AnimationEventDef& event = controller_->events[i];
        forEachCrossing(before, playback.time, wasFresh, clip.loop, event.time, [&](double at) {
            events.push_back({at, event.operation, event.clip, event.argument});
        });
    }
    // Sorts only what this playback added, so entries from earlier layers keep their place.
    // Crossings were gathered event by event, so an event at 0.8 may stand before one at 0.2; the
    // stable sort keeps the gathered order for equal times.
    std::stable_sort(events.begin() + static_cast<std::ptrdiff_t>(first), events.end(),
                     [](const PendingEvent& a, const PendingEvent& b) { return a.at < b.at; });
}

bool Animator::conditionsHold(const TransitionDef& transition) const {
    // All conditions must hold. A transition without conditions passes at once, which leaves the
    // decision to its exit time, if it has one.
    for (const anim::ConditionDef& condition : transition.conditions) {
        const ParameterValue& value = parameters_[condition.parameter];
        const bool isInt = controller_->parameters[condition.parameter].type == ParameterType::Int;
        bool holds = false;
        switch (condition.mode) {
            case ConditionMode::True:
            // A trigger is only read here; takeTransition clears it once the transition is really
            // chosen, so a failed test does not use it up.
            case ConditionMode::Trigger:
                holds = value.boolValue;
                break;
            case ConditionMode::False:
                holds = !value.boolValue;
                break;
            case ConditionMode::Greater:
                holds = isInt ? value.intValue > condition.intThreshold
                              : value.floatValue > condition.threshold;
                break;
            case ConditionMode::Less:
                holds = isInt ? value.intValue < condition.intThreshold
                              : value.floatValue < condition.threshold;
                break;
            case ConditionMode::Equals:
                holds = value.intValue == condition.intThreshold;
                break;
            case ConditionMode::NotEquals:
                holds = value.intValue != condition.intThreshold;
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Starts at most one transition per advance. The span from before to the current time is the one
// advancePlayback has just covered.
void Animator::takeTransition(const LayerDef& layer, LayerRuntime& runtime, double before,
                              bool wasFresh) {
    const Playback& current = runtime.current;
    const bool loop = clipOf(layer, current).loop;
    auto eligible = [&](const TransitionDef& t) {
        // Without this, an any-state transition whose conditions stay true would restart its own
        // target again and again.
        if (t.from == TransitionDef::kAnyState && t.to == current.state && !t.canTransitionToSelf) {
            return false;
        }
        if (t.exitTime) {
            // A looping clip with an exit time below 1 leaves at that point of any pass;
            // otherwise the exit time is reached once and stays reached.
            bool reached = false;
            if (loop && *t.exitTime < 1.0f) {
                // An exit time of 0.75 is reached on the advance from 1.6 to 1.8, which crosses
                // 1.75, but not on the one from 1.8 to 1.9. The conditions must hold on that very
                // advance, or the transition waits for the next pass.
                forEachCrossing(before, current.time, wasFresh, true, *t.exitTime,
                                [&](double) { reached = true; });
            } else {
                reached = current.time >= *t.exitTime;
            }
            if (!reached) {
                return false;
            }
        }
        return conditionsHold(t);
    };
    const TransitionDef* chosen = nullptr;
    // Any-state transitions are tried before those of the current state, and the first eligible
    // one wins, so the order in the controller's list is the priority.
    for (int pass = 0; pass < 2 && !chosen; ++pass) {
        const int from = pass == 0 ? TransitionDef::kAnyState : current.state;
        for (const TransitionDef& t : layer.transitions) {
            if (t.from == from && eligible(t)) {
                chosen = &t;
                break;
            }
        }
    }
    if (!chosen) {
        return;
    }
    // Only the chosen transition's triggers are used up. Parameters are shared by all layers, so a
    // later layer in the same advance no longer sees a trigger that this one took.
    for (const anim::ConditionDef& condition : chosen->conditions) {
        if (condition.mode == ConditionMode::Trigger) {
            parameters_[condition.parameter].boolValue = false;
        }
    }
    if (chosen->duration <= 0.0f) {
        runtime.current = Playback{chosen->to, 0.0, true};
    } else {
        // The target starts fresh at 0 and first moves on the next advance, when its events at
        // time 0 also fire.
        runtime.next = Playback{chosen->to, 0.0, true};
        runtime.inTransition = true;
        runtime.transitionElapsed = 0.0f;
        runtime.transitionDuration = chosen->duration;
    }
}

void Animator::dispatch(const PendingEvent& event) {
    const std::string* argument = event.argument ? &*event.argument : nullptr;
    bool received = false;
    for (Behaviour* behaviour : gameObject().GetComponents<Behaviour>()) {
        // The call stands before the ||, so each behaviour gets the event even after another has
        // received it.
        received = behaviour->callOperation(event.operation, argument) || received;
    }
    if (!received) {
        reportOnce("event:" + event.operation,
                   "Animator on '" + gameObject().name() + "': animation event '" +
                       event.operation + "' of clip '" + event.clip + "' has no receiver");
    }
}

}  // namespace platform
