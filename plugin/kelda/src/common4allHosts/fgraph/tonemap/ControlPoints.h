#pragma once
// What every control-point filter of the tone-mapping graphs shares: which handles are active
// points and in which order (ascending handle id, "activated" truncated to an integer not 0,
// none at all while "disableAllControlPoints" is exactly 1), so that row k of every table
// describes the same point; the common-values record of a point; and the binomial kernel the
// values are smoothed with.

#include <cstdint>
#include <vector>

#include "filtering/FilterData.h"

namespace lumo::kelda {

constexpr int32_t kControlPointRows = 64;

// The active points' handle ids in table order, at most 64.
std::vector<int64_t> activeControlPoints(const filtering::FilterData& data);
// Declares "center", "diameter" and "activated".
void addControlPointHandleParameters(filtering::FilterData& filter);

struct CPCommonValuesRecord {
    float centerX, centerY;
    float distanceFactor;
    float luminance;
    float chromaA, chromaB;
    float logLuminance;
    float luminanceStrength;
    float chromaStrength;
};

// A normalised binomial kernel of radius 0 to 4.
class BinomialKernel {
public:
    explicit BinomialKernel(int32_t radius);
    int32_t getRadius() const { return _radius; }
    float operator()(int32_t offset) const;

    // The radius for a source of w x h: larger images smooth over more pixels.
    static int32_t radiusFor(int32_t w, int32_t h);

private:
    int32_t _radius;
};

}  // namespace lumo::kelda
