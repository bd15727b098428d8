#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Services.h"

namespace platform {

class ThirdPersonCharacter;
class World;

/// Runs every enabled character motor once per physics step, after all FixedUpdate calls and
/// before the physics step, so each motor acts on the controls its caller gave this step
/// wherever that caller sits in the behaviour order.
class MotorPass : public Service {
  public:
    /// The world's pass, created and hooked into the fixed step on first use.
    static MotorPass& install(World& world);

    /// Starts running `motor` each step (again a no-op when it already runs).
    void add(ThirdPersonCharacter& motor);
    /// Stops running `motor`; safe while the pass runs.
    void remove(const ThirdPersonCharacter& motor);
    /// A new number each call (0, 1, 2, ...), so motors can spread work that they do only on
    /// some steps evenly over the steps, the same way in every run of the same world.
    int nextSerial() { return serials_++; }

  private:
    void run();

    std::vector<Ref<ThirdPersonCharacter>> motors_;  // in the order they were enabled
    bool running_ = false;
    int serials_ = 0;
};

}  // namespace platform
