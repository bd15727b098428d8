/*
 * After a physics step, turns Bullet's touching points into enter, stay and exit callbacks on game
 * behaviours. gatherContacts filters the manifolds into `gathered`, sorted by collider id pair
 * with the lower id first. dispatchContacts then walks that list beside `contacts`, the pairs of
 * the step before and in the same order, to tell new pairs from lasting and ended ones. The
 * resulting events go to deliver, which addresses both colliders of a pair in turn. Gathering has
 * to come before dispatching, and both lists must stay sorted for the comparison to work.
 */
#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/Impl.h"

namespace platform::physics {
namespace {

// The collider is tested first because a trigger riding on a body has both fields set. For a body,
// the child index selects the part: with three parts, index 1 gives parts[1]. An index out of
// range, such as -1, is resolved only when there is a single part it could mean; otherwise the
// result is nullptr and gatherContacts drops the point.
ColliderRecord* colliderOf(const ObjectInfo& info, int childIndex) {
    if (info.collider) {
        return info.collider;
    }
    if (!info.body) {
        return nullptr;
    }
    const auto& parts = info.body->parts;
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < parts.size()) {
        return parts[static_cast<std::size_t>(childIndex)];
    }
    return parts.size() == 1 ? parts[0] : nullptr;
}

// A collider without a body, or whose body is out of the Bullet world, counts as standing still.
Vector3 velocityOf(const ColliderRecord& record) {
    const BodyRecord* body = record.body;
    if (!body || !body->inWorld) {
        return Vector3(0.0f);
    }
    // A dynamic body's speed before the step's impacts; a kinematic one's from its motion.
    return body->kinematic ? toGlm(body->body->getLinearVelocity()) : body->velocityBefore;
}

// Whether any behaviour could hear of the collider's contacts: one on its object or on its
// body's. Pairs nobody hears are not gathered at all.
bool heard(const ColliderRecord& record) {
    return record.collider->gameObject().hasContactReceivers() ||
           (record.body && record.body->rigidbody->gameObject().hasContactReceivers());
}

// Orders pairs by first id, then second: (3, 9) comes before (4, 5) and after (3, 5). It must
// agree with the sort in gatherContacts, or dispatchContacts would mistake lasting pairs for ended
// ones.
bool pairLess(std::int64_t a1, std::int64_t b1, std::int64_t a2, std::int64_t b2) {
    return a1 != a2 ? a1 < a2 : b1 < b2;
}

// Runs one callback of game code; an exception is logged and the other callbacks go on.
template <class Fn>
void guarded(const char* what, const GameObject& object, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " of " + object.name() + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " of " + object.name() + " failed");
    }
}

// Calls `fn` on every running behaviour of `object`, unless the object is going. The time
// spent in game code is the listeners', kept apart from this layer's own.
template <class Fn>
void forBehaviours(Impl& impl, GameObject& object, const char* what, Fn&& fn) {
    if (!object.hasContactReceivers() || !object.activeInHierarchy() || doomed(object)) {
        return;
    }
    // Callbacks may add components: walk by index over the listeners present now.
    const std::vector<Behaviour*>& listeners = object.contactReceivers();
    // The count is fixed before the first callback, so listeners appended meanwhile are not called
    // for this event. The second bound in the loop ends the walk if callbacks have made the list
    // shorter.
    const std::size_t n = listeners.size();
    for (std::size_t i = 0; i < n && i < listeners.size(); ++i) {
        Behaviour* behaviour = listeners[i];
        // Asked right before each call, so a behaviour disabled by an earlier listener of the same
        // event is skipped.
        if (behaviour->isActiveAndEnabled()) {
            const double start = impl.profileClock();
            guarded(what, object, [&] { fn(*behaviour); });
            impl.profile.listeners += impl.profileClock() - start;
        }
    }
}

