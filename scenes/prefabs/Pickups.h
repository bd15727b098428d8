#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

namespace platform {
class World;
}

namespace scenes {

/// A money bag as a dead character drops it: a coin sack on the ground, tagged "money", with
/// a trigger volume on layer 2 the player walks into.
platform::GameObject& buildMoneyBag(platform::World& world);
/// The money bag as a template, named "MoneyBag".
platform::Prefab moneyBagPrefab();

/// A health bag: a white first-aid case with a red cross, tagged "healthBag", with a trigger
/// volume on layer 2.
platform::GameObject& buildHealthBag(platform::World& world);
/// The health bag as a template, named "HealthBag".
platform::Prefab healthBagPrefab();

/// The guide arrow floating above `character`'s head, pointing along its own forward axis.
/// The arrow object is what the guide turns toward the mission target.
platform::GameObject& buildGuideArrow(platform::World& world, platform::Transform& character);

/// The delivery bag carried on `carrier` (a figure's spine: it sits on the back). Hidden
/// until the story hands the character a delivery.
platform::GameObject& buildDeliveryBag(platform::World& world, platform::Transform& carrier);

}  // namespace scenes
