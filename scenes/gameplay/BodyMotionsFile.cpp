/*
 * Reads a JSON file of body motions on top of the built-in table, so the file needs to hold only
 * what it changes. The result starts as a copy of the built-in table; pieces are read into it
 * first, then motions, the stride pace and the layers shared by every motion. Layer lists go
 * through LayerReader, which descends from layers to joint values and weight factors and carries a
 * dotted path along for its complaints. Each piece or motion is read aside and stored only when it
 * is wholly good, so a fault costs that one entry and the rest of the file still counts.
 */
#include "scenes/gameplay/BodyMotionsFile.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace scenes {
namespace {

using Kind = PoseFactor::Kind;
using Mode = PoseLayer::Mode;

// Beyond these the value is a typing slip, not a pose.
constexpr double kMostAngle = 360.0;
constexpr double kMostShift = 2.0;  // hip heights
constexpr double kMostScale = 1000.0;
constexpr double kMostCycles = 16.0;

// A name's place in this list is the slot number stored in PoseValue, so the order has to agree
// with the joint numbering used elsewhere. The extra last name, hipsShift, moves the hips instead
// of turning a joint and has its own limit.
constexpr std::string_view kJointNames[kPoseJointCount + 1] = {
    "hips",      "spine", "head",  "upperArmL", "upperArmR", "lowerArmL",
    "lowerArmR", "handL", "handR", "upperLegL", "upperLegR", "lowerLegL",
    "lowerLegR", "footL", "footR", "hipsShift",
};

struct NamedMode {
    std::string_view name;
    Mode mode;
};
constexpr NamedMode kModes[] = {
    {"add", Mode::add}, {"set", Mode::set}, {"blend", Mode::blend}, {"furthest", Mode::furthest}};

struct NamedKind {
    std::string_view name;
    Kind kind;
};
constexpr NamedKind kNamedFactors[] = {
    {"forward", Kind::forward}, {"forward01", Kind::forward01}, {"turn", Kind::turn},
    {"amount", Kind::amount},   {"amount01", Kind::amount01},   {"clipTime", Kind::clipTime},
};

struct NamedWave {
    std::string_view name;
    PoseFactor::Wave wave;
};
constexpr NamedWave kWaves[] = {
    {"sin", PoseFactor::Wave::sin},          {"cos", PoseFactor::Wave::cos},
    {"cos+", PoseFactor::Wave::cosPositive}, {"cos-", PoseFactor::Wave::cosNegative},
    {"abscos", PoseFactor::Wave::absCos},    {"abssin", PoseFactor::Wave::absSin},
};

// The limit itself is allowed. The value is compared as a double, before callers narrow it to
// float.
bool within(const nlohmann::json& value, double most) {
    return value.is_number() && std::fabs(value.get<double>()) <= most;
}

// Reads one table of layers; the first fault is logged, naming its place and what the table
// keeps, and makes the whole table bad.
class LayerReader {
  public:
    // Keeps references, so the file and the table must outlive the reader. The text in keeping
    // ends every complaint and should say what remains in use after the fault.
    LayerReader(const TuningFile& file, const BodyMotions& table, std::string keeping)
        : file_(file), table_(table), keeping_(std::move(keeping)) {}

    // On failure out is left as it was, which lets readBodyMotions pass the live everyMotion list
    // and ignore the result. On success the old list is replaced, not extended.
    bool layers(const nlohmann::json& value, const std::string& path, bool piecesAllowed,
                std::vector<PoseLayer>& out) {
        if (!value.is_array()) {
            return fail(path, "must be a list of layers");
        }
        std::vector<PoseLayer> read;
        for (std::size_t i = 0; i < value.size(); ++i) {
            PoseLayer layer;
            // The index becomes part of the path, so a fault in the third shared layer is reported
            // under everyMotion.2.
            if (!readLayer(value[i], path + "." + std::to_string(i), piecesAllowed, layer)) {
                return false;
            }
            read.push_back(std::move(layer));
        }
        out = std::move(read);
        return true;
    }

    /// A list of factors, such as a motion's `holds`.
    bool weight(const nlohmann::json& value, const std::string& path,
                std::vector<PoseFactor>& out) {
        return factors(value, path, out);
    }

  private:
    // Returns false in every case, so a check can log and give up in one return statement.
    bool fail(const std::string& path, const std::string& what) {
        file_.complain(path, "'" + path + "' " + what + "; " + keeping_);
        return false;
    }

