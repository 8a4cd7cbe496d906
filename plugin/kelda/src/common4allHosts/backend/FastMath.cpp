/*
 * Derives the coefficients of the fast base-2 logarithm and power on the first call and shares
 * them through a global reference.
 */
#include "plugin/kelda/src/common4allHosts/backend/FastMath.h"

#include <cmath>

namespace lumo::kelda {

const FastMathConstants& fastMathConstants() {
    static const FastMathConstants constants = [] {
        FastMathConstants c{};
        c.ln2 = std::log(2.0f);
        c.invLn2 = 1.0f / c.ln2;
        // The logarithm's cubic reaches 1 at m = 1, so neighbouring octaves join.
        c.log2Cubic = c.invLn2 * 3.0f * 0.5f - 2.0f;
        c.log2Quadratic = c.invLn2 * -5.0f * 0.5f + 3.0f;
        c.exp2Cubic = c.ln2 * 3.0f - 2.0f;
        c.exp2Quadratic = c.ln2 * -4.0f + 3.0f;
        return c;
    }();
    return constants;
}

const FastMathConstants& g_fastMath = fastMathConstants();

}  // namespace lumo::kelda
