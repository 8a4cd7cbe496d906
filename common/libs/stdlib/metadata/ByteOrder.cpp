/*
 * Converts two-integer rationals to double through one template, instantiated for the unsigned and
 * the signed struct.
 */
#include "common/libs/stdlib/metadata/ByteOrder.h"

namespace lumo::metadata {

namespace {

template <class R>
double toDouble(const R* rational, int32_t* status) {
    if (*status != 0) {
        return 0.0;
    }
    if (rational->denominator == 0) {
        *status = kStatusZeroDenominator;
        return 0.0;
    }
    // Both sides are converted before dividing, so 1/2 gives 0.5 where integer division would give
    // 0.
    return double(rational->numerator) / double(rational->denominator);
}

}  // namespace

double rationalToDouble(const Rational* rational, int32_t* status) {
    return toDouble(rational, status);
}

double signedRationalToDouble(const SignedRational* rational, int32_t* status) {
    return toDouble(rational, status);
}

}  // namespace lumo::metadata
