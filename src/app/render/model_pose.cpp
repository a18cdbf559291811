/*
 * Builds the matrices that place a model's parts, the copies of a repeated model and their
 * normals. The renderer multiplies each copy's placement by PartPose for each part, then passes
 * the product to NormalOf. Results depend on the arguments alone, so nothing is kept between
 * frames.
 */
#include "app/render/model_pose.h"

#include <algorithm>
#include <cmath>

namespace furrow {

namespace {

constexpr float kSpinTurnsPerSecond = 0.5f;
constexpr float kStepsPerSecond = 1.4f;
constexpr float kSwingDegrees = 28;

Mat4 Translation(float x, float y, float z) {
  return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

Mat4 TurnAboutY(float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
}

Mat4 TurnAboutX(float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
}

}  // namespace

// Vertices are relative to the pivot, so the turn is the right-hand factor and acts first; the
// other order would swing the part round the model's origin.
Mat4 PartPose(const ModelPart& part, float seconds, float phase) {
  const Mat4 at = Translation(part.pivot[0], part.pivot[1], part.pivot[2]);
  const float cycle = 2 * kPi * phase;
  switch (part.motion) {
    case PartMotion::Still:
      return at;
    case PartMotion::Spin:
      return Multiply(at, TurnAboutY(2 * kPi * kSpinTurnsPerSecond * seconds + cycle));
    case PartMotion::SwingA:
    case PartMotion::SwingB: {
      // Half a cycle flips the sine's sign: with a SwingA leg at +20 degrees, SwingB stands at
      // -20.
      const float behind = part.motion == PartMotion::SwingB ? kPi : 0;
      const float swing = kSwingDegrees * kDegToRad *
                          std::sin(2 * kPi * kStepsPerSecond * seconds + cycle + behind);
      return Multiply(at, TurnAboutX(swing));
    }
  }
  return at;
}

std::vector<Mat4> RepeatedCopies(Vector3 position, Quaternion rotation, Vector3 scale,
                                 float repeat) {
  const bool alongZ = std::fabs(scale.z) > std::fabs(scale.x);
  const float length = std::fabs(alongZ ? scale.z : scale.x);
  // Needs `repeat` above zero. Length 10 with repeat 3 rounds to 3 copies, each 3.33 long and
  // stretched by 1.11; length 1 still gets one copy, squeezed to a third.
  const int copies = std::max(1, static_cast<int>(std::lround(length / repeat)));
  const float step = length / static_cast<float>(copies);
  const float stretch = step / repeat;
  // The model's x along the object's longer side; turning x onto z keeps it upright.
  const Vector3 along = rotation * (alongZ ? Vector3::Forward() : Vector3::Right());
  const Vector3 up = rotation * Vector3::Up();
  // The minus keeps the axes a rotation; without it copies along z would be mirrored.
  const Vector3 across = alongZ ? rotation * -Vector3::Right() : rotation * Vector3::Forward();
  std::vector<Mat4> out;
  out.reserve(static_cast<std::size_t>(copies));
  for (int k = 0; k < copies; ++k) {
    const float offset = -length / 2 + (static_cast<float>(k) + 0.5f) * step;
    const Vector3 at = position + along * offset;
    const Vector3 x = along * stretch;
    out.push_back({x.x, x.y, x.z, 0, up.x, up.y, up.z, 0, across.x, across.y, across.z, 0, at.x,
                   at.y, at.z, 1});
  }
  return out;
}

Mat3 NormalOf(const Mat4& m) {
  auto at = [&m](int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; };
  // The cyclic indices give each cofactor its sign, and no division by the determinant is needed.
  Mat3 n{};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      n[static_cast<std::size_t>(col * 3 + row)] =
          at((row + 1) % 3, (col + 1) % 3) * at((row + 2) % 3, (col + 2) % 3) -
          at((row + 1) % 3, (col + 2) % 3) * at((row + 2) % 3, (col + 1) % 3);
  // A mirrored placement turns the cofactors inside out: back out again.
  const float det = at(0, 0) * n[0] + at(0, 1) * n[3] + at(0, 2) * n[6];
  if (det < 0)
    for (float& v : n) v = -v;
  return n;
}

}  // namespace furrow
