/*
 * Drives the city's characters with a coroutine that takes one decision pass every 0.1 s. Each
 * pass syncs the agent with the body, checks hit points, sets the level of detail and then acts by
 * role, sending the agent's desired velocity to the motor. Punches, gunfire, collisions and being
 * thrown out of a car arrive between passes; apart from a death, they mostly change flags, speeds
 * and animator parameters, and isAttack then steers the next pass from wandering to engaging.
 * Start must fetch the components and set isActive before the routine begins. Deaths from hit
 * points, strikes and vehicles all end in Dead, which runs its sequence once.
 */
#include "game/npc/AICharacterControl.h"

#include <cmath>
#include <limits>

#include "game/frontend/SoundManger.h"
#include "game/npc/CharacterRoster.h"
#include "game/npc/NavmeshSampling.h"
#include "game/npc/PeopleCensus.h"
#include "game/npc/SharedSoundManger.h"
#include "game/npc/ViewDetail.h"
#include "game/player/FightController.h"
#include "game/player/guns/WeaponController.h"
#include "game/state/AIContoller.h"
#include "game/state/GlobalConstant.h"
#include "game/state/StatusInGame.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/kits/motor/CharacterControls.h"
#include "platform/kits/motor/ThirdPersonCharacter.h"
#include "platform/kits/weapons/ObjectPool.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using Role = AICharacterControl::CharacterAction;
using platform::Vector3;

namespace {

constexpr float kPassInterval = 0.1f;       // seconds between two decision passes
constexpr float kFightLength = 8.0f;        // seconds a punched fighter fights
constexpr float kRunOverSpeed = 4.0f;       // m/s a vehicle must exceed to kill
constexpr float kWanderRadius = 200.0f;     // m, reach of a new wander destination
constexpr float kChaseSpeed = 6.0f;         // agent speed of chasers and of those fleeing
constexpr float kRunnerSpeed = 7.0f;        // agent speed of a punched runner
constexpr float kRagdollTime = 10.0f;       // seconds a body lies before it is removed
constexpr float kBloodLifeTime = 1.0f;      // seconds the run-over blood shows
constexpr float kResetStopping = 14.0f;     // m, ResetStopingDistance
constexpr float kTurnFactor = 10.0f;        // facing blend factor while engaged
constexpr float kAlertTurnFactor = 100.0f;  // an alerted officer faces the player at once

// Tests for positive infinity only, the value distanceToGoal returns when there is neither a
// usable path length nor a player.
bool isFinite(float distance) {
    return distance != std::numeric_limits<float>::infinity();
}

}  // namespace

void AICharacterControl::Awake() {
    CharacterRoster::of(world()).add(gameObject());
}

void AICharacterControl::Start() {
    // Other characters keep an empty reference, so handsUp and the cry in OnTriggerEnter test it
    // before each use.
    if (charaterAction == Role::PoliceManStatic || charaterAction == Role::PoliceMan || isWoman) {
        soundManger = sharedSoundManger(world());
    }
    h_animator = GetComponent<platform::Animator>();
    // A character with the role Other keeps an empty agent, which is why the navigation code below
    // tests the reference each time.
    if (charaterAction != Role::Other) {
        agent = GetComponent<platform::NavMeshAgent>();
    }
    character = GetComponent<platform::ThirdPersonCharacter>();
    status = GetComponent<StatusInGame>();
    if (!status) {
        platform::Log::Warning("AICharacterControl on \"" + name() +
                               "\" has no StatusInGame; it cannot be hurt");
    }
    if (charaterAction != Role::Other && !agent) {
        platform::Log::Warning("AICharacterControl on \"" + name() +
                               "\" has no NavMeshAgent; it stands where it is");
    }
    if (platform::NavMeshAgent* a = agent.get()) {
        // The motor moves the body; the agent plans the way and is told where the body went.
        a->updatePosition = false;
        a->updateRotation = false;
        // Saved before any chase, flight or fight changes the agent's speed; giveUpChase restores
        // this value.
        roundSpeed_ = a->speed;
    }
    // Must be set before ChangePosition, because the routine tests it before its first pass and
    // would end at once.
    isActive = true;
    if (charaterAction != Role::Other) {
        // A static officer gets no destination, so it stays at its post until activeEnemy is set;
        // the other roles start with a walk to a random point.
        if (charaterAction == Role::PoliceManStatic) {
            playerFind();
        } else if (platform::NavMeshAgent* a = agent.get()) {
            a->SetDestination(RandomNavmeshLocation(kWanderRadius));
        }
    }
    ChangePosition();
}

