/*
 * Turns a trigger volume into a story point that fires for the player on foot or for the story
 * car. Either way it hides its map icon, disarms itself, pays any reward, activates the next
 * points and updates the guide arrow. On foot it also freezes the character and hands its lines to
 * the dialogue, whose end frees the character again. For the car it stops the body, updates the
 * passenger's state and may start a white fade; FadeOut then releases a car remembered at a weapon
 * point.
 */
#include "game/ui/GuideText.h"

#include "game/npc/ArrowManager.h"
#include "game/state/Data.h"
#include "game/state/GlobalConstant.h"
#include "game/ui/FadeInFadeOut.h"
#include "game/ui/GuidController.h"
#include "game/ui/Panels.h"
#include "game/vehicles/AIPassenger.h"
#include "game/vehicles/CarComponents.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"

namespace game {
namespace {

// The object a contact stands for: the body's object when the collider belongs to a body
// (a car's panels, the character's capsule), else the collider's own.
platform::GameObject& contactObject(platform::Collider& other) {
    platform::Rigidbody* body = other.attachedRigidbody();
    return body ? body->gameObject() : other.gameObject();
}

ArrowManager* guideArrow(const platform::World& world) {
    return world.FindObjectOfType<ArrowManager>();
}

}  // namespace

void GuideText::OnTriggerEnter(platform::Collider& other) {
    platform::GameObject& object = contactObject(other);
    if (object.CompareTag("Player")) {
        // Only a point that is every kind of car point at once is left to the car.
        if (!(isPassengerPoint && isPassengerDrop && isWeaoponPickUpPoint)) {
            onFoot(object);
        }
    } else if (object.CompareTag("P_Vehicle")) {
        forStoryCar(object);
    }
}

void GuideText::onFoot(platform::GameObject& character) {
    hideIcon();
    // The typing coroutine hides Skip at the end of each line, so a new dialogue has to show it
    // again.
    if (GuidController* dialogue = guidController.get()) {
        setActiveIfPresent(dialogue->btnSkip, true);
    }
    GlobalConstant::isguide = true;
    if (auto* animator = character.GetComponentInChildren<platform::Animator>()) {
        animator->SetFloat("Forward", 0.0f);
    }
    if (auto* rigidbody = character.GetComponent<platform::Rigidbody>()) {
        // Held until GuidController::endDialogue makes the body dynamic again.
        rigidbody->setIsKinematic(true);
    }
    disarm();
    if (GuidController* dialogue = guidController.get()) {
        // The lines go in first, since ShowText starts typing from sentenceList at once.
        dialogue->sentenceList = sentenceList;
        dialogue->ShowText();
    }
    pointArrowOnward();
    rewardAndChain();
    if (isPizzaShop || isBagDrop) {
        if (ArrowManager* arrow = guideArrow(world())) {
            if (isPizzaShop) {
                arrow->BagOn();
            } else {
                arrow->BagOf();
            }
        }
    }
}

void GuideText::forStoryCar(platform::GameObject& car) {
    // A point for the player on foot stays armed when the car drives over it, and so stays on
    // the maps.
    if (!isPassengerPoint && !isPassengerDrop && !isWeaoponPickUpPoint) {
        return;
    }
    hideIcon();
    auto* parts = car.GetComponent<CarComponents>();
    auto* carBody = car.GetComponent<platform::Rigidbody>();
    if (isWeaoponPickUpPoint) {
        if (parts) {
            setActiveIfPresent(parts->weaponBoxes, true);
        }
        // Remembered so that FadeOut can release this car.
        body = carBody;
    }
    if (carBody) {
        // Clearing the velocity before the hold leaves no old speed to carry on with after
        // release.
        carBody->setVelocity(platform::Vector3(0.0f));
        carBody->setIsKinematic(true);
    }
    disarm();
    rewardAndChain();
    if (isArrowHide) {
        if (ArrowManager* arrow = guideArrow(world())) {
            setActiveIfPresent(arrow->arrow, false);
            arrow->target = nullptr;  // so that getting out of the car does not show it again
        }
    } else {
        pointArrowOnward();
    }
    if (isPassengerPoint) {
        GlobalConstant::passengerInCar = true;
        GlobalConstant::isTagChanged = true;
        if (AIPassenger* passenger = aiPassenger.get()) {
            // The passenger receives the car's second-door points before it is enabled, so it
            // already has its targets when it starts to run.
            if (parts) {
                passenger->doorPoint = parts->door2nd;
                passenger->sitPoint = parts->sitPoint2;
                passenger->triggerHandle = parts->handleTrigger2;
            }
            passenger->setEnabled(true);
        }
    }
    // This block runs after the pick-up one, so at a point marked as both the passenger counts as
    // dropped and the two flags end up false.
    if (isPassengerDrop) {
        AIPassenger* passenger =
            aiPassenger ? aiPassenger.get() : world().FindObjectOfType<AIPassenger>();
        if (passenger) {
            passenger->setEnabled(true);
        }
        GlobalConstant::passengerInCar = false;
        GlobalConstant::isTagChanged = false;
    }
    if (isFadeScreen) {
        FadeIn();
    }
}

void GuideText::hideIcon() {
    if (platform::minimap::MiniMapIcon* icon = mapIcon.get()) {
        icon->Hide();
    }
}

void GuideText::disarm() {
    setActiveIfPresent(particle, false);
    // With the volume off, a later contact does not fire the point again.
    if (auto* volume = GetComponent<platform::SphereCollider>()) {
        volume->setEnabled(false);
    }
    if (onFired) {
        onFired();
    }
}

void GuideText::rewardAndChain() {
    if (isMoneyRecieve) {
        Data& data = Data::Instance();
        // Adding 200 to 500 saved coins stores 700; reading the total back keeps the live money,
        // which GameUI displays, equal to the saved one.
        data.SetCoins(data.GetCoins() + moneyGive);
        GlobalConstant::totalMoney = data.GetCoins();
    }
    for (const platform::Ref<platform::GameObject>& next : nextPoint) {
        setActiveIfPresent(next, true);
    }
}

void GuideText::pointArrowOnward() {
    ArrowManager* arrow = guideArrow(world());
    if (!arrow) {
        return;
    }
    if (nextPoint.empty() || !nextPoint.front()) {
        // The last point of the story: the arrow would go on pointing at the spent point.
        arrow->target = nullptr;
        setActiveIfPresent(arrow->arrow, false);
        return;
    }
    // The arrow follows the first of the next points, while rewardAndChain activates the whole
    // list.
    arrow->target = &nextPoint.front()->transform();
}

void GuideText::FadeIn() {
    if (FadeInFadeOut* fader = fadeInOut.get()) {
        fader->FadeIn();
    }
    // Scheduled even without a fader, because FadeOut also releases the held car.
    Invoke("FadeOut", kWhiteSeconds);
}

void GuideText::FadeOut() {
    if (FadeInFadeOut* fader = fadeInOut.get()) {
        fader->FadeOut();
    }
    if (platform::Rigidbody* held = body.get()) {
        held->setIsKinematic(false);
    }
}

const platform::OperationTable* GuideText::operations() const {
    static const platform::OperationTable table{{"FadeIn", &GuideText::FadeIn},
                                                {"FadeOut", &GuideText::FadeOut}};
    return &table;
}

}  // namespace game
