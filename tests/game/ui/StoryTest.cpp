/*
 * Checks the story side of the game: points that start dialogues, the typed text itself, the guide
 * arrow, the screen fade and a vehicle's sign. Contacts are made by calling a point's trigger
 * handler with a collider of the player or the story car, while those bodies stand far away, so no
 * real overlap can fire it as well. A point then drives the shared dialogue, which types its lines
 * over the following frames and waits for the buttons. Most checks therefore alternate between a
 * call, some steps and a look at the visible text or the player's body.
 */
#include <gtest/gtest.h>

#include "game/npc/ArrowManager.h"
#include "game/state/Data.h"
#include "game/state/GlobalConstant.h"
#include "game/ui/FadeInFadeOut.h"
#include "game/ui/GameOvertTextType.h"
#include "game/ui/GuidController.h"
#include "game/ui/GuideText.h"
#include "game/ui/SignIndication.h"
#include "game/ui/TypeWriter.h"
#include "game/vehicles/AIVehicle.h"
#include "platform/core/Scenes.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/GameFixture.h"

using game::GlobalConstant;

namespace {

// The dialogue panel with its buttons, a player standing free, and one story point whose
// chain arms a second one.
class Story : public testing_support::GameFixture {
  protected:
    // Physics is installed before the bodies and colliders are added. The closing step lets the
    // new components start, so a test begins with a dialogue and a point that are ready for use.
    Story() {
        platform::PhysicsWorld::install(world);
        platform::GameObject& canvas = world.CreateGameObject("Canvas");
        dialogue = &canvas.AddComponent<game::GuidController>();
        dialogue->guidPannel = &object("GuidPannel", false);
        dialogue->mainControl = &object("MainPannel", true);
        dialogue->btnContinue = &object("btnContinue", false);
        dialogue->btnSkip = &object("btnSkip", false);
        dialogue->sentence =
            &world.CreateGameObject("DialogueText").AddComponent<platform::ui::Text>();

        player = &world.CreateGameObject("Player");
        player->setTag("Player");
        // The point's trigger has a radius of 3 at the origin, so at 100 the player is well clear
        // of it.
        player->transform().setPosition({100.0f, 0.0f, 0.0f});  // contacts are called by hand
        playerBody = &player->AddComponent<platform::Rigidbody>();
        // Without this the player would fall during the longer waits, as nothing here holds it up.
        playerBody->setUseGravity(false);
        playerCapsule = &player->AddComponent<platform::CapsuleCollider>();

        platform::GameObject& pointObject = world.CreateGameObject("StoryPoint");
        pointObject.AddComponent<platform::SphereCollider>(3.0f).setIsTrigger(true);
        point = &pointObject.AddComponent<game::GuideText>();
        point->guidController = dialogue;
        point->particle = &object("Marker", true);
        next = &object("NextPoint", false);
        // The next point starts inactive, which lets a test see it being armed. Clearing this list
        // makes the point the last of the story.
        point->nextPoint = {next};
        point->mapIcon = &pointObject.AddComponent<platform::minimap::MiniMapIcon>();
        step();
    }

    platform::GameObject& object(const char* name, bool active) {
        platform::GameObject& o = world.CreateGameObject(name);
        o.SetActive(active);
        return o;
    }

    const std::string& shown() const { return dialogue->sentence->text; }

    // The player's story car, away from the point: its contacts are called by hand.
    struct StoryCar {
        platform::Rigidbody* body;
        platform::SphereCollider* panel;
    };
    StoryCar storyCar() {
        platform::GameObject& car = world.CreateGameObject("Story Car");
        // This tag is what sets the car apart from the player when its collider reaches a point.
        car.setTag("P_Vehicle");
        auto& body = car.AddComponent<platform::Rigidbody>();
        body.setUseGravity(false);
        car.transform().setPosition({-100.0f, 0.0f, 0.0f});
        return {&body, &car.AddComponent<platform::SphereCollider>(1.0f)};
    }

