/*
 * Feeds controller descriptions to the parser and checks both outcomes: a filled controller with
 * an empty error, or a null controller with a message naming the file and the problem. One large
 * example covers the accepted format, and a table of broken texts covers the refusals. The last
 * test loads the JSON files shipped in the assets folder, so a mistake in one of them shows up
 * here and not in the running game.
 */
#include "platform/anim/ControllerFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using platform::parseAnimatorController;

/// A valid layer to build malformed files around.
const std::string kLayer =
    R"({"name": "Base", "states": [{"name": "Idle", "clip": "idle", "length": 1}]})";

// The example mixes given and omitted optional keys, so defaults and overrides are checked
// together. The "comment" key on Idle is accepted, unlike the unknown keys in the refusal table.
TEST(ControllerFile, ReadsEveryPartOfTheFormat) {
    const auto result = parseAnimatorController(R"({
      "parameters": [
        {"name": "walk", "type": "bool", "default": true},
        {"name": "Forward", "type": "float", "default": 0.5},
        {"name": "count", "type": "int", "default": -3},
        {"name": "jump", "type": "trigger"}
      ],
      "layers": [{
        "name": "Base",
        "defaultState": "Walk",
        "states": [
          {"name": "Idle", "clip": "idle", "length": 1.5, "loop": true, "comment": "breathing"},
          {"name": "Walk", "clip": "walk", "length": 1, "speed": 2},
          {"name": "Drive", "loop": true, "clips": {"parameter": "Forward", "choices": [
            {"value": 1, "clip": "a", "length": 1}, {"value": 2, "clip": "b", "length": 3, "loop": false}]}}
        ],
        "transitions": [
          {"from": "Any State", "to": "Idle", "conditions": [{"parameter": "jump", "mode": "trigger"}],
           "canTransitionToSelf": true},
          {"from": "Walk", "to": "Drive", "exitTime": 0.75, "duration": 0.2,
           "conditions": [{"parameter": "count", "mode": "notEquals", "threshold": 4},
                          {"parameter": "Forward", "mode": "less", "threshold": 0.1}]}
        ]
      }],
      "events": [{"clip": "walk", "time": 1, "operation": "Step", "argument": "right"},
                 {"clip": "walk", "time": 0.25, "operation": "Step"}]
    })",
                                                "full");
    // The checks below dereference the controller and index into its lists, so a failed parse or a
    // wrong size has to stop the test through ASSERT.
    ASSERT_EQ(result.error, "");
    const platform::AnimatorController& c = *result.controller;
    ASSERT_EQ(c.parameters.size(), 4u);
    EXPECT_TRUE(c.parameters[0].boolValue);
    EXPECT_FLOAT_EQ(c.parameters[1].floatValue, 0.5f);
    EXPECT_EQ(c.parameters[2].intValue, -3);
    EXPECT_EQ(c.parameters[3].type, platform::anim::ParameterType::Trigger);

    const platform::anim::LayerDef& layer = c.layers.at(0);
    // State names are resolved to positions in the state list while parsing; "Walk" is the second
    // state, hence 1.
    EXPECT_EQ(layer.defaultState, 1);
    EXPECT_TRUE(layer.states[0].clip.loop);
    EXPECT_FLOAT_EQ(layer.states[1].speed, 2.0f);
    ASSERT_EQ(layer.states[2].choices.size(), 2u);
    EXPECT_TRUE(layer.states[2].choices[0].clip.loop);   // the state's loop flag
    EXPECT_FALSE(layer.states[2].choices[1].clip.loop);  // overridden per clip

    ASSERT_EQ(layer.transitions.size(), 2u);
    // "Any State" is no real state, so it is stored as a special marker instead of a position.
    EXPECT_EQ(layer.transitions[0].from, platform::anim::TransitionDef::kAnyState);
    EXPECT_TRUE(layer.transitions[0].canTransitionToSelf);
    // The exit time is optional and has to be dereferenced, since a transition may rely on
    // conditions alone.
    EXPECT_FLOAT_EQ(*layer.transitions[1].exitTime, 0.75f);
    EXPECT_FLOAT_EQ(layer.transitions[1].duration, 0.2f);
    // The threshold is stored by parameter type: count is an int, so its 4 is read from
    // intThreshold.
    EXPECT_EQ(layer.transitions[1].conditions[0].intThreshold, 4);

    // Events of a clip come sorted by time.
    const auto& walkEvents = c.eventsOf("walk");
    // eventsOf gives positions in c.events, not the events themselves. The example lists time 1
    // before 0.25 to prove the sorting, and the event at 0.25 has no argument, which is why the
    // other one is read with value_or.
    ASSERT_EQ(walkEvents.size(), 2u);
    EXPECT_FLOAT_EQ(c.events[walkEvents[0]].time, 0.25f);
    EXPECT_EQ(c.events[walkEvents[1]].argument.value_or(""), "right");
}

