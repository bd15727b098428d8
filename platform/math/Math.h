#pragma once

// Vector and rotation helpers with the conventional game-engine meanings, on GLM.
// Axes: x right, y up, z forward; angles in degrees unless a name says radians.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// Direction constants.
namespace vec3 {
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 back{0.0f, 0.0f, -1.0f};
}  // namespace vec3

/// The identity rotation.
inline const Quaternion kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

/// Degrees-to-radians and back.
inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

/// `value` limited to [lo, hi].
float Clamp(float value, float lo, float hi);
/// `value` limited to [0, 1].
float Clamp01(float value);
/// a + (b − a)·t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
/// Interpolates angles in degrees along the shorter arc; t clamped to [0, 1].
float LerpAngle(float a, float b, float t);
/// `t` wrapped into [0, length).
float Repeat(float t, float length);
/// Signed shortest difference b − a in degrees, in (−180, 180].
float DeltaAngle(float a, float b);
/// Moves `current` toward `target` by at most `maxDelta`, never past it.
float MoveTowards(float current, float target, float maxDelta);
/// Critically damped approach of `target`; `velocity` is the caller's state across calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

/// Component-wise interpolation with t clamped to [0, 1].
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
/// Moves `current` toward `target` by at most `maxDistance`.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
/// Vector form of the critically damped approach.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float deltaTime);
/// Turns `current` toward `target` by at most `maxRadiansDelta` and changes its length by at
/// most `maxMagnitudeDelta`.
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                      float maxMagnitudeDelta);
/// Angle in degrees between two directions (0 when either is zero).
float Angle(const Vector3& from, const Vector3& to);
/// Unit vector, or zero for a (near) zero vector.
Vector3 Normalized(const Vector3& v);
/// `v` with the component along `normal` removed.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
/// Distance between points.
float Distance(const Vector3& a, const Vector3& b);
/// Equality within the engine tolerance (distance below 1e-5).
bool Approximately(const Vector3& a, const Vector3& b);

/// Rotation from Euler angles in degrees: z about Z, then x about X, then y about Y.
Quaternion Euler(float x, float y, float z);
/// Same, from a vector of angles.
Quaternion Euler(const Vector3& degrees);
/// Euler angles in degrees of a rotation, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
/// Rotation of `degrees` about `axis`.
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Rotation that looks along `forward` with `up` as near to up as possible; identity for zero.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = vec3::up);
/// Spherical interpolation, t clamped to [0, 1], along the shorter path.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
/// Normalised linear interpolation, t clamped to [0, 1], along the shorter path.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
/// Turns `from` toward `to` by at most `maxDegreesDelta`.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
/// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
/// Rotation that turns direction `from` onto direction `to`.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
/// Equality within the engine tolerance (|dot| within 1e-6 of 1).
bool Approximately(const Quaternion& a, const Quaternion& b);

}  // namespace platform
