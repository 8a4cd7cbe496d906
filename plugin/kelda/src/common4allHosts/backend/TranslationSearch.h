#pragma once
// The coarse-to-fine whole-pixel translation search over two bitmap pyramids, and the
// rendering of an alignment level through a rigid transform.

#include "plugin/kelda/src/common4allHosts/backend/AlignmentPyramid.h"
#include "plugin/kelda/src/common4allHosts/backend/RigidTransform.h"

namespace lumo::kelda {

struct TranslationResult {
    double tx = 0;
    double ty = 0;
    double angle = 0;
    // The fraction of compared bits that differ; 1 when nothing could be compared.
    double error = 1;
};

// The translation t with exposure(p) ~ reference(p + t), in pixels of level 0; both pyramids
// have the same number of levels.
TranslationResult searchTranslation(const Pyramid& reference, const Pyramid& exposure, float s);

// target(p) = source(transform(p)); the identity copies.
void warpRigid(const lbwrap::TileSetPtr& target, const lbwrap::TileSetPtr& source,
               const RigidTransform& transform);

}  // namespace lumo::kelda
