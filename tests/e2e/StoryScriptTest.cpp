// Plays the whole story headless, from the first point to the last, as a player would: walks
// into each point on foot and reads its dialogue through, takes the story car, picks up the
// passenger (who has to walk round the car to her door), drops her off, loads the crates and
// walks to the gun shop for the last pay. The long drives between the points are skipped with
// the script's teleport, which carries the car along with the driver.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/HeadlessRun.h"

using nlohmann::json;

namespace {

double flatDistance(const json& a, const json& b) {
    return std::hypot(a[0].get<double>() - b[0].get<double>(),
                      a[2].get<double>() - b[2].get<double>());
}

class StoryScript : public testing_support::HeadlessRun {
  protected:
    void SetUp() override {
        start = dumpAfter({"--scene", "GamePlay", "--frames", "2", "--data-dir", dataDir});
        for (const json& point : start["story"]) {
            points[point["name"].get<std::string>()] = point["position"];
        }
    }

    // Walks into the point from four metres short of it and reads its dialogue through:
    // every line skipped and continued.
    void walkInto(double at, const std::string& name, const std::string& dump) {
        out << at << " approach " << name << " 4\n" << at + 0.2 << " hold W 1.5\n";
        dumpAt(at + 1.9, dump);
        for (int line = 0; line < 3; ++line) {
            const double t = at + 2.0 + line * 0.4;
            out << t << " click btnSkip\n" << t + 0.2 << " click btnContinue\n";
        }
    }

    // Places the car `back` metres short of the point, `lane` metres to the right of its
    // middle, heading `yaw` (0 north, 90 east), and drives it in at full throttle.
    void driveInto(double at, const std::string& name, double back, double yaw, double lane) {
        const json& p = points.at(name);
        const double rad = yaw * 3.14159265358979 / 180.0;
        const double ex = std::sin(rad), ez = std::cos(rad);  // heading
        const double x = p[0].get<double>() - ex * back + ez * lane;
        const double z = p[2].get<double>() - ez * back - ex * lane;
        out << at << " teleport " << x << " 0.3 " << z << ' ' << yaw << '\n'
            << at + 0.5 << " axis Vertical 1 2.5\n";
    }

    void dumpAt(double at, const std::string& name) {
        out << at << " dump " << home.file(name) << '\n';
    }
    json dumped(const std::string& name) const {
        return json::parse(testing_support::readFile(home.file(name)));
    }
    static std::vector<std::string> armed(const json& dump) {
        std::vector<std::string> names;
        for (const json& point : dump["story"]) {
            if (point.value("armed", false)) {
                names.push_back(point["name"]);
            }
        }
        return names;
    }
    static int coins(const json& dump) { return dump["saved"]["coins"].get<int>(); }

