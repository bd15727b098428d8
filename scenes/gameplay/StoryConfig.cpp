/*
 * Reads a story from JSON into a `StoryConfig` and works out where a later play picks it up.
 * `loadStoryConfig` hands the file's text to `parseStoryConfig`, which checks the document as a
 * whole and then builds each point through `pointOf`, `placeOf` and `snapNamed`. Faults are
 * reported by throwing, and where the throw is caught decides its cost: one point, or the entire
 * story. `storyResumePoint` works on the finished list alone.
 */
#include "scenes/gameplay/StoryConfig.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace scenes {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxPoints = 32;
constexpr std::size_t kMaxLines = 12;
constexpr int kMaxMoney = 100000;

StorySnap snapNamed(const std::string& name) {
    static const std::pair<const char*, StorySnap> kSnaps[] = {
        {"none", StorySnap::None},         {"pavement", StorySnap::Pavement},
        {"junction", StorySnap::Junction}, {"firstTarget", StorySnap::FirstTarget},
        {"gunShop", StorySnap::GunShop},
    };
    for (const auto& [text, snap] : kSnaps) {
        if (name == text) {
            return snap;
        }
    }
    throw std::runtime_error("unknown snap \"" + name + "\"");
}

StoryPlace placeOf(const json& node) {
    const json& near = node.at("near");
    if (!near.is_array() || near.size() != 2) {
        throw std::runtime_error("\"near\" is not [east, north]");
    }
    StoryPlace place;
    place.near = {near[0].get<float>(), near[1].get<float>()};
    // A number such as 1e300 is valid JSON and fits a double, but becomes infinite as a float.
    if (!std::isfinite(place.near.x) || !std::isfinite(place.near.y)) {
        throw std::runtime_error("\"near\" is not finite");
    }
    // A missing `snap` means none, while a misspelt one throws and costs the point.
    place.snap = snapNamed(node.value("snap", std::string("none")));
    return place;
}

StoryPointConfig pointOf(const json& node) {
    StoryPointConfig point;
    point.name = node.at("name").get<std::string>();
    if (point.name.empty()) {
        throw std::runtime_error("empty name");
    }
    point.place = placeOf(node);
    point.lines = node.at("lines").get<std::vector<std::string>>();
    if (point.lines.empty() || point.lines.size() > kMaxLines) {
        throw std::runtime_error("needs 1 to 12 lines");
    }
    point.money = node.value("money", 0);
    if (point.money < 0 || point.money > kMaxMoney) {
        throw std::runtime_error("money outside 0 to 100000");
    }
    // A missing flag is false; one that is not a JSON boolean, such as 1, throws and the point is
    // left out.
    point.pizzaShop = node.value("pizzaShop", false);
    point.bagDrop = node.value("bagDrop", false);
    point.passengerPoint = node.value("passengerPoint", false);
    point.passengerDrop = node.value("passengerDrop", false);
    point.weaponPickUp = node.value("weaponPickUp", false);
    point.fadeScreen = node.value("fadeScreen", false);
    point.arrowHide = node.value("arrowHide", false);
    return point;
}

}  // namespace

StoryConfig parseStoryConfig(const std::string& text, const std::string& source) {
    StoryConfig config;
    json document;
    try {
        document = json::parse(text);
        config.triggerRadius = document.value("triggerRadius", 2.5f);
        if (!(config.triggerRadius >= 0.5f && config.triggerRadius <= 20.0f)) {
            throw std::runtime_error("triggerRadius outside 0.5 to 20");
        }
        if (!document.at("points").is_array()) {
            throw std::runtime_error("\"points\" is not a list");
        }
    } catch (const std::exception& error) {
        platform::Log::Warning("Story: " + source + ": " + error.what() + "; no story");
        // Returns a fresh config rather than `config`, whose radius the file may already have
        // overwritten.
        return {};
    }
    // Cannot throw here outside the `try`: the key's presence and type were checked above.
    const json& points = document.at("points");
    // The limit counts points kept, not entries read: of 34 entries with two bad ones among the
    // first 33, the last is still read.
    for (std::size_t i = 0; i < points.size() && config.points.size() < kMaxPoints; ++i) {
        try {
            config.points.push_back(pointOf(points[i]));
        } catch (const std::exception& error) {
            // Numbered from 1 by place in the file, counting entries left out before it.
            platform::Log::Warning("Story: " + source + ": point " + std::to_string(i + 1) + ": " +
                                   error.what() + "; left out");
        }
    }
    if (points.size() > kMaxPoints) {
        platform::Log::Warning("Story: " + source + ": more than 32 points; the rest left out");
    }
    return config;
}

StoryConfig loadStoryConfig(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        platform::Log::Warning("Story: cannot read " + file.string() + "; no story");
        return {};
    }
    // An empty file gives empty text, which the parser refuses, so it ends as no story too.
    std::ostringstream text;
    text << in.rdbuf();
    return parseStoryConfig(text.str(), file.filename().string());
}

std::size_t storyResumePoint(const StoryConfig& story, int played) {
    const std::size_t count = story.points.size();
    // Zero and below are caught before the cast, which would turn -1 into a huge count and resume
    // at the end.
    std::size_t at = played <= 0 ? 0 : std::min(static_cast<std::size_t>(played), count);
    if (at < count && story.points[at].passengerDrop) {
        // Walks back from `at - 1` to 0 for the nearest pick-up: with the pick-up at 2 and the
        // drop at 3, `played` 3 resumes at 2. With no pick-up before it, the drop itself is
        // returned.
        for (std::size_t back = at; back-- > 0;) {
            if (story.points[back].passengerPoint) {
                return back;
            }
        }
    }
    return at;
}

}  // namespace scenes
