/*
 * Turns contact callbacks into text lines that tests can compare. Several instances can share one
 * vector, which then shows the order in which callbacks arrived across objects.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace testing_support {

/// Records the contact callbacks its object receives as "<tag>:<callback>:<other object>".
class ContactLog : public platform::Behaviour {
  public:
    // The vector is borrowed, so it must outlive the callbacks that write to it.
    ContactLog(std::vector<std::string>& log, std::string tag) : log_(&log), tag_(std::move(tag)) {}

    void OnTriggerEnter(platform::Collider& other) override { add("TriggerEnter", other); }
    void OnTriggerStay(platform::Collider& other) override { add("TriggerStay", other); }
    void OnTriggerExit(platform::Collider& other) override { add("TriggerExit", other); }
    void OnCollisionEnter(const platform::Collision& c) override { keep("CollisionEnter", c); }
    void OnCollisionStay(const platform::Collision& c) override { keep("CollisionStay", c); }
    void OnCollisionExit(const platform::Collision& c) override { keep("CollisionExit", c); }

    /// Collisions received, in order (their pointers stay valid while the objects live).
    std::vector<platform::Collision> collisions;

  private:
    void add(const char* what, const platform::Collider& other) {
        // A crate tagged "crate" that lands on "floor" adds "crate:CollisionEnter:floor".
        log_->push_back(tag_ + ":" + what + ":" + other.gameObject().name());
    }
    void keep(const char* what, const platform::Collision& c) {
        // Requires a collision whose collider is not null. The line and the copy are added
        // together, so both follow arrival order.
        add(what, *c.collider);
        collisions.push_back(c);
    }

    std::vector<std::string>* log_;
    std::string tag_;
};

}  // namespace testing_support
