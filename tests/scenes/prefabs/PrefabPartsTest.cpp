/*
 * Builds characters, guns, pickups and catalogue templates, and checks what the rest of the game
 * relies on to find them: tags, layers, triggers, parents and which objects start hidden. Most
 * expectations are read straight after building, without stepping the world. Tables that tune
 * sizes go into the world's services before the body they should affect is built. The catalogue
 * test at the end runs in a bare world of its own, without the physics and animators that the
 * fixture installs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game/state/StatusInGame.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/prefabs/Catalogue.h"
#include "scenes/prefabs/CharacterBody.h"
#include "scenes/prefabs/GunModels.h"
#include "scenes/prefabs/Pedestrians.h"
#include "scenes/prefabs/Pickups.h"
#include "scenes/prefabs/StrikeSizes.h"
#include "tests/scenes/prefabs/PrefabFixture.h"

namespace {

using platform::Collider;
using platform::GameObject;
using scenes::BodyKind;

class CharacterParts : public prefab_test::PrefabFixture {};

// Every trigger of a body with its tag, so a test can say which tags sit where.
std::multiset<std::string> triggerTags(const GameObject& root) {
    // A multiset keeps repeated tags, so four limbs with one tag count as four. The search
    // includes inactive objects, so a trigger on a hidden part shows up as well.
    std::multiset<std::string> tags;
    for (Collider* c : root.GetComponentsInChildren<Collider>(true)) {
        // Solid colliders, such as the root's capsule, are left out.
        if (c->isTrigger()) {
            tags.insert(c->gameObject().tag());
        }
    }
    return tags;
}

void expectLimbTrigger(const platform::Ref<platform::SphereCollider>& collider, const char* tag) {
    // A failed assertion in a helper ends only the helper, and the calling test carries on.
    ASSERT_TRUE(collider);
    EXPECT_TRUE(collider->isTrigger());
    EXPECT_EQ(collider->gameObject().tag(), tag);
    // The layer keeps these triggers out of ordinary raycasts, so a shot or a look at the body
    // does not stop at a fist.
    EXPECT_EQ(collider->gameObject().layer(), platform::kIgnoreRaycastLayer);
}

TEST_F(CharacterParts, PlayerFistsAndFeetAreFightingOrgansAndTheRootIsThePlayer) {
    const scenes::CharacterBody body =
        scenes::buildCharacterBody(world, scenes::playerLooks()[0], BodyKind::player);
    EXPECT_EQ(body.root->tag(), "Player");
    // The list holds pointers to the body's own members, so the four references are checked in
    // place.
    for (const auto* limb : {&body.fistL, &body.fistR, &body.footL, &body.footR}) {
        expectLimbTrigger(*limb, "fightingOrgan");
    }
    // The fists must hang under the forearms and the feet under the lower legs, or the triggers
    // would stay behind when a punch or kick moves the limb.
    EXPECT_TRUE(body.fistR->gameObject().transform().IsChildOf(*body.bones.lowerArmR));
    EXPECT_TRUE(body.footL->gameObject().transform().IsChildOf(*body.bones.lowerLegL));
    // Compares the whole collection, so a fifth trigger anywhere on the player fails as surely as
    // a missing one.
    EXPECT_EQ(triggerTags(*body.root),
              (std::multiset<std::string>{"fightingOrgan", "fightingOrgan", "fightingOrgan",
                                          "fightingOrgan"}));
    EXPECT_FALSE(body.status);
    EXPECT_EQ(body.root->GetComponent<game::StatusInGame>(), nullptr);
}

TEST_F(CharacterParts, TheWorldsStrikeSizesSizeTheFistsAndFeetOfBodiesBuiltAfterThem) {
    const scenes::CharacterLook& look = scenes::playerLooks()[0];
    const scenes::CharacterBody builtIn = scenes::buildCharacterBody(world, look, BodyKind::player);
    scenes::StrikeSizes sizes;
    sizes.fistRadius = 0.2f;
    sizes.toeReach = 0.15f;
    // Has to be in the services before the second body is built; the first was built without it
    // and serves as the reference.
    world.services().emplace<scenes::StrikeSizeTable>().sizes = sizes;
    const scenes::CharacterBody tuned = scenes::buildCharacterBody(world, look, BodyKind::player);
    // Sizes grow with the body, so the factor is worked out from the untuned fist. If the default
    // radius were 0.1 and the built one 0.11, the factor would be 1.1 and the tuned fist should
    // measure 0.22.
    const float scale = builtIn.fistL->radius() / scenes::StrikeSizes{}.fistRadius;
    EXPECT_NEAR(tuned.fistR->radius(), 0.2f * scale, 1e-5f);
    // The foot's radius was not set in the table, so it has to match the untuned body's.
    EXPECT_NEAR(tuned.footR->radius(), builtIn.footR->radius(), 1e-6f);
    EXPECT_GT(tuned.footL->center().z, builtIn.footL->center().z + 0.05f * scale);
}

TEST_F(CharacterParts, EachKindTagsItsRootAndHandsAndPlaysItsController) {
    struct Case {
        BodyKind kind;
        const char* rootTag;
        const char* handTag;  // null: no fighting colliders
        bool hasStatus;
        const char* controller;
    };
    const Case cases[] = {
        {BodyKind::pedestrian, "Human", "EnemyfightingOrgan", true, "pedestrian.json"},
        {BodyKind::police, "Human", "EnemyfightingOrgan", true, "pedestrian.json"},
        {BodyKind::walker, "Untagged", "EnemyfightingOrgan", false, "walker.json"},
        {BodyKind::passenger, "Untagged", nullptr, false, "passenger.json"},
        {BodyKind::player, "Player", "fightingOrgan", false, "player.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        // The same look goes to every kind, the player included, so the differences found below
        // come from the kind alone.
        const scenes::CharacterBody body =
            scenes::buildCharacterBody(world, scenes::pedestrianLook(3), c.kind);
        EXPECT_EQ(body.root->tag(), c.rootTag);
        if (c.handTag) {
            expectLimbTrigger(body.fistL, c.handTag);
            expectLimbTrigger(body.fistR, c.handTag);
        } else {
            EXPECT_FALSE(body.fistL);
            // A kind without fighting colliders must have no trigger at all, not merely empty
            // references to its fists.
            EXPECT_TRUE(triggerTags(*body.root).empty());
        }
        // The hit collider the crosshair finds is the root's own, with the hit points there.
        EXPECT_EQ(static_cast<bool>(body.status), c.hasStatus);
        if (c.hasStatus) {
            // Status and capsule must sit on the root itself, so that whatever hits the capsule
            // finds the hit points on the same object.
            EXPECT_EQ(&body.status->gameObject(), body.root.get());
            EXPECT_EQ(body.root->GetComponent<platform::CapsuleCollider>(), body.capsule.get());
        }
        ASSERT_TRUE(body.animator);
        ASSERT_TRUE(body.animator->runtimeAnimatorController());
        // The source may hold a whole path, so the file name is looked for inside it.
        EXPECT_NE(body.animator->runtimeAnimatorController()->source.find(c.controller),
                  std::string::npos);
    }
}

TEST_F(CharacterParts, BodyStandsOnItsFeetWithAnUprightCapsuleBodyForTheMotor) {
    for (const scenes::CharacterLook& look : scenes::playerLooks()) {
        SCOPED_TRACE(look.name);
        const scenes::CharacterBody body =
            scenes::buildCharacterBody(world, look, BodyKind::player);
        ASSERT_TRUE(body.rigidbody && body.capsule);
        // Without this, physics could tip the capsule over; the motor expects it to stay upright.
        EXPECT_TRUE(body.rigidbody->freezeRotation());
        EXPECT_FALSE(body.capsule->isTrigger());
        // Centre height minus half the height gives the lower end: 0.9 - 1.8 / 2 = 0. The body
        // therefore rests on the ground exactly when its root is at ground level.
        EXPECT_NEAR(body.capsule->center().y - body.capsule->height() * 0.5f, 0.0f, 1e-4f);
        EXPECT_NEAR(body.capsule->height(), look.height, 0.05f);
        // Feet on the ground, head at the top, hands at the sides.
        const float soles = body.bones.footL->position().y;
        // The body is built at the origin and not stepped, so world heights can be read as heights
        // above the ground. The foot bone sits a little above the sole, hence a range and not
        // zero.
        EXPECT_GT(soles, 0.0f);
        EXPECT_LT(soles, 0.12f);
        EXPECT_GT(body.head->position().y, look.height * 0.78f);
        EXPECT_LT(body.bones.handL->position().x, 0.0f);
        EXPECT_GT(body.bones.handR->position().x, 0.0f);
        EXPECT_TRUE(body.gunSocket->IsChildOf(*body.bones.handR));
        // The ragdoll waits, inactive, and nothing else carries a body of its own.
        ASSERT_TRUE(body.ragdoll && body.ragdollRoot);
        EXPECT_FALSE(body.ragdollRoot->activeSelf());
        // Inactive children are searched too. A second rigid body under the model would be moved
        // by physics on its own instead of following the root, so the ragdoll's bodies have to
        // live outside the model.
        EXPECT_EQ(body.model->GetComponentsInChildren<platform::Rigidbody>(true).size(), 0u);
    }
}

TEST_F(CharacterParts, EveryLookBuildsAndLooksDiffer) {
    std::set<std::string> torsoColours;
    // Turns a colour into text so that a set can tell equal colours from different ones.
    const auto colourKey = [](const platform::Color& c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    };
    for (const scenes::CharacterLook& look : scenes::playerLooks()) {
        // The result is not kept. Building is the check here: a part that goes wrong should show
        // up in the log read at the end.
        scenes::buildCharacterBody(world, look, BodyKind::player);
        torsoColours.insert(colourKey(look.shirt));
    }
    EXPECT_EQ(torsoColours.size(), 4u) << "the four playable characters must not share a shirt";
    std::set<std::string> pedestrianShirts;
    for (std::uint32_t seed = 0; seed < 24; ++seed) {
        const scenes::CharacterLook look = scenes::pedestrianLook(seed);
        // Asking twice with one seed must give the same shirt, so a pedestrian's look can be
        // rebuilt from its seed alone.
        EXPECT_EQ(colourKey(look.shirt), colourKey(scenes::pedestrianLook(seed).shirt));
        pedestrianShirts.insert(colourKey(look.shirt));
        scenes::buildCharacterBody(world, look, BodyKind::pedestrian);
        scenes::buildCharacterBody(world, scenes::policeLook(seed), BodyKind::police);
    }
    // 24 seeds need only five different shirts, which leaves room for repeats while ruling out a
    // crowd dressed alike.
    EXPECT_GE(pedestrianShirts.size(), 5u);
    // Two frames let the new parts run, so that failures from their first updates are logged as
    // well.
    step(2);
    EXPECT_FALSE(logged("failed"));
}

TEST_F(CharacterParts, ArmedRolesCarryAHiddenGunAndPoliceWearTheUniform) {
    using scenes::PedestrianRole;
    // Counts from 0 up to Other, so it relies on Other being the last role. One added after it
    // would be skipped here.
    for (int r = 0; r <= static_cast<int>(PedestrianRole::Other); ++r) {
        const auto role = static_cast<PedestrianRole>(r);
        SCOPED_TRACE(r);
        const scenes::PedestrianBody p = scenes::buildPedestrianBody(world, role, 7);
        EXPECT_EQ(p.body.root->tag(), "Human");
        ASSERT_TRUE(p.body.status);
        const bool armed = role == PedestrianRole::Shooter || role == PedestrianRole::PoliceMan ||
                           role == PedestrianRole::PoliceManStatic;
        // Works in both directions: armed roles must have a gun, and for the other roles the
        // reference must be empty.
        EXPECT_EQ(static_cast<bool>(p.gun.model), armed);
        if (armed) {
            EXPECT_TRUE(p.gun.model->transform().IsChildOf(*p.body.gunSocket));
            // The gun is in the hand from the start but inactive, so the role looks unarmed until
            // something switches it on.
            EXPECT_FALSE(p.gun.model->activeSelf());
        }
    }
}

class GunModels : public prefab_test::PrefabFixture {};

TEST_F(GunModels, SetIsInIndexOrderWithHiddenModelsAndFlashesAtTheMuzzle) {
    // A plain object takes the place of the hand. Nothing else hangs under it, so the child
    // numbers checked below are those of the guns alone.
    GameObject& socket = world.CreateGameObject("Socket");
    const scenes::GunSet set = scenes::buildGunSet(world, socket.transform());
    // Stops the test on a wrong count, since the loop indexes the list up to kGunCount.
    ASSERT_EQ(set.guns.size(), static_cast<std::size_t>(scenes::kGunCount));
    int pistols = 0;
    for (int i = 0; i < scenes::kGunCount; ++i) {
        SCOPED_TRACE(i);
        const scenes::GunModel& gun = set.guns[static_cast<std::size_t>(i)];
        ASSERT_TRUE(gun.model && gun.muzzle && gun.flash);
        EXPECT_EQ(gun.model->name(), scenes::gunName(i));
        // Hierarchy order is index order: launchers collected from it line up with the index.
        EXPECT_EQ(&socket.transform().GetChild(i), &gun.model->transform());
        // The lists from models() and flashes() must keep the same order, as code holding only an
        // index uses it for both.
        EXPECT_EQ(set.models()[static_cast<std::size_t>(i)], gun.model);
        EXPECT_EQ(set.flashes()[static_cast<std::size_t>(i)], gun.flash);
        EXPECT_FALSE(gun.model->activeSelf());
        EXPECT_FALSE(gun.flash->activeSelf());
        // The flash hangs under the muzzle, so it appears at the barrel's end wherever the hand
        // points the gun.
        EXPECT_TRUE(gun.flash->transform().IsChildOf(*gun.muzzle));
        EXPECT_GT(gun.muzzle->localPosition().z, 0.1f) << "the muzzle lies ahead of the grip";
        EXPECT_EQ(gun.isPistol, scenes::gunIsPistol(i));
        pistols += gun.isPistol ? 1 : 0;
    }
    EXPECT_GE(pistols, 2);
    EXPECT_GE(scenes::kGunCount - pistols, 2);
    // Two guns sharing one mesh would look the same in the hand although their names differ.
    EXPECT_NE(set.guns[0].model->GetComponent<platform::MeshRenderer>()->mesh,
              set.guns[1].model->GetComponent<platform::MeshRenderer>()->mesh);
}

// The store's turntable: a pistol of a fifth of a metre and a rifle of a metre both come out
// as large as the view allows, turning about their middle.
TEST_F(GunModels, PreviewsFillTheirBoxAndTurnAboutTheirMiddle) {
    constexpr float length = 1.8f;
    constexpr float height = 0.8f;
    for (int i = 0; i < scenes::kGunCount; ++i) {
        SCOPED_TRACE(scenes::gunName(i));
        GameObject* holder = scenes::buildGunPreview(world, i, length, height);
        ASSERT_NE(holder, nullptr);
        // Moved only after it was built, so the shape must follow its holder. The last check would
        // fail if the gun had been centred in world space.
        holder->transform().setPosition({3.0f, 10.0f, -2.0f});
        const auto renderers = holder->GetComponentsInChildren<platform::MeshRenderer>();
        ASSERT_FALSE(renderers.empty());
        // Unlike the guns in a hand, a preview has to be visible straight away.
        EXPECT_TRUE(renderers[0]->gameObject().activeInHierarchy());
        const platform::Bounds shape = renderers[0]->bounds();
        // Extents are half sizes, hence the doubling.
        const platform::Vector3 size = shape.extents() * 2.0f;
        EXPECT_LE(size.z, length + 1e-3f);
        EXPECT_LE(size.y, height + 1e-3f);
        // One side has to touch the box while neither exceeds it. A gun 1.0 long and 0.3 high can
        // grow by 1.8, to 1.8 by 0.54, and length is the limit. One 0.2 long and 0.15 high reaches
        // the height first, at about 1.07 by 0.8.
        EXPECT_TRUE(std::abs(size.z - length) < 1e-3f || std::abs(size.y - height) < 1e-3f)
            << size.z << " x " << size.y << " m";
        EXPECT_LT(glm::length(shape.center() - holder->transform().position()), 1e-3f);
    }
}

TEST_F(GunModels, IndexOutsideTheGunsIsLoggedAndGivesNothing) {
    // The two indices just outside the valid range, one on each side.
    for (const int index : {-1, scenes::kGunCount}) {
        const scenes::GunModel gun = scenes::buildGunModel(world, index, nullptr);
        EXPECT_FALSE(gun.model);
        EXPECT_FALSE(scenes::gunIsPistol(index));
        EXPECT_EQ(scenes::buildGunPreview(world, index, 1.0f, 1.0f), nullptr);
    }
    EXPECT_TRUE(logged("Gun model -1 does not exist"));
    // The message spells out kGunCount as 5, so adding or removing a gun means changing this text
    // too.
    EXPECT_TRUE(logged("Gun model 5 does not exist"));
}

class Pickups : public prefab_test::PrefabFixture {};

TEST_F(Pickups, BagsAreTaggedTriggerVolumesOnTheIgnoreRaycastLayer) {
    struct Case {
        platform::Prefab prefab;
        const char* tag;
    };
    const Case cases[] = {{scenes::moneyBagPrefab(), "money"},
                          {scenes::healthBagPrefab(), "healthBag"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GameObject* bag =
            world.Instantiate(c.prefab, platform::Vector3(2.0f, 0.0f, 1.0f), platform::kIdentity);
        ASSERT_NE(bag, nullptr);
        EXPECT_EQ(bag->tag(), c.tag);
        EXPECT_EQ(bag->layer(), platform::kIgnoreRaycastLayer);
        const auto colliders = bag->GetComponentsInChildren<Collider>();
        // One collider on the bag's own object, so the object that is touched is also the one that
        // carries the tag.
        ASSERT_EQ(colliders.size(), 1u);
        EXPECT_TRUE(colliders[0]->isTrigger());
        EXPECT_EQ(&colliders[0]->gameObject(), bag);
        EXPECT_NE(bag->GetComponent<platform::MeshRenderer>(), nullptr);
    }
}

TEST_F(Pickups, GuideArrowFloatsOverTheHeadAndTheDeliveryBagWaitsHiddenOnTheBack) {
    const scenes::CharacterBody body =
        scenes::buildCharacterBody(world, scenes::playerLooks()[1], BodyKind::player);
    GameObject& arrow = scenes::buildGuideArrow(world, body.root->transform());
    // Measured from the head, not the ground, so the arrow clears characters of different heights.
    EXPECT_GT(arrow.transform().position().y, body.head->position().y + 0.3f);
    EXPECT_TRUE(arrow.activeInHierarchy());
    // A solid arrow, as tall as it is wide rather than a flat slab, longer than it is wide,
    // its point on its axis straight ahead, shaded by the sun.
    const auto* look = arrow.GetComponent<platform::MeshRenderer>();
    ASSERT_NE(look, nullptr);
    // These bounds belong to the mesh itself, so the proportions do not depend on where the arrow
    // floats or how it is turned.
    const platform::Bounds& shape = look->mesh->bounds();
    EXPECT_GT(shape.extents().y, 0.9f * shape.extents().x);
    EXPECT_GT(shape.extents().z, 1.8f * shape.extents().x);
    EXPECT_NEAR(shape.center().z, 0.0f, 0.05f) << "it turns about its middle";
    const platform::Vector3* point = &look->mesh->vertices.front();
    for (const platform::Vector3& v : look->mesh->vertices) {
        // Searches for the vertex furthest ahead. On a tie the earlier one stays, as only a
        // strictly greater z replaces it.
        point = v.z > point->z ? &v : point;
    }
    // The distance of the tip from the z axis; an arrow with an off-centre tip would seem to point
    // past its goal.
    EXPECT_LT(std::hypot(point->x, point->y), 1e-4f);
    EXPECT_FALSE(look->material->unlit);
    GameObject& bag = scenes::buildDeliveryBag(world, *body.bones.spine);
    EXPECT_FALSE(bag.activeSelf());
    // The body faces along +z and has not been turned, so a smaller z means behind the back.
    EXPECT_LT(bag.transform().position().z, body.bones.spine->position().z);
}

TEST(PrefabCatalogue, OffersFourPlayableBodiesAndFindsEveryTemplateByName) {
    const auto& players = scenes::characterPrefabs();
    ASSERT_EQ(players.size(), 4u);
    // No physics or animator system is installed in this world, so the templates must also
    // instantiate without them.
    platform::World world;
    for (std::size_t i = 0; i < players.size(); ++i) {
        // The number in the name is the index in the list, so a player can be picked by either.
        EXPECT_EQ(players[i].name(), "Player" + std::to_string(i));
        GameObject* root = world.Instantiate(players[i]);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->tag(), "Player");
    }
    for (const char* name : {"Player2", "Fighter", "Runner", "Shooter", "PoliceManStatic",
                             "PoliceMan", "Other", "MoneyBag", "HealthBag"}) {
        EXPECT_TRUE(scenes::findPrefab(name)) << name;
    }
    // Emptied first, so the message found below can come only from the lookup that follows.
    platform::Log::clear();
    EXPECT_FALSE(scenes::findPrefab("Dragon"));
    EXPECT_TRUE(platform::Log::contains("No prefab called 'Dragon'"));
}

}  // namespace