const char* hookName(ContactEvent::Kind kind, bool trigger) {
    switch (kind) {
        case ContactEvent::Kind::Enter:
            return trigger ? "OnTriggerEnter" : "OnCollisionEnter";
        case ContactEvent::Kind::Stay:
            return trigger ? "OnTriggerStay" : "OnCollisionStay";
        case ContactEvent::Kind::Exit:
            break;
    }
    return trigger ? "OnTriggerExit" : "OnCollisionExit";
}

}  // namespace

// A forgotten pair raises no exit in the next dispatch, and counts as an enter if it is found
// touching again. Erasing keeps the remaining pairs in order, as the walk in dispatchContacts
// needs.
void Impl::forgetContacts(std::int64_t colliderId) {
    std::erase_if(contacts, [colliderId](const ContactState& c) {
        return c.a == colliderId || c.b == colliderId;
    });
}

void Impl::gatherContacts() {
    gathered.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int count = manifold->getNumContacts();
        if (count == 0) {
            continue;
        }
        const ObjectInfo* info0 = infoOf(manifold->getBody0());
        const ObjectInfo* info1 = infoOf(manifold->getBody1());
        if (!info0 || !info1) {
            continue;
        }
        const bool trigger = info0->trigger || info1->trigger;
        // One trigger makes the whole pair a trigger pair, which needs real overlap. At a distance
        // of 0.005 two solids already touch, since that is within 0.01, while a trigger pair does
        // not.
        const float reach = trigger ? 0.0f : kContactOffset;
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& p = manifold->getContactPoint(k);
            // A point still apart but already pushing is the impact itself: Bullet stops
            // bodies before they meet, so that step is the one that carries the approach speed.
            if (p.getDistance() > reach && !(p.getAppliedImpulse() > 0.0f)) {
                continue;
            }
            ColliderRecord* c0 = colliderOf(*info0, p.m_index0);
            ColliderRecord* c1 = colliderOf(*info1, p.m_index1);
            // One listening side is enough, since delivery serves both. An unheard pair never
            // enters `contacts`, so if a listener appears while the two already touch, the next
            // step reports an enter.
            if (!c0 || !c1 || c0 == c1 || (!heard(*c0) && !heard(*c1))) {
                continue;
            }
            GatheredPoint g;
            g.trigger = trigger;
            g.point = toGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            g.separation = p.getDistance();
            g.impulse = p.getAppliedImpulse();
            // Bullet's normal points from body 1 toward body 0, whereas a gathered point's normal
            // points toward the lower id. With ids 12 for c0 and 7 for c1, `a` becomes 7 and the
            // normal is negated. Midpoint, distance and impulse are the same from either side and
            // need no swap.
            const Vector3 towardBody0 = toGlm(p.m_normalWorldOnB);
            if (c0->id < c1->id) {
                g.a = c0->id;
                g.b = c1->id;
                g.recordA = c0;
                g.recordB = c1;
                g.normal = towardBody0;
            } else {
                g.a = c1->id;
                g.b = c0->id;
                g.recordA = c1;
                g.recordB = c0;
                g.normal = -towardBody0;
            }
            // The index before sorting breaks ties between points of the same pair, so no two
            // entries compare equal.
            g.order = gathered.size();
            gathered.push_back(g);
        }
    }
    // Points of one pair keep Bullet's order, which is itself deterministic (a stable sort
    // would allocate each step).
    std::sort(gathered.begin(), gathered.end(), [](const GatheredPoint& x, const GatheredPoint& y) {
        return x.a != y.a ? x.a < y.a : x.b != y.b ? x.b < y.b : x.order < y.order;
    });
}

