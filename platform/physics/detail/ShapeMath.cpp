/*
 * Turns collider shapes into scaled primitives and answers ray, sphere cast, overlap and bounds
 * questions on them in closed form. castPrimitive picks the ray test by kind and treats a sphere
 * cast as a ray against the primitive grown by the sphere's radius. For a box that grown shape is
 * assembled from boxes and capsules, and a capsule in turn from a cylinder and two spheres. The
 * casts expect a unit direction and return nothing for an origin inside the shape. Meshes get
 * empty answers here.
 */
#include "platform/physics/detail/ShapeMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::physics {
namespace {

Vector3 axisVector(int axis) {
    Vector3 v(0.0f);
    v[axis] = 1.0f;
    return v;
}

float maxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

void keepNearest(std::optional<SurfaceHit>& best, const std::optional<SurfaceHit>& candidate) {
    // Strictly nearer, so on a tie the first candidate keeps its normal.
    if (candidate && (!best || candidate->distance < best->distance)) {
        best = candidate;
    }
}

float distanceToBox(const Vector3& p, const Vector3& halfExtents) {
    const Vector3 q = glm::clamp(p, -halfExtents, halfExtents);
    return glm::length(p - q);
}

// A box with rounded edges and corners (the box grown by `r`) is the union of the box grown
// along each single axis and the capsules around its twelve edges.
std::optional<SurfaceHit> rayRoundedBox(const Vector3& origin, const Vector3& direction,
                                        const Vector3& he, float r, float maxDistance) {
    // Each part rejects just the origins inside itself, so the caller must first rule out an
    // origin inside the whole rounded box; otherwise a ray could hit one part's surface from
    // within another.
    std::optional<SurfaceHit> best;
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 grown = he;
        grown[axis] += r;
        keepNearest(best, rayBox(origin, direction, grown, maxDistance));
    }
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            Vector3 a(0.0f);
            // Bit 0 of corner picks the side on u and bit 1 the side on v: for axis 0, corner 2
            // gives the edge at y = -he.y, z = +he.z.
            a[u] = (corner & 1) ? he[u] : -he[u];
            a[v] = (corner & 2) ? he[v] : -he[v];
            Vector3 b = a;
            a[axis] = -he[axis];
            b[axis] = he[axis];
            keepNearest(best, rayCapsule(origin, direction, a, b, r, maxDistance));
        }
    }
    return best;
}

}  // namespace

Primitive scaledPrimitive(const ColliderShape& shape, const Vector3& lossyScale, Vector3& center) {
    const Vector3 s = glm::abs(lossyScale);
    // The centre keeps the sign of the scale while sizes use its absolute value, so a mirrored
    // object mirrors the offset: centre x 1 under scale x -2 lands at -2.
    center = shape.center * lossyScale;
    Primitive p;
    p.kind = shape.kind;
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            p.halfExtents = glm::abs(shape.size) * s * 0.5f;
            break;
        case ColliderShape::Kind::Sphere:
            p.radius = std::fabs(shape.radius) * std::max({s.x, s.y, s.z});
            break;
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(shape.direction, 0, 2);
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            p.axis = axis;
            // The widest cross scale sets the radius, and the height includes both caps. Radius
            // 0.5, height 2, direction 1 and scale (1, 3, 2) give radius 0.5 * max(2, 1) = 1 and
            // length 6, so halfSegment is 3 - 1 = 2.
            p.radius = std::fabs(shape.radius) * maxAbs(s[u], s[v]);
            const float length = std::fabs(shape.height) * s[axis];
            // A capsule shorter than its diameter becomes a sphere, with halfSegment 0.
            p.halfSegment = std::max(0.0f, length * 0.5f - p.radius);
            break;
        }
        case ColliderShape::Kind::Mesh:
            center = Vector3(0.0f);
            break;
    }
    return p;
}

