/*
 * Converts lengths between a reference layout and the actual screen, and switches groups of
 * objects or their 2D colliders. The getM functions go from reference size to screen pixels and
 * the getR functions go back, all through the same percentage step. Missing input is logged and
 * tolerated: a conversion without a usable screen gives 0, and a group call skips the bad entry
 * and carries on with the rest.
 */
#include "game/util/AppController.h"

#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Screen.h"

namespace game {
namespace {

enum class Side { Width, Height };

// The screen's size along `side` in pixels, or nothing (logged) when there is no screen to
// measure.
float screenSide(platform::World& world, Side side, std::string_view caller) {
    const auto* screen = world.services().find<platform::Screen>();
    // A missing screen counts as 0 pixels, so it shares the warning path with a screen that has no
    // size; the message tells the two apart.
    const int pixels = !screen ? 0 : side == Side::Width ? screen->width : screen->height;
    if (pixels <= 0) {
        platform::Log::Warning(std::string(caller) + (screen
                                                          ? ": the screen has no size; reads 0"
                                                          : ": this world has no screen; reads 0"));
        return 0.0f;
    }
    return static_cast<float>(pixels);
}

// size → percentage of `from` → the same percentage of `to`.
float throughPercentage(float size, float from, float to) {
    // A size of 200 with from 800 and to 1600 is 25 percent, which gives 400. from must not be
    // zero, which the callers ensure by testing the screen side first.
    return ((size * 100.0f) / from) / 100.0f * to;
}

}  // namespace

float AppController::getMWidth(platform::World& world, float pWidth) {
    const float width = screenSide(world, Side::Width, "getMWidth");
    return width > 0.0f ? throughPercentage(pWidth, kReferenceWidth, width) : 0.0f;
}

float AppController::getMHeight(platform::World& world, float pHeight) {
    const float height = screenSide(world, Side::Height, "getMHeight");
    return height > 0.0f ? throughPercentage(pHeight, kReferenceHeight, height) : 0.0f;
}

float AppController::getRWidth(platform::World& world, float pWidth) {
    const float width = screenSide(world, Side::Width, "getRWidth");
    // Here the screen side is the divisor, so the test also prevents a division by zero.
    return width > 0.0f ? throughPercentage(pWidth, width, kReferenceWidth) : 0.0f;
}

float AppController::getRHeight(platform::World& world, float pHeight) {
    const float height = screenSide(world, Side::Height, "getRHeight");
    return height > 0.0f ? throughPercentage(pHeight, height, kReferenceHeight) : 0.0f;
}

void AppController::ButtonsOff(std::span<platform::GameObject* const> offButton, bool trueOrFalse) {
    for (std::size_t i = 0; i < offButton.size(); ++i) {
        if (!offButton[i]) {
            platform::Log::Warning("ButtonsOff: entry " + std::to_string(i) +
                                   " holds no object; skipped");
            continue;
        }
        // The flag is passed on as it is: true switches the objects on and false switches them
        // off, whatever the function's name suggests.
        offButton[i]->SetActive(trueOrFalse);
    }
}

void AppController::CollidersOff(std::span<platform::GameObject* const> offCollider,
                                 bool trueOrFalse) {
    for (std::size_t i = 0; i < offCollider.size(); ++i) {
        platform::GameObject* object = offCollider[i];
        if (!object) {
            platform::Log::Warning("CollidersOff: entry " + std::to_string(i) +
                                   " holds no object; skipped");
            continue;
        }
        // One collider per object is switched, the one GetComponent returns; the object itself
        // stays active.
        auto* collider = object->GetComponent<platform::Collider2D>();
        if (!collider) {
            platform::Log::Warning("CollidersOff: " + object->name() +
                                   " has no 2D collider; skipped");
            continue;
        }
        collider->setEnabled(trueOrFalse);
    }
}

}  // namespace game
