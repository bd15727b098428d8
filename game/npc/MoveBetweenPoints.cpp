/*
 * Moves the object a bounded step toward its current goal each frame and swaps the goal on
 * arrival.
 */
#include "game/npc/MoveBetweenPoints.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

void MoveBetweenPoints::Update() {
    platform::Transform& self = transform();
    const platform::Vector3 goal = towardB_ ? pointB : pointA;
    const platform::Vector3 from = self.position();
    // At 2 m/s a frame of 0.02 s moves it 0.04 m; the last, shorter step ends on the goal.
    const platform::Vector3 next = platform::MoveTowards(from, goal, speed * time().deltaTime);
    self.setPosition(next);
    const platform::Vector3 step = next - from;
    // Height is left out to keep the object upright, and without horizontal movement there is no
    // direction to face.
    if (faceTheWay && glm::length(platform::Vector3(step.x, 0.0f, step.z)) > 1e-5f) {
        self.setRotation(platform::LookRotation(platform::Vector3(step.x, 0.0f, step.z)));
    }
    if (glm::distance(next, goal) < 1e-4f) {
        towardB_ = !towardB_;
    }
}

}  // namespace game
