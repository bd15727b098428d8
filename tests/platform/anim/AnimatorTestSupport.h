#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/anim/ControllerFile.h"
#include "platform/core/GameObject.h"
#include "tests/support/WorldFixture.h"

namespace anim_test {

/// A small controller with every feature the animator offers: a looping idle and run, a
/// non-looping hit reached by a trigger from any state, a float-selected vehicle state, a
/// slow state, a looping state left at an exit time, a second layer, and animation events.
inline const char* const kController = R"({
  "parameters": [
    {"name": "isRun", "type": "bool"},
    {"name": "hit", "type": "trigger"},
    {"name": "CarStatus", "type": "float", "default": 1},
    {"name": "count", "type": "int", "default": 2}
  ],
  "layers": [
    {
      "name": "Base Layer",
      "defaultState": "Idle",
      "states": [
        {"name": "Idle", "clip": "idle", "length": 2.0, "loop": true},
        {"name": "Run", "clip": "run", "length": 1.0, "loop": true},
        {"name": "Hit", "clip": "hit", "length": 0.5},
        {"name": "Dead", "clip": "dead", "length": 2.0},
        {"name": "Crawl", "clip": "crawl", "length": 1.0, "loop": true, "speed": 0.5},
        {"name": "Wave", "clip": "wave", "length": 1.0, "loop": true},
        {"name": "Drive Car", "clips": {"parameter": "CarStatus", "choices": [
          {"value": 1, "clip": "open", "length": 1.0},
          {"value": 2, "clip": "in", "length": 2.0},
          {"value": 3, "clip": "roll", "length": 0.5}
        ]}}
      ],
      "transitions": [
        {"from": "Idle", "to": "Run", "conditions": [{"parameter": "isRun", "mode": "true"}]},
        {"from": "Run", "to": "Idle", "conditions": [{"parameter": "isRun", "mode": "false"}],
         "duration": 0.25},
        {"from": "Any State", "to": "Hit", "conditions": [{"parameter": "hit", "mode": "trigger"}]},
        {"from": "Hit", "to": "Idle", "exitTime": 1.0},
        {"from": "Wave", "to": "Idle", "exitTime": 0.5,
         "conditions": [{"parameter": "count", "mode": "equals", "threshold": 7}]}
      ]
    },
    {
      "name": "Upper Body",
      "states": [
        {"name": "Relaxed", "clip": "relaxed", "length": 1.0, "loop": true},
        {"name": "Aim", "clip": "aim", "length": 4.0, "loop": true}
      ],
      "transitions": [
        {"from": "Relaxed", "to": "Aim", "conditions": [{"parameter": "count", "mode": "greater", "threshold": 2}]}
      ]
    }
  ],
  "events": [
    {"clip": "run", "time": 0.5, "operation": "FootStep", "argument": "left"},
    {"clip": "run", "time": 0.25, "operation": "FootStep", "argument": "right"},
    {"clip": "hit", "time": 0.0, "operation": "HitStart"}
  ]
})";

/// Records the animation events it receives.
class EventRecorder : public platform::Behaviour {
  public:
    void FootStep(const std::string& foot) { steps.push_back(foot); }
    void HitStart() { ++hitStarts; }
    const platform::OperationTable* operations() const override {
        static const platform::OperationTable table{{"FootStep", &EventRecorder::FootStep},
                                                    {"HitStart", &EventRecorder::HitStart}};
        return &table;
    }
    std::vector<std::string> steps;
    int hitStarts = 0;
};

/// A world with the animator system and one object animated by kController.
class AnimatorFixture : public testing_support::WorldFixture {
  protected:
    /// Frame time used throughout: a power of two, so sums of frames are exact.
    static constexpr double kFrame = 1.0 / 64.0;

    AnimatorFixture() {
        platform::installAnimatorSystem(world);
        auto parsed = platform::parseAnimatorController(kController, "test controller");
        EXPECT_EQ(parsed.error, "");
        controller = parsed.controller;
        object = &world.CreateGameObject("Hero");
        animator = &object->AddComponent<platform::Animator>(controller);
    }

    /// Runs frames of kFrame for `seconds`.
    void run(double seconds) { step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
    /// Layer 0's current state.
    platform::AnimatorStateInfo current(int layer = 0) const {
        return animator->GetCurrentAnimatorStateInfo(layer);
    }

    std::shared_ptr<const platform::AnimatorController> controller;
    platform::GameObject* object = nullptr;
    platform::Animator* animator = nullptr;
};

}  // namespace anim_test
