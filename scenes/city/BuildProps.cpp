#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/city/BuildSteps.h"
#include "scenes/city/StreetPropLook.h"

namespace scenes::citybuild {
namespace {

using platform::Vector3;

// What a kind of prop is made of: its name, look, weight and collision box.
struct PropKindInfo {
    const char* name;
    std::shared_ptr<platform::Mesh> CityLooks::*mesh;
    float mass;
    Vector3 size;
};

const PropKindInfo& infoOf(PropKind kind) {
    static const PropKindInfo lamp{"Lamp", &CityLooks::lamp, 120.0f, {0.3f, 5.6f, 0.3f}};
    static const PropKindInfo bin{"Bin", &CityLooks::bin, 25.0f, {0.62f, 1.0f, 0.62f}};
    static const PropKindInfo hydrant{"Hydrant", &CityLooks::hydrant, 60.0f, {0.34f, 0.78f, 0.34f}};
    switch (kind) {
        case PropKind::Lamp:
            return lamp;
        case PropKind::Bin:
            return bin;
        case PropKind::Hydrant:
            return hydrant;
    }
    return lamp;
}

}  // namespace

void buildProps(BuildContext& ctx) {
    platform::GameObject& group = ctx.group("Props");
    for (const PropPlan& prop : ctx.plan.props) {
        const PropKindInfo& info = infoOf(prop.kind);
        platform::GameObject& object = ctx.child(group, info.name, prop.position);
        object.transform().setLocalRotation(platform::Euler(0, prop.yaw, 0));
        // Standing still until something knocks it over and switches physics on.
        auto& body = object.AddComponent<platform::Rigidbody>();
        body.setMass(info.mass);
        body.setIsKinematic(true);
        body.setUseGravity(false);
        object.AddComponent<platform::BoxCollider>(info.size, Vector3(0, info.size.y * 0.5f, 0));
        // Drawn merged with the street while it stands (a city has over a thousand of
        // them), on its own once it moves.
        auto& standing =
            object.AddComponent<platform::MeshRenderer>(ctx.looks.*info.mesh, ctx.looks.painted);
        standing.isStatic = true;
        // A lamp a few hundred metres off is a pixel or two: not worth its hundred triangles.
        standing.drawDistance = ctx.plan.config.propDrawDistance;
        auto& moving =
            object.AddComponent<platform::MeshRenderer>(ctx.looks.*info.mesh, ctx.looks.painted);
        moving.setEnabled(false);
        auto& look = object.AddComponent<StreetPropLook>();
        look.body = body;
        look.standing = standing;
        look.moving = moving;
        ctx.objects.props.push_back(object);
    }
}

}  // namespace scenes::citybuild