void AICharacterControl::OnDestroy() {
    // Ends the decision loop at its next test, also after a death that did not come through
    // decide().
    isActive = false;
}

Vector3 AICharacterControl::RandomNavmeshLocation(float radius) {
    return randomNavmeshLocation(world(), transform().position(), radius, &randomDirection);
}

void AICharacterControl::MuckAbout() {
    if (platform::NavMeshAgent* a = agent.get()) {
        a->SetDestination(RandomNavmeshLocation(kWanderRadius));
    }
}

void AICharacterControl::playerFind() {
    // Leaves player empty when no object has the tag; decide() tries again on later passes while
    // the character is engaged.
    platform::GameObject* found = world().FindWithTag("Player");
    player = found ? &found->transform() : nullptr;
}

void AICharacterControl::ChangePosition() {
    StartCoroutine(decisionRoutine());
}

platform::Routine AICharacterControl::decisionRoutine() {
    while (isActive) {
        decide();
        co_await platform::WaitForSeconds(kPassInterval);
    }
}

// One decision pass.
void AICharacterControl::decide() {
    if (platform::NavMeshAgent* a = agent.get()) {
        // The agent plans from this position. Without the update its idea of where it stands would
        // part from the body the motor moves, and the steering would be wrong.
        a->setNextPosition(transform().position());
    }
    // Hit points set to 0 from outside are noticed here, so such a death can come up to one pass,
    // 0.1 s, after the shot.
    if (status && status->hp <= 0.0f) {
        Dead();
        isActive = false;
    }
    if (thrownOut_) {
        // Cleared before the reaction so that one throw-out is answered once. As this comes before
        // the switch, a fighter, shooter or officer already acts as engaged in this same pass.
        thrownOut_ = false;
        reactToThrowOut();
    }
    pickDetail();
    // Static officers look for the player too: the player may be placed after they started.
    if ((isAttack || isPlayerInRange || activeEnemy) && !player) {
        playerFind();
    }
    switch (charaterAction) {
        case Role::Fighter:
            if (!isAttack) {
                wanderStep();
                break;
            }
            if (agent && player) {
                agent->SetDestination(player->position());
            }
            facingStep(kTurnFactor);
            // Within the stopping distance the fighter stands with its motor off; beyond it the
            // motor goes back on and follows the agent. With no agent the limit is 0, and no
            // movement is sent.
            if (distanceToGoal() <= (agent ? agent->stoppingDistance : 0.0f)) {
                switchMotor(false);
                setBool("walkInAttack", false);
            } else {
                switchMotor(true);
                setBool("walkInAttack", true);
                if (agent) {
                    moveMotor(agent->desiredVelocity());
                }
            }
            break;
        case Role::Runner:
            wanderStep();
            break;
        case Role::Shooter:
        case Role::PoliceMan:
            // The distance test comes first, so a character whose player has got away drops the
            // chase in this pass and sends the agent no further player position.
            if (isAttack && playerGotAway()) {
                giveUpChase();
            } else if (isAttack) {
                chaseAndShoot(charaterAction == Role::PoliceMan);
            } else {
                wanderStep();
            }
            // Runs after the action, so at game over a chaser finishes this pass and wanders from
            // the next one on.
            gameOverStep();
            break;
        case Role::PoliceManStatic:
            actAsPoliceManStatic();
            break;
        case Role::Other:
            break;
    }
}

