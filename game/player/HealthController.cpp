/*
 * Keeps the player's health in the shared GlobalConstant::playerHealth, which trigger contacts
 * lower or refill and which Update copies into HP and checks once a frame. Trigger events sort
 * themselves by tag into melee hits, health bags, money and gun-shop areas. A hit only subtracts
 * health; the death sequence waits for the next Update, which runs it once under the guard of
 * isDead. Start must run first, since it fetches the animator, control, sound manager and shop
 * that the other methods use when present.
 */
#include "game/player/HealthController.h"

#include <string>

#include "game/frontend/SoundManger.h"
#include "game/player/ShopMoneyLabel.h"
#include "game/player/ThirdPersonUserControl.h"
#include "game/state/Data.h"
#include "game/state/GlobalConstant.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/kits/motor/HeadLook.h"
#include "platform/kits/motor/ThirdPersonCharacter.h"
#include "platform/kits/weapons/ObjectPool.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {

constexpr float kFullHealth = 100.0f;
constexpr float kMeleeHitDamage = 1.0f;
constexpr float kBloodLifetime = 1.0f;

// The first behaviour of the scene that is the in-game shop's money label, or null.
platform::Behaviour* findShop(const platform::World& world) {
    // ShopMoneyLabel does not derive from Behaviour, so the cast goes sideways through the shop
    // object, which implements both. A null label stays null. pickUpMoney casts the other way to
    // reach the label again.
    ShopMoneyLabel* label = world.FindObjectOfType<ShopMoneyLabel>();
    return dynamic_cast<platform::Behaviour*>(label);
}

}  // namespace

void HealthController::Start() {
    animator = GetComponentInChildren<platform::Animator>();
    controler = GetComponent<ThirdPersonUserControl>();
    GlobalConstant::playerHealth = HP;
    soundManager = world().FindObjectOfType<SoundManger>();
    if (!soundManager) {
        platform::Log::Warning("HealthController on \"" + name() +
                               "\": no SoundManger in the scene; melee hits are silent");
    }
    GlobalConstant::playerHealth = kFullHealth;
    GlobalConstant::isFastRunnig = false;
    gamePlayStore = findShop(world());
}

void HealthController::Update() {
    HP = GlobalConstant::playerHealth;
    // Health below zero counts as dead too, and isDead keeps the sequence from running again on
    // later frames while health stays at or below zero.
    if (GlobalConstant::playerHealth > 0.0f || isDead) {
        return;
    }
    GlobalConstant::isGameOver = true;
    PlayerDead();
    isDead = true;
    if (auto* headLook = GetComponentInChildren<platform::HeadLook>()) {
        headLook->setEnabled(false);
    }
    if (ThirdPersonUserControl* control = controler.get()) {
        control->setEnabled(false);
    }
}

// The three checks run one after the other on the entering object's tag.
void HealthController::OnTriggerEnter(platform::Collider& other) {
    platform::GameObject& entering = other.gameObject();
    // The tag alone does not hurt: the organ must enter while isEnemyFight is set, so brushing
    // against an idle pedestrian costs nothing.
    if (entering.CompareTag("EnemyfightingOrgan") && GlobalConstant::isEnemyFight) {
        takeMeleeHit();
    }
    if (entering.CompareTag("healthBag")) {
        pickUpHealthBag(entering);
    }
    if (entering.CompareTag("money")) {
        pickUpMoney(entering);
    }
}

void HealthController::OnTriggerStay(platform::Collider& other) {
    if (other.CompareTag("GunShopingPoint")) {
        GlobalConstant::isOnGunShopingPoint = true;
    }
}

// Whatever was left, the next step inside a gun-shop area raises the flag again.
void HealthController::OnTriggerExit(platform::Collider& /*other*/) {
    GlobalConstant::isOnGunShopingPoint = false;
}

void HealthController::takeMeleeHit() {
    if (SoundManger* sounds = soundManager.get()) {
        sounds->PlayerHitedSound();
    }
    platform::Log::Info("istriggerCall");
    // Full health of 100 lasts for 100 hits of 1 point. The damage comes before the pool check, so
    // a scene without a blood effect still hurts the player.
    GlobalConstant::playerHealth -= kMeleeHitDamage;
    auto* pool = world().services().find<platform::ObjectPool>();
    if (!pool || !bloodparticle) {
        return;
    }
    // Without a set spot the blood shows at the character's origin.
    const platform::Transform* spot = particlePos ? particlePos.get() : &transform();
    pool->Spawn(bloodparticle, spot->position(), spot->rotation(), kBloodLifetime);
}

// At full health the bag stays where it is, to be picked up later.
void HealthController::pickUpHealthBag(platform::GameObject& bag) {
    if (GlobalConstant::playerHealth < kFullHealth) {
        GlobalConstant::playerHealth = kFullHealth;
        world().Destroy(bag);
    }
}

void HealthController::pickUpMoney(platform::GameObject& money) {
    // An empty list gives no valid index to draw, so this must be checked before the random pick.
    if (coins.empty()) {
        platform::Log::Error("HealthController on \"" + name() +
                             "\": coins holds no pickup value; the money stays");
        return;
    }
    const int pick = world().random().Range(0, static_cast<int>(coins.size()));
    // With a stored balance of 100 and pick 1 from the default values, the new balance is 100 + 30
    // = 130.
    const int balance = Data::Instance().GetCoins() + coins[static_cast<std::size_t>(pick)];
    Data::Instance().SetCoins(balance);
    if (auto* label = dynamic_cast<ShopMoneyLabel*>(gamePlayStore.get())) {
        label->setMoneyText(std::to_string(balance));
    }
    world().Destroy(money);
}

// Can also be called by name through operations(), so it switches control off itself instead of
// relying on Update to do it.
void HealthController::PlayerDead() {
    if (platform::Animator* a = animator.get()) {
        a->SetBool("isDead", true);
    }
    if (ThirdPersonUserControl* control = controler.get()) {
        control->setEnabled(false);
    }
}

// Each part is looked up and switched on separately, so a missing one does not keep the others
// from coming back.
void HealthController::RecoverPlayer() {
    if (platform::Animator* a = animator.get()) {
        a->setEnabled(true);
    }
    if (auto* capsule = GetComponent<platform::CapsuleCollider>()) {
        capsule->setEnabled(true);
    }
    if (auto* motor = GetComponent<platform::ThirdPersonCharacter>()) {
        motor->setEnabled(true);
    }
    if (ThirdPersonUserControl* control = controler.get()) {
        control->setEnabled(true);
    }
}

const platform::OperationTable* HealthController::operations() const {
    // Built once on the first call and shared by all instances. Callers use these strings, so
    // renaming an entry breaks them.
    static const platform::OperationTable table{
        {"PlayerDead", &HealthController::PlayerDead},
        {"RecoverPlayer", &HealthController::RecoverPlayer},
    };
    return &table;
}

}  // namespace game
