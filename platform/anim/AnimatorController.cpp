/*
 * Answers lookups on a controller's data: names become indices, a selecting value becomes a clip,
 * and a clip name becomes its events in time order. Names are scanned for in order, so the first
 * duplicate wins. Events go through a map of positions in `events`, so `indexEvents` must run
 * again after that list changes.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

namespace platform::anim {

const char* parameterTypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Bool:
            return "bool";
        case ParameterType::Float:
            return "float";
        case ParameterType::Int:
            return "int";
        case ParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

const ClipDef& StateDef::clipFor(float value) const {
    if (choices.empty()) {
        return clip;
    }
    const ClipChoice* best = &choices.front();
    for (const ClipChoice& choice : choices) {
        // With choices at 0 and 1, a value of 0.5 is equally far from both, and the strict `<`
        // keeps the first.
        if (std::fabs(choice.value - value) < std::fabs(best->value - value)) {
            best = &choice;
        }
    }
    return best->clip;
}

int LayerDef::findState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace platform::anim

namespace platform {

int AnimatorController::findParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const std::vector<std::size_t>& AnimatorController::eventsOf(const std::string& clip) const {
    static const std::vector<std::size_t> none;
    auto it = eventsByClip_.find(clip);
    return it == eventsByClip_.end() ? none : it->second;
}

void AnimatorController::indexEvents() {
    // Without this, a second call would list each event twice.
    eventsByClip_.clear();
    for (std::size_t i = 0; i < events.size(); ++i) {
        eventsByClip_[events[i].clip].push_back(i);
    }
    // Stable, so events at equal times keep file order: times 0.5, 0.2, 0.5 give indices 1, 0, 2.
    for (auto& [clip, indices] : eventsByClip_) {
        std::stable_sort(indices.begin(), indices.end(), [this](std::size_t a, std::size_t b) {
            return events[a].time < events[b].time;
        });
    }
}

}  // namespace platform