    bool readLayer(const nlohmann::json& value, const std::string& path, bool piecesAllowed,
                   PoseLayer& out) {
        if (!value.is_object()) {
            return fail(path, "must be a layer object");
        }
        // Counts the keys that say what the layer does. None, or two such as add and set together,
        // make the layer bad.
        int kinds = 0;
        for (const auto& [key, item] : value.items()) {
            const std::string at = path + "." + key;
            // Keys starting with an underscore are skipped at this level and in the other named
            // objects of the file, which leaves room for notes.
            if (key.starts_with("_")) {
                continue;
            }
            if (key == "by" || key == "amount" || key == "when") {
                // Both by and amount fill the same weight list. Which of the two names was right
                // is checked after the loop, when the layer's mode is known.
                if (!factors(item, at, key == "when" ? out.when : out.by)) {
                    return false;
                }
            } else if (key == "clipTime") {
                if (!item.is_number() ||
                    !(item.get<double>() >= 0.0 && item.get<double>() <= 1.0)) {
                    return fail(at, "must be a clip time from 0 to 1");
                }
                // Time 0 is a valid choice, so a flag of its own records that a time was given.
                out.fixedClipTime = true;
                out.clipTime = item.get<float>();
            } else if (key == "piece") {
                ++kinds;
                // Keeping pieces one level deep means no piece can end up calling itself, directly
                // or through another.
                if (!piecesAllowed) {
                    return fail(at, "is a piece inside a piece; pieces may not call pieces");
                }
                if (!pieceOf(item, at, out)) {
                    return false;
                }
            } else if (const NamedMode* mode = modeNamed(key)) {
                ++kinds;
                // The mode has to be set before the values are read, because values() drops zeros
                // only for add.
                out.mode = mode->mode;
                if (!values(item, at, out)) {
                    return false;
                }
            } else {
                return fail(at,
                            "is not a layer key (add, set, blend, furthest, piece, by, "
                            "amount, when, clipTime)");
            }
        }
        if (kinds != 1) {
            return fail(path, "must hold exactly one of add, set, blend, furthest or piece");
        }
        // Keys can come in any order, so this waits until all are read. A piece with by is
        // refused, and so is an add layer with amount or clipTime.
        if (out.mode == Mode::piece ? value.contains("by")
                                    : value.contains("amount") || value.contains("clipTime")) {
            return fail(path, out.mode == Mode::piece
                                  ? "plays a piece: its weight is 'amount', not 'by'"
                                  : "lays values: 'amount' and 'clipTime' belong to pieces");
        }
        return true;
    }

    static const NamedMode* modeNamed(std::string_view key) {
        for (const NamedMode& m : kModes) {
            if (m.name == key) {
                return &m;
            }
        }
        return nullptr;
    }

    // The layer stores the piece's index, not its name. The pieces must therefore be in the table
    // before this runs, and must keep their places afterwards.
    bool pieceOf(const nlohmann::json& item, const std::string& at, PoseLayer& out) {
        if (!item.is_string()) {
            return fail(at, "must name a piece");
        }
        const std::string name = item.get<std::string>();
        for (std::size_t i = 0; i < table_.pieces.size(); ++i) {
            if (table_.pieces[i].name == name) {
                out.mode = Mode::piece;
                out.piece = static_cast<int>(i);
                return true;
            }
        }
        return fail(at, "names no piece ('" + name + "')");
    }