    const std::string dataDir = home.file("saved");
    const std::string logFile = home.file("run.log");
    json start;
    std::map<std::string, json> points;
    std::ostringstream out;
};

// Without an advert host: the interstitials that follow each press would cover the dialogue.
TEST_F(StoryScript, PlaysEveryPointFromTheWelcomeToTheGunShopAndIsPaidForEach) {
    ASSERT_EQ(points.size(), 8u);
    EXPECT_EQ(start["guideArrow"]["target"], "Welcome") << "the arrow shows the way to the first";
    // The driver's door zone of the story car.
    const json car = start["tagged"]["P_Vehicle"].at(0);
    json door = nullptr;
    for (const json& zone : start["tagged"]["HandleTrigger"]) {
        if (door.is_null() || flatDistance(zone, car) < flatDistance(door, car)) {
            door = zone;
        }
    }

    out << "0.3 click btnToturail\n";
    walkInto(1.0, "Welcome", "welcome");
    walkInto(4.5, "PizzaShop", "pizza");
    walkInto(8.0, "PizzaDelivery", "delivery");
    walkInto(11.5, "StoryCarHint", "hint");
    out << "15.5 teleport " << door[0].get<double>() << " 0.05 " << door[2].get<double>()
        << " 0\n15.6 hold F 1.5\n";
    // Southbound, so the passenger waiting on the far pavement walks round the car.
    driveInto(19.5, "PassengerPickUp", 40.0, 180.0, 5.25);
    dumpAt(47.0, "boarded");
    driveInto(48.0, "PassengerDrop", 40.0, 0.0, 5.25);
    dumpAt(55.0, "dropped");
    driveInto(56.0, "WeaponPickUp", 40.0, 270.0, 5.25);
    dumpAt(63.5, "loaded");
    out << "64 hold F 1\n";
    walkInto(67.0, "GunShopVisit", "gunShop");
    dumpAt(73.0, "end");
    const std::string script = home.write("story.txt", out.str());
    dumpAfter({"--scene", "GamePlay", "--seconds", "73.2", "--input-script", script, "--data-dir",
               dataDir, "--log", logFile, "--seed", "1", "--ads", "off"});

    struct Step {
        const char* dump;
        int coins;
        const char* next;
        bool bag;  // the pizza bag, carried from the shop to the delivery
    };
    for (const Step& s :
         {Step{"welcome", 0, "PizzaShop", false}, Step{"pizza", 100, "PizzaDelivery", true},
          Step{"delivery", 300, "StoryCarHint", false},
          Step{"hint", 300, "PassengerPickUp", false}}) {
        SCOPED_TRACE(s.dump);
        const json d = dumped(s.dump);
        EXPECT_TRUE(d["GlobalConstant"]["isguide"].get<bool>()) << "held for the dialogue";
        EXPECT_EQ(coins(d), s.coins);
        EXPECT_EQ(armed(d), std::vector<std::string>{s.next});
        EXPECT_EQ(d["guideArrow"]["bag"].get<bool>(), s.bag);
    }

    const json boarded = dumped("boarded");
    EXPECT_TRUE(boarded["GlobalConstant"]["passengerInCar"].get<bool>());
    EXPECT_EQ(boarded["passenger"]["step"], "Sit") << "she walked round the car and got in";
    EXPECT_FALSE(boarded["passenger"]["enabled"].get<bool>()) << "riding";
    EXPECT_EQ(armed(boarded), std::vector<std::string>{"PassengerDrop"});

    const json dropped = dumped("dropped");
    EXPECT_FALSE(dropped["GlobalConstant"]["passengerInCar"].get<bool>());
    EXPECT_EQ(coins(dropped), 600);
    EXPECT_EQ(armed(dropped), std::vector<std::string>{"WeaponPickUp"});

    const json loaded = dumped("loaded");
    EXPECT_EQ(coins(loaded), 800);
    EXPECT_EQ(armed(loaded), std::vector<std::string>{"GunShopVisit"});
    EXPECT_EQ(loaded["guideArrow"]["target"], "GunShopVisit");

    const json gunShop = dumped("gunShop");
    EXPECT_TRUE(gunShop["player"]["vehicle"].is_null()) << "walked in on foot";
    EXPECT_TRUE(gunShop["GlobalConstant"]["isguide"].get<bool>());

    const json end = dumped("end");
    EXPECT_EQ(coins(end), 1300) << "100 + 200 + 300 + 200 + 500";
    EXPECT_TRUE(armed(end).empty()) << "the story is over";
    EXPECT_FALSE(end["GlobalConstant"]["isguide"].get<bool>()) << "free to roam";
    EXPECT_FALSE(end["panels"].value("GuidPannel", true));
    EXPECT_FALSE(end["guideArrow"]["shown"].get<bool>()) << "nothing left to point at";
}

// The story's progress is saved as each point fires: the next play goes on at the next point,
// and the points already played neither fire nor pay again.
TEST_F(StoryScript, QuittingAndPlayingAgainGoesOnWhereTheStoryWasLeft) {
    walkInto(1.0, "Welcome", "welcome");
    walkInto(4.5, "PizzaShop", "pizza");
    const std::string first = home.write("first.txt", out.str());
    const json quit = dumpAfter({"--scene", "GamePlay", "--seconds", "8.5", "--input-script", first,
                                 "--data-dir", dataDir, "--seed", "1", "--ads", "off"});
    EXPECT_EQ(coins(quit), 100);
    EXPECT_EQ(quit["saved"].value("storyPoint", -1), 2);

    // Standing on the points played before, one after the other.
    out.str("");
    dumpAt(0.5, "again");
    double at = 1.0;
    for (const char* name : {"Welcome", "PizzaShop"}) {
        const json& p = points.at(name);
        out << at << " teleport " << p[0].get<double>() << ' ' << p[1].get<double>() + 0.05 << ' '
            << p[2].get<double>() << '\n';
        at += 1.0;
    }
    dumpAt(3.0, "pizzaAgain");
    const std::string second = home.write("second.txt", out.str());
    const json end = dumpAfter({"--scene", "GamePlay", "--seconds", "3.5", "--input-script", second,
                                "--data-dir", dataDir, "--seed", "1", "--ads", "off"});
    const json again = dumped("again");
    EXPECT_EQ(armed(again), std::vector<std::string>{"PizzaDelivery"});
    EXPECT_EQ(again["guideArrow"]["target"], "PizzaDelivery");
    EXPECT_FALSE(dumped("pizzaAgain")["GlobalConstant"]["isguide"].get<bool>())
        << "the points played before do not fire again";
    EXPECT_EQ(coins(end), 100) << "nor pays again";
}

}  // namespace
