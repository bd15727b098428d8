/*
 * Builds cars, the story car, the motorbike, the explosion and the traffic templates in the
 * fixture's world and checks tags, layers, part references and positions on the result. Checks of
 * parts read a vehicle straight after its build call; those on bike riders, settling and the
 * explosion step the world first, since they depend on animation, physics or time. Vehicles built
 * in a row stand 10 m apart along x, so that their colliders do not touch. Seats, heads, hands and
 * feet are compared in the frame of the vehicle's root or the bike's lean pivot, which makes the
 * expected numbers independent of where the vehicle stands.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "scenes/prefabs/CharacterBody.h"
#include "scenes/prefabs/CharacterLook.h"
#include "scenes/prefabs/FigurePose.h"
#include "scenes/vehicles/CarBlueprints.h"
#include "scenes/vehicles/VehicleCatalogue.h"
#include "scenes/vehicles/VehicleTuning.h"
#include "tests/scenes/vehicles/VehiclePrefabFixture.h"

namespace vehicle_test {
namespace {

using platform::GameObject;
using platform::Transform;
using scenes::CarType;

// A door zone is a trigger on "Ignore Raycast" tagged as such, standing on the ground.
void expectDoorZone(const Transform& point) {
    // The height is checked in world space to a tenth of a millimetre, so the vehicle must have
    // been built at y = 0 and not stepped yet: settling on its suspension may move it by up to the
    // 2 cm the settling test allows.
    const GameObject& zone = point.gameObject();
    EXPECT_EQ(zone.tag(), "HandleTrigger");
    EXPECT_EQ(zone.layer(), 2);
    const auto* trigger = zone.GetComponent<platform::Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    EXPECT_NEAR(point.position().y, 0.0f, 1e-4f);
}

// An undamaged vehicle carries its smoke, fire and wreck as inactive objects and keeps its whole
// body active. The wreck need not be a child of that body: it is enough that both hang under the
// same root.
void expectDamageLooksIdle(const scenes::DamageParts& damage) {
    ASSERT_TRUE(damage.smoke && damage.fire && damage.wreck && damage.carBody);
    EXPECT_FALSE(damage.smoke->activeSelf());
    EXPECT_FALSE(damage.fire->activeSelf());
    EXPECT_FALSE(damage.wreck->activeSelf());
    EXPECT_TRUE(damage.carBody->activeSelf());
    EXPECT_TRUE(damage.smoke->GetComponent<platform::ParticleEffect>());
    EXPECT_TRUE(damage.fire->GetComponent<platform::ParticleEffect>());
    EXPECT_TRUE(damage.explosion);
    EXPECT_TRUE(damage.wreck->transform().IsChildOf(damage.carBody->transform().root()));
}

class VehiclePrefabs : public VehiclePrefabFixture {};

TEST_F(VehiclePrefabs, EveryCarTypeCarriesTheTagsLayersAndPartsTheGameWires) {
    float x = 0.0f;
    for (const CarType type : scenes::kCarTypes) {
        SCOPED_TRACE(scenes::carTypeName(type));
        // The increment inside the position puts the first car at x = 10, the second at 20 and so
        // on, so no car is built inside another.
        const scenes::CarParts car = scenes::buildCar(world, type, {x += 10.0f, 0.0f, 0.0f});
        ASSERT_TRUE(car.root);
        EXPECT_EQ(car.root->tag(), "Vehicle");
        EXPECT_EQ(car.root->layer(), 9);
        EXPECT_TRUE(car.body && car.wheels && car.controller && car.status && car.traffic);
        EXPECT_EQ(car.wheels->wheels.size(), 4u);
        EXPECT_GT(car.status->hp, 600.0f);  // starts intact, not smoking
        expectDoorZone(*car.handleTrigger);
        EXPECT_TRUE(car.handleTrigger2 && car.door && car.door2nd && car.sitPoint && car.sitPoint2);
        ASSERT_TRUE(car.driver);
        EXPECT_TRUE(car.driver->IsChildOf(*car.sitPoint));
        EXPECT_FALSE(car.weaponBoxes);
        EXPECT_FALSE(car.passengerSitPoint);
        EXPECT_EQ(car.cameraViewSetting.cameraViews.size(), 3u);
        EXPECT_GT(car.cameraViewSetting.distance, 4.0f);
        EXPECT_TRUE(car.engineSound && car.doorSound && car.controller->openDoorClip &&
                    car.controller->closeDoorClip);
        expectDamageLooksIdle(car.damage);
    }
}

TEST_F(VehiclePrefabs, ASeatedTallFigureKeepsItsHeadUnderEveryCarsRoof) {
    // The tallest people the city makes, in the tallest headwear, as the player and as a
    // driver, in the shipped blueprints and in the built-in ones a bad file falls back to.
    scenes::CharacterLook tallest = scenes::playerLooks()[0];
    tallest.height = 1.92f;
    const scenes::HeadTop hats[] = {scenes::HeadTop::beanie, scenes::HeadTop::policeHat};
    const scenes::BodyKind kinds[] = {scenes::BodyKind::player, scenes::BodyKind::passenger};
    const std::pair<const char*, std::shared_ptr<const scenes::VehicleTuning>> tunings[] = {
        {"shipped", std::make_shared<const scenes::VehicleTuning>(scenes::loadVehicleTuning(
                        std::filesystem::path(KC_SOURCE_DIR) / "assets" / "vehicles.json"))},
        {"built-in",
         std::make_shared<const scenes::VehicleTuning>(scenes::builtInVehicleTuning())}};
    float x = 0.0f;
    for (const auto& [source, tuning] : tunings) {
        for (const CarType type : scenes::kCarTypes) {
            const scenes::CarBlueprint& blueprint = tuning->car(type);
            scenes::CarBuild build;
            // An empty seat is needed, as the test puts its own figures on it. The tuning set here
            // is the one the blueprint above comes from, so the expected roof height and the built
            // car share their numbers.
            build.withDriver = false;
            build.withTraffic = false;
            build.tuning = tuning;
            const scenes::CarParts car =
                scenes::buildCar(world, type, {x += 10.0f, 0.0f, 0.0f}, platform::kIdentity, build);
            // The roof panel is 7 cm thick at the top of the glasshouse.
            const float roofUnderside = blueprint.bodyTop + blueprint.cabinHeight - 0.065f;
            for (const scenes::HeadTop hat : hats) {
                for (const scenes::BodyKind kind : kinds) {
                    SCOPED_TRACE(std::string(source) + " " + blueprint.name + ", body kind " +
                                 std::to_string(static_cast<int>(kind)) + ", headwear " +
                                 std::to_string(static_cast<int>(hat)));
                    tallest.headTop = hat;
                    scenes::CharacterBody body = scenes::buildCharacterBody(world, tallest, kind);
                    body.root->transform().SetParent(car.sitPoint.get(), false);
                    // The pose is applied directly and the vertices are read at once; the world is
                    // not stepped, so neither the animator nor physics can move the figure in
                    // between.
                    body.pose->ApplyMotion(scenes::Motion::carSit, 0.5f,
                                           scenes::ArmsMotion::relaxed);
                    // The top of the skin as drawn: the head, or the hat on it.
                    ASSERT_TRUE(body.skin);
                    // Starts far below any car so the first vertex replaces it; the loop then
                    // keeps the highest one, in the car's own frame rather than the world's.
                    float headTop = -1e9f;
                    for (const platform::Vector3& v : body.skin->skinnedVertices()) {
                        headTop =
                            std::max(headTop, car.root->transform().InverseTransformPoint(v).y);
                    }
                    // Blueprint heights are measured from the car's origin. With a bodyTop of 0.9
                    // and a cabinHeight of 0.6 the underside is at 1.435, and the drawn head must
                    // stay below 1.415.
                    EXPECT_LT(headTop, roofUnderside - 0.02f);
                    world.Destroy(*body.root);
                }
            }
        }
    }
}

TEST_F(VehiclePrefabs, AnUnknownCarTypeIsLoggedAndBuildsAHatchback) {
    const scenes::CarParts car =
        scenes::buildCar(world, static_cast<CarType>(42), {0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(logged("Car type 42 does not exist; a hatchback is built instead"));
    ASSERT_TRUE(car.root);
    EXPECT_EQ(car.root->name(), "Hatchback");
}

TEST_F(VehiclePrefabs, TheStoryCarIsTaggedApartAndCarriesThePassengerSideAndWeaponBoxes) {
    const scenes::CarParts car = scenes::buildStoryCar(world, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(car.root->tag(), "P_Vehicle");
    EXPECT_FALSE(car.driver);
    ASSERT_TRUE(car.passengerSitPoint);
    EXPECT_EQ(car.passengerSitPoint->tag(), "passengerSitPoint");
    EXPECT_EQ(car.passengerSitPoint->layer(), 2);
    EXPECT_TRUE(car.passengerSitPoint->GetComponent<platform::Collider>()->isTrigger());
    // The passenger side is the right-hand side, where the passenger zone and door are.
    const Transform& root = car.root->transform();
    // Positive x in the root's frame is the right. The zone has to lie more than 0.9 m out, while
    // the door and the seat only have to be on that side.
    EXPECT_GT(root.InverseTransformPoint(car.passengerSitPoint->transform().position()).x, 0.9f);
    EXPECT_GT(root.InverseTransformPoint(car.door2nd->position()).x, 0.0f);
    EXPECT_GT(root.InverseTransformPoint(car.sitPoint2->position()).x, 0.0f);
    ASSERT_TRUE(car.weaponBoxes);
    EXPECT_FALSE(car.weaponBoxes->activeSelf());
    expectDoorZone(*car.handleTrigger);
}

TEST_F(VehiclePrefabs, TheMotorbikeHasADoorZoneARiderAndNoDoors) {
    const scenes::BikeParts bike = scenes::buildBike(world, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(bike.root->tag(), "Vehicle");
    EXPECT_EQ(bike.root->layer(), 9);
    EXPECT_EQ(bike.wheels->wheels.size(), 2u);
    expectDoorZone(*bike.handleTrigger);
    ASSERT_TRUE(bike.driver && bike.riderHitBox);
    EXPECT_EQ(bike.riderHitBox->tag(), "Human");
    EXPECT_TRUE(bike.driver->IsChildOf(*bike.sitPoint));
    // The seat hangs below the lean pivot, so the rider tilts with the frame; the tests of hips,
    // feet and hands measure in that pivot's frame for the same reason.
    EXPECT_TRUE(bike.sitPoint->IsChildOf(*bike.controller->leanPivot));
    expectDamageLooksIdle(bike.damage);
}

// Walks the hierarchy depth first, the starting object included, and returns the first object with
// exactly this name, or null when there is none. Starting at the rider keeps the search off
// same-named bones of other figures.
const Transform* findBone(const Transform& under, std::string_view name) {
    if (under.gameObject().name() == name) {
        return &under;
    }
    for (int i = 0; i < under.childCount(); ++i) {
        if (const Transform* found = findBone(under.GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

TEST_F(VehiclePrefabs, TheTrafficRiderSitsAstrideOnTheSaddleFeetOnThePegsHandsOnTheBars) {
    const scenes::BikeParts bike = scenes::buildBike(world, {0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(bike.driver);
    // A few frames let the animator put the rider into its pose before bones are read.
    step(5, 0.02);
    // Where the saddle, the pegs and the grips are on the motorbike's frame: a rider in a
    // car-seat pose, or one set too high or low, misses them.
    struct Spot {
        const char* bone;
        platform::Vector3 at;
        float within;
    };
    // Distances are straight lines in metres: a left foot at (-0.2, 0.33, 0.05) is 0.08 from its
    // peg and passes, one at z = 0.08 is 0.11 off and fails.
    const Spot spots[] = {
        {"Hips", {0.0f, 0.82f, -0.2f}, 0.06f},
        {"Foot.L", {-0.2f, 0.33f, -0.03f}, 0.1f},
        {"Foot.R", {0.2f, 0.33f, -0.03f}, 0.1f},
    };
    const Transform& frame = *bike.controller->leanPivot;
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.bone);
        const Transform* bone = findBone(*bike.driver, spot.bone);
        ASSERT_NE(bone, nullptr);
        const platform::Vector3 at = frame.InverseTransformPoint(bone->position());
        EXPECT_LT(platform::Distance(at, spot.at), spot.within);
    }
}

// Riders of every build, the traffic's and each playable figure on the saddle, close their
// palms round the grips at the handlebar's ends, however long their arms.
TEST_F(VehiclePrefabs, EveryRiderHoldsTheGripsWithBothPalms) {
    const scenes::BikeParts bike = scenes::buildBike(world, {0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(bike.driver);
    // The traffic driver comes first, then one figure per player look. They all share the one seat
    // at once, so the added figures are taken out of the physics below.
    std::vector<const Transform*> riders{bike.driver.get()};
    for (const scenes::CharacterLook& look : scenes::playerLooks()) {
        scenes::CharacterBody body =
            scenes::buildCharacterBody(world, look, scenes::BodyKind::passenger);
        body.root->transform().SetParent(bike.sitPoint.get(), false);
        // Kinematic and without its capsule, the figure neither falls off nor pushes against the
        // bike or the other riders, so the animation alone decides where the hands end up.
        body.rigidbody->setIsKinematic(true);
        body.capsule->setEnabled(false);
        body.animator->SetFloat("CarStatus", 7.0f);  // sitting astride
        riders.push_back(&body.root->transform());
    }
    step(5, 0.02);
    const Transform& frame = *bike.controller->leanPivot;
    struct Grip {
        const char* hand;
        platform::Vector3 at;
    };
    const Grip grips[] = {{"Hand.L", {-0.3f, 1.02f, 0.46f}}, {"Hand.R", {0.3f, 1.02f, 0.46f}}};
    for (const Transform* rider : riders) {
        for (const Grip& grip : grips) {
            SCOPED_TRACE(rider->gameObject().name() + " " + grip.hand);
            const Transform* hand = findBone(*rider, grip.hand);
            ASSERT_NE(hand, nullptr);
            // The middle of the palm, 5 cm beyond the wrist along the hand.
            const platform::Vector3 palm =
                frame.InverseTransformPoint(hand->TransformPoint({0.0f, -0.05f, 0.0f}));
            EXPECT_LT(platform::Distance(palm, grip.at), 0.02f)
                << palm.x << ", " << palm.y << ", " << palm.z;
        }
    }
}

// The second switch view, a car's bonnet, is the rider's eyes on the bike: above and ahead of
// the seated rider's head, not inside the body.
TEST_F(VehiclePrefabs, TheBikesOwnViewIsInFrontOfTheRidersEyes) {
    const scenes::BikeParts bike = scenes::buildBike(world, {0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(bike.driver);
    step(5, 0.02);
    ASSERT_EQ(bike.cameraViewSetting.cameraViews.size(), 3u);
    const Transform* view = bike.cameraViewSetting.cameraViews[1].get();
    const Transform* head = findBone(*bike.driver, "Head");
    ASSERT_TRUE(view && head);
    // Both points are turned into the root's frame and subtracted, giving the way from head to
    // view. A view at (0, 1.6, 0.2) and a head at (0, 1.45, 0) give (0, 0.15, 0.2), 0.25 m long,
    // which meets all three limits.
    const platform::Vector3 fromHead =
        bike.root->transform().InverseTransformPoint(view->position()) -
        bike.root->transform().InverseTransformPoint(head->position());
    EXPECT_GT(fromHead.y, 0.0f);
    EXPECT_GT(fromHead.z, 0.1f);
    EXPECT_LT(glm::length(fromHead), 0.4f);
}

TEST_F(VehiclePrefabs, EveryVehicleSettlesWithItsOriginOnTheGroundWhereTrafficCarriesIt) {
    std::vector<platform::Ref<GameObject>> roots;
    float x = 0.0f;
    for (const CarType type : scenes::kCarTypes) {
        roots.emplace_back(scenes::buildCar(world, type, {x += 10.0f, 0.0f, 0.0f}).root);
    }
    roots.emplace_back(scenes::buildStoryCar(world, {x += 10.0f, 0.0f, 0.0f}).root);
    roots.emplace_back(scenes::buildBike(world, {x += 10.0f, 0.0f, 0.0f}).root);
    for (const auto& root : roots) {
        // Set before the first step, so that the vehicles settle as parked ones rather than
        // driving ones. The component is used unchecked, so the story car and the bike have to
        // carry one too.
        root->GetComponent<platform::TrafficVehicle>()->vehicleStatus =
            platform::VehicleStatus::EmptyOff;
    }
    // 3 s is 150 steps of 0.02 s.
    drive(3.0);
    for (const auto& root : roots) {
        SCOPED_TRACE(root->name());
        EXPECT_NEAR(root->transform().position().y, 0.0f, 0.02f);
        EXPECT_EQ(root->GetComponent<platform::RaycastVehicle>()->wheelsOnGround(),
                  static_cast<int>(root->GetComponent<platform::RaycastVehicle>()->wheels.size()));
    }
}

TEST_F(VehiclePrefabs, TheFinishingHookSeesEveryPartBeforeAnythingWakes) {
    bool ran = false;
    scenes::CarBuild build;
    // Without traffic the builder adds no TrafficVehicle itself, which leaves the hook free to add
    // one; the checks below prove that the built car then refers to the hook's component and that
    // there is just one.
    build.withTraffic = false;
    build.finish = [&ran](scenes::CarParts& car) {
        ran = true;
        // The root is inactive while the hook runs, so a component added here can have its fields
        // set before it wakes.
        EXPECT_FALSE(car.root->activeSelf());
        EXPECT_TRUE(car.handleTrigger && car.sitPoint && car.damage.wreck);
        car.root->AddComponent<platform::TrafficVehicle>().maxSpeed = 7.0f;
    };
    const scenes::CarParts car =
        scenes::buildCar(world, CarType::Van, {0.0f, 0.0f, 0.0f}, platform::kIdentity, build);
    EXPECT_TRUE(ran);
    ASSERT_TRUE(car.traffic);
    EXPECT_EQ(car.traffic->maxSpeed, 7.0f);
    EXPECT_EQ(car.root->GetComponents<platform::TrafficVehicle>().size(), 1u);
}

TEST_F(VehiclePrefabs, TheExplosionPlaysOutAndClearsItself) {
    GameObject* blast =
        world.Instantiate(scenes::explosionPrefab(), {0.0f, 1.0f, 0.0f}, platform::kIdentity);
    ASSERT_NE(blast, nullptr);
    // The reference turns false once the object is destroyed, whereas the raw pointer would dangle
    // after the second stepping.
    platform::Ref<GameObject> held = blast;
    step(30);
    EXPECT_TRUE(held);
    stepSeconds(12.0);
    EXPECT_FALSE(held);
}

TEST_F(VehiclePrefabs, TrafficTemplatesBuildEveryTypeAndRunTheFinishingHookOnEachCopy) {
    int finishedCars = 0;
    int finishedBikes = 0;
    scenes::CarBuild car;
    car.finish = [&finishedCars](scenes::CarParts&) { ++finishedCars; };
    scenes::BikeBuild bike;
    bike.finish = [&finishedBikes](scenes::BikeParts&) { ++finishedBikes; };
    const std::vector<platform::Prefab> prefabs = scenes::trafficVehiclePrefabs(car, bike);
    // One template per car type, with the hatchback first, and the bike last.
    ASSERT_EQ(prefabs.size(), std::size(scenes::kCarTypes) + 1);
    EXPECT_EQ(prefabs.front().name(), "Hatchback");
    EXPECT_EQ(prefabs.back().name(), "Motorbike");
    float x = 0.0f;
    for (const platform::Prefab& prefab : prefabs) {
        GameObject* copy = world.Instantiate(prefab, {x += 10.0f, 0.0f, 0.0f}, platform::kIdentity);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->tag(), "Vehicle");
        EXPECT_NEAR(copy->transform().position().x, x, 1e-4f);
    }
    // Totals of five and one mean the hooks ran once per instantiated copy: a run while the
    // templates were being made would push the counts higher.
    EXPECT_EQ(finishedCars, 5);
    EXPECT_EQ(finishedBikes, 1);
}

}  // namespace
}  // namespace vehicle_test