// Far from the view the motor casts for the ground, the animator advances and the agent
// steers less often; anyone engaged with the player keeps every step and frame.
void AICharacterControl::pickDetail() {
    const bool engaged = isAttack || isPlayerInRange || activeEnemy;
    // An interval of 1 means every step and frame. The distance lookup is skipped for engaged
    // characters, whose aim and footing must stay exact.
    const int interval = engaged ? 1 : viewDetailInterval(world(), transform().position());
    if (platform::ThirdPersonCharacter* motor = character.get()) {
        motor->setGroundProbeInterval(interval);
    }
    if (platform::Animator* animator = h_animator.get()) {
        animator->setAdvanceInterval(interval);
    }
    if (platform::NavMeshAgent* a = agent.get()) {
        a->setStepInterval(interval);
    }
}

// Engaged shooters and officers close in on the player and shoot, or fight at arm's length.
void AICharacterControl::chaseAndShoot(bool police) {
    if (agent && player) {
        // Asked for again on every pass because the player moves; distanceToGoal covers the time
        // until the new path is ready.
        agent->SetDestination(player->position());
    }
    facingStep(kTurnFactor);
    const float distance = distanceToGoal();
    // With a stopping distance of 14 and a melee range of 2, a player 20 m away is chased, one 10
    // m away is shot at and one 1.5 m away is fought by hand. If the distance is infinite neither
    // branch runs, and the character keeps its present state.
    if (distance <= (agent ? agent->stoppingDistance : 0.0f)) {
        if (police) {
            handsUp(true);
            // An officer stands still while it threatens; standDown switches the motor on again
            // once the player moves out of the stopping distance.
            switchMotor(false);
        }
        rangeDecision();
    } else if (isFinite(distance)) {
        if (police) {
            handsUp(false);
        }
        standDown();
        if (agent) {
            moveMotor(agent->desiredVelocity());
        }
    }
}

void AICharacterControl::actAsPoliceManStatic() {
    // Runs once per alert: activeEnemy stays set during the chase, but isPlayerInRange then blocks
    // this branch until it is cleared.
    if (activeEnemy && !isPlayerInRange && !GlobalConstant::isGameOver) {
        isPlayerInRange = true;
        if (platform::NavMeshAgent* a = agent.get()) {
            if (!a->enabled()) {
                a->setEnabled(true);
            }
            a->speed = kChaseSpeed;
            // The order matters: the agent is enabled, then placed where the body stands, then
            // asked for a path, so that the path starts from the body.
            a->Warp(transform().position());
            if (player) {
                a->SetDestination(player->position());
            }
        }
        facingStep(kAlertTurnFactor);
        setBool("isShooter", true);
        shootingDecision();
        const float distance = distanceToGoal();
        // A player beyond the stopping distance must be chased first, so the gun just drawn is put
        // away and the motor switched on.
        if (distance > (agent ? agent->stoppingDistance : 0.0f) && isFinite(distance)) {
            handsUp(false);
            standDown();
        }
    }
    if (!isPlayerInRange) {
        return;
    }
    if (playerGotAway()) {
        // Stood down; the activator zone alerts it again when the player comes back.
        isPlayerInRange = false;
        // Both flags must be cleared: with activeEnemy left set, the next pass would alert the
        // officer again at once.
        activeEnemy = false;
        giveUpChase();
        return;
    }
    chaseAndShoot(true);
    if (GlobalConstant::isGameOver) {
        wanderStep();
        setBool("onGameOver", true);
        // With this flag cleared and isGameOver set, the alert branch above stays closed even
        // though activeEnemy may still be true.
        isPlayerInRange = false;
    }
}

void AICharacterControl::wanderStep() {
    platform::NavMeshAgent* a = agent.get();
    if (!a) {
        return;
    }
    // On arrival this pass only picks a new destination; movement towards it starts on a later
    // pass.
    if (a->remainingDistance() <= a->stoppingDistance) {
        MuckAbout();
    } else {
        // Half the desired velocity gives the walking pace, so an agent speed of 7 sends at most
        // 3.5 to the motor. Fleeing characters move through here too, and are faster only because
        // their agent speed was raised.
        moveMotor(a->desiredVelocity() * 0.5f);
    }
}

