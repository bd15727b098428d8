#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "scenes/city/RoadNetwork.h"

namespace scenes {

/// A garage's moving parts: the roller shutter and the volume where vehicles open it.
struct GarageObjects {
    platform::Ref<platform::GameObject> garage;  ///< the building, tagged "building"
    /// The shutter's hinge "Shutter": its local z axis runs along the door's width at the
    /// top of the opening, so turning its z angle from 0 to 90 rolls the panel up into the
    /// bay. Its child "ShutterPanel" carries the panel's renderer and collider.
    platform::Ref<platform::GameObject> shutter;
    platform::Ref<platform::GameObject> trigger;  ///< "ShutterTrigger": trigger, layer 2
};

/// Empty marker objects where people and cars start, under "SpawnPoints".
struct CitySpawnObjects {
    platform::Ref<platform::GameObject> player;                    ///< "PlayerStart"
    std::vector<platform::Ref<platform::GameObject>> pedestrians;  ///< "PedestrianSpawn"
    std::vector<platform::Ref<platform::GameObject>> parking;      ///< "ParkingSpot": a parked car
};

/// What `buildCity` made that game components are attached to. Every trigger volume is on
/// layer 2 ("Ignore Raycast").
struct CityObjects {
    platform::Ref<platform::GameObject> root;  ///< "City"
    std::vector<GarageObjects> shutters;       ///< one per garage
    /// Lamps, bins and hydrants: each with a kinematic rigid body (gravity off) and a
    /// collider, ready to be knocked over. A `StreetPropLook` draws the prop merged with the
    /// street while the body is kinematic and on its own once it is not.
    std::vector<platform::Ref<platform::GameObject>> props;
    std::vector<platform::Ref<platform::GameObject>> water;         ///< triggers tagged "pool"
    std::vector<platform::Ref<platform::GameObject>> healthBags;    ///< triggers, "healthBag"
    std::vector<platform::Ref<platform::GameObject>> gunShops;      ///< "GunShopingPoint"
    std::vector<platform::Ref<platform::GameObject>> targetPoints;  ///< tagged "targetPoint"
    CitySpawnObjects spawns;                                        ///< start points
    RoadNetwork roads;  ///< the traffic's roads, in the root's space (see CityPlan)
};

}  // namespace scenes