    bool values(const nlohmann::json& pose, const std::string& path, PoseLayer& out) {
        if (!pose.is_object()) {
            return fail(path, "must be an object of joints");
        }
        for (const auto& [key, axes] : pose.items()) {
            const std::string at = path + "." + key;
            if (key.starts_with("_")) {
                continue;
            }
            const auto* joint = std::find(std::begin(kJointNames), std::end(kJointNames), key);
            if (joint == std::end(kJointNames)) {
                return fail(at, "is not a joint");
            }
            const auto slot = static_cast<std::uint8_t>(joint - std::begin(kJointNames));
            const bool shift = slot == kHipsShiftSlot;
            // A shift is measured in hip heights and a turn in degrees, so the same number can be
            // fine for one and refused for the other: 45 is a valid angle but far too large a
            // shift.
            const double most = shift ? kMostShift : kMostAngle;
            if (!axes.is_array() || axes.size() != 3) {
                return fail(at, "must be three values [x, y, z]");
            }
            for (std::uint8_t axis = 0; axis < 3; ++axis) {
                const nlohmann::json& v = axes[axis];
                if (v.is_null()) {
                    continue;  // this axis is left as the layers before hold it
                }
                if (!within(v, most)) {
                    return fail(at, shift ? "must hold shares of the hips' height from -2 to 2 "
                                            "or null"
                                          : "must hold angles from -360 to 360 or null");
                }
                const float number = v.get<float>();
                // Adding nothing changes nothing; leaving it out keeps composing short.
                if (out.mode != Mode::add || number != 0.0f) {
                    // For add, a spine of [0, 10, null] stores one value: slot 1, axis 1, 10. For
                    // set it stores two, since the 0 on axis 0 is kept there and only the null is
                    // left out.
                    out.values.push_back({slot, axis, number});
                }
            }
        }
        // JSON objects hand out their keys in alphabetical order, so footL would come before hips.
        // Sorting restores slot and axis order; no pair occurs twice in a good layer, so the order
        // is fully determined.
        std::sort(out.values.begin(), out.values.end(), [](const PoseValue& a, const PoseValue& b) {
            return a.slot != b.slot ? a.slot < b.slot : a.axis < b.axis;
        });
        return true;
    }

    bool factors(const nlohmann::json& list, const std::string& path,
                 std::vector<PoseFactor>& out) {
        if (!list.is_array()) {
            return fail(path, "must be a list of factors");
        }
        // Clears first, so a list from the file replaces the built-in one instead of adding to it.
        // A later fault leaves out partly filled, which is harmless only because callers pass a
        // layer or motion copy that is then thrown away.
        out.clear();
        for (std::size_t i = 0; i < list.size(); ++i) {
            PoseFactor f;
            if (!factor(list[i], path + "." + std::to_string(i), f)) {
                return false;
            }
            out.push_back(f);
        }
        return true;
    }

    // Three forms are accepted: a number is a constant weight, a string names an input, and an
    // object describes a curve. The list [0.5, "turn"] gives two factors, one of each of the first
    // two forms.
    bool factor(const nlohmann::json& v, const std::string& at, PoseFactor& f) {
        if (v.is_number()) {
            if (!within(v, kMostScale)) {
                return fail(at, "must be a number from -1000 to 1000");
            }
            f.a = v.get<float>();
            return true;
        }
        if (v.is_string()) {
            for (const NamedKind& named : kNamedFactors) {
                if (named.name == v.get<std::string>()) {
                    f.kind = named.kind;
                    return true;
                }
            }
            return fail(at, "must be forward, forward01, turn, amount, amount01 or clipTime");
        }
        if (!v.is_object()) {
            return fail(at, "must be a number, a name or a curve object");
        }
        // Read ahead of the curve itself, so it applies to all four curve types. Plain numbers and
        // names have no way to ask for it.
        if (v.contains("invert")) {
            if (!v["invert"].is_boolean()) {
                return fail(at + ".invert", "must be true or false");
            }
            f.invert = v["invert"].get<bool>();
        }
        // The first curve key found in this order decides. An object with both wave and bell is
        // read as a wave, and its bell is ignored without a complaint.
        if (v.contains("wave")) {
            return wave(v, at, f);
        }
        if (v.contains("bell")) {
            return span(v, "bell", at, f, Kind::bell);
        }
        if (v.contains("ramp")) {
            return span(v, "ramp", at, f, Kind::ramp);
        }
        if (v.contains("forwardAbove")) {
            if (!within(v["forwardAbove"], 10.0)) {
                return fail(at + ".forwardAbove", "must be a forward amount from -10 to 10");
            }
            f.kind = Kind::forwardAbove;
            f.a = v["forwardAbove"].get<float>();
            return true;
        }
        return fail(at, "must be a wave, bell, ramp or forwardAbove curve");
    }