void AICharacterControl::facingStep(float factor) {
    if (!player) {
        return;
    }
    const Vector3 toPlayer = player->position() - transform().position();
    // A direction of almost zero length gives no usable rotation, so the character keeps its
    // facing.
    if (glm::length(toPlayer) < 1e-4f) {
        return;
    }
    targetlook = platform::LookRotation(toPlayer);
    // The share of the remaining turn made in this call, capped at 1 to avoid overshooting. With a
    // deltaTime of 0.02 s, factor 10 turns a fifth of the way, while factor 100 gives 2, capped to
    // 1, and faces the player at once.
    const float blend = std::min(1.0f, time().deltaTime * factor);
    transform().setRotation(platform::Lerp(transform().rotation(), targetlook, blend));
}

void AICharacterControl::rangeDecision() {
    // Uses the straight distance and not the path length, so a player just across a fence counts
    // as within reach. With no player it falls through to shooting.
    if (player && glm::distance(transform().position(), player->position()) <= fightrangeDistance) {
        meleeDecision();
    } else {
        shootingDecision();
    }
}

void AICharacterControl::meleeDecision() {
    // This flag is shared by the whole game and not kept per character, so the last character to
    // write it decides its value.
    GlobalConstant::isEnemyFight = true;
    setBool("StartFight", true);
    showWeapon(false);
}

void AICharacterControl::shootingDecision() {
    showWeapon(true);
    GlobalConstant::isEnemyFight = false;
    setBool("StartFight", false);
    setBool("weaponOn", true);
    if (WeaponController* gun = weapon.get()) {
        // Called on every pass spent in shooting range, up to ten times a second; no pause between
        // shots is set here.
        gun->LaunchWeapon(0);
    }
}

// Puts the gun away to move, but leaves isAttack set, so the chase goes on. giveUpChase is the one
// that ends it.
void AICharacterControl::standDown() {
    showWeapon(false);
    setBool("weaponOn", false);
    if (platform::NavMeshAgent* a = agent.get()) {
        a->speed = kChaseSpeed;
    }
    switchMotor(true);
}

bool AICharacterControl::playerGotAway() const {
    // The comparison is strict: with a limit of 40, a player at exactly 40 m is still chased and
    // one at 41 m has got away. An empty player reference never counts as an escape.
    return giveUpDistance > 0.0f && player &&
           glm::distance(transform().position(), player->position()) > giveUpDistance;
}

void AICharacterControl::giveUpChase() {
    isAttack = false;
    if (charaterAction == Role::PoliceMan || charaterAction == Role::PoliceManStatic) {
        handsUp(false);
    }
    showWeapon(false);
    setBool("weaponOn", false);
    setBool("isShooter", false);
    setBool("StartFight", false);
    switchMotor(true);
    if (platform::NavMeshAgent* a = agent.get()) {
        // Back to the speed saved in Start, since standDown or an alert had raised it to the chase
        // speed.
        a->speed = roundSpeed_;
    }
    MuckAbout();
}

void AICharacterControl::gameOverStep() {
    if (GlobalConstant::isGameOver) {
        isAttack = false;
        setBool("onGameOver", true);
    }
}

// The path to the player is computed on the frame after it is asked for; until then the
// straight distance stands in, so a character hit beside the player reacts in the same pass.
float AICharacterControl::distanceToGoal() const {
    const platform::NavMeshAgent* a = agent.get();
    const float remaining = a ? a->remainingDistance() : std::numeric_limits<float>::infinity();
    if (isFinite(remaining) || !player) {
        return remaining;
    }
    return glm::distance(transform().position(), player->position());
}

