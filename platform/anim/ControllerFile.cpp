/*
 * Turns the JSON text of an animator controller into a checked AnimatorController, or into a
 * message that places the first problem found. Loading reads the file into memory and hands the
 * text to the parser, which builds the JSON tree and then walks it section by section. Parameters
 * are read first, then layers, then events, because states and conditions look parameters up by
 * name and events look up clips. The section readers throw FileError through one helper, and
 * parseAnimatorController catches it and returns a result without a controller. The controller is
 * a local value until its last section is read, so a half-read one is never handed out.
 */
#include "platform/anim/ControllerFile.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <unordered_set>

namespace platform {
namespace {

using nlohmann::json;
using namespace anim;

/// A problem in the file; its text says where ("layer 'Base', state 'Run': ...").
struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An empty `where` stands for the top level of the file and leaves the problem text without a
// prefix. Since this never returns, callers go on to use the checked value straight after the
// test, for instance dereferencing a pointer they have just tested for null.
[[noreturn]] void fail(const std::string& where, const std::string& problem) {
    throw FileError(where.empty() ? problem : where + ": " + problem);
}

// Field readers --------------------------------------------------------------------------

/// Refuses keys the format does not know, so a misspelt optional field is not ignored.
void allowOnly(const json& object, const std::string& where,
               std::initializer_list<const char*> keys) {
    // "comment" is accepted in each object checked here, whatever its value, so files can carry
    // notes. A new optional field must be added to its caller's key list, or files that use it are
    // refused.
    for (const auto& [key, value] : object.items()) {
        bool known = key == "comment";
        for (const char* k : keys) {
            known = known || key == k;
        }
        if (!known) {
            fail(where, "unknown key '" + key + "'");
        }
    }
}

const json& requireObject(const json& value, const std::string& where) {
    if (!value.is_object()) {
        fail(where, "expected an object");
    }
    return value;
}

// The pointer leads into the parsed document and is good only while that document lives. A key
// written with the value null is still present, so it gives a non-null pointer and then fails the
// caller's type check instead of taking the default.
const json* member(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const json& requireMember(const json& object, const char* key, const std::string& where) {
    const json* value = member(object, key);
    if (!value) {
        fail(where, std::string("missing '") + key + "'");
    }
    return *value;
}

std::string readString(const json& object, const char* key, const std::string& where) {
    const json& value = requireMember(object, key, where);
    // Names and references are read through here, so an empty string is refused in the same way as
    // a value of the wrong type.
    if (!value.is_string() || value.get<std::string>().empty()) {
        fail(where, std::string("'") + key + "' must be a non-empty string");
    }
    return value.get<std::string>();
}

float readNumber(const json& value, const char* key, const std::string& where) {
    // Whole numbers pass too: 1 and 1.0 both read as 1.0f.
    if (!value.is_number()) {
        fail(where, std::string("'") + key + "' must be a number");
    }
    const double number = value.get<double>();
    if (!std::isfinite(number)) {
        fail(where, std::string("'") + key + "' must be finite");
    }
    return static_cast<float>(number);
}

// The fallback applies only when the key is absent. A key that is present with the wrong type is
// an error, not a reason to use the fallback.
float readNumber(const json& object, const char* key, const std::string& where, float fallback) {
    const json* value = member(object, key);
    return value ? readNumber(*value, key, where) : fallback;
}

bool readBool(const json& object, const char* key, const std::string& where, bool fallback) {
    const json* value = member(object, key);
    if (!value) {
        return fallback;
    }
    if (!value->is_boolean()) {
        fail(where, std::string("'") + key + "' must be true or false");
    }
    return value->get<bool>();
}

int readInteger(const json& value, const char* key, const std::string& where) {
    // The test is on how the number is written: 2 passes, while 2.0 is stored as a floating-point
    // value and is refused.
    if (!value.is_number_integer()) {
        fail(where, std::string("'") + key + "' must be a whole number");
    }
    constexpr long long lo = std::numeric_limits<int>::min();
    constexpr long long hi = std::numeric_limits<int>::max();
    // The parser keeps non-negative whole numbers as unsigned, and the largest of those do not fit
    // a long long, so the upper bound is tested before the signed read. For 3000000000 `tooLarge`
    // is set and the signed read is skipped; -3000000000 is read as signed and caught by the lower
    // bound.
    const bool tooLarge = value.is_number_unsigned() && value.get<unsigned long long>() > hi;
    const long long number = tooLarge ? hi : value.get<long long>();
    if (tooLarge || number < lo) {
        fail(where, std::string("'") + key + "' is out of range");
    }
    return static_cast<int>(number);
}

const json& readArray(const json& object, const char* key, const std::string& where) {
    const json& value = requireMember(object, key, where);
    if (!value.is_array()) {
        fail(where, std::string("'") + key + "' must be a list");
    }
    return value;
}

std::string named(const std::string& name) {
    return "'" + name + "'";
}

// Sections ------------------------------------------------------------------------------

ParameterDef readParameter(const json& entry, std::size_t index) {
    // Entries are counted from 1 in messages until their name is known, then called by name: a
    // second entry without a name is reported as "parameter 2", and a later problem in it as
    // "parameter 'Run'" if that is its name. States and layers do the same.
    std::string where = "parameter " + std::to_string(index + 1);
    requireObject(entry, where);
    allowOnly(entry, where, {"name", "type", "default"});
    ParameterDef def;
    def.name = readString(entry, "name", where);
    where = "parameter " + named(def.name);
    const std::string type = readString(entry, "type", where);
    // Only the int branch needs this pointer, because readInteger has no form that takes a
    // fallback.
    const json* fallback = member(entry, "default");
    if (type == "bool") {
        def.type = ParameterType::Bool;
        def.boolValue = readBool(entry, "default", where, false);
    } else if (type == "float") {
        def.type = ParameterType::Float;
        def.floatValue = readNumber(entry, "default", where, 0.0f);
    } else if (type == "int") {
        def.type = ParameterType::Int;
        def.intValue = fallback ? readInteger(*fallback, "default", where) : 0;
    } else if (type == "trigger") {
        // A trigger keeps its starting value in boolValue, just as a bool does; only the type
        // tells the two apart.
        def.type = ParameterType::Trigger;
        def.boolValue = readBool(entry, "default", where, false);
    } else {
        fail(where, "type must be bool, float, int or trigger, not '" + type + "'");
    }
    return def;
}

// Reads the clip fields out of an object that may hold other fields as well, a whole state or one
// choice. It therefore does not check for unknown keys itself; both callers do that with their own
// key lists before calling.
ClipDef readClip(const json& entry, const std::string& where, bool loopFallback) {
    ClipDef clip;
    clip.name = readString(entry, "clip", where);
    clip.length = readNumber(requireMember(entry, "length", where), "length", where);
    // Refuses zero and negative lengths along with very short ones; a length of exactly 0.001
    // passes.
    if (clip.length < 0.001f) {
        fail(where, "clip length must be at least 0.001 seconds");
    }
    clip.loop = readBool(entry, "loop", where, loopFallback);
    return clip;
}

// A state comes in two forms: a single clip written directly in the state, or a "clips" object
// naming a float parameter and a list of choices. The controller must already hold its parameters,
// because the parameter's name is turned into an index here.
StateDef readState(const json& entry, const AnimatorController& controller,
                   const std::string& layerWhere, std::size_t index) {
    std::string where = layerWhere + ", state " + std::to_string(index + 1);
    requireObject(entry, where);
    StateDef state;
    state.name = readString(entry, "name", where);
    where = layerWhere + ", state " + named(state.name);
    allowOnly(entry, where, {"name", "clip", "length", "loop", "speed", "clips"});
    state.speed = readNumber(entry, "speed", where, 1.0f);
    const json* clips = member(entry, "clips");
    if (!clips) {
        state.clip = readClip(entry, where, false);
        return state;
    }
    // Without this test a clip given beside "clips" would be dropped silently, since the second
    // form never reads it.
    if (member(entry, "clip") || member(entry, "length")) {
        fail(where, "give either 'clip' and 'length' or 'clips', not both");
    }
    const std::string listWhere = where + ", clips";
    requireObject(*clips, listWhere);
    allowOnly(*clips, listWhere, {"parameter", "choices"});
    const std::string parameter = readString(*clips, "parameter", listWhere);
    // Stored as an index into controller.parameters, negative when the name is not found. The
    // order of the parameters must therefore not change once layers have been read.
    state.selectParameter = controller.findParameter(parameter);
    if (state.selectParameter < 0) {
        fail(listWhere, "unknown parameter " + named(parameter));
    }
    if (controller.parameters[state.selectParameter].type != ParameterType::Float) {
        fail(listWhere, "parameter " + named(parameter) + " must be a float");
    }
    // In this form the state's own "loop" is only the default for its choices. With "loop" true on
    // the state, a choice without the key loops, and a choice that says false does not.
    const bool loop = readBool(entry, "loop", where, false);
    const json& choices = readArray(*clips, "choices", listWhere);
    if (choices.empty()) {
        fail(listWhere, "'choices' must hold at least one clip");
    }
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const std::string choiceWhere = listWhere + " " + std::to_string(i + 1);
        requireObject(choices[i], choiceWhere);
        allowOnly(choices[i], choiceWhere, {"value", "clip", "length", "loop"});
        ClipChoice choice;
        choice.value =
            readNumber(requireMember(choices[i], "value", choiceWhere), "value", choiceWhere);
        choice.clip = readClip(choices[i], choiceWhere, loop);
        state.choices.push_back(std::move(choice));
    }
    return state;
}

// Reads one condition by looking its mode up in a table, then checks the parameter's type and the
// threshold against that row. A new mode needs a row there, and its name added to the unknown-mode
// message.
ConditionDef readCondition(const json& entry, const AnimatorController& controller,
                           const std::string& where) {
    requireObject(entry, where);
    allowOnly(entry, where, {"parameter", "mode", "threshold"});
    ConditionDef condition;
    const std::string name = readString(entry, "parameter", where);
    condition.parameter = controller.findParameter(name);
    if (condition.parameter < 0) {
        fail(where, "unknown parameter " + named(name));
    }
    const ParameterType type = controller.parameters[condition.parameter].type;
    const std::string mode = readString(entry, "mode", where);

    // Which modes suit which parameter type, and whether they compare with a threshold.
    struct ModeSpec {
        const char* name;
        ConditionMode mode;
        // Two slots, because "greater" and "less" suit both float and int. Modes that suit one
        // type repeat it, so that the check below can compare both slots without a special case.
        ParameterType types[2];
        bool threshold;
    };
    static const ModeSpec specs[] = {
        {"true", ConditionMode::True, {ParameterType::Bool, ParameterType::Bool}, false},
        {"false", ConditionMode::False, {ParameterType::Bool, ParameterType::Bool}, false},
        {"trigger",
         ConditionMode::Trigger,
         {ParameterType::Trigger, ParameterType::Trigger},
         false},
        {"greater", ConditionMode::Greater, {ParameterType::Float, ParameterType::Int}, true},
        {"less", ConditionMode::Less, {ParameterType::Float, ParameterType::Int}, true},
        {"equals", ConditionMode::Equals, {ParameterType::Int, ParameterType::Int}, true},
        {"notEquals", ConditionMode::NotEquals, {ParameterType::Int, ParameterType::Int}, true},
    };
    const ModeSpec* spec = nullptr;
    for (const ModeSpec& s : specs) {
        if (mode == s.name) {
            spec = &s;
        }
    }
    if (!spec) {
        fail(where, "unknown mode '" + mode +
                        "' (true, false, trigger, greater, less, equals, notEquals)");
    }
    // For example, "equals" on a float parameter fails here, as both of its slots are Int, while
    // "less" on the same parameter passes through its first slot.
    if (type != spec->types[0] && type != spec->types[1]) {
        fail(where, "mode '" + mode + "' does not suit the " + parameterTypeName(type) +
                        " parameter " + named(name));
    }
    condition.mode = spec->mode;
    const json* threshold = member(entry, "threshold");
    // The threshold must be there exactly when the mode compares with one. A stray threshold is
    // refused as well, since it would have no effect on a mode such as "true".
    if (spec->threshold && !threshold) {
        fail(where, "mode '" + mode + "' needs a 'threshold'");
    }
    if (!spec->threshold && threshold) {
        fail(where, "mode '" + mode + "' takes no 'threshold'");
    }
    // The parameter's type decides which field is filled. "greater" with 3 sets intThreshold to 3
    // on an int parameter and threshold to 3.0f on a float one; 2.5 is refused for an int.
    if (threshold && type == ParameterType::Int) {
        condition.intThreshold = readInteger(*threshold, "threshold", where);
    } else if (threshold) {
        condition.threshold = readNumber(*threshold, "threshold", where);
    }
    return condition;
}

/// What "from" names for a transition out of every state.
constexpr const char* kAnyStateName = "Any State";

// Searches the given layer only, so a transition or default state cannot name a state of another
// layer. The result is an index into that layer's states.
int resolveState(const LayerDef& layer, const std::string& name, const std::string& where) {
    const int index = layer.findState(name);
    if (index < 0) {
        fail(where, "unknown state " + named(name));
    }
    return index;
}

TransitionDef readTransition(const json& entry, const AnimatorController& controller,
                             const LayerDef& layer, const std::string& where) {
    requireObject(entry, where);
    allowOnly(entry, where,
              {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"});
    TransitionDef transition;
    const std::string from = readString(entry, "from", where);
    // The special name becomes a marker instead of an index. It works only as a source: "to" goes
    // straight to resolveState, where "Any State" is unknown because readLayer refuses a state of
    // that name.
    transition.from =
        from == kAnyStateName ? TransitionDef::kAnyState : resolveState(layer, from, where);
    transition.to = resolveState(layer, readString(entry, "to", where), where);
    if (const json* conditions = member(entry, "conditions")) {
        if (!conditions->is_array()) {
            fail(where, "'conditions' must be a list");
        }
        for (std::size_t i = 0; i < conditions->size(); ++i) {
            transition.conditions.push_back(readCondition(
                (*conditions)[i], controller, where + ", condition " + std::to_string(i + 1)));
        }
    }
    // Zero is allowed and there is no upper limit here, so values above 1 pass too.
    if (const json* exitTime = member(entry, "exitTime")) {
        transition.exitTime = readNumber(*exitTime, "exitTime", where);
        if (*transition.exitTime < 0.0f) {
            fail(where, "'exitTime' must not be negative");
        }
    }
    // Tests whether an exit time was given, not its value, so an exitTime of 0 is enough on its
    // own. An empty "conditions" list counts the same as none, and a transition with neither would
    // have nothing to decide when it is taken.
    if (transition.conditions.empty() && !transition.exitTime) {
        fail(where, "a transition needs at least one condition or an 'exitTime'");
    }
    transition.duration = readNumber(entry, "duration", where, 0.0f);
    if (transition.duration < 0.0f) {
        fail(where, "'duration' must not be negative");
    }
    transition.canTransitionToSelf = readBool(entry, "canTransitionToSelf", where, false);
    return transition;
}

// Reads all the states before the default state and the transitions, because those refer to states
// by name. A transition may therefore lead to any state of the layer, wherever it stands in the
// list.
LayerDef readLayer(const json& entry, const AnimatorController& controller, std::size_t index) {
    std::string where = "layer " + std::to_string(index + 1);
    requireObject(entry, where);
    allowOnly(entry, where, {"name", "defaultState", "states", "transitions"});
    LayerDef layer;
    layer.name = readString(entry, "name", where);
    where = "layer " + named(layer.name);
    const json& states = readArray(entry, "states", where);
    if (states.empty()) {
        fail(where, "'states' must hold at least one state");
    }
    std::unordered_set<std::string> names;
    for (std::size_t i = 0; i < states.size(); ++i) {
        StateDef state = readState(states[i], controller, where, i);
        if (state.name == kAnyStateName) {
            fail(where, std::string("'") + kAnyStateName + "' is reserved for transitions");
        }
        // insert reports false for a name already in the set. Names must be unique within the
        // layer because transitions and the default state find states by name; another layer may
        // use the same name again.
        if (!names.insert(state.name).second) {
            fail(where, "state " + named(state.name) + " appears twice");
        }
        layer.states.push_back(std::move(state));
    }
    // When the key is absent, the layer keeps the default state that LayerDef starts with.
    if (member(entry, "defaultState")) {
        layer.defaultState =
            resolveState(layer, readString(entry, "defaultState", where), where + ", defaultState");
    }
    if (const json* transitions = member(entry, "transitions")) {
        if (!transitions->is_array()) {
            fail(where, "'transitions' must be a list");
        }
        for (std::size_t i = 0; i < transitions->size(); ++i) {
            layer.transitions.push_back(
                readTransition((*transitions)[i], controller, layer,
                               where + ", transition " + std::to_string(i + 1)));
        }
    }
    return layer;
}

// Looks through the states of every layer, both at their single clip and at their choices, so an
// event may belong to a clip that is only one of several choices.
bool clipExists(const AnimatorController& controller, const std::string& clip) {
    for (const LayerDef& layer : controller.layers) {
        for (const StateDef& state : layer.states) {
            if (state.clip.name == clip) {
                return true;
            }
            for (const ClipChoice& choice : state.choices) {
                if (choice.clip.name == clip) {
                    return true;
                }
            }
        }
    }
    return false;
}

AnimationEventDef readEvent(const json& entry, const AnimatorController& controller,
                            std::size_t index) {
    const std::string where = "event " + std::to_string(index + 1);
    requireObject(entry, where);
    allowOnly(entry, where, {"clip", "time", "operation", "argument"});
    AnimationEventDef event;
    event.clip = readString(entry, "clip", where);
    // Catches a misspelt clip name, which would otherwise leave an event that no state can reach.
    // The test needs the finished layers, so events cannot be read before them.
    if (!clipExists(controller, event.clip)) {
        fail(where, "no state plays clip " + named(event.clip));
    }
    event.time = readNumber(requireMember(entry, "time", where), "time", where);
    // Both ends are allowed. The value is a fraction of the clip, not seconds: 0.5 is the middle
    // whatever the clip's length.
    if (event.time < 0.0f || event.time > 1.0f) {
        fail(where, "'time' must be a normalised time from 0 to 1");
    }
    event.operation = readString(entry, "operation", where);
    // Not read through readString, because the argument is optional and may be an empty string.
    if (const json* argument = member(entry, "argument")) {
        if (!argument->is_string()) {
            fail(where, "'argument' must be a string");
        }
        event.argument = argument->get<std::string>();
    }
    return event;
}

AnimatorController readController(const json& root, const std::string& source) {
    requireObject(root, "");
    allowOnly(root, "", {"parameters", "layers", "events"});
    AnimatorController controller;
    controller.source = source;
    if (const json* parameters = member(root, "parameters")) {
        if (!parameters->is_array()) {
            fail("", "'parameters' must be a list");
        }
        for (std::size_t i = 0; i < parameters->size(); ++i) {
            ParameterDef def = readParameter((*parameters)[i], i);
            // Checked before the new parameter is added, so the search sees only the earlier ones.
            // A repeated name would leave conditions with no clear parameter to refer to.
            if (controller.findParameter(def.name) >= 0) {
                fail("parameter " + named(def.name), "appears twice");
            }
            controller.parameters.push_back(std::move(def));
        }
    }
    // Unlike parameters and events, the layers are required, and an empty list is refused as well.
    const json& layers = readArray(root, "layers", "");
    if (layers.empty()) {
        fail("", "'layers' must hold at least one layer");
    }
    for (std::size_t i = 0; i < layers.size(); ++i) {
        controller.layers.push_back(readLayer(layers[i], controller, i));
    }
    if (const json* events = member(root, "events")) {
        if (!events->is_array()) {
            fail("", "'events' must be a list");
        }
        for (std::size_t i = 0; i < events->size(); ++i) {
            controller.events.push_back(readEvent((*events)[i], controller, i));
        }
    }
    controller.indexEvents();
    return controller;
}

ControllerLoadResult failure(const std::string& source, const std::string& problem) {
    return {nullptr, "Animator controller '" + source + "': " + problem};
}

}  // namespace

ControllerLoadResult parseAnimatorController(std::string_view text, const std::string& source) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        // nlohmann's text starts with its own tag ("[json.exception.parse_error.101] ").
        std::string what = e.what();
        const std::size_t tagEnd = what.find("] ");
        return failure(source, "not valid JSON: " +
                                   (tagEnd == std::string::npos ? what : what.substr(tagEnd + 2)));
    }
    try {
        // The controller becomes const here and is shared from now on, so whatever changes it has
        // to happen inside readController.
        return {std::make_shared<const AnimatorController>(readController(root, source)), {}};
    } catch (const FileError& e) {
        return failure(source, e.what());
    } catch (const json::exception& e) {
        // Numbers out of range for their type end up here.
        return failure(source, e.what());
    }
}

ControllerLoadResult loadAnimatorController(const std::filesystem::path& path) {
    const std::string source = path.string();
    // Opened as binary so that the parser gets the bytes as they are in the file, without line-end
    // translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return failure(source, "cannot open the file");
    }
    std::ostringstream text;
    // An empty file gives an empty text, which the parser then reports as not valid JSON.
    text << in.rdbuf();
    if (in.bad()) {
        return failure(source, "cannot read the file");
    }
    return parseAnimatorController(text.str(), source);
}

}  // namespace platform