// Walks two sorted lists in step. If the last step had (1,2), (1,5), (3,4) and this one has (1,2),
// (3,4), (3,6), then (1,2) and (3,4) stay, (3,6) enters and (1,5) exits.
void Impl::dispatchContacts() {
    // Pair this step's touching pairs with the last step's: enter or stay, then exits.
    events.clear();
    eventPoints.clear();
    nextContacts.clear();
    exits.clear();
    std::size_t previous = 0;
    // Queues the exit of an old pair, unless a collider is gone or no longer registered. The point
    // count stays 0, so an exit's collision carries no contacts and a zero impulse.
    auto exitPrevious = [&](const ContactState& state) {
        const Collider* a = state.colliderA.get();
        const Collider* b = state.colliderB.get();
        if (!a || !b || !a->record_ || !b->record_) {
            return;
        }
        ContactEvent e;
        e.kind = ContactEvent::Kind::Exit;
        e.trigger = state.trigger;
        e.a = state.colliderA;
        e.b = state.colliderB;
        e.velocityA = velocityOf(*a->record_);
        e.velocityB = velocityOf(*b->record_);
        e.firstPoint = eventPoints.size();
        exits.push_back(e);
    };
    for (std::size_t i = 0; i < gathered.size();) {
        const GatheredPoint& first = gathered[i];
        std::size_t end = i;
        // Sorting has put a pair's points side by side, so [i, end) holds them all and becomes one
        // event.
        while (end < gathered.size() && gathered[end].a == first.a && gathered[end].b == first.b) {
            ++end;
        }
        // Old pairs that sort before the current one have no points in this step, so they have
        // ended.
        while (previous < contacts.size() &&
               pairLess(contacts[previous].a, contacts[previous].b, first.a, first.b)) {
            exitPrevious(contacts[previous++]);
        }
        bool stays = false;
        if (previous < contacts.size() && contacts[previous].a == first.a &&
            contacts[previous].b == first.b) {
            // A pair that turned from solid to trigger, or back, counts as an enter of its new
            // kind.
            stays = contacts[previous].trigger == first.trigger;
            ++previous;
        }
        ContactEvent e;
        e.kind = stays ? ContactEvent::Kind::Stay : ContactEvent::Kind::Enter;
        e.trigger = first.trigger;
        e.a = Ref<Collider>(first.recordA->collider);
        e.b = Ref<Collider>(first.recordB->collider);
        e.velocityA = velocityOf(*first.recordA);
        e.velocityB = velocityOf(*first.recordB);
        e.firstPoint = eventPoints.size();
        e.pointCount = end - i;
        // The points are copied because a step started from a callback would refill `gathered`.
        // The event keeps an offset rather than a pointer, since this vector may reallocate as it
        // grows.
        eventPoints.insert(eventPoints.end(), gathered.begin() + static_cast<std::ptrdiff_t>(i),
                           gathered.begin() + static_cast<std::ptrdiff_t>(end));
        events.push_back(e);
        // Filled in the order of `gathered`, so the list is already sorted for the next step.
        nextContacts.push_back(ContactState{first.a, first.b, e.a, e.b, first.trigger});
        i = end;
    }
    // Whatever is left sorts after the last touching pair and has ended too; with nothing
    // gathered, that is every old pair.
    while (previous < contacts.size()) {
        exitPrevious(contacts[previous++]);
    }
    // Swapped before delivery, so that callbacks which forget a collider or run another step work
    // on the new state.
    contacts.swap(nextContacts);
    events.insert(events.end(), exits.begin(), exits.end());

    // Delivery. Callbacks may disable colliders, destroy objects or start more physics work
    // (even another step): every event re-checks that both colliders still take part, and the
    // batch is taken out of the members while it is delivered, its storage handed back after.
    std::vector<ContactEvent> batch;
    std::vector<GatheredPoint> points;
    batch.swap(events);
    points.swap(eventPoints);
    Collision collision;
    collision.contacts.swap(collisionPoints);
    deliver(batch, points, collision);
    // Clearing drops the collider references but keeps the capacity, so the members get back empty
    // vectors that later steps can fill without allocating.
    batch.clear();
    points.clear();
    collision.contacts.clear();
    events.swap(batch);
    eventPoints.swap(points);
    collisionPoints.swap(collision.contacts);
}