    bool wave(const nlohmann::json& v, const std::string& at, PoseFactor& f) {
        f.kind = Kind::wave;
        // For a wave, a holds the number of cycles; this is the value when the file gives none.
        f.a = 1.0f;
        const nlohmann::json& shape = v["wave"];
        const auto* named =
            std::find_if(std::begin(kWaves), std::end(kWaves), [&](const NamedWave& w) {
                // The type is tested first because get<std::string>() throws on a value that is
                // not a string. A wrong type then ends in the same complaint as an unknown name.
                return shape.is_string() && w.name == shape.get<std::string>();
            });
        if (named == std::end(kWaves)) {
            return fail(at + ".wave", "must be sin, cos, cos+, cos-, abscos or abssin");
        }
        f.wave = named->wave;
        if (v.contains("of")) {
            const nlohmann::json& of = v["of"];
            // Comparing a JSON value with text is false for other types, so a number here reaches
            // the complaint. The word clip changes nothing and leaves the clock as PoseFactor sets
            // it.
            if (of == "stride") {
                f.clock = PoseFactor::Clock::stride;
            } else if (of != "clip") {
                return fail(at + ".of", "must be clip or stride");
            }
        }
        if (v.contains("cycles")) {
            if (!v["cycles"].is_number() ||
                !(v["cycles"].get<double>() >= 0.0 && v["cycles"].get<double>() <= kMostCycles)) {
                return fail(at + ".cycles", "must be a number of turns from 0 to 16");
            }
            f.a = v["cycles"].get<float>();
        }
        return true;
    }

    // A bell's [at, width] or a ramp's [from, to], in clip time.
    bool span(const nlohmann::json& v, const char* key, const std::string& at, PoseFactor& f,
              Kind kind) {
        const nlohmann::json& pair = v[key];
        const std::string where = at + "." + key;
        if (!pair.is_array() || pair.size() != 2 || !within(pair[0], 2.0) ||
            !within(pair[1], 2.0)) {
            return fail(where, "must be two clip times [a, b] from -2 to 2");
        }
        f.kind = kind;
        f.a = pair[0].get<float>();
        f.b = pair[1].get<float>();
        // Tested on the stored floats, so two ends that become equal when narrowed are refused as
        // well. A bell of [0.5, 0.2] and a ramp of [0.2, 0.6] pass; a bell of width 0 and a ramp
        // of [0.6, 0.2] do not.
        if (kind == Kind::bell ? !(f.b > 0.0f) : !(f.b > f.a)) {
            return fail(where, kind == Kind::bell ? "must have a width above 0"
                                                  : "must end after it starts");
        }
        return true;
    }