    game::GuidController* dialogue = nullptr;
    platform::GameObject* player = nullptr;
    platform::Rigidbody* playerBody = nullptr;
    platform::CapsuleCollider* playerCapsule = nullptr;
    game::GuideText* point = nullptr;
    platform::GameObject* next = nullptr;
};

TEST_F(Story, APointReachedOnFootHoldsThePlayerTypesItsLinesPaysOnceAndArmsTheNext) {
    game::Data::Instance().SetCoins(50);
    point->isMoneyRecieve = true;
    point->isPassengerPoint = true;  // a car point reached on foot still runs the foot branch
    point->sentenceList = {"Hello", "there"};
    // One call has to do all of the following: hold the player, swap the panels, switch the point
    // off, pay and arm the next point. The player is held by making the body kinematic.
    point->OnTriggerEnter(*playerCapsule);
    EXPECT_TRUE(GlobalConstant::isguide);
    EXPECT_TRUE(playerBody->isKinematic());
    EXPECT_TRUE(dialogue->guidPannel->activeSelf());
    EXPECT_FALSE(dialogue->mainControl->activeSelf());
    EXPECT_TRUE(dialogue->btnSkip->activeSelf());
    EXPECT_FALSE(point->particle->activeSelf());
    EXPECT_FALSE(point->GetComponent<platform::SphereCollider>()->enabled());
    EXPECT_TRUE(point->mapIcon->hidden());
    EXPECT_TRUE(next->activeSelf());
    // The reward is 200 on top of the 50 already owned, and the saved coins and the live total
    // have to agree.
    EXPECT_EQ(game::Data::Instance().GetCoins(), 250);
    EXPECT_EQ(GlobalConstant::totalMoney, 250);
    EXPECT_EQ(shown(), "H");  // typed one character at a time

    // The volume is off, so neither the player nor the story car can fire it again.
    step();
    EXPECT_EQ(game::Data::Instance().GetCoins(), 250);
}

TEST_F(Story, ADialogueOfThreeLinesNeedsThreeContinuePressesAndThenFreesThePlayer) {
    point->sentenceList = {"One", "Two", "Three"};
    point->OnTriggerEnter(*playerCapsule);
    for (const char* line : {"One", "Two", "Three"}) {
        SCOPED_TRACE(line);
        // 0.2 s is long enough to type the longest of these lines, five characters. Once a line is
        // complete, the continue button takes the place of the skip button.
        stepSeconds(0.2);
        EXPECT_EQ(shown(), line);
        EXPECT_TRUE(dialogue->btnContinue->activeSelf());
        EXPECT_FALSE(dialogue->btnSkip->activeSelf());
        EXPECT_TRUE(GlobalConstant::isguide);
        dialogue->ContinueButton();
    }
    // The third press found no further line and closed the dialogue. The line index has to return
    // to 0, or the next dialogue would begin in the middle.
    EXPECT_FALSE(GlobalConstant::isguide);
    EXPECT_FALSE(playerBody->isKinematic());
    EXPECT_FALSE(dialogue->guidPannel->activeSelf());
    EXPECT_TRUE(dialogue->mainControl->activeSelf());
    EXPECT_EQ(dialogue->turn, 0);
    EXPECT_TRUE(logged("3"));
}

TEST_F(Story, SkipShowsTheLineWholeAndASkipAfterTheLastCharacterCarriesOver) {
    dialogue->sentenceList = {"A long first line", "The second line", "Third"};
    dialogue->ShowText();
    EXPECT_EQ(shown(), "A");
    // One character appears at once and one more with each frame, so three steps show four, the
    // space included.
    step(3);
    EXPECT_EQ(shown(), "A lo");
    // A skip only raises a flag. The typing picks it up on the next step, shows the whole line and
    // clears the flag again.
    dialogue->skipBtn();
    step();
    EXPECT_EQ(shown(), "A long first line");
    EXPECT_TRUE(dialogue->btnContinue->activeSelf());
    EXPECT_FALSE(dialogue->isSkip);

    dialogue->ContinueButton();
    stepSeconds(0.5);
    EXPECT_EQ(shown(), "The second line");
    // Typing has ended; a skip pressed now is not consumed and shows the next line at once.
    dialogue->skipBtn();
    dialogue->ContinueButton();
    // Read without a step in between: the pending skip takes effect inside the continue call and
    // is used up there.
    EXPECT_EQ(shown(), "Third");
    EXPECT_FALSE(dialogue->isSkip);
}

TEST_F(Story, ExitEndsTheDialogueAndFreesThePlayerSoTheNextPointCanBeReached) {
    point->sentenceList = {"First", "Second"};
    point->OnTriggerEnter(*playerCapsule);
    stepSeconds(0.2);
    // Leaves after the first of two lines, so the line index is not at its natural end and has to
    // be reset by the exit itself.
    dialogue->ExitButton();
    EXPECT_FALSE(dialogue->guidPannel->activeSelf());
    EXPECT_TRUE(dialogue->mainControl->activeSelf());
    EXPECT_FALSE(GlobalConstant::isguide);
    EXPECT_FALSE(playerBody->isKinematic());
    EXPECT_FALSE(dialogue->btnContinue->activeSelf());

    // The next dialogue starts at its own first line.
    dialogue->sentenceList = {"Next"};
    dialogue->ShowText();
    stepSeconds(0.2);
    EXPECT_EQ(shown(), "Next");
}

TEST_F(Story, TheLastPointPutsTheGuideArrowAwayForGood) {
    platform::GameObject& arrowModel = world.CreateGameObject("Arrow", &player->transform());
    auto& guide = player->AddComponent<game::ArrowManager>();
    guide.arrow = &arrowModel;
    guide.target = &point->transform();
    // With no next point to aim at, the handler has to clear the arrow's target as well as hide
    // the model.
    point->nextPoint.clear();
    point->sentenceList = {"The end"};
    point->OnTriggerEnter(*playerCapsule);
    EXPECT_FALSE(guide.target);
    EXPECT_FALSE(arrowModel.activeSelf());
    // Getting out of a car shows the arrow again; with nothing to point at it goes.
    arrowModel.SetActive(true);
    step();
    EXPECT_FALSE(arrowModel.activeSelf());
}

TEST_F(Story, TheBagIsTakenAtThePizzaShopAndHandedOverAtTheDelivery) {
    platform::GameObject& bag = world.CreateGameObject("Bag", &player->transform());
    bag.SetActive(false);
    auto& guide = player->AddComponent<game::ArrowManager>();
    // The bag hangs on the player's guide component, which both points reach through the player
    // who enters them.
    guide.bag = &bag;
    platform::GameObject& deliveryObject = world.CreateGameObject("Delivery");
    deliveryObject.AddComponent<platform::SphereCollider>(3.0f).setIsTrigger(true);
    auto& delivery = deliveryObject.AddComponent<game::GuideText>();
    delivery.guidController = dialogue;
    delivery.isBagDrop = true;
    delivery.sentenceList = {"Thanks"};
    point->isPizzaShop = true;
    point->sentenceList = {"Here"};
    point->OnTriggerEnter(*playerCapsule);
    EXPECT_TRUE(bag.activeSelf());
    // The shop's dialogue has a single line, so one press ends it and frees the player before the
    // second point opens the same panel.
    dialogue->ContinueButton();
    delivery.OnTriggerEnter(*playerCapsule);
    EXPECT_FALSE(bag.activeSelf());
}

TEST_F(Story, AFootPointTheStoryCarDrivesOverStaysArmedAndOnTheMaps) {
    StoryCar car = storyCar();
    auto& carBody = *car.body;
    auto& panel = *car.panel;
    step();
    // The point has none of its car flags set, so the car's collider must not use it up: its
    // trigger stays on for the player, its icon stays on the maps and the car drives on.
    point->OnTriggerEnter(panel);
    EXPECT_FALSE(point->mapIcon->hidden());
    EXPECT_TRUE(point->GetComponent<platform::SphereCollider>()->enabled());
    EXPECT_FALSE(carBody.isKinematic());
}

TEST_F(Story, AnOpenDialogueClosesAtGameOverSoItCoversNoneOfItsButtons) {
    point->sentenceList = {"A line that is still being typed"};
    // The line is long enough to be still typing when the game ends, so the closing has to work in
    // the middle of a line.
    point->OnTriggerEnter(*playerCapsule);
    step();
    GlobalConstant::isGameOver = true;
    step();
    EXPECT_FALSE(dialogue->guidPannel->activeSelf());
}

TEST_F(Story, AFadingPointHidesTheControlsWhileWhiteAndLetsTheCarGoAfterTwoSeconds) {
    platform::GameObject& screen = world.CreateGameObject("WhiteScreen");
    auto& fader = screen.AddComponent<game::FadeInFadeOut>();
    fader.whiteScreen = &screen.AddComponent<platform::ui::Image>();
    // The fader is given the same object that the dialogue uses as the main controls, so hiding
    // the controls during the fade can be checked there.
    fader.controller = dialogue->mainControl;
    point->fadeInOut = &fader;
    // These flags make the point one for the car, with a fade. Without them the car's contact
    // would be ignored.
    point->isWeaoponPickUpPoint = true;
    point->isFadeScreen = true;
    point->isArrowHide = true;

    StoryCar car = storyCar();
    auto& carBody = *car.body;
    auto& panel = *car.panel;
    step();
    EXPECT_EQ(fader.whiteScreen->color.a, 0.0f);

    point->OnTriggerEnter(panel);
    EXPECT_TRUE(carBody.isKinematic());
    EXPECT_EQ(point->body.get(), &carBody);
    EXPECT_FALSE(dialogue->mainControl->activeSelf());
    EXPECT_FALSE(GlobalConstant::isguide);  // the car branch opens no dialogue
    // Ten frames are enough for the screen to turn fully white, and ten more at the end are enough
    // for it to clear.
    step(10);
    EXPECT_EQ(fader.whiteScreen->color.a, 1.0f);
    // The hold is counted from the contact: ten frames and 1.8 s still fall short of two seconds,
    // and 0.3 s more passes them.
    stepSeconds(1.8);
    EXPECT_TRUE(carBody.isKinematic());
    stepSeconds(0.3);
    EXPECT_FALSE(carBody.isKinematic());
    EXPECT_TRUE(dialogue->mainControl->activeSelf());
    step(10);
    EXPECT_EQ(fader.whiteScreen->color.a, 0.0f);
}

TEST_F(Story, TheGameOverTypewriterOfTenCharactersReloadsTheSceneAboutFourSecondsLater) {
    int loads = 0;
    world.scenes().add("GamePlay", [&loads](platform::World&) { ++loads; });
    world.LoadSceneImmediately("GamePlay");
    // The counter also saw the load just made, so it is cleared to count only the reload made by
    // the typewriter.
    loads = 0;
    platform::GameObject& caption = world.CreateGameObject("GameOverText");
    // The caption is kept inactive until its text and label are set, because the typewriter takes
    // the whole text as its story when it starts and then empties the label.
    caption.SetActive(false);
    auto& label = caption.AddComponent<platform::ui::Text>();
    label.text = "GAME  OVER";
    auto& typer = caption.AddComponent<game::GameOvertTextType>();
    typer.txt = &label;
    caption.SetActive(true);
    step();
    EXPECT_EQ(label.text, "G");
    EXPECT_EQ(typer.story, "GAME  OVER");
    stepSeconds(1.15);  // each wait resumes on the first frame after its deadline
    // Six characters are out by now, the two spaces counted like letters.
    EXPECT_EQ(label.text, "GAME  ");
    // The waits add up to about 3.8 s, just before the reload, and the last 0.4 s carries the time
    // past four seconds.
    stepSeconds(2.65);
    EXPECT_EQ(loads, 0);
    stepSeconds(0.4);
    EXPECT_EQ(loads, 1);
}

TEST_F(Story, TheTypewriterTypesWholeCharactersEverySixHundredthsOfASecond) {
    platform::GameObject& sign = world.CreateGameObject("Sign");
    sign.SetActive(false);
    auto& label = sign.AddComponent<platform::ui::Text>();
    label.text = "Café";  // the é is two bytes and is typed as one character
    sign.AddComponent<game::TypeWriter>().txt = &label;
    sign.SetActive(true);
    step();
    EXPECT_EQ(label.text, "C");
    // At 0.06 s per character, the second and third are due at 0.06 and 0.12 s, and the fourth at
    // 0.18 s, which only the next wait reaches.
    stepSeconds(0.15);
    EXPECT_EQ(label.text, "Caf");
    stepSeconds(0.06);
    EXPECT_EQ(label.text, "Café");
}

TEST_F(Story, ASignGoesOnceThePlayerSitsInItsVehicle) {
    platform::GameObject& car = world.CreateGameObject("Car");
    auto& vehicle = car.AddComponent<game::AIVehicle>();
    // The vehicle does not run in this test; the sign only needs its status.
    vehicle.setEnabled(false);
    vehicle.vehicleStatus = game::AIVehicle::VehicleStatus::EmptyOff;
    platform::GameObject& sign = world.CreateGameObject("Sign");
    sign.AddComponent<game::SignIndication>().aiVehicel = &vehicle;
    // The sign destroys its own object, so a plain reference would dangle. This handle turns false
    // once the object is gone and can still be asked.
    platform::Ref<platform::GameObject> signRef(sign);
    // Several frames with an empty vehicle come first, to show that the sign waits for the status
    // and does not vanish with time.
    step(3);
    EXPECT_TRUE(signRef);
    vehicle.vehicleStatus = game::AIVehicle::VehicleStatus::Player;
    step();
    EXPECT_FALSE(signRef);
}

}  // namespace
