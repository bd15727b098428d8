#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace game {

class VehicleCamera;

/// The input mode every player input is read through. No value 0 exists: a scene that leaves
/// the mode unset makes each reader take its branch for "any other mode".
enum class ControlMode : std::int32_t {
    simple = 1,  ///< keyboard and the engine's input axes
    touch = 2,   ///< the on-screen controls
};

/// The gameplay scene's input mode and the control values the on-screen buttons write and the
/// player, weapon and vehicle code read. The values are process-wide: a reloaded scene keeps
/// them and only replaces `manager`.
class GameControl : public platform::Behaviour {
  public:
    static inline platform::Ref<GameControl> manager;  ///< the current scene's component
    static inline float accelFwd = 0.0f;               ///< forward throttle from the pedal
    static inline float accelBack = 0.0f;              ///< reverse throttle from the pedal
    static inline float steerAmount = 0.0f;            ///< steering from the wheel or buttons
    static inline bool shift = false;                  ///< gear-shift button held
    static inline bool brake = false;                  ///< hand-brake button held
    static inline bool driving = false;                ///< get-in (true) or get-out (false)
    static inline bool jump = false;                   ///< set by the jump button
    static inline bool isShooting = false;             ///< on-screen shoot button held

    ControlMode controlMode{};                         ///< input mode (scene author)
    platform::Ref<platform::GameObject> getInVehicle;  ///< on-screen get-in button
    platform::Ref<VehicleCamera> vehicleCamera;        ///< taken from the registry at start
    float drivingTimer = 0.0f;                         ///< get-in/out lock-out, seconds
    /// The on-foot control set (scene author, optional). The keys stand for its buttons: while
    /// it is hidden (a store, the help panel or a dialogue covers the HUD) the player's keys
    /// act no more than its hidden buttons would.
    platform::Ref<platform::GameObject> playerControls;

    /// Seconds a get-in or get-out press blocks both presses.
    static constexpr float kDrivingLockout = 3.0f;

    /// Becomes the current component and the vehicle kit's source of driving inputs.
    void Awake() override;
    /// Takes the vehicle camera from the traffic manager registry.
    void Start() override;
    /// Runs the lock-out down by the frame time, never below 0.
    void Update() override;

    void VehicleAccelForward(float amount) { accelFwd = amount; }
    void VehicleAccelBack(float amount) { accelBack = amount; }
    void VehicleSteer(float amount) { steerAmount = amount; }
    void VehicleHandBrake(bool b) { brake = b; }
    void VehicleShift(bool b) { shift = b; }
    /// Sets the driving flag, unless a press is still locked out.
    void GetInVehicle();
    /// Clears the driving flag, unless a press is still locked out.
    void GetOutVehicle();
    void Jumping() { jump = true; }
    void shootBtn() { isShooting = true; }
    void shootStop() { isShooting = false; }
    /// Advances the vehicle camera to its next switch view.
    void CameraSwitch();

    /// Whether the player's own inputs reach the character on foot: with no current
    /// component or no control set, always; otherwise while the set shows.
    static bool playerControlsShown();

    const platform::OperationTable* operations() const override;
};

}  // namespace game
