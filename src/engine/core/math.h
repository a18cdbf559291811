/*
 * Vector, quaternion and colour values for poses and drawing, with angles given in degrees and
 * turned into radians inside. Rotations are meant to be unit quaternions: AngleAxis and
 * LookRotation build them, the product chains them, and multiplying by a vector turns it. Small
 * lengths are tested before dividing, so degenerate input gives a fixed value instead of NaN.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace furrow {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vector3&) const = default;

  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  float SqrLength() const { return x * x + y * y + z * z; }
  Vector3 Normalized() const {
    float len = Length();
    // A vector too short to have a direction gives zero, which callers such as LookRotationOfUnit
    // test for.
    return len > 1e-8f ? *this / len : Zero();
  }
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
  // `t` is not clamped, unlike in Quaternion::Lerp: 1.5 goes half the distance past `b`.
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  // Moves from `current` towards `target` by at most `maxDelta`, never past it.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float dist = d.Length();
    // From 0 towards 10 with a step of 3 this gives 3; from 8 it lands on 10 exactly. The second
    // test keeps the division below from a zero distance even when `maxDelta` is negative.
    if (dist <= maxDelta || dist < 1e-8f) return target;
    return current + d / dist * maxDelta;
  }
};

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

  // The axis may have any length but zero. 90 degrees about y gives about (0, 0.707, 0, 0.707).
  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
  }

  // Euler angles in degrees, applied about z, then x, then y.
  static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts on a vector first, so the order of the factors is the order of the
    // turns, read backwards.
    return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) *
           AngleAxis(zDeg, Vector3::Forward());
  }
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

  // The rotation whose forward (+z) points along `forward`, keeping `up` as up where it can.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up()) {
    return LookRotationOfUnit(forward.Normalized(), up);
  }
  // LookRotation of a forward already normalised (`Vector3::Normalized`, so zero or unit).
  static Quaternion LookRotationOfUnit(Vector3 f, Vector3 up = Vector3::Up()) {
    if (f.SqrLength() < 1e-12f) return Identity();
    Vector3 r = Vector3::Cross(up, f);
    // `up` is parallel to the forward, so their cross product has no direction. Looking straight
    // up, f = (0, 1, 0), the z axis stands in and gives r = (-1, 0, 0).
    if (r.SqrLength() < 1e-12f) r = Vector3::Cross(Vector3::Forward(), f);
    // `up` need not be at right angles to f, so r can be shorter than 1; once it is unit, u is
    // too.
    r = r.Normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch takes the root for a component that is well away from zero, as s is four times
    // that component and divides the others. Forward (1, 0, 0) has trace 1, so s is 2.83 and y = w
    // = 0.707.
    if (trace > 0) {
      float s = std::sqrt(trace + 1.0f) * 2;
      q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
      float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
      q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
      // Looking backwards, f = (0, 0, -1), comes here: the trace is -1, s is 4, and the result is
      // (0, 1, 0, 0). Its w is 0, so the first branch would have divided by zero.
      float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
      q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
      float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
      q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
  }

  // The combined rotation applies `o` first, then this one; swapping them generally changes the
  // result.
  Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Turns `v` without building a matrix; right only for a unit quaternion. A 90 degree turn about
  // y takes (0, 0, 1) to (1, 0, 0).
  Vector3 operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  // Compares components exactly, so q and -q differ here although they are the same rotation.
  constexpr bool operator==(const Quaternion&) const = default;

  // The conjugate, which is the inverse only at unit length.
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  static float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  Quaternion Normalized() const {
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-12f) return Identity();
    return {x / len, y / len, z / len, w / len};
  }
  // Normalised linear interpolation along the shorter arc; t is clamped to 0..1.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    // b and -b are the same rotation; a negative dot product means -b is the nearer one.
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .Normalized();
  }
  // Angle between two rotations in degrees.
  static float Angle(Quaternion a, Quaternion b) {
    // Ignoring the sign makes q and -q count as equal, so the angle stays within 0 to 180.
    // Rounding can push the dot product just over 1, where acos would give NaN.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
  }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace furrow