std::optional<SurfaceHit> raySphere(const Vector3& origin, const Vector3& direction,
                                    const Vector3& center, float r, float maxDistance) {
    // Solves t² + 2bt + c = 0, whose leading factor is 1 because direction has unit length. From
    // (0, 0, -5) along +z against r = 1 at the origin, b = -5, c = 24 and the discriminant is 1,
    // so t = 4 with normal (0, 0, -1).
    const Vector3 m = origin - center;
    const float b = glm::dot(m, direction);
    const float c = glm::dot(m, m) - r * r;
    if (c <= 0.0f || b > 0.0f) {
        return std::nullopt;  // inside, or outside and heading away
    }
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) {
        return std::nullopt;
    }
    const float t = -b - std::sqrt(discriminant);
    if (t < 0.0f || t > maxDistance) {
        return std::nullopt;
    }
    return SurfaceHit{t, (m + direction * t) / r};
}

std::optional<SurfaceHit> rayCapsule(const Vector3& origin, const Vector3& direction,
                                     const Vector3& a, const Vector3& b, float r,
                                     float maxDistance) {
    const Vector3 closest = closestPointOnSegment(origin, a, b);
    // Tested against the whole capsule first: an origin inside the cylinder but outside both end
    // spheres could otherwise hit a sphere from within.
    if (glm::dot(origin - closest, origin - closest) <= r * r) {
        return std::nullopt;
    }
    const Vector3 ba = b - a;
    const Vector3 oa = origin - a;
    const float baba = glm::dot(ba, ba);
    std::optional<SurfaceHit> best;
    if (baba > 1e-12f) {
        // The side: the infinite cylinder around the segment, kept where it lies between
        // the two end centres.
        const float bard = glm::dot(ba, direction);
        const float baoa = glm::dot(ba, oa);
        const float rdoa = glm::dot(direction, oa);
        const float oaoa = glm::dot(oa, oa);
        // For a = (0, -1, 0), b = (0, 1, 0), r = 0.5 and a ray from (-3, 0, 0) along +x: qa = 4,
        // qb = -12, qc = 35 and h = 4, so t = (12 - 2) / 4 = 2.5 and y = 2, midway between 0 and
        // baba = 4.
        const float qa = baba - bard * bard;
        const float qb = baba * rdoa - baoa * bard;
        const float qc = baba * oaoa - baoa * baoa - r * r * baba;
        const float h = qb * qb - qa * qc;
        // With qa near 0 the ray runs parallel to the axis and can enter through the end spheres
        // alone.
        if (qa > 1e-12f && h >= 0.0f) {
            const float t = (-qb - std::sqrt(h)) / qa;
            const float y = baoa + t * bard;
            if (t >= 0.0f && t <= maxDistance && y > 0.0f && y < baba) {
                const Vector3 normal = (oa + direction * t - ba * (y / baba)) / r;
                best = SurfaceHit{t, glm::normalize(normal)};
            }
        }
    }
    keepNearest(best, raySphere(origin, direction, a, r, maxDistance));
    keepNearest(best, raySphere(origin, direction, b, r, maxDistance));
    return best;
}

std::optional<SurfaceHit> rayBox(const Vector3& origin, const Vector3& direction,
                                 const Vector3& halfExtents, float maxDistance) {
    // Intersects the ray's intervals between the three pairs of faces: the latest entry and the
    // earliest exit bound the part inside the box. From (-5, 0, 0) along +x with half size 1, x
    // gives 4 to 6, so the hit is at 4 with normal (-1, 0, 0).
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: a miss when the origin lies outside them, else no limit
        // on t.
        if (std::fabs(direction[i]) < 1e-12f) {
            if (std::fabs(origin[i]) > halfExtents[i]) {
                return std::nullopt;
            }
            continue;
        }
        const float inverse = 1.0f / direction[i];
        float t0 = (-halfExtents[i] - origin[i]) * inverse;
        float t1 = (halfExtents[i] - origin[i]) * inverse;
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
        }
        leave = std::min(leave, t1);
        if (enter > leave) {
            return std::nullopt;
        }
    }
    if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) {
        return std::nullopt;  // inside (enter < 0 with leave ≥ 0), behind, or too far
    }
    Vector3 normal(0.0f);
    normal[enterAxis] = direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
    return SurfaceHit{enter, normal};
}