TEST(ControllerFile, MalformedFilesAreRefusedWithTheFileAndTheProblem) {
    struct Case {
        std::string text;
        // A fragment of the expected message, found anywhere in it, so a case can leave out the
        // leading location, as "condition 1: mode 'less' needs a 'threshold'" does.
        const char* problem;
    };
    // Each text has one fault to report, and kLayer supplies a valid layer where the fault lies
    // elsewhere. The first text is 12 characters long, so the parser runs out of input at column
    // 13. Transitions, conditions and events are numbered from 1 in messages. An event must name a
    // clip that some state plays, and its time is a fraction of the clip, so 1.5 is refused even
    // though it is a valid number.
    const Case cases[] = {
        {"{\"layers\": [", "not valid JSON: parse error at line 1, column 13"},
        {"[]", "expected an object"},
        {"{}", "missing 'layers'"},
        {R"({"layers": []})", "'layers' must hold at least one layer"},
        {R"({"layers": [)" + kLayer + R"(], "extra": 1})", "unknown key 'extra'"},
        {R"({"parameters": [{"name": "a", "type": "double"}], "layers": [)" + kLayer + "]}",
         "parameter 'a': type must be bool, float, int or trigger, not 'double'"},
        {R"({"parameters": [{"name": "a", "type": "bool"}, {"name": "a", "type": "int"}],
            "layers": [)" +
             kLayer + "]}",
         "parameter 'a': appears twice"},
        {R"({"parameters": [{"name": "n", "type": "int", "default": 1.5}], "layers": [)" + kLayer +
             "]}",
         "parameter 'n': 'default' must be a whole number"},
        {R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "i", "length": 0}]}]})",
         "layer 'Base', state 'Idle': clip length must be at least 0.001 seconds"},
        {R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "i", "length": 1, "loops": true}]}]})",
         "layer 'Base', state 'Idle': unknown key 'loops'"},
        {R"({"layers": [{"name": "Base", "states": [{"name": "A", "clip": "i", "length": 1},
                                                   {"name": "A", "clip": "j", "length": 1}]}]})",
         "layer 'Base': state 'A' appears twice"},
        {R"({"layers": [{"name": "Base", "defaultState": "B", "states": [{"name": "A", "clip": "i", "length": 1}]}]})",
         "layer 'Base', defaultState: unknown state 'B'"},
        {R"({"layers": [{"name": "Base", "states": [{"name": "A", "clips": {"parameter": "x", "choices": []}}]}]})",
         "layer 'Base', state 'A', clips: unknown parameter 'x'"},
        {R"({"parameters": [{"name": "b", "type": "bool"}],
            "layers": [{"name": "Base", "states": [{"name": "A", "clips": {"parameter": "b", "choices": []}}]}]})",
         "layer 'Base', state 'A', clips: parameter 'b' must be a float"},
        {R"({"layers": [{"name": "Base", "states": [{"name": "A", "clip": "i", "length": 1}],
            "transitions": [{"from": "A", "to": "Z", "exitTime": 1}]}]})",
         "layer 'Base', transition 1: unknown state 'Z'"},
        {R"({"layers": [{"name": "Base", "states": [{"name": "A", "clip": "i", "length": 1}],
            "transitions": [{"from": "A", "to": "A"}]}]})",
         "layer 'Base', transition 1: a transition needs at least one condition or an 'exitTime'"},
        {R"({"parameters": [{"name": "b", "type": "bool"}],
            "layers": [{"name": "Base", "states": [{"name": "A", "clip": "i", "length": 1}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "b", "mode": "greater", "threshold": 1}]}]}]})",
         "layer 'Base', transition 1, condition 1: mode 'greater' does not suit the bool parameter "
         "'b'"},
        {R"({"parameters": [{"name": "f", "type": "float"}],
            "layers": [{"name": "Base", "states": [{"name": "A", "clip": "i", "length": 1}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "f", "mode": "less"}]}]}]})",
         "condition 1: mode 'less' needs a 'threshold'"},
        {R"({"layers": [)" + kLayer +
             R"(], "events": [{"clip": "run", "time": 0.5, "operation": "Step"}]})",
         "event 1: no state plays clip 'run'"},
        {R"({"layers": [)" + kLayer +
             R"(], "events": [{"clip": "idle", "time": 1.5, "operation": "Step"}]})",
         "event 1: 'time' must be a normalised time from 0 to 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        // The second argument is just the name used in messages; the text comes from the case and
        // no file is opened.
        const auto result = parseAnimatorController(c.text, "assets/animators/x.json");
        EXPECT_EQ(result.controller, nullptr);
        // Calling rfind with position 0 can match only at the start, so a result of 0 means the
        // message begins with this prefix.
        EXPECT_EQ(result.error.rfind("Animator controller 'assets/animators/x.json': ", 0), 0u)
            << result.error;
        EXPECT_NE(result.error.find(c.problem), std::string::npos) << result.error;
    }
}

// KC_SOURCE_DIR is a macro supplied by the build, so the test does not depend on the directory it
// is started from. Subfolders are not searched.
TEST(ControllerFile, EveryShippedControllerLoads) {
    const std::filesystem::path directory =
        std::filesystem::path(KC_SOURCE_DIR) / "assets/animators";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.path().extension() == ".json") {
            SCOPED_TRACE(entry.path().string());
            ++files;
            // EXPECT lets the loop go on after a failure, so one run reports each bad file, with
            // its path taken from the trace.
            EXPECT_EQ(platform::loadAnimatorController(entry.path()).error, "");
        }
    }
    // Without this check, a folder holding no JSON files would pass the test without loading
    // anything.
    EXPECT_GT(files, 0);
}

}  // namespace