void AICharacterControl::OnTriggerEnter(platform::Collider& other) {
    // countsAsNewStrike must stay the last test because it records the strike. Run earlier, a
    // touch outside a live attack would use up the strike number, and the real hit would then be
    // ignored.
    if (dead_ || !other.CompareTag("fightingOrgan") || !GlobalConstant::isAttack ||
        !countsAsNewStrike(other)) {
        return;
    }
    if (!status) {
        return;  // reported at start
    }
    // With 30 hit points and a hitPower of 10, the third counted strike brings them to 0 and
    // kills. Static officers and the role Other lose points too, though reactToHit does nothing
    // for them.
    status->hp -= GlobalConstant::hitPower;
    if (status->hp <= 0.0f) {
        GlobalConstant::isEnemyFight = false;
        Dead();
        return;
    }
    if (SoundManger* sounds = soundManger.get(); sounds && isWoman) {
        sounds->WomanHitedSoundPlay();
    }
    reactToHit();
}

// The strike the touching fist or foot belongs to; a limb without a fight controller above
// it counts every touch.
bool AICharacterControl::countsAsNewStrike(const platform::Collider& other) {
    const auto* fighter = other.gameObject().GetComponentInParent<FightController>();
    if (!fighter) {
        return true;
    }
    // If strike 5 touches three times, the first touch stores 5 and returns true, and the next two
    // return false. The record is kept per character, so one swing can hurt several. It starts at
    // -1, so a strike numbered 0 counts as well.
    if (fighter->strikeCount() == lastStrike_) {
        return false;
    }
    lastStrike_ = fighter->strikeCount();
    return true;
}

void AICharacterControl::reactToHit() {
    switch (charaterAction) {
        case Role::Fighter:
            showWeapon(true);
            platform::Log::Info("isFighter");
            beginFight();
            break;
        case Role::Runner:
            // For a runner this flag starts no chase: it keeps going through wanderStep, now at
            // the higher speed. It does stop later gunfire from marking the runner as fleeing.
            isAttack = true;
            fleeing_ = false;
            setBool("isRun", true);
            setBool("isAttack", true);
            setBool("RunOnfire", false);
            if (platform::NavMeshAgent* a = agent.get()) {
                a->speed = kRunnerSpeed;
            }
            platform::Log::Info("RunAttack");
            break;
        case Role::Shooter:
        case Role::PoliceMan:
            engageToShoot();
            GlobalConstant::isEnemyFight = true;
            break;
        case Role::PoliceManStatic:
        case Role::Other:
            break;
    }
}

void AICharacterControl::ThrownOutOfVehicle() {
    // Only notes the event; decide() carries out the reaction at its next pass.
    thrownOut_ = true;
}

// Like a punch without the damage, except that a runner flees at once: the player is in the
// car, where the gunfire alarm would leave it be.
void AICharacterControl::reactToThrowOut() {
    if (dead_) {
        return;
    }
    platform::Log::Info("\"" + name() + "\" was thrown out of a vehicle");
    switch (charaterAction) {
        case Role::Fighter:
            beginFight();
            break;
        case Role::Runner:
            setBool("RunOnfire", true);
            if (platform::NavMeshAgent* a = agent.get()) {
                a->speed = kChaseSpeed;
            }
            fleeing_ = !isAttack;
            break;
        case Role::Shooter:
        case Role::PoliceMan:
            engageToShoot();
            break;
        case Role::PoliceManStatic:
        case Role::Other:
            break;
    }
}

// A fighter goes for the player for a while, then its routine takes over again.
void AICharacterControl::beginFight() {
    isAttack = true;
    fleeing_ = false;
    AttackAnimControl(true);
    GlobalConstant::isEnemyFight = true;
    // Invoke finds the method by its name, so this string must match the entry in operations(), or
    // the fight would not end after its 8 seconds.
    Invoke("MoveControlAfterAttack", kFightLength);
}

void AICharacterControl::engageToShoot() {
    if (platform::NavMeshAgent* a = agent.get()) {
        // Drops the wander route, so the agent stops heading for the old destination;
        // chaseAndShoot then sends it to the player.
        a->ResetPath();
    }
    isAttack = true;
    setBool("isShooter", true);
    setBool("RunOnfire", false);
}

