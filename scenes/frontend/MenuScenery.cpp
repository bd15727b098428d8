/*
 * Fills the space behind the menu with moving scenery and adds two small readout labels for its
 * panels. All positions come from the loop index rather than from a random source, so the scene is
 * the same at each build. Blocks are created first, then their renderers are marked as not static,
 * and then the component that moves them is added and tuned. The two label helpers pair an empty
 * text with a component that holds a pointer to it.
 */
#include "scenes/frontend/MenuScenery.h"

#include <string>

#include "game/frontend/QualityLabel.h"
#include "game/frontend/Scenery.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/SceneKit.h"
#include "scenes/frontend/ScreenKit.h"

namespace scenes {

using platform::Vector3;

void addMenuScenery(platform::World& world, const CityPlan& plan, Vector3 stage) {
    const CityRect& land = plan.land;
    platform::GameObject& sky = world.CreateGameObject("Clouds");
    for (int i = 0; i < 14; ++i) {
        // Multiplying by 37 and 61 modulo 100 scatters the clouds without repeating a share of the
        // land. Cloud 1 stands at 37% of the width and 61% of the depth, with size 48 and height
        // 162.
        const float x = land.minX + land.width() * static_cast<float>((i * 37) % 100) / 100.0f;
        const float z = land.minZ + land.depth() * static_cast<float>((i * 61) % 100) / 100.0f;
        const float size = 24.0f + static_cast<float>((i * 13) % 5) * 8.0f;
        platform::GameObject& cloud =
            addBlock(world, "Cloud" + std::to_string(i), {x, 150.0f + (i % 4) * 12.0f, z},
                     {size * 1.8f, 6.0f, size}, {0.96f, 0.97f, 1.0f, 1.0f});
        cloud.GetComponent<platform::MeshRenderer>()->isStatic = false;
        cloud.transform().SetParent(&sky.transform(), true);
        auto& drift = cloud.AddComponent<game::Drifter>();
        drift.velocity = {3.0f + static_cast<float>(i % 3), 0.0f, 0.6f};
        drift.wrapDistance = land.width();
    }
    // Potted shrubs either side of the stage, each swaying at its own phase.
    for (int i = 0; i < 4; ++i) {
        const float side = i < 2 ? -1.0f : 1.0f;
        // The offsets are uneven because the stage point is not the middle of the row: plants
        // stand 2.4 to its left and 12.9 to its right, at depths 1.2 and 3.2.
        const Vector3 foot = stage + Vector3(side < 0 ? -2.4f : 12.9f, 0.0f, 1.2f + (i % 2) * 2.0f);
        addBlock(world, "Pot" + std::to_string(i), foot + Vector3(0, 0.3f, 0), {0.5f, 0.45f, 0.5f},
                 {0.55f, 0.32f, 0.2f, 1.0f});
        platform::GameObject& shrub =
            addBlock(world, "Shrub" + std::to_string(i), foot + Vector3(0, 0.45f, 0),
                     {0.2f, 0.2f, 0.2f}, {0.2f, 0.5f, 0.22f, 1.0f});
        shrub.GetComponent<platform::MeshRenderer>()->isStatic = false;
        platform::GameObject& crown =
            addBlock(world, "Crown" + std::to_string(i), foot + Vector3(0, 1.05f, 0),
                     {0.7f, 0.9f, 0.7f}, {0.22f, 0.56f, 0.25f, 1.0f});
        crown.GetComponent<platform::MeshRenderer>()->isStatic = false;
        // The crown hangs on the shrub, so the one Sway on the shrub carries both. The pot is left
        // out of this and stays still.
        crown.transform().SetParent(&shrub.transform(), true);
        auto& sway = shrub.AddComponent<game::Sway>();
        sway.phase = static_cast<float>(i) * 0.9f;
    }
    world.CreateGameObject("DayNight").AddComponent<game::DayNightSwitch>();
}

namespace screens {

void addQualityReadout(platform::GameObject& panel, platform::Vector2 centre) {
    auto& text = addLabel(panel, "QualityLevel", "", centre, {600, 36}, 24, look::kCoins);
    text.gameObject().AddComponent<game::QualityLabel>().label = &text;
}

void addFrameRateLabel(platform::GameObject& panel, platform::Vector2 centre) {
    auto& text = addLabel(panel, "FrameRate", "", centre, {600, 36}, 22, look::kMuted);
    text.gameObject().AddComponent<game::FrameRateCounter>().label = &text;
}

}  // namespace screens
}  // namespace scenes