std::optional<SurfaceHit> castPrimitive(const Primitive& primitive, const Vector3& origin,
                                        const Vector3& direction, float maxDistance,
                                        float inflate) {
    switch (primitive.kind) {
        case ColliderShape::Kind::Sphere:
            return raySphere(origin, direction, Vector3(0.0f), primitive.radius + inflate,
                             maxDistance);
        case ColliderShape::Kind::Capsule: {
            const Vector3 half = axisVector(primitive.axis) * primitive.halfSegment;
            return rayCapsule(origin, direction, -half, half, primitive.radius + inflate,
                              maxDistance);
        }
        case ColliderShape::Kind::Box:
            if (inflate <= 0.0f) {
                return rayBox(origin, direction, primitive.halfExtents, maxDistance);
            }
            if (distanceToBox(origin, primitive.halfExtents) <= inflate) {
                return std::nullopt;
            }
            return rayRoundedBox(origin, direction, primitive.halfExtents, inflate, maxDistance);
        case ColliderShape::Kind::Mesh:
            break;
    }
    return std::nullopt;
}

bool sphereTouchesPrimitive(const Primitive& primitive, const Vector3& center, float radius) {
    switch (primitive.kind) {
        case ColliderShape::Kind::Sphere: {
            const float reach = primitive.radius + radius;
            return glm::dot(center, center) <= reach * reach;
        }
        case ColliderShape::Kind::Capsule: {
            const Vector3 half = axisVector(primitive.axis) * primitive.halfSegment;
            const Vector3 d = center - closestPointOnSegment(center, -half, half);
            const float reach = primitive.radius + radius;
            return glm::dot(d, d) <= reach * reach;
        }
        case ColliderShape::Kind::Box:
            return distanceToBox(center, primitive.halfExtents) <= radius;
        case ColliderShape::Kind::Mesh:
            break;
    }
    return false;
}

Vector3 primitiveExtents(const Primitive& primitive, const Quaternion& rotation) {
    switch (primitive.kind) {
        case ColliderShape::Kind::Box: {
            const glm::mat3 m = glm::mat3_cast(rotation);
            Vector3 e(0.0f);
            for (int column = 0; column < 3; ++column) {
                // Each turned axis adds its absolute reach: half size (2, 1, 1) turned 90° about z
                // gives (1, 2, 1).
                e += glm::abs(m[column]) * primitive.halfExtents[column];
            }
            return e;
        }
        case ColliderShape::Kind::Sphere:
            return Vector3(primitive.radius);
        case ColliderShape::Kind::Capsule: {
            const Vector3 half = rotation * (axisVector(primitive.axis) * primitive.halfSegment);
            return glm::abs(half) + Vector3(primitive.radius);
        }
        case ColliderShape::Kind::Mesh:
            break;
    }
    return Vector3(0.0f);
}

Vector3 closestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    if (lengthSquared <= 1e-12f) {
        return a;
    }
    // The clamp keeps the point on the segment: for a = (0, 0, 0), b = (2, 0, 0) and p = (3, 1,
    // 0), 6 / 4 = 1.5 becomes 1, which gives b.
    const float t = std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
    return a + ab * t;
}

Vector3 closestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b,
                               const Vector3& c) {
    // Regions of the triangle's Voronoi diagram, vertices and edges first.
    const Vector3 ab = b - a;
    const Vector3 ac = c - a;
    const Vector3 ap = p - a;
    const float d1 = glm::dot(ab, ap);
    const float d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) {
        return a;
    }
    const Vector3 bp = p - b;
    const float d3 = glm::dot(ab, bp);
    const float d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) {
        return b;
    }
    // vc, vb and va are the unscaled weights of c, b and a; one that is not positive puts p on or
    // beyond the opposite edge. d1 - d3 equals the squared length of ab, so the quotient below is
    // the position along ab.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        return a + ab * (d1 / (d1 - d3));
    }
    const Vector3 cp = p - c;
    const float d5 = glm::dot(ab, cp);
    const float d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) {
        return c;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        return a + ac * (d2 / (d2 - d6));
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    // Inside the face the weights are scaled to sum to 1. For a = (0, 0, 0), b = (4, 0, 0), c =
    // (0, 4, 0) and p = (1, 1, 5), va = 128 and vb = vc = 64, so b and c each count 0.25 and the
    // point is (1, 1, 0).
    const float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

}  // namespace platform::physics
