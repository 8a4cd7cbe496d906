#pragma once
// The cube-root lightness-and-opponent form of CIE XYZ (equal-energy white at (1, 0, 0)) that
// the merge's colour conversion and the RGBA-to-Lab filter write: L = max(cbrt Y, 2^-23),
// a = 5 (cbrt X - L), b = 2 (L - cbrt Z), each of X, Y, Z raised to the smallest normal float
// first; the range checks report what is not finite.

namespace lumo::kelda {

void xyzToOpponent(const float xyz[3], float out[3]);
void checkOpponent(const float out[3]);

}  // namespace lumo::kelda
