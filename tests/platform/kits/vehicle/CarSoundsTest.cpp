/*
 * Checks that a car's engine and door sounds start, stop and change pitch with its state, without
 * needing a real sound device. A recording backend is installed in the audio system and writes the
 * pitch of each started voice into a list owned by the fixture. The tests compare that list with
 * the pitch on the audio source, so both the controller's wish and what reaches the device are
 * covered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "tests/platform/kits/vehicle/VehicleFixture.h"

namespace testing_support {
namespace {

// Remembers the pitch of every voice the device is asked to start.
class PitchRecorder final : public platform::AudioBackend {
  public:
    // Keeps a reference to the caller's list, which must therefore exist for as long as voices are
    // started.
    explicit PitchRecorder(std::vector<float>& pitches) : pitches_(pitches) {}
    const char* name() const override { return "recorder"; }
    platform::VoiceId start(const platform::AudioClip&, float, float pitch, bool, float,
                            bool) override {
        pitches_.push_back(pitch);
        // The size after the push is the voice's id: 1 for the first, 2 for the second, so ids
        // never repeat and never are 0.
        return pitches_.size();
    }
    void stop(platform::VoiceId) override {}
    void update(platform::VoiceId, float, bool) override {}

  private:
    std::vector<float>& pitches_;
};

class CarSounds : public VehicleFixture {
  protected:
    CarSounds()
        : audio(platform::installAudioSystem(
              world, std::make_unique<PitchRecorder>(started),
              std::filesystem::path(KC_SOURCE_DIR) / "assets/sounds")) {}

    std::vector<float> started;  // declared before the audio system that writes it
    platform::AudioSystem& audio;
};

TEST_F(CarSounds, TheEngineRunsWhileDrivenAndItsPitchClimbsWithTheRevs) {
    Vehicle c = car();
    auto& traffic = c.object->AddComponent<platform::TrafficVehicle>();
    traffic.vehicleStatus = platform::VehicleStatus::EmptyOff;
    auto& engine = c.object->AddComponent<platform::AudioSource>();
    // Keeps the source silent until the controller starts it, so that isPlaying reflects the
    // controller's decision.
    engine.playOnAwake = false;
    engine.clip = audio.clip("engine_loop.wav");
    c.controller->engineSound = &engine;
    drive(0.5);
    EXPECT_FALSE(engine.isPlaying());  // parked with the engine off

    traffic.vehicleStatus = platform::VehicleStatus::Player;
    drive(0.5);
    EXPECT_TRUE(engine.isPlaying());
    // The pitch with no throttle is the baseline for both the climb and the later fall.
    const float idle = engine.pitch;
    touch(1.0f, 0.0f, 0.0f);
    drive(1.5);
    EXPECT_GT(engine.pitch, idle + 0.3f);
    EXPECT_LE(engine.pitch, c.controller->maxPitch);
    // The device hears it too: the voice was started again at the higher pitch.
    ASSERT_FALSE(started.empty());
    // The voice may trail the source slightly, hence a tolerance of 0.11 instead of equality.
    EXPECT_NEAR(started.back(), engine.pitch, 0.11f);

    // Unlike EmptyOff this status keeps the engine sounding, but with no driver the revs must sink
    // back near idle.
    traffic.vehicleStatus = platform::VehicleStatus::EmptyOn;  // the driver got out, engine on
    drive(3.0);
    EXPECT_TRUE(engine.isPlaying());
    EXPECT_LT(engine.pitch, idle + 0.1f);
}

TEST_F(CarSounds, DoorSoundsPlayByNameAndAMissingSourceIsLogged) {
    Vehicle c = car();
    auto& car = static_cast<platform::CarController&>(*c.controller);
    // The call succeeds because the operation exists; the missing source only leads to a log line.
    EXPECT_TRUE(car.callOperation("OpenDoorSound"));
    EXPECT_TRUE(logged("CarController on car: no audio source for the door open sound"));

    auto& door = c.object->AddComponent<platform::AudioSource>();
    door.playOnAwake = false;
    car.doorSound = &door;
    car.openDoorClip = audio.clip("door_open.wav");
    car.closeDoorClip = audio.clip("door_close.wav");
    EXPECT_TRUE(car.callOperation("CloseDoorSound"));
    EXPECT_TRUE(door.isPlaying());
    // Sixty frames make up one second.
    step(60);
    EXPECT_FALSE(door.isPlaying());  // a one-shot, done within a second
}

}  // namespace
}  // namespace testing_support
