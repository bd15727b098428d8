/*
 * Supplies interpolation, smoothing and rotation helpers on top of GLM for scalars, vectors and
 * quaternions. Angles are in degrees, except that the vector RotateTowards takes radians.
 * Rotations share one convention: the third matrix column is forward, and Euler angles compose as
 * yaw, pitch, roll. Several helpers lean on Normalized returning exactly zero for tiny vectors,
 * which they answer with the identity rotation. The functions keep no state; SmoothDamp stores its
 * speed in the caller's velocity.
 */
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Clamp(float value, float lo, float hi) {
    // The upper bound is applied last, so hi wins if the bounds are crossed.
    return std::min(std::max(value, lo), hi);
}

float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float Repeat(float t, float length) {
    // floor rather than truncation makes negatives wrap upwards: -30 with length 360 gives 330.
    // The clamp catches rounding just outside the range; length must be positive.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float LerpAngle(float a, float b, float t) {
    // Takes the shorter way round: from 350 to 10 the delta is 20, so halfway gives 360. The
    // result is not wrapped back below 360.
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return a + delta * Clamp01(t);
}

float DeltaAngle(float a, float b) {
    float delta = Repeat(b - a, 360.0f);
    // Folds the difference into -180 to 180, with an exact half turn staying positive. From 10 to
    // 350 this gives -20.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        // Returns the target itself once it is within reach, so repeated calls settle on it
        // exactly: 9 towards 10 by 3 gives 10.
        return target;
    }
    return current + std::copysign(maxDelta, target - current);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Critically damped spring integrated exactly for a constant target, with the exponential
    // replaced by its usual cubic approximation; it never overshoots the target.
    smoothTime = std::max(0.0001f, smoothTime);
    // With smoothTime 0.5 and deltaTime 0.1, omega is 4, x is 0.4 and decay is about 0.670. Going
    // from 10 to 0 at rest, temp is 4, the output about 9.38 and the new velocity about -10.7. The
    // caller must pass that velocity back in on the next call.
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the output has reached or crossed the target from the side it started on; the
    // value then snaps to the target and velocity becomes zero.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 delta = target - current;
    const float distance = glm::length(delta);
    // The zero test keeps the division below from producing NaN.
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxDistance;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = current - target;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    // Updated before output is computed, but temp already holds the old velocity, so the order
    // does not alter the position.
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Stop at the target instead of passing it.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : vec3::zero;
    }
    return output;
}

Vector3 Normalized(const Vector3& v) {
    const float len = glm::length(v);
    // Vectors of length 1e-5 or less count as having no direction, which avoids dividing by almost
    // zero.
    return len > 1e-5f ? v / len : vec3::zero;
}

float Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the ratio slightly past 1, where acos would return NaN.
    const float cosine = Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * kRad2Deg;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    const float sq = glm::dot(normal, normal);
    if (sq < 1e-15f) {
        return v;
    }
    // Dividing by the squared length means normal need not be a unit vector: (3, 4, 0) on normal
    // (0, 2, 0) gives (3, 0, 0).
    return v - normal * (glm::dot(v, normal) / sq);
}

float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

