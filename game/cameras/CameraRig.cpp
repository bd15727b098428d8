#include "game/cameras/CameraRig.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/cameras/PlayerCamera.h"
#include "game/cameras/SwitchViewCamera.h"
#include "game/cameras/VehicleCamera.h"
#include "platform/core/World.h"
#include "platform/render/ParticleEffect.h"

namespace game {

namespace {

constexpr int kCrosshairSize = 32;

// A thin cross with a gap in the middle, so the aimed-at pixel stays visible.
std::shared_ptr<platform::Texture> crosshairTexture(std::string name, std::uint8_t r,
                                                    std::uint8_t g, std::uint8_t b) {
    // Zero-filled, so a pixel the loop skips keeps alpha 0 and stays transparent.
    std::vector<std::uint8_t> rgba(kCrosshairSize * kCrosshairSize * 4, 0);
    const int centre = kCrosshairSize / 2;
    for (int row = 0; row < kCrosshairSize; ++row) {
        for (int column = 0; column < kCrosshairSize; ++column) {
            const int dx = std::abs(column - centre);
            const int dy = std::abs(row - centre);
            // At row 16, column 12 gives dx 4 and dy 0 and is painted; column 13 gives dx 3 and
            // falls in the gap. With the centre at 16 of 0 to 31, the left arm is 13 pixels long
            // and the right one 12.
            const bool onArm = (dx <= 1 && dy >= 4) || (dy <= 1 && dx >= 4);
            if (!onArm) {
                continue;
            }
            std::uint8_t* pixel =
                &rgba[static_cast<std::size_t>(row * kCrosshairSize + column) * 4];
            pixel[0] = r;
            pixel[1] = g;
            pixel[2] = b;
            pixel[3] = 230;
        }
    }
    return platform::Texture::fromPixels(std::move(name), kCrosshairSize, kCrosshairSize,
                                         std::move(rgba));
}

}  // namespace

CameraRig addCameraRig(platform::GameObject& camera, int lineOfSightMask) {
    auto& follow = camera.AddComponent<PlayerCamera>();
    follow.lineOfSightMask = lineOfSightMask;
    // Over the right shoulder, looking at head height; closer and further aside when aiming.
    follow.cameraDistance = 2.8f;
    follow.targetOffset = {0.45f, 1.6f, 0.0f};
    follow.ShotingCameraDistanc = 1.6f;
    follow.ShootingtargetOffset = {0.7f, 1.55f, 0.0f};
    // Quick enough that the aiming framing is reached (within 3 %) half a second into a burst,
    // which starts firing 0.8 s after the aim key goes down.
    follow.distanceSmoothTime = 0.08f;
    follow.crosshairImage = crosshairTexture("crosshair", 255, 255, 255);
    follow.crosshairImage2 = crosshairTexture("crosshair_human", 235, 40, 40);
    // The pool replays a pooled copy by enabling it, which restarts the burst.
    follow.hiteEffect.push_back(
        platform::Prefab("ShotBlood", [](platform::World& world) -> platform::GameObject& {
            platform::GameObject& effect = world.CreateGameObject("ShotBlood");
            effect.AddComponent<platform::ParticleEffect>("Blood");
            return effect;
        }));

    auto& vehicle = camera.AddComponent<VehicleCamera>();
    vehicle.lineOfSightMask = lineOfSightMask;
    vehicle.rotationDamping = 3.0f;
    vehicle.heightDamping = 2.0f;
    vehicle.setEnabled(false);
    camera.AddComponent<SwitchViewCamera>().chase = &vehicle;
    return {follow, vehicle};
}

}  // namespace game
