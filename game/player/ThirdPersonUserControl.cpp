#include "game/player/ThirdPersonUserControl.h"

#include <cstdint>
#include <string>

#include "game/player/TurnToCamera.h"
#include "game/state/Data.h"
#include "game/state/GameControl.h"
#include "game/state/GlobalConstant.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/CrossPlatformInput.h"
#include "platform/kits/TouchController.h"
#include "platform/kits/motor/ThirdPersonCharacter.h"
#include "platform/render/Camera.h"

namespace game {

using platform::KeyCode;
using platform::Vector3;

namespace {

// Without a GameControl the mode is the enum's zero value, so callers need no null check.
ControlMode currentMode() {
    const GameControl* control = GameControl::manager.get();
    return control ? control->controlMode : ControlMode{};
}

}  // namespace

void ThirdPersonUserControl::Start() {
    // These flags are shared and outlive the component, so they are reset to begin in fist mode,
    // neither aiming nor reloading.
    GlobalConstant::isReloadingTime = false;
    touchControl = world().FindObjectOfType<platform::TouchController>();
    GlobalConstant::isShootControlOn = false;
    GlobalConstant::shootPos = false;
    animator = GetComponentInChildren<platform::Animator>();
    if (platform::Camera* camera = platform::Camera::main(world())) {
        m_Cam = &camera->transform();
        TPSCamera = camera;
    } else {
        platform::Log::Warning(
            "Warning: no main camera found. Third person character needs a Camera tagged "
            "\"MainCamera\", for camera-relative controls.");
    }
    m_Character = GetComponent<platform::ThirdPersonCharacter>();
    // Only reported here: Update and FixedUpdate look the service up again each time and return
    // early without it.
    if (!world().services().find<platform::Input>()) {
        platform::Log::Error("ThirdPersonUserControl on \"" + name() +
                             "\": the world has no input service; the player cannot be steered");
    }
}

void ThirdPersonUserControl::Update() {
    setAnimatorBool("isReloading", GlobalConstant::isReloadingTime);
    const platform::Input* input = world().services().find<platform::Input>();
    if (!input || GlobalConstant::isGameOver || !GameControl::playerControlsShown()) {
        return;
    }
    const std::int64_t frame = time().frameCount;
    const ControlMode mode = currentMode();
    if (mode == ControlMode::simple) {
        if (!m_Jump) {
            m_Jump = input->GetButtonDown("Jump");
        }
        fistKey_.latch(input->GetKeyDown(KeyCode::T), frame);
    } else if (mode == ControlMode::touch) {
        const platform::CrossPlatformInput touch(*input);
        if (!m_Jump) {
            m_Jump = touch.GetButtonDown("Jump");
        }
        gunButton_.latch(touch.GetButtonDown("SwichControlShoot"), frame);
        fistButton_.latch(touch.GetButtonDown("SwichControlFight"), frame);
    }
}

void ThirdPersonUserControl::FixedUpdate() {
    const platform::Input* input = world().services().find<platform::Input>();
    if (!input) {
        return;
    }
    // Under a store or the help panel the player's inputs are hidden with the HUD: the body
    // stands as it would with every key let go.
    if (GlobalConstant::isGameOver || !GameControl::playerControlsShown()) {
        standDown();
        return;
    }
    const ControlMode mode = currentMode();
    bool moveOn = true;
    if (mode == ControlMode::simple) {
        moveOn = simpleInput(*input);
    } else if (mode == ControlMode::touch) {
        moveOn = touchInput(*input);
    }
    if (moveOn) {
        moveCharacter(*input);
    }
}

// Keyboard and engine axes. Returns false when the aiming turn ends the physics step.
bool ThirdPersonUserControl::simpleInput(const platform::Input& input) {
    // Repeated on every step so that a changed CurrrentGun shows its model without a separate
    // notice.
    if (GlobalConstant::isShootControlOn) {
        showCurrentGun();
    }
    h = input.GetAxis("Horizontal");
    v = input.GetAxis("Vertical");

    // The keyboard accepts the aim key in fist mode and with no ammunition.
    const bool aiming = input.GetKey(KeyCode::V);
    const char* pose = GlobalConstant::isPistol ? "isPistol" : "isShooting";
    setAnimatorBool(pose, aiming);
    GlobalConstant::shootPos = aiming;
    if (aiming) {
        // The delay ends the step before moveCharacter, so the character turns toward the camera
        // but gets no move request.
        if (!aimAndFire()) {
            return false;
        }
    } else {
        setMuzzleFlash(false);
    }

    // Must come after the axes are read, because runOn overwrites v. Without stamina the held key
    // falls through to runOff, which restores normal speed.
    if (input.GetKey(KeyCode::LeftShift) && GlobalConstant::playerStamina > 0.0f) {
        runOn();
    } else {
        runOff();
    }

    // Acts again on every step the key stays held.
    if (input.GetKey(KeyCode::B)) {
        if (selectFirstOwnedGun()) {
            GlobalConstant::isShootControlOn = true;
            GlobalConstant::isChangeControllToFire = true;
            gunLayoutSwitch();
        }
    } else {
        // Letting go of the key allows the "no gun" message again, so a long hold logs it once
        // rather than on every step.
        reportedNoGun_ = false;
    }
    if (fistKey_.take(input.GetKeyDown(KeyCode::T), time().frameCount)) {
        GlobalConstant::isShootControlOn = false;
        fistLayoutSwitch();
    }
    return true;
}

// The on-screen controls. Returns false when the aiming turn ends the physics step.
bool ThirdPersonUserControl::touchInput(const platform::Input& input) {
    const platform::CrossPlatformInput touch(input);
    // While the guide is on, both axes are zeroed. Sprint is blocked further down as well, since
    // runOn would otherwise set v to 1 and move the character.
    if (GlobalConstant::isguide) {
        h = 0.0f;
        v = 0.0f;
    } else {
        h = touch.GetAxis("Horizontal");
        v = touch.GetAxis("Vertical");
    }

    // Unlike the keyboard, the fire button counts only in gun mode, and needs at least one round
    // to start the pose.
    if (GlobalConstant::isShootControlOn) {
        const bool fire = touch.GetButton("Fire1");
        const char* pose = GlobalConstant::isPistol ? "isPistol" : "isShooting";
        if (!GlobalConstant::isPistol) {
            platform::Log::Info(std::string(fire ? "True" : "False") + "working");
        }
        if (!fire) {
            setAnimatorBool(pose, false);
            GlobalConstant::shootPos = false;
            setMuzzleFlash(false);
        } else if (GlobalConstant::ammoCount >= 1) {
            setAnimatorBool(pose, true);
            GlobalConstant::shootPos = true;
            if (!aimAndFire()) {
                return false;
            }
        }
        // Held with no ammunition: the pose stays as it was and the character moves.
    }

    if (touch.GetButton("Run") && GlobalConstant::playerStamina > 0.0f &&
        !GlobalConstant::isguide) {
        runOn();
    } else {
        runOff();
    }

    const std::int64_t frame = time().frameCount;
    if (gunButton_.take(touch.GetButtonDown("SwichControlShoot"), frame)) {
        // Each new press may log the "no gun" message once, since the button acts per press and
        // not while held.
        reportedNoGun_ = false;
        if (selectFirstOwnedGun()) {
            GlobalConstant::isChangeControllToFire = true;
            platform::Log::Info("i am shoot control button ");
            GlobalConstant::isShootControlOn = true;
            gunLayoutSwitch();
        }
    }
    if (fistButton_.take(touch.GetButtonDown("SwichControlFight"), frame)) {
        GlobalConstant::isShootControlOn = false;
        fistLayoutSwitch();
    }
    // A one-time request: the flag is cleared after the model is shown, so the next step does not
    // repeat it.
    if (GlobalConstant::isSwitchButtonPress) {
        showCurrentGun();
        GlobalConstant::isSwitchButtonPress = false;
    }
    return true;
}

// Turns toward the camera and counts the first-shot delay down. While the delay runs the
// step ends here (false): no sprint or mode handling, no move request, the jump stays
// latched. Afterwards the muzzle flash blinks at the gun's rate.
bool ThirdPersonUserControl::aimAndFire() {
    const float stepTime = time().deltaTime;
    if (m_Cam) {
        turnToCamera(transform(), *m_Cam, stepTime);
    }
    // With 0.05 s left and steps of 0.02 s, the value goes to 0.03, 0.01 and -0.01: two steps end
    // early and the third goes on to the flash.
    GlobalConstant::firtFireTime -= stepTime;
    if (GlobalConstant::firtFireTime >= 0.0f) {
        return false;
    }
    const int gun = GlobalConstant::CurrrentGun;
    // Returning true lets the character keep moving although this gun has no flash.
    if (gun < 0 || gun >= static_cast<int>(firMuzzules.size())) {
        reportBadGunIndex("firMuzzules");
        return true;
    }
    const float now = static_cast<float>(time().time);
    // nextFireTime holds the time of the last flash, not of the next one. With a rate of 0.1 and a
    // flash at 5.00, a step at 5.06 hides the flash, and one at 5.12 shows it and stores 5.12.
    // During a reload the time still advances but the flash stays hidden.
    if (now > nextFireTime + firMuzzules[static_cast<std::size_t>(gun)].fireRate) {
        nextFireTime = now;
        setMuzzleFlash(!GlobalConstant::isReloadingTime);
    } else {
        setMuzzleFlash(false);
    }
    return true;
}

void ThirdPersonUserControl::moveCharacter(const platform::Input& input) {
    platform::CharacterControls controls;
    controls.crouch = input.GetKey(KeyCode::C);
    controls.jump = m_Jump;
    controls.sprint = isRun;
    Vector3& move = controls.move;
    if (m_Cam) {
        const Vector3 forward = m_Cam->forward();
        m_CamForward = platform::Normalized(Vector3(forward.x, 0.0f, forward.z));
        move = v * m_CamForward + h * m_Cam->right();
    } else {
        move = v * platform::vec3::forward + h * platform::vec3::right;
    }
    m_Controls = controls;
    if (m_Character) {
        m_Character->setControls(controls);
    } else if (!reportedNoMotor_) {
        reportedNoMotor_ = true;
        platform::Log::Error("ThirdPersonUserControl on \"" + name() +
                             "\": no ThirdPersonCharacter on the object; the player cannot move");
    }
    m_Jump = false;
}

// No input acts: the play is over (drowned, or dead while this component still ran), or the
// HUD's controls are hidden under a store or a panel.
// The aim and the sprint are let go, and without move requests the motor stands the body
// still, which gravity and a ragdoll may still move.
void ThirdPersonUserControl::standDown() {
    if (GlobalConstant::shootPos) {
        GlobalConstant::shootPos = false;
        setAnimatorBool("isPistol", false);
        setAnimatorBool("isShooting", false);
        setMuzzleFlash(false);
    }
    if (isRun) {
        runOff();
    }
    m_Jump = false;
}

void ThirdPersonUserControl::runOn() {
    setAnimatorBool("isRunFast", true);
    v = 1.0f;
    isRun = true;
    GlobalConstant::isFastRunnig = true;
}

void ThirdPersonUserControl::runOff() {
    setAnimatorBool("isRunFast", false);
    isRun = false;
    GlobalConstant::isFastRunnig = false;
}

// Gun mode always starts with the first gun bought. With no gun owned there is nothing to
// hold, so the switch is refused and the player stays in fist mode.
bool ThirdPersonUserControl::selectFirstOwnedGun() {
    const std::vector<int> owned = Data::Instance().GetPurchaseItemList();
    if (owned.empty()) {
        if (!reportedNoGun_) {
            reportedNoGun_ = true;
            platform::Log::Info("ThirdPersonUserControl: no gun owned yet; staying in fist mode");
        }
        return false;
    }
    // Callers set gun mode only after this succeeds, so the layout switch finds a gun already
    // selected.
    GlobalConstant::CurrrentGun = owned.front();
    return true;
}

void ThirdPersonUserControl::gunLayoutSwitch() {
    showCurrentGun();
    setLayout(kGunLayoutZones, kFistLayoutZones);
}

void ThirdPersonUserControl::fistLayoutSwitch() {
    hideAllGuns();
    setLayout(kFistLayoutZones, kGunLayoutZones);
}

// The array references accept exactly three zones each. Hiding comes second, so a zone named in
// both lists would end up hidden and disabled.
void ThirdPersonUserControl::setLayout(const int (&shown)[3], const int (&hidden)[3]) {
    platform::TouchController* controller = touchControl.get();
    if (!controller) {
        return;  // a scene without on-screen controls has no layout to switch
    }
    for (const int zone : shown) {
        controller->setHidden(zone, false);
        controller->setButtonEnabled(zone, true);
    }
    for (const int zone : hidden) {
        controller->setHidden(zone, true);
        controller->setButtonEnabled(zone, false);
    }
}

void ThirdPersonUserControl::hideAllGuns() {
    for (const auto& gun : GunsObjects) {
        // Entries may be null, which keeps the list aligned with the gun indices.
        if (gun) {
            gun->SetActive(false);
        }
    }
}

void ThirdPersonUserControl::showCurrentGun() {
    // Hiding everything first leaves at most one model visible. With an index out of range, no gun
    // is shown.
    hideAllGuns();
    const int gun = GlobalConstant::CurrrentGun;
    if (gun < 0 || gun >= static_cast<int>(GunsObjects.size())) {
        reportBadGunIndex("GunsObjects");
        return;
    }
    if (const auto& model = GunsObjects[static_cast<std::size_t>(gun)]) {
        model->SetActive(true);
    }
}

void ThirdPersonUserControl::setMuzzleFlash(bool shown) {
    const int gun = GlobalConstant::CurrrentGun;
    // Silent on a bad index, because this also runs on steps without aiming; aimAndFire reports
    // the index when the player fires.
    if (gun < 0 || gun >= static_cast<int>(firMuzzules.size())) {
        return;
    }
    if (const auto& flash = firMuzzules[static_cast<std::size_t>(gun)].firMuzzul) {
        flash->SetActive(shown);
    }
}

void ThirdPersonUserControl::setAnimatorBool(const char* parameter, bool value) {
    if (platform::Animator* a = animator.get()) {
        a->SetBool(parameter, value);
    }
}

// Logged once per index, as gun mode would otherwise repeat it on every physics step.
void ThirdPersonUserControl::reportBadGunIndex(const char* list) {
    // Only the last reported index is remembered, and both lists share it: indices 5, 5, 7, 5 in
    // turn give three messages.
    const int gun = GlobalConstant::CurrrentGun;
    if (gun == reportedBadIndex_) {
        return;
    }
    reportedBadIndex_ = gun;
    platform::Log::Error("ThirdPersonUserControl on \"" + name() + "\": gun " +
                         std::to_string(gun) + " has no entry in " + list);
}

void ThirdPersonUserControl::GunHide() {
    // The guide arrow carried by the character puts its delivery bag away; a character
    // without one has no bag to hide.
    for (platform::Behaviour* part : gameObject().GetComponentsInChildren<platform::Behaviour>()) {
        const platform::OperationTable* table = part->operations();
        if (table && table->find("BagOf")) {
            part->callOperation("BagOf");
            break;
        }
    }
    // In fist mode the models are already hidden, so there is nothing to put away.
    if (GlobalConstant::isShootControlOn) {
        hideAllGuns();
    }
}

void ThirdPersonUserControl::GunShow() {
    // Undoes GunHide for the gun only, and only in gun mode, so a character in fist mode is not
    // handed a weapon.
    if (GlobalConstant::isShootControlOn) {
        showCurrentGun();
    }
}

const platform::OperationTable* ThirdPersonUserControl::operations() const {
    // GunHide and GunShow are reached by these strings, so the keys must change together with
    // their callers.
    static const platform::OperationTable table{
        {"GunHide", &ThirdPersonUserControl::GunHide},
        {"GunShow", &ThirdPersonUserControl::GunShow},
    };
    return &table;
}

}  // namespace game
