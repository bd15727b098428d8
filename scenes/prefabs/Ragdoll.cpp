#include "scenes/prefabs/Ragdoll.h"

#include "platform/core/Operations.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace scenes {

void Ragdoll::CopyPose() {
    for (const std::vector<Link>* list : {&links, &attached}) {
        for (const Link& link : *list) {
            if (link.source && link.bone) {
                link.bone->SetPositionAndRotation(link.source->position(), link.source->rotation());
            }
        }
    }
}

void Ragdoll::SwitchOn() {
    if (on_ || !bonesRoot) {
        return;
    }
    on_ = true;
    if (links.empty() && makeBones) {
        makeBones(*this);
    }
    CopyPose();
    // The bones start inside the body's own capsule: take the capsule and the body out of
    // the simulation first, so the limbs fall instead of being thrown out of it.
    platform::Vector3 velocity{0.0f};
    if (auto* own = GetComponent<platform::Rigidbody>()) {
        velocity = own->velocity();
        own->setIsKinematic(true);
    }
    if (auto* capsule = GetComponent<platform::CapsuleCollider>()) {
        capsule->setEnabled(false);
    }
    if (model) {
        model->SetActive(false);
    }
    bonesRoot->SetActive(true);
    for (const Link& link : links) {
        if (!link.bone) {
            continue;
        }
        if (auto* bone = link.bone->gameObject().GetComponent<platform::Rigidbody>()) {
            bone->setVelocity(velocity);
        }
    }
}

const platform::OperationTable* Ragdoll::operations() const {
    static const platform::OperationTable table{{"SwitchOn", &Ragdoll::SwitchOn}};
    return &table;
}

}  // namespace scenes