void AICharacterControl::MoveControlAfterAttack() {
    GlobalConstant::isEnemyFight = false;
    switchMotor(true);
    showWeapon(false);
    isAttack = false;
    AttackAnimControl(false);
    if (platform::NavMeshAgent* a = agent.get()) {
        // After a fight the character does not return to roundSpeed_: it gets 7, which wanderStep
        // halves to at most 3.5.
        a->speed = kRunnerSpeed;
        // Enabled before the path is reset and a new destination set, since both need a working
        // agent.
        a->setEnabled(true);
        a->ResetPath();
    }
    MuckAbout();
}

void AICharacterControl::RunOnFire() {
    if (!status || status->hp <= 0.0f || dead_) {
        return;
    }
    switch (charaterAction) {
        case Role::Fighter:
        case Role::Runner:
            if (!GlobalConstant::isOnVehicle) {
                setBool("RunOnfire", true);
                if (platform::NavMeshAgent* a = agent.get()) {
                    a->speed = kChaseSpeed;
                }
                // A character already engaged with the player takes the new speed and animation
                // but is not counted as fleeing.
                fleeing_ = !isAttack;
            }
            break;
        case Role::Shooter:
            // While policeManActive is set, which running someone over does, armed civilians leave
            // gunfire to others; officers respond either way.
            if (!GlobalConstant::policeManActive) {
                engageToShoot();
            }
            break;
        case Role::PoliceMan:
            engageToShoot();
            break;
        case Role::PoliceManStatic:
        case Role::Other:
            break;
    }
}

void AICharacterControl::OnCollisionEnter(const platform::Collision& collision) {
    // The tag may sit on the touched collider or on the object that owns the body, so either one
    // is enough.
    const bool vehicle = (collision.collider && collision.collider->CompareTag("Vehicle")) ||
                         (collision.gameObject && collision.gameObject->CompareTag("Vehicle"));
    // The vehicle's own speed counts, so walking into a parked car does no harm, and exactly 4 m/s
    // does not kill yet. A collider without a rigid body has no speed to test and is ignored.
    if (dead_ || !vehicle || !collision.rigidbody ||
        glm::length(collision.rigidbody->velocity()) <= kRunOverSpeed) {
        return;
    }
    platform::Transform& self = transform();
    auto* pool = world().services().find<platform::ObjectPool>();
    // The blood appears at the pose of the first child. Without a child, prefab or pool only the
    // effect is skipped, and the death still follows.
    if (self.childCount() > 0 && blood && pool) {
        const platform::Transform& first = self.GetChild(0);
        pool->Spawn(blood, first.position(), first.rotation(), kBloodLifeTime);
    }
    GlobalConstant::policeManActive = true;
    Dead();
}

void AICharacterControl::Dead() {
    if (dead_) {
        return;
    }
    // Set before anything else, because a strike, a collision and a decision pass can each call
    // Dead. A second run would lower the head count again and drop another money bag.
    dead_ = true;
    fleeing_ = false;
    showWeapon(false);
    // The rest of the method still uses this component's members, so it relies on Destroy removing
    // the component later and not during the call.
    world().Destroy(*this);
    platform::GameObject& self = gameObject();
    // The upright figure's own body, colliders and animator are taken out of play before the bones
    // are freed. An animator left running would keep writing its pose over the ragdoll.
    if (auto* body = self.GetComponent<platform::Rigidbody>()) {
        body->setIsKinematic(true);
    }
    if (auto* collider = self.GetComponent<platform::Collider>()) {
        collider->setIsTrigger(true);
    }
    if (auto* capsule = self.GetComponent<platform::CapsuleCollider>()) {
        capsule->setEnabled(false);
    }
    if (auto* animator = self.GetComponent<platform::Animator>()) {
        animator->setEnabled(false);
    }
    if (platform::NavMeshAgent* a = agent.get()) {
        world().Destroy(*a);
    }
    switchMotor(false);
    // The figure's ragdoll, when it has one, takes over the pose before its bones go loose.
    self.SendMessage("SwitchOn");
    DisableRagdoll(true);
    if (auto* source = self.GetComponent<platform::AudioSource>();
        source && !deathSoundClips.empty()) {
        // The upper bound has to be exclusive for the pick to be a valid index: with three clips
        // the result is 0, 1 or 2. The test for an empty list above keeps the range from being
        // empty.
        const int pick = world().random().Range(0, static_cast<int>(deathSoundClips.size()));
        source->clip = deathSoundClips[static_cast<std::size_t>(pick)];
        source->Play();
    }
    world().Destroy(self, kRagdollTime);
    // The head count drops at once, although the body stays in the scene for another 10 s.
    if (AIContoller* registry = AIContoller::manager.get()) {
        registry->currentHumans -= 1;
    }
    // A body run over with hit points left must not be counted live again when it is cleared.
    if (status && status->hp > 0.0f) {
        status->hp = 0.0f;
    }
    countDeath(world(), charaterAction);
    platform::Log::Info("I am dead");
    if (moneyBag) {
        world().Instantiate(moneyBag, transform().position(), transform().rotation());
    }
}

