#pragma once

#include <vector>

#include "app/render/model_file.h"
#include "app/render/render_math.h"

namespace furrow {

// Where a part of a model lies within its model's space at `seconds`: a moving part turned
// about its pivot (`phase`, 0..1, shifts its cycle so a herd does not step as one).
Mat4 PartPose(const ModelPart& part, float seconds, float phase);

// The placements of a repeated model (a fence's posts and rails) along an object placed by
// `position`, `rotation` and `scale`: copies of `repeat` metres, stretched a little to fill
// the object's longer side across the ground exactly, upright at their own size.
std::vector<Mat4> RepeatedCopies(Vector3 position, Quaternion rotation, Vector3 scale,
                                 float repeat);

// Keeps normals square to the surfaces a model matrix places (its cofactors; the shader
// normalises them).
Mat3 NormalOf(const Mat4& model);

}  // namespace furrow
