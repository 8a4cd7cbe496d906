#pragma once
// The exposure alignment: for one exposure, the rigid transform (a rotation about the image
// centre and a translation) that brings it onto a reference, found on median-threshold
// bitmaps (generalised to a chosen percentile) over image pyramids. One master holds what
// depends on the reference only and serves any number of exposures, one thread at a time.

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/util/Function.h"
#include "plugin/kelda/src/common4allHosts/backend/AlignmentPyramid.h"
#include "plugin/kelda/src/common4allHosts/backend/RigidTransform.h"
#include "plugin/kelda/src/common4allHosts/backend/TranslationSearch.h"

namespace lumo::kelda {

// One search level: the reference levels from k to the coarsest and the exposure's level k,
// into whose work image each trial rotation is rendered.
class RotationProblem {
public:
    RotationProblem(const Pyramid& referenceLevels, const PyramidLevelPtr& exposureLevel, float s);
    TranslationResult evaluate(float angle);
    const PyramidLevelPtr& exposureLevel() const { return _flt; }

private:
    Pyramid _refPy;
    PyramidLevelPtr _flt;
    float _share;
    lbwrap::TileSetPtr _work;
};

struct MinimizeRequest {
    float tolerance;
    RotationProblem* problem;
    uint32_t maxIterations;
};

struct BrentResult {
    TranslationResult best;
    float a = 0;
    float b = 0;
};

struct Bracket {
    float a;
    float b;
    float c;
};

// Golden-ratio bracketing with parabolic extrapolation, from -0.01 and +0.01.
Bracket bracketMinimum(const MinimizeRequest& request);
// Brent's minimisation inside (min(lo, hi), max(lo, hi)) starting at mid; reports i / count
// and 1.0 at the end to the progress call-back (which may be empty).
BrentResult brentMinimize(const MinimizeRequest& request,
                          const util::Function1<void, const double&>& progress, float lo, float mid,
                          float hi);

class AlignmentMaster {
public:
    // The reference is an 8-bit one-channel set; a shorter side below 128 pixels is refused
    // with an AlignmentError.
    AlignmentMaster(const lbwrap::TileSetPtr& reference, uint64_t referenceIndex);

    // The transform mapping points of the exposure (the reference's size) onto the reference.
    RigidTransform align(const lbwrap::TileSetPtr& exposure,
                         const util::Function1<void, const double&>& progress,
                         uint64_t exposureIndex);

    uint32_t levelCount() const { return _levelCount; }

private:
    uint32_t _levelCount;
    PyramidLevelPtr _referenceLevel;
    Pyramid _referencePyramid;
    uint64_t _referenceIndex;
};

}  // namespace lumo::kelda