void AICharacterControl::DisableRagdoll(bool active) {
    platform::Transform* root = playerRoot.get();
    if (!root) {
        return;
    }
    // Passing true also reaches bones on inactive objects. Bodies and colliders switch together:
    // bones that moved freely without colliders would fall through the ground.
    for (auto* body : root->gameObject().GetComponentsInChildren<platform::Rigidbody>(true)) {
        body->setIsKinematic(!active);
    }
    for (auto* collider : root->gameObject().GetComponentsInChildren<platform::Collider>(true)) {
        collider->setEnabled(active);
    }
}

void AICharacterControl::AttackAnimControl(bool h_attack) {
    setBool("isAttack", h_attack);
    setBool("isRun", !h_attack);
    setBool("RunOnfire", !h_attack);
}

void AICharacterControl::ResetStopingDistance() {
    if (platform::NavMeshAgent* a = agent.get()) {
        a->stoppingDistance = kResetStopping;
    }
}

bool AICharacterControl::isFleeing() const {
    // fleeing_ has no timer: once set it stays until a punch, a fight or death clears it. Testing
    // isAttack as well leaves out characters engaged since then.
    return fleeing_ && !isAttack && !dead_;
}

void AICharacterControl::moveMotor(const Vector3& velocity) {
    if (platform::ThirdPersonCharacter* motor = character.get()) {
        platform::CharacterControls controls;
        controls.move = velocity;
        motor->setControls(controls);
    }
}

void AICharacterControl::switchMotor(bool on) {
    if (platform::ThirdPersonCharacter* motor = character.get()) {
        motor->setEnabled(on);
    }
}

// Like the other small helpers here, it does nothing when its part is absent, so callers need no
// checks and a figure without an animator, motor, gun or sound still runs its decisions.
void AICharacterControl::setBool(const char* parameter, bool value) {
    if (platform::Animator* animator = h_animator.get()) {
        animator->SetBool(parameter, value);
    }
}

void AICharacterControl::showWeapon(bool shown) {
    if (platform::GameObject* gun = WeaponObj.get()) {
        gun->SetActive(shown);
    }
}

void AICharacterControl::handsUp(bool on) {
    if (SoundManger* sounds = soundManger.get()) {
        if (on) {
            sounds->HandsUpSoundPlay();
        } else {
            sounds->HandsUpSoundStop();
        }
    }
}

const platform::OperationTable* AICharacterControl::operations() const {
    // Built on the first call and shared by all characters. The names are what calls by name look
    // up, so renaming a method here means changing the string given to Invoke as well.
    static const platform::OperationTable table{
        {"MoveControlAfterAttack", &AICharacterControl::MoveControlAfterAttack},
        {"ResetStopingDistance", &AICharacterControl::ResetStopingDistance},
        {"MuckAbout", &AICharacterControl::MuckAbout},
        {"playerFind", &AICharacterControl::playerFind},
    };
    return &table;
}

}  // namespace game