    const TuningFile& file_;
    const BodyMotions& table_;
    std::string keeping_;
};

constexpr TuningField<StridePace> kPaceFields[] = {
    {"stillBelow", &StridePace::stillBelow, 0.0, 10.0},
    {"stridesPerSecond", &StridePace::stridesPerSecond, 0.0, 10.0},
    {"stridesPerForward", &StridePace::stridesPerForward, 0.0, 10.0},
};

// Searches the names given by motionName, so the file's spelling follows that function and needs
// no second list here.
std::optional<Motion> motionNamed(std::string_view name) {
    for (int m = 0; m < kMotionCount; ++m) {
        if (motionName(static_cast<Motion>(m)) == name) {
            return static_cast<Motion>(m);
        }
    }
    return std::nullopt;
}

void readPieces(const TuningFile& file, const nlohmann::json& pieces, BodyMotions& table) {
    if (!file.expectObject(pieces, "pieces")) {
        return;
    }
    for (const auto& [name, value] : pieces.items()) {
        if (name.starts_with("_")) {
            continue;
        }
        auto known = std::find_if(table.pieces.begin(), table.pieces.end(),
                                  [&](const PosePiece& p) { return p.name == name; });
        LayerReader reader(file, table,
                           known == table.pieces.end()
                               ? "the piece is left out"
                               : "keeping the built-in piece '" + name + "'");
        std::vector<PoseLayer> layers;
        // The false forbids piece keys, so the order in which pieces are read does not matter.
        if (!reader.layers(value, "pieces." + name, false, layers)) {
            // The other pieces are still read. If the bad piece was a new one, a motion that calls
            // it will fail too, with a complaint that it names no piece.
            continue;
        }
        if (known == table.pieces.end()) {
            // New pieces go at the end and known ones are replaced in place, so the indices held
            // by the built-in motions stay right. Inserting or removing a piece here would make
            // them point at the wrong one.
            table.pieces.push_back({name, std::move(layers)});
        } else {
            known->layers = std::move(layers);
        }
    }
}

void readMotion(const TuningFile& file, const std::string& name, const nlohmann::json& value,
                MotionLayers& motion, const BodyMotions& table) {
    const std::string path = "motions." + name;
    if (!file.expectObject(value, path)) {
        return;
    }
    // Starting from the current motion makes keys missing from the file keep their built-in
    // values. A fault returns before the copy is stored, so keys already read from the same motion
    // are dropped with it.
    MotionLayers read = motion;
    LayerReader reader(file, table, "keeping the built-in motion '" + name + "'");
    for (const auto& [key, item] : value.items()) {
        const std::string at = path + "." + key;
        if (key.starts_with("_")) {
            continue;
        }
        if (key == "layers") {
            if (!reader.layers(item, at, true, read.layers)) {
                return;
            }
        } else if (key == "clipForward") {
            if (!item.is_number() || !(item.get<double>() >= 0.0 && item.get<double>() <= 10.0)) {
                file.complain(at, "'" + at +
                                      "' must be a forward amount from 0 to 10; keeping the "
                                      "built-in motion '" +
                                      name + "'");
                return;
            }
            read.clipForward = item.get<float>();
        } else if (key == "armsFree") {
            if (!item.is_boolean()) {
                file.complain(at, "'" + at +
                                      "' must be true or false; keeping the built-in motion '" +
                                      name + "'");
                return;
            }
            read.armsFree = item.get<bool>();
        } else if (key == "holds") {
            // Only false turns holding off, and it clears the weights too. Holding is turned on by
            // a list, even an empty one; true is refused as not being a list.
            if (item.is_boolean() && !item.get<bool>()) {
                read.holds = false;
                read.holdsBy.clear();
            } else if (reader.weight(item, at, read.holdsBy)) {
                read.holds = true;
            } else {
                return;
            }
        } else if (key == "flatFeet") {
            const std::string feet = item.is_string() ? item.get<std::string>() : "";
            if (feet != "both" && feet != "left" && feet != "right" && feet != "none") {
                file.complain(at, "'" + at +
                                      "' must be both, left, right or none; keeping the "
                                      "built-in motion '" +
                                      name + "'");
                return;
            }
            // Both flags are set each time: left gives true and false, and none clears both,
            // whatever the built-in motion had.
            read.flatFootL = feet == "both" || feet == "left";
            read.flatFootR = feet == "both" || feet == "right";
        } else {
            // An unknown key costs only a warning here and the motion is still stored, while
            // inside a layer it makes the whole list bad.
            platform::Log::Warning(file.at(at) + "unknown key '" + at + "' is ignored");
        }
    }
    motion = std::move(read);
}

}  // namespace

// The result is never null. If the root is not an object, contains() is false for each section and
// the plain built-in table is returned.
std::shared_ptr<const BodyMotions> readBodyMotions(const TuningFile& file) {
    // Copies the table itself, not just the pointer, so edits do not reach the built-in one.
    auto table = std::make_shared<BodyMotions>(*builtInBodyMotions());
    const nlohmann::json& root = file.json();
    // Pieces first: the motions name them.
    if (root.contains("pieces")) {
        readPieces(file, root["pieces"], *table);
    }
    // Reading an absent key from a const JSON object with [] is not allowed, so contains() has to
    // come first.
    if (root.contains("motions") && file.expectObject(root["motions"], "motions")) {
        for (const auto& [name, value] : root["motions"].items()) {
            if (name.starts_with("_")) {
                continue;
            }
            const std::optional<Motion> motion = motionNamed(name);
            if (!motion) {
                platform::Log::Warning(file.at("motions." + name) + "unknown motion '" + name +
                                       "' is ignored");
                continue;
            }
            // The same table is passed twice, once as the motion to change and once to look up
            // pieces. This works because readMotion writes the motion only at its end and does not
            // touch the pieces.
            readMotion(file, name, value, table->motions[static_cast<std::size_t>(*motion)],
                       *table);
        }
    }
    if (root.contains("stridePace") && file.expectObject(root["stridePace"], "stridePace")) {
        file.readSection(root["stridePace"], "stridePace", kPaceFields, table->stridePace,
                         StridePace{});
    }
    if (root.contains("everyMotion")) {
        LayerReader reader(file, *table, "keeping the built-in layers");
        // The result can be ignored because a fault leaves everyMotion untouched. These layers may
        // call pieces, including those just read from the file.
        reader.layers(root["everyMotion"], "everyMotion", true, table->everyMotion);
    }
    return table;
}

}  // namespace scenes
