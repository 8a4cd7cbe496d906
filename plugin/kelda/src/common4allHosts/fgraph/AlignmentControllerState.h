#pragma once
// The work behind the alignment controller: pair transforms of neighbouring exposures
// measured on the thread pool, chained towards the middle exposure, every other exposure
// resampled into its frame, and all cropped to the rectangle that every one covers.

#include <cstdint>
#include <utility>
#include <vector>

#include "common/libs/stdlib/util/Function.h"
#include "imaging/Image.h"
#include "plugin/kelda/src/common4allHosts/backend/AlignmentError.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"
#include "plugin/kelda/src/common4allHosts/backend/RigidTransform.h"

namespace lumo::kelda {

struct AlignmentControllerState {
    using ImagePtr = util::SharedPtr<imaging::Image>;

    std::vector<ImagePtr> _inImgs;
    std::vector<math::Vec2i> _inImgSizes;
    // Each aligned image with the rectangle of the reference frame it covers.
    std::vector<std::pair<ImagePtr, math::Recti>> _outImgs;
    std::vector<AlignmentTransform> _transforms;
    lbwrap::Rect _outputRect;

    // Throws AlignmentError for fewer than two images, differing sizes or images too small
    // to align.
    void setImages(const std::vector<ImagePtr>& images);
    // Throws AlignmentError or lbwrap::LBException.
    void align(const util::Function1<void, const double&>& progress);
};

// The part of the reference frame that the transformed image rectangle covers (clipped to
// it), and the image resampled there, computed whole.
std::pair<util::SharedPtr<imaging::Image>, math::Recti> resampleImage(
    const AlignmentTransform& transform, const util::SharedPtr<imaging::Image>& image,
    const lbwrap::Rect& rect);

}  // namespace lumo::kelda
