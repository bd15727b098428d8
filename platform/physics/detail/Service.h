#pragma once

// How physics components find their world's physics service. Private to platform/physics.

namespace platform {
class Component;
class PhysicsWorld;
}  // namespace platform

namespace platform::physics {

/// The physics service of the component's world; without one, logs (once per process) that
/// the world lacks physics and returns nullptr.
PhysicsWorld* serviceFor(const Component& component, const char* kind);

}  // namespace platform::physics
