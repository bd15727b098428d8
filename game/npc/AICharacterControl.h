#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/math/Math.h"

namespace platform {
class Animator;
class NavMeshAgent;
class ThirdPersonCharacter;
struct Collision;
}  // namespace platform

namespace game {

class SoundManger;
class StatusInGame;
class WeaponController;

/// A pedestrian or police officer of the city. It wanders the navigation mesh and, by its
/// role, flees from gunfire, fights back with its fists, shoots back, or (police) chases the
/// player; it is hurt by the player's punches and kicks, killed by shots (its hit points set
/// to 0 from outside) and by fast vehicles, and dies as a ragdoll that drops a money bag.
///
/// Decisions are taken every 0.1 s of game time by the routine `ChangePosition`. The body is
/// the character motor, moved with the agent's desired velocity; the agent only plans and
/// steers (its `updatePosition` is off) and is told where the body is at every pass.
class AICharacterControl : public platform::Behaviour {
  public:
    using Clip = std::shared_ptr<const platform::AudioClip>;

    /// The roles; the values are fixed.
    enum class CharacterAction {
        Fighter = 0,          ///< fights the player with fists for 8 s when punched
        Runner = 1,           ///< runs off when punched
        Shooter = 2,          ///< shoots back when punched or when the player fires nearby
        PoliceManStatic = 3,  ///< stands until an activator zone alerts it, then chases
        PoliceMan = 4,        ///< patrols; chases, fights or shoots when punched or fired at
        Other = 5,            ///< no navigation and no reactions; it can still die
    };

    platform::Ref<platform::NavMeshAgent> agent;                ///< fetched at start (not `Other`)
    platform::Ref<platform::ThirdPersonCharacter> character;    ///< the motor, fetched at start
    CharacterAction charaterAction = CharacterAction::Fighter;  ///< role (scene author)
    platform::Ref<platform::Transform> playerRoot;  ///< root of the ragdoll bones (scene author)
    std::vector<Clip> deathSoundClips;              ///< one is played at death (scene author)
    platform::Ref<platform::Animator> h_animator;   ///< fetched at start
    platform::Ref<platform::Transform> player;      ///< found by the tag "Player"
    platform::Ref<StatusInGame> status;             ///< hit points, fetched at start
    platform::Vector3 randomDirection{0.0f};        ///< last random wander point before snapping
    float fightrangeDistance = 2.0f;                ///< melee range, m
    platform::Ref<WeaponController> weapon;         ///< its gun controller (may be empty)
    platform::Ref<platform::GameObject> WeaponObj;  ///< the visible gun model (may be empty)
    platform::Prefab moneyBag;                      ///< dropped at death (scene author)
    platform::Ref<SoundManger> soundManger;         ///< found at start for police and for women
    bool activeEnemy = false;                       ///< set by an activator zone
    platform::Prefab blood;                         ///< spawned when run over (scene author)
    bool isAttack = false;                          ///< engaged with the player
    bool isActive = false;                          ///< the routine runs while set
    platform::Quaternion targetlook{1.0f, 0.0f, 0.0f, 0.0f};  ///< rotation toward the player
    bool isPlayerInRange = false;  ///< a static officer was alerted and is engaged
    bool isWoman = false;          ///< cries out with the woman's cry when struck (scene author)
    /// An engaged shooter or officer whose player is farther than this gives up the chase and
    /// goes back to its round (metres; 0: never). Without it nobody could ever get away.
    float giveUpDistance = 0.0f;

    /// Lists its object in the world's character roster, where the nearby-character alarm
    /// looks for characters.
    void Awake() override;
    void Start() override;
    /// A punch or kick: a "fightingOrgan" collider while the player's attack is live. One
    /// strike of the player counts once, however often its fist or foot touches. A woman
    /// who survives the strike cries out.
    void OnTriggerEnter(platform::Collider& other) override;
    /// Run over: a "Vehicle" body faster than 4 m/s kills at once.
    void OnCollisionEnter(const platform::Collision& collision) override;
    void OnDestroy() override;

    /// A random reachable point within `radius` (the world origin when there is none).
    platform::Vector3 RandomNavmeshLocation(float radius);
    /// Gives the agent a new wander destination within 200 m.
    virtual void MuckAbout();
    /// `player` ← the object tagged "Player".
    void playerFind();
    /// Starts the decision routine (once, at start).
    void ChangePosition();
    /// The gunfire alarm from the nearby-character scan.
    void RunOnFire();
    /// The driver of a car the player took, now on foot: at its next decision pass a fighter
    /// goes for the player as if punched, a runner flees, a shooter or officer draws.
    void ThrownOutOfVehicle();
    /// The death sequence; runs once.
    void Dead();
    /// Switches the ragdoll under `playerRoot` on (`active`) or off.
    void DisableRagdoll(bool active);
    /// "isAttack" ← `h_attack`, "isRun" and "RunOnfire" ← its opposite.
    void AttackAnimControl(bool h_attack);
    /// Ends a fighter's fight; called by name 8 s after it was hit.
    void MoveControlAfterAttack();
    /// Sets the agent's stopping distance to 14 (for scene events).
    void ResetStopingDistance();

    /// Whether `Dead` has run.
    bool isDead() const { return dead_; }
    /// A wandering fighter or runner that ran from gunfire.
    bool isFleeing() const;

    const platform::OperationTable* operations() const override;

  private:
    /// Whether the player has got away: farther off than `giveUpDistance`.
    bool playerGotAway() const;
    /// Leaves the chase for the round it left: weapon away, walking pace, a new destination.
    void giveUpChase();
    platform::Routine decisionRoutine();
    void decide();
    void pickDetail();
    void actAsPoliceManStatic();
    void chaseAndShoot(bool police);
    void wanderStep();
    void facingStep(float factor);
    void rangeDecision();
    void meleeDecision();
    void shootingDecision();
    void standDown();
    void gameOverStep();
    void reactToHit();
    void reactToThrowOut();
    void moveMotor(const platform::Vector3& velocity);
    void switchMotor(bool on);
    void setBool(const char* parameter, bool value);
    void showWeapon(bool shown);
    void handsUp(bool on);
    void beginFight();
    void engageToShoot();
    bool countsAsNewStrike(const platform::Collider& other);
    float distanceToGoal() const;
    bool pedestrianRole() const;

    bool dead_ = false;
    bool fleeing_ = false;
    bool thrownOut_ = false;   // thrown out of a car; reacts at the next pass
    int lastStrike_ = -1;      // the player's strike that hurt it last
    float roundSpeed_ = 0.0f;  // the agent's speed on its round, before any chase
};

}  // namespace game
