#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/kits/minimap/MiniMapIcon.h"
#include "platform/physics/Rigidbody.h"

namespace game {

class AIPassenger;
class CarComponents;
class FadeInFadeOut;
class GuidController;

/// A story point: a trigger volume in the city that fires once. On foot it holds the player,
/// types its lines in the dialogue, pays and arms the next points. For the story car it holds
/// the car while a passenger gets in or out, loads weapon boxes, or fades the screen white.
class GuideText : public platform::Behaviour {
  public:
    std::vector<std::string> sentenceList;         ///< the lines of this point
    platform::Ref<platform::GameObject> particle;  ///< the marker effect
    platform::Ref<GuidController> guidController;  ///< the scene's dialogue
    bool isMoneyRecieve = false;                   ///< pays `moneyGive` coins
    bool isPassengerPoint = false;                 ///< the story passenger gets in here
    bool isPizzaShop = false;                      ///< the player takes a delivery bag
    bool isBagDrop = false;                        ///< the player hands the bag over
    bool isPassengerDrop = false;                  ///< the story passenger gets out here
    bool isFadeScreen = false;                     ///< fades the screen white and back
    bool isWeaoponPickUpPoint = false;             ///< weapon boxes go into the car
    std::vector<platform::Ref<platform::GameObject>> nextPoint;  ///< armed after this one
    int moneyGive = 200;                                         ///< coins paid
    platform::Ref<AIPassenger> aiPassenger;                      ///< who boards at a pick-up point
    platform::Ref<FadeInFadeOut> fadeInOut;                      ///< the scene's white-screen fader
    platform::Ref<platform::Rigidbody> body;                ///< the car held at a weapon pick-up
    platform::Ref<platform::minimap::MiniMapIcon> mapIcon;  ///< this point on the maps
    bool isArrowHide = false;                               ///< hide the guide arrow here
    /// Called once when the point fires, on foot or for the car (the scene keeps the story's
    /// progress with it).
    std::function<void()> onFired;

    /// Seconds the screen stays white at a fading point.
    static constexpr float kWhiteSeconds = 2.0f;

    void OnTriggerEnter(platform::Collider& other) override;

    /// Fades the screen to white and schedules `FadeOut`.
    void FadeIn();
    /// Fades it back and lets go of a car held for the weapon boxes.
    void FadeOut();

    const platform::OperationTable* operations() const override;

  private:
    void onFoot(platform::GameObject& character);
    void forStoryCar(platform::GameObject& car);
    void hideIcon();
    void disarm();
    void rewardAndChain();
    void pointArrowOnward();
};

}  // namespace game
