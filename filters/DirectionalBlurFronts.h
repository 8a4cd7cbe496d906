#pragma once

#include <cstdint>

#include "filters/CombinedFilter.h"

namespace lumo {
namespace filtering {

// The directional blur fed by directions from zoom, rotation and translation strengths around a
// centre. The blur's "radius" follows the strengths: 1.5 per unit of zoom and rotation and 0.5
// per unit of translation, from 0 while every strength is 0.
class DirectionalBlurByParameters : public CombinedFilter {
public:
    explicit DirectionalBlurByParameters(bool cacheTiles);
    ~DirectionalBlurByParameters() override;

    void parameterChanged(int32_t pidx) override;

private:
    SharedFilter _directions;
    SharedFilter _blur;
};

// The directional blur fed by directions drawn from up to eight vectors; the blur's "radius" is
// twice the front's own "radius".
class DirectionalBlurByVectors : public CombinedFilter {
public:
    explicit DirectionalBlurByVectors(bool cacheTiles);
    ~DirectionalBlurByVectors() override;

    void parameterChanged(int32_t pidx) override;

private:
    SharedFilter _directions;
    SharedFilter _blur;
};

// The directional blur fed by a direction image given as its second input.
class DirectionalBlurByTexture : public CombinedFilter {
public:
    explicit DirectionalBlurByTexture(bool cacheTiles);
    ~DirectionalBlurByTexture() override;

private:
    SharedFilter _blur;
};

}  // namespace filtering
}  // namespace lumo
