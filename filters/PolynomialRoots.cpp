/*
 * Solves polynomials up to degree three in closed form, without iteration or shared state. A cubic
 * whose leading coefficient counts as zero is passed to the quadratic solver, which handles its
 * own linear case. Entries of roots beyond the returned count are left unwritten.
 */
#include "filters/PolynomialRoots.h"

#include <algorithm>
#include <cmath>

namespace lumo {
namespace filtering {

namespace {

// The limit is absolute, not relative to the other coefficients, so scaling a whole polynomial
// down can lower its degree.
constexpr double kZero = 1e-7;

bool isZero(double v) {
    return std::fabs(v) < kZero;
}

double signedCubeRoot(double v) {
    // std::pow gives NaN for a negative base with a fractional exponent, so the sign is put back
    // afterwards: -8 gives about -2.
    static const double kSign[2] = {1.0, -1.0};
    return kSign[v < 0.0 ? 1 : 0] * std::pow(std::fabs(v), 0.3333333333333333);
}

}  // namespace

int solveLinear(const double coefficients[2], double roots[1]) {
    if (isZero(coefficients[0])) {
        return 0;
    }
    roots[0] = -coefficients[1] / coefficients[0];
    return 1;
}

int solveQuadratic(const double coefficients[3], double roots[2]) {
    const double a = coefficients[0];
    const double b = coefficients[1];
    const double c = coefficients[2];
    if (isZero(a)) {
        if (isZero(b)) {
            return 0;
        }
        roots[0] = -c / b;
        return 1;
    }
    // With x^2 + 2hx + p = 0 the roots are -h +- sqrt(h^2 - p). For x^2 - 3x + 2, h = -1.5 and s =
    // 0.5 give 2, then 2 / 2 = 1.
    const double p = c / a;
    const double h = (b / a) * 0.5;
    const double hh = h * h;
    if (hh < p) {
        return 0;
    }
    if (p < hh) {
        // sqrt(h^2 - p) - h loses its digits to cancellation when |h| is large: take the root
        // without cancellation and the other from the product of the roots, p.
        const double s = std::sqrt(hh - p);
        if (h >= 0.0) {
            roots[1] = -h - s;
            roots[0] = p / roots[1];
        } else {
            roots[0] = s - h;
            roots[1] = p / roots[0];
        }
        return 2;
    }
    roots[0] = -h;
    return 1;
}

int solveCubic(const double coefficients[4], double roots[3]) {
    const double a = coefficients[0];
    const double b = coefficients[1];
    const double c = coefficients[2];
    const double d = coefficients[3];
    if (isZero(a)) {
        return solveQuadratic(coefficients + 1, roots);
    }
    const double A = 1.0 / a;
    const double A2 = A * A;
    // Substituting x = t + offset removes the square term and leaves t^3 + p t + q = 0.
    const double p = b * b * A2 * (-1.0 / 3.0) + A * c;
    const double q = (27.0 * d * A + (-9.0) * b * c * A2 + (b + b) * b * b * A * A2) * (1.0 / 27.0);
    const double offset = -b * A / 3.0;
    // A triple root must be caught before the branch below, where r would be 0 and the quotient
    // undefined.
    if (isZero(p) && isZero(q)) {
        roots[0] = -signedCubeRoot(A * d);
        return 1;
    }
    const double D = p * p * p * (1.0 / 27.0) + q * q * 0.25;
    // Three real roots, a double one written twice, in the order largest, smallest, middle: x^3 -
    // 6x^2 + 11x - 6 gives 3, 1, 2.
    if (D <= 0.0) {
        const double r = std::sqrt(q * q * 0.25 - D);
        const double m = signedCubeRoot(r);
        // Near a double root the quotient rounds past +-1, where arccos has no value.
        const double cosine = std::min(1.0, std::max(-1.0, q / (-2.0 * r)));
        const double phi = std::acos(cosine) / 3.0;
        const double cp = std::cos(phi);
        const double sp = 1.732050807568877 * std::sin(phi);
        roots[0] = 2.0 * m * cp + offset;
        roots[1] = offset - m * (cp + sp);
        roots[2] = offset - m * (cp - sp);
        return 3;
    }
    const double sd = std::sqrt(D);
    roots[0] = signedCubeRoot(-q * 0.5 - sd) + signedCubeRoot(-q * 0.5 + sd) + offset;
    return 1;
}

}  // namespace filtering
}  // namespace lumo