bool Approximately(const Vector3& a, const Vector3& b) {
    return glm::length(a - b) < 1e-5f;
}

Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                      float maxMagnitudeDelta) {
    const float currentLength = glm::length(current);
    const float targetLength = glm::length(target);
    // Length and direction change separately: lengths 2 and 5 with a magnitude step of 1 give 3,
    // whatever the turn.
    const float newLength = MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
    if (currentLength < 1e-6f || targetLength < 1e-6f) {
        // A vector of almost no length has no direction to turn, so it moves in a straight line
        // instead.
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    const Vector3 from = current / currentLength;
    const Vector3 to = target / targetLength;
    const float angle = std::acos(Clamp(glm::dot(from, to), -1.0f, 1.0f));
    if (angle <= maxRadiansDelta || angle < 1e-6f) {
        return to * newLength;
    }
    Vector3 axis = glm::cross(from, to);
    if (glm::length(axis) < 1e-6f) {
        // Opposite directions: any perpendicular axis turns one onto the other.
        axis = glm::cross(from, std::fabs(from.y) < 0.99f ? vec3::up : vec3::right);
    }
    const Quaternion turn = glm::angleAxis(maxRadiansDelta, glm::normalize(axis));
    return glm::normalize(turn * from) * newLength;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unit = Normalized(axis);
    if (unit == vec3::zero) {
        return kIdentity;
    }
    return glm::angleAxis(degrees * kDeg2Rad, unit);
}

Quaternion Euler(float x, float y, float z) {
    // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
    // EulerAngles undoes exactly this order, so the two must change together.
    return AngleAxis(y, vec3::up) * AngleAxis(x, vec3::right) * AngleAxis(z, vec3::forward);
}

Quaternion Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

namespace {

float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a tiny negative number can round up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Vector3 EulerAngles(const Quaternion& q) {
    // With R = Ry·Rx·Rz: R[1][2] = −sin x, R[0][2]/R[2][2] give y, R[1][0]/R[1][1] give z
    // (row, column). GLM matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sinX = -m[2][1];
    float x;
    float y;
    float z;
    // This catches pitches within about a quarter of a degree of vertical, and also keeps asin
    // below inside its domain.
    if (std::fabs(sinX) > 0.99999f) {
        // Looking straight up or down: roll and yaw share an axis, so keep roll at zero.
        x = std::copysign(90.0f, sinX);
        y = std::atan2(-m[0][2], m[0][0]) * kRad2Deg;
        z = 0.0f;
    } else {
        x = std::asin(sinX) * kRad2Deg;
        y = std::atan2(m[2][0], m[2][2]) * kRad2Deg;
        z = std::atan2(m[0][1], m[1][1]) * kRad2Deg;
    }
    // Wrapping means a pitch of -30 comes back as 330.
    return {wrapDegrees(x), wrapDegrees(y), wrapDegrees(z)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = Normalized(forward);
    if (f == vec3::zero) {
        return kIdentity;
    }
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Up is parallel to forward: pick any right-angle reference.
        r = glm::cross(std::fabs(f.y) < 0.99f ? vec3::up : vec3::back, f);
    }
    r = glm::normalize(r);
    // Recomputed from f and r, so the three axes stay at right angles even when the given up is
    // tilted towards forward.
    const Vector3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion target = b;
    if (glm::dot(a, b) < 0.0f) {
        // q and -q are the same rotation; flipping the sign makes the blend take the shorter arc.
        target = -b;
    }
    return glm::normalize(glm::slerp(a, target, Clamp01(t)));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion target = b;
    if (glm::dot(a, b) < 0.0f) {
        target = -b;
    }
    const float s = Clamp01(t);
    // A weighted sum of two unit quaternions is shorter than unit length, hence the normalisation.
    return glm::normalize(a * (1.0f - s) + target * s);
}

float Angle(const Quaternion& a, const Quaternion& b) {
    const float dot = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // Turns below roughly 0.16 degrees report exactly 0, which RotateTowards tests for before
    // dividing by the angle.
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    Quaternion target = glm::dot(from, to) < 0.0f ? -to : to;
    // The share of the turn allowed now: 30 of 90 degrees gives t = 1/3, capped at 1 so it stops
    // at the target.
    const float t = std::min(1.0f, maxDegreesDelta / angle);
    return glm::normalize(glm::slerp(from, target, t));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Normalized(from);
    const Vector3 b = Normalized(to);
    if (a == vec3::zero || b == vec3::zero) {
        return kIdentity;
    }
    const float cosine = glm::dot(a, b);
    // For opposite vectors the formula below collapses to a zero quaternion, so a half turn about
    // a perpendicular axis is used. The second cross product covers vectors lying along
    // vec3::right.
    if (cosine < -0.999999f) {
        Vector3 axis = glm::cross(vec3::right, a);
        if (glm::length(axis) < 1e-6f) {
            axis = glm::cross(vec3::up, a);
        }
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const Vector3 axis = glm::cross(a, b);
    // Adding 1 to the cosine yields the half angle after normalising: from x to y, (1, 0, 0, 1)
    // becomes about (0.707, 0, 0, 0.707), a 90 degree turn about z.
    return glm::normalize(Quaternion(1.0f + cosine, axis.x, axis.y, axis.z));
}

bool Approximately(const Quaternion& a, const Quaternion& b) {
    // The absolute value treats q and -q as equal; both inputs should be unit quaternions for the
    // threshold to hold.
    return std::fabs(glm::dot(a, b)) > 1.0f - 1e-6f;
}

}  // namespace platform
