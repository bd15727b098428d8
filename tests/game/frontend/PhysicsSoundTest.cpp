#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/frontend/PhysicsSound.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "tests/support/WorldFixture.h"

namespace {

// Counts the voices a device is asked to start.
class CountingBackend : public platform::AudioBackend {
  public:
    // The counter belongs to the fixture, so the test can still read and reset it after the
    // backend has been handed to the audio system.
    explicit CountingBackend(int& starts) : starts_(starts) {}
    const char* name() const override { return "counting"; }
    platform::VoiceId start(const platform::AudioClip&, float, float, bool, float, bool) override {
        // Incrementing first makes the ids start at 1.
        return static_cast<platform::VoiceId>(++starts_);
    }
    void stop(platform::VoiceId) override {}
    void update(platform::VoiceId, float, bool) override {}

  private:
    int& starts_;
};

class ImpactSound : public testing_support::WorldFixture {
  protected:
    ImpactSound() {
        platform::installAudioSystem(world, std::make_unique<CountingBackend>(starts));
        platform::GameObject& crate = world.CreateGameObject("Crate");
        // The source must not start by itself, or its voice would be counted as an impact.
        crate.AddComponent<platform::AudioSource>().playOnAwake = false;
        sound = &crate.AddComponent<game::physics_sound>();
        sound->impact =
            platform::AudioClip::fromSamples("thud", std::vector<std::int16_t>(800, 500), 8000, 1);
    }

    static platform::Collision at(float speed) {
        platform::Collision collision;
        // The whole speed lies on one axis, so the vector's length equals the speed asked for.
        collision.relativeVelocity = {0.0f, -speed, 0.0f};
        return collision;
    }

    int starts = 0;
    game::physics_sound* sound = nullptr;
};

TEST_F(ImpactSound, ContactsSoundFromOneMetreASecondAndLastingOnesFromThreeAndAHalf) {
    struct Case {
        float speed;
        int onContact;     // one-shots for the contact
        int whileLasting;  // one-shots over three steps of lasting contact
    };
    // Both thresholds are inclusive: 1.0 already sounds on contact, and 3.5 sounds on each of the
    // three lasting steps.
    const Case cases[] = {
        {0.99f, 0, 0}, {1.0f, 1, 0}, {2.0f, 1, 0}, {3.5f, 1, 3}, {4.0f, 1, 3},
    };
    for (const Case& c : cases) {
        starts = 0;
        sound->OnCollisionEnter(at(c.speed));
        EXPECT_EQ(starts, c.onContact) << c.speed;
        // Resetting here keeps the contact's one-shot out of the count for the lasting steps.
        starts = 0;
        for (int i = 0; i < 3; ++i) {
            sound->OnCollisionStay(at(c.speed));
        }
        EXPECT_EQ(starts, c.whileLasting) << c.speed;
    }
}

TEST_F(ImpactSound, AnObjectWithoutAnAudioSourceIsLoggedOnce) {
    platform::GameObject& rock = world.CreateGameObject("Rock");
    auto& silent = rock.AddComponent<game::physics_sound>();
    silent.OnCollisionEnter(at(5.0f));
    // This call finds the same source absent, but the message must not be repeated.
    silent.OnCollisionStay(at(5.0f));
    EXPECT_EQ(platform::Log::countContaining("\"Rock\" has no AudioSource"), 1u);
}

}  // namespace