// Handles each event twice, with `a` as self and then with `b`. Self's own object hears it first,
// then the object of its body if that is a different one.
void Impl::deliver(const std::vector<ContactEvent>& batch, const std::vector<GatheredPoint>& points,
                   Collision& collision) {
    for (const ContactEvent& e : batch) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? e.a.get() : e.b.get();
            Collider* other = side == 0 ? e.b.get() : e.a.get();
            // Checked again for the second side because callbacks of the first may have removed
            // either collider. Leaving the loop drops the rest of this event only.
            if (!self || !other || !self->record_ || !other->record_) {
                break;
            }
            if (doomed(other->gameObject())) {
                break;  // an object on its way out causes no more callbacks
            }
            const BodyRecord* selfBody = self->record_->body;
            const BodyRecord* otherBody = other->record_->body;
            GameObject* receivers[2] = {&self->gameObject(), nullptr};
            // A collider sitting on its body's own object yields one receiver, so its behaviours
            // are not called twice.
            if (selfBody && &selfBody->rigidbody->gameObject() != receivers[0]) {
                receivers[1] = &selfBody->rigidbody->gameObject();
            }
            const char* what = hookName(e.kind, e.trigger);
            if (e.trigger) {
                for (GameObject* receiver : receivers) {
                    if (!receiver) {
                        continue;
                    }
                    forBehaviours(*this, *receiver, what, [&](Behaviour& b) {
                        switch (e.kind) {
                            case ContactEvent::Kind::Enter:
                                b.OnTriggerEnter(*other);
                                break;
                            case ContactEvent::Kind::Stay:
                                b.OnTriggerStay(*other);
                                break;
                            case ContactEvent::Kind::Exit:
                                b.OnTriggerExit(*other);
                                break;
                        }
                    });
                }
                continue;
            }
            if (!receivers[0]->hasContactReceivers() &&
                !(receivers[1] && receivers[1]->hasContactReceivers())) {
                continue;  // nobody listens: no need to put the collision together
            }
            // One Collision is reused for all events and sides, so the contacts and the impulse
            // sum must start empty here.
            collision.contacts.clear();
            collision.impulse = Vector3(0.0f);
            collision.collider = other;
            collision.rigidbody = otherBody ? otherBody->rigidbody : nullptr;
            collision.gameObject =
                otherBody ? &otherBody->rigidbody->gameObject() : &other->gameObject();
            collision.transform = &collision.gameObject->transform();
            const Vector3 selfVelocity = side == 0 ? e.velocityA : e.velocityB;
            const Vector3 otherVelocity = side == 0 ? e.velocityB : e.velocityA;
            // Velocity of the other as seen from self: with self at +3 along x and the other at
            // -1, self is told -4 and the other side +4.
            collision.relativeVelocity = otherVelocity - selfVelocity;
            // Stored normals point toward `a`, so they are flipped for `b` and each side sees them
            // pointing at itself. Two points with normal (0,1,0) and impulses 2 and 3 give `a` a
            // total of (0,5,0) and `b` (0,-5,0).
            const float sign = side == 0 ? 1.0f : -1.0f;
            for (std::size_t k = 0; k < e.pointCount; ++k) {
                const GatheredPoint& p = points[e.firstPoint + k];
                collision.contacts.push_back(
                    ContactPoint{p.point, p.normal * sign, p.separation, self, other});
                collision.impulse += p.normal * (sign * p.impulse);
            }
            for (GameObject* receiver : receivers) {
                if (!receiver) {
                    continue;
                }
                forBehaviours(*this, *receiver, what, [&](Behaviour& b) {
                    switch (e.kind) {
                        case ContactEvent::Kind::Enter:
                            b.OnCollisionEnter(collision);
                            break;
                        case ContactEvent::Kind::Stay:
                            b.OnCollisionStay(collision);
                            break;
                        case ContactEvent::Kind::Exit:
                            b.OnCollisionExit(collision);
                            break;
                    }
                });
            }
        }
    }
}

}  // namespace platform::physics
