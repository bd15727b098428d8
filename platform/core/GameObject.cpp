/*
 * Owns an object's components and works out whether it is active in the hierarchy, from its own
 * switch and its parent's result. A change of activity settles the flags down the subtree first,
 * then goes through each changed object's behaviours so the world can bring them up to date.
 * Attaching a component links it to the object before the world hears of it.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"

namespace platform {

// The transform is linked by hand and is always the first component; attach relies on `transform_`
// being set.
GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform->gameObject_ = this;
    transform->transform_ = transform_;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::setTag(std::string tag) {
    if (tag == tag_) {
        return;
    }
    // The new tag is in place before the world is told, and the old one goes along with the call.
    std::string old = std::exchange(tag_, std::move(tag));
    world_->tagChanged(*this, old);
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer " + std::to_string(layer) + " of " + name_ + " is outside 0..31");
        return;
    }
    if (layer != layer_) {
        layer_ = layer;
        transform_->tellWatches();
    }
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    // Both back pointers must be set before registration, since world() and transform() on the
    // component depend on them.
    component->gameObject_ = this;
    component->transform_ = transform_;
    Component& ref = *component;
    components_.push_back(std::move(component));
    if (auto* behaviour = ref.asBehaviour()) {
        if (behaviour->hasHook(Behaviour::kContacts)) {
            contactReceivers_.push_back(behaviour);
        }
        world_->registerBehaviour(*behaviour);
    }
    return ref;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) {
        return;
    }
    activeSelf_ = active;
    hierarchyActivityMayHaveChanged();
}

void GameObject::hierarchyActivityMayHaveChanged() {
    const Transform* parent = transform_->parent();
    // An object switched on under an inactive parent stays inactive, and nothing further happens
    // until the parent changes.
    const bool nowActive = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (nowActive == activeInHierarchy_) {
        return;
    }
    if (transform_->children().empty()) {
        // A leaf (pooled shots and effects) settles alone, without allocating a walk.
        activeInHierarchy_ = nowActive;
        refreshActivity();
        return;
    }
    // Settle the flags of the whole subtree first, so that callbacks see a consistent tree.
    std::vector<GameObject*> changed;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        const Transform* p = object->transform_->parent();
        const bool active = object->activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
        // A child whose result is unchanged is not descended into, as nothing below it can change
        // either. If A is activated and its child B is switched off, B stays inactive and B's
        // children are never visited.
        if (active != object->activeInHierarchy_ || object == this) {
            object->activeInHierarchy_ = active;
            changed.push_back(object);
            const auto& kids = object->transform_->children();
            // Pushed in reverse so that the first child is popped first: `changed` lists parents
            // before children, and siblings in order.
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
                stack.push_back(&(*it)->gameObject());
            }
        }
    }
    for (GameObject* object : changed) {
        object->refreshActivity();
    }
}

void GameObject::refreshActivity() {
    if (!activeInHierarchy_) {
        // Routines belong to active objects: deactivation ends them.
        for (const auto& c : components_) {
            // Routines of all the components end before the first activity update below.
            if (auto* behaviour = c->asBehaviour()) {
                world_->stopRoutines(*behaviour, RoutineId{});
            }
        }
    }
    // Callbacks may add components; walk by index over the components present now.
    const std::size_t n = components_.size();
    // The second bound covers a callback that removes components, which leaves fewer than `n`.
    for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
        if (auto* behaviour = components_[i]->asBehaviour()) {
            world_->updateBehaviourActivity(*behaviour, true);
        }
    }
}

void GameObject::SendMessage(std::string_view operation, const std::string* argument) {
    bool received = false;
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
        if (auto* behaviour = components_[i]->asBehaviour()) {
            // The call stands left of `||` so that it runs for every behaviour, even after one has
            // answered. Neither this loop nor callOperation checks whether the behaviour is
            // active.
            received = behaviour->callOperation(operation, argument) || received;
        }
    }
    if (!received) {
        Log::Warning("SendMessage " + std::string(operation) + " has no receiver!");
    }
}

}  // namespace platform
