// The per-pixel coefficients of the variable-radius blur: the table entry of the sigma
// map's value at the pixel.
#ifndef PLUGIN_KESWICK_BLUR_KSWSIGMACOEFFICIENTS_H
#define PLUGIN_KESWICK_BLUR_KSWSIGMACOEFFICIENTS_H

#include "plugin/keswick/blur/kswRecursionLines.h"
#include "plugin/keswick/blur/kswVariableRadius.h"

namespace keswick {

struct SigmaCoefficients {
    ChannelCursor<1> map;
    const float* table;
    explicit SigmaCoefficients(const lbTile* sigmaMap) : map(sigmaMap), table(coeffsTable()) {}
    const float* at(int x, int y) const {
        float sigma;
        std::memcpy(&sigma, map.at(x, y) + map.offset[0], sizeof sigma);
        return table + 4 * lbSigmaIndex(sigma);
    }
};

}  // namespace keswick

#endif
