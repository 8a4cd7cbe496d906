#pragma once

namespace lumo {
namespace filtering {

// Real roots of polynomials with coefficients highest degree first; each writes the roots into
// `roots` (room for one, two or three) and returns how many it wrote. A coefficient below 1e-7
// in magnitude counts as zero.

// a x + b = 0.
int solveLinear(const double coefficients[2], double roots[1]);
// a x^2 + b x + c = 0: the larger root first when there are two.
int solveQuadratic(const double coefficients[3], double roots[2]);
// a x^3 + b x^2 + c x + d = 0: one or three roots (none or two only through the quadratic
// rule when a counts as zero).
int solveCubic(const double coefficients[4], double roots[3]);

}  // namespace filtering
}  // namespace lumo
