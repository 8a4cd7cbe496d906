/*
 * Computes a power as exp2(g * log2(x)) with the polynomial approximations.
 */
#include "filters/GammaFilter.h"
#include "filters/PolyPow2.h"

namespace lumo {
namespace filtering {

float approxPow(float x, float g) {
    return polyExp2(g * polyLog2(x));
}

}  // namespace filtering
}  // namespace lumo
