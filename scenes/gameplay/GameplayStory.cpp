/*
 * Builds the story as a chain of trigger points on the city map, together with the dialogue panel
 * and white fade screen that all the points share. Each configured place is first resolved to a
 * spot in the city, then gets a trigger, a marker and a map icon. A second pass links each point
 * to its successor, hooks up saving and switches on just the point where the saved progress
 * resumes. That point is also published as a service for whoever needs the first goal. A story
 * without points adds nothing at all.
 */
#include "scenes/gameplay/GameplayStory.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "game/npc/ArrowManager.h"
#include "game/state/Data.h"
#include "game/ui/FadeInFadeOut.h"
#include "game/ui/GameUI.h"
#include "game/ui/GuidController.h"
#include "game/ui/GuideText.h"
#include "game/vehicles/AIPassenger.h"
#include "platform/core/AssetFolder.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/kits/minimap/MiniMapIcon.h"
#include "platform/physics/Layers.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Image.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/city/CityPlan.h"
#include "scenes/gameplay/HudWidgets.h"
#include "scenes/gameplay/StoryConfig.h"

namespace scenes {
namespace {

using platform::GameObject;
using platform::Vector3;
using platform::ui::TextAnchor;

const platform::Color kRingColour{1.0f, 0.82f, 0.1f, 1.0f};

// Looks in the world's asset folder if there is one, otherwise beside the city's table, as the
// people's tuning does.
StoryConfig storyConfig(platform::World& world) {
    const auto* assets = world.services().find<platform::AssetFolder>();
    return loadStoryConfig(assets ? assets->file("story.json")
                                  : cityConfigFile().parent_path() / "story.json");
}

float nearestOf(const std::vector<float>& lines, float value) {
    float best = value;
    float gap = std::numeric_limits<float>::max();
    for (const float line : lines) {
        if (std::abs(line - value) < gap) {
            gap = std::abs(line - value);
            best = line;
        }
    }
    return best;
}

// Where a place lands on the city.
platform::Vector3 resolve(const StoryPlace& place, const CityPlan& plan) {
    const SpawnPoint& start = plan.spawns.player;
    // The offset is along the world's x and z axes and is not turned by the start's yaw; the
    // second number of the pair is z, not height.
    const Vector3 spot = start.position + Vector3(place.near.x, 0.0f, place.near.y);
    switch (place.snap) {
        case StorySnap::None:
            return spot;
        // A linear search over the pavement spawn points; with none in the plan the unsnapped spot
        // stands.
        case StorySnap::Pavement: {
            Vector3 best = spot;
            float gap = std::numeric_limits<float>::max();
            for (const Vector3& point : plan.spawns.pedestrians) {
                if (glm::distance(point, spot) < gap) {
                    gap = glm::distance(point, spot);
                    best = point;
                }
            }
            return best;
        }
        case StorySnap::Junction: {
            // Each axis snaps on its own, which always lands on a crossing of the two sets of
            // roads, at the height of the player's start.
            const float x = nearestOf(plan.roadX, spot.x);
            const float z = nearestOf(plan.roadZ, spot.z);
            return {x, start.position.y, z};
        }
        case StorySnap::FirstTarget: {
            // The crossing nearest the first mission target, where the story passenger waits.
            const Vector3 target =
                plan.spawns.missionTargets.empty() ? spot : plan.spawns.missionTargets.front();
            // Without mission targets this falls back to the place's own spot and so acts like
            // Junction.
            return {nearestOf(plan.roadX, target.x), start.position.y,
                    nearestOf(plan.roadZ, target.z)};
        }
        case StorySnap::GunShop: {
            if (plan.shops.empty()) {
                return spot;
            }
            // Starting from the first shop is valid only after the empty check above.
            const ShopPlan* best = &plan.shops.front();
            for (const ShopPlan& shop : plan.shops) {
                if (glm::distance(shop.door, spot) < glm::distance(best->door, spot)) {
                    best = &shop;
                }
            }
            // Steps out from the door along its outward direction, so the point lies in front of
            // the shop and not in the doorway.
            return best->door + best->outward * 2.5f;
        }
    }
    // Every case returns, so this is reached only by a value outside the enum.
    return spot;
}

// The dialogue along the bottom of the screen, with its three buttons.
game::GuidController& addDialogue(GameObject& canvas, GameObject& mainPanel) {
    auto& dialogue = canvas.AddComponent<game::GuidController>();
    // Across the bottom of any screen, a margin each side, so it fits a phone held upright.
    GameObject& panel = addPlate(canvas, "GuidPannel", {0.5f, 0.0f}, {0, 24}, {-32, 190});
    // Once the anchors span the full width, the plate's width of -32 means the canvas width less
    // 32: a 720 wide screen gives a 688 wide panel. The text's -110 works the same way inside the
    // panel, giving 578.
    rectOf(panel).setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    dialogue.sentence = &addLabel(panel, "DialogueText", "", {0, -20}, {-110, 100}, 26.0f,
                                  TextAnchor::UpperLeft, {0.5f, 1.0f});
    rectOf(dialogue.sentence->gameObject()).setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // Turns a method of the controller into a button callback. The controller is captured by
    // reference, so it must live as long as the buttons; both belong to the canvas.
    auto bind = [&dialogue](void (game::GuidController::*op)()) {
        return [&dialogue, op](const std::string&) { (dialogue.*op)(); };
    };
    dialogue.btnContinue = &addHudButton(panel, "btnContinue", "CONTINUE", {1.0f, 0.0f}, {-20, 16},
                                         {200, 52}, bind(&game::GuidController::ContinueButton));
    // Lies on exactly the same spot as the continue button, so just one of the two may be active
    // at a time. Continue starts switched off for that reason.
    dialogue.btnSkip = &addHudButton(panel, "btnSkip", "SKIP", {1.0f, 0.0f}, {-20, 16}, {200, 52},
                                     bind(&game::GuidController::skipBtn));
    addHudButton(panel, "btnExit", "X", {1.0f, 1.0f}, {-8, -8}, {44, 44},
                 bind(&game::GuidController::ExitButton));
    dialogue.guidPannel = &panel;
    dialogue.mainControl = &mainPanel;
    dialogue.btnContinue->SetActive(false);
    panel.SetActive(false);
    return dialogue;
}

game::FadeInFadeOut& addFader(GameObject& canvas, GameObject& mainPanel) {
    GameObject& screen = hudObject(canvas, "WhiteScreen");
    rectOf(screen).stretch();
    auto& white = screen.AddComponent<platform::ui::Image>();
    white.color = {1.0f, 1.0f, 1.0f, 0.0f};
    // The image covers the whole screen even while fully transparent, and would otherwise swallow
    // the taps meant for the buttons.
    white.raycastTarget = false;
    auto& fader = screen.AddComponent<game::FadeInFadeOut>();
    fader.whiteScreen = &white;
    fader.controller = &mainPanel;
    return fader;
}

// A glowing column that says "come here" from down the street.
GameObject& addMarker(GameObject& point) {
    GameObject& marker = point.world().CreateGameObject("Marker", &point.transform());
    // Half the column's height of 3, so that it stands on the point instead of being centred on
    // it.
    marker.transform().setLocalPosition({0.0f, 1.5f, 0.0f});
    // One mesh is built on first use and shared by all markers, while each marker gets a material
    // of its own.
    static const auto mesh =
        std::make_shared<platform::Mesh>(platform::primitives::cylinder(1.1f, 3.0f, 20));
    auto material = platform::makeMaterial({1.0f, 0.85f, 0.15f, 0.35f}, "story marker");
    material->emissive = {0.6f, 0.5f, 0.05f, 1.0f};
    auto& renderer = marker.AddComponent<platform::MeshRenderer>(mesh, material);
    renderer.castShadows = false;
    return marker;
}

// The story passenger the vehicle set-up placed under `parent`, waiting switched off.
platform::Ref<game::AIPassenger> storyPassenger(platform::Transform& parent) {
    // Searches direct children only and takes the first match. A missing passenger is not fatal:
    // the points are still built, with an empty reference.
    for (int i = 0; i < parent.childCount(); ++i) {
        if (auto* passenger = parent.GetChild(i).gameObject().GetComponent<game::AIPassenger>()) {
            return passenger;
        }
    }
    platform::Log::Warning("Story: no story passenger in the scene; pick-up points carry no one");
    return nullptr;
}

}  // namespace

void addGameplayStory(GameObject& canvas, game::GameUI& ui, const CityPlan& plan,
                      platform::Transform& parent) {
    const StoryConfig story = storyConfig(canvas.world());
    if (story.points.empty()) {
        return;
    }
    platform::World& world = canvas.world();
    // The main panel must already be set in the interface, since it is dereferenced here.
    GameObject& mainPanel = *ui.panels.mainPannel;
    game::GuidController& dialogue = addDialogue(canvas, mainPanel);
    game::FadeInFadeOut& fader = addFader(canvas, mainPanel);

    const platform::Ref<game::AIPassenger> passenger = storyPassenger(parent);
    // Keeps the points in story order, so that an index here is also the index of the saved
    // progress.
    std::vector<game::GuideText*> chain;
    for (const StoryPointConfig& config : story.points) {
        const Vector3 at = resolve(config.place, plan);
        const bool forCar = config.passengerPoint || config.passengerDrop || config.weaponPickUp;
        GameObject& object = world.CreateGameObject(config.name, &parent);
        object.transform().setPosition(at);
        object.setLayer(platform::kIgnoreRaycastLayer);
        // A car point spans the carriageway, so a car passing either lane meets it.
        const float radius =
            forCar ? std::max(story.triggerRadius, plan.roadWidth * 0.5f) : story.triggerRadius;
        // With a trigger radius of 3 and a road 12 wide, a car point reaches 6 and a point on foot
        // stays at 3.
        object.AddComponent<platform::SphereCollider>(radius).setIsTrigger(true);
        auto& point = object.AddComponent<game::GuideText>();
        point.sentenceList = config.lines;
        point.guidController = &dialogue;
        point.fadeInOut = &fader;
        point.particle = &addMarker(object);
        // Money is not a flag in the configuration; any amount above zero turns the reward on.
        point.isMoneyRecieve = config.money > 0;
        point.moneyGive = config.money;
        point.isPizzaShop = config.pizzaShop;
        point.isBagDrop = config.bagDrop;
        point.isPassengerPoint = config.passengerPoint;
        point.isPassengerDrop = config.passengerDrop;
        point.isWeaoponPickUpPoint = config.weaponPickUp;
        point.isFadeScreen = config.fadeScreen;
        point.isArrowHide = config.arrowHide;
        auto& icon = object.AddComponent<platform::minimap::MiniMapIcon>();
        icon.shape = platform::minimap::IconShape::Ring;
        icon.color = kRingColour;
        icon.size = 16.0f;
        icon.keepOnEdge = true;
        icon.order = 5;
        point.mapIcon = &icon;
        chain.push_back(&point);
    }
    // The story goes on where the last play left it.
    const std::size_t resume = storyResumePoint(story, game::Data::Instance().GetStoryPoint());
    // Linking needs a pass of its own, because a point's successor does not exist yet while the
    // point is being built.
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (chain[i]->isPassengerPoint || chain[i]->isPassengerDrop) {
            chain[i]->aiPassenger = passenger;
        }
        // The last point keeps its empty list, which ends the chain.
        if (i + 1 < chain.size()) {
            chain[i]->nextPoint = {&chain[i + 1]->gameObject()};
        }
        const int played = static_cast<int>(i) + 1;
        // Saves the number of points played, so firing the point at index 2 stores 3. Taking the
        // larger value keeps progress from going back if an earlier point fires again.
        chain[i]->onFired = [played] {
            game::Data& saved = game::Data::Instance();
            saved.SetStoryPoint(std::max(saved.GetStoryPoint(), played));
        };
        // Only one point is active at a time here. When the whole story has been played, the
        // resume index equals the chain's length and all of them stay off.
        chain[i]->gameObject().SetActive(i == resume);
    }
    // Published even when the story is finished; its first goal is then left unset, so readers
    // must allow for that.
    auto& start = world.services().emplace<game::GuideStart>();
    if (resume < chain.size()) {
        start.first = &chain[resume]->transform();
        platform::Log::Info("Story: " + std::to_string(chain.size()) + " points, going on at \"" +
                            chain[resume]->gameObject().name() + "\"");
    } else {
        platform::Log::Info("Story: " + std::to_string(chain.size()) +
                            " points, all played in earlier plays");
    }
}

}  // namespace scenes
