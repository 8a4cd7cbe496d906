#pragma once
// One-dimensional helpers for sampled curves (above all the camera response the estimation
// refines): a tridiagonal solver, a smoothing with fixed ends built on it, a limiter of the
// steps between neighbours and two moving averages. Each exists for float and double arrays;
// the float forms compute in single precision. All work in place and answer 0, or 513 with
// the array untouched when the call is outside the operation's limits.

#include <cstdint>

#include "lbase/lbTypes.h"

namespace lumo::kelda {

// The Thomas elimination without pivoting; a[0] and c[n - 1] are not read. Refuses n < 1 and
// a zero (or non-finite) pivot.
template <typename T>
lbError solveTridiagonal(int32_t n, const T* a, const T* b, const T* c, const T* d, T* x);

// The ends stay; the inner samples minimise the distance to the old ones plus s^2 times the
// squared steps. Refuses n < 3 and a non-finite s.
template <typename T>
lbError smoothCurve(T* values, int32_t n, double s);

// Every step raised to at least f1 times the step at rank trunc(p1 / 100 n + 0.5), then
// lowered to at most f2 times the step at rank trunc(p2 / 100 n + 0.5). Refuses n < 2 and
// ranks outside 0 .. n - 2.
template <typename T>
lbError limitCurveSteps(T* values, int32_t n, double p1, double p2, double f1, double f2);

// The mean of a centred window of seven, shrunk at the ends. Refuses n < 7.
template <typename T>
lbError movingAverage7(T* values, int32_t n);

// Samples h = w / 2 and more from the ends become the sum of the 2h inputs i - h .. i + h - 1
// divided by w. Refuses w < 1 and n < 0.
template <typename T>
lbError boxAverage(int32_t w, T* values, int32_t n);

}  // namespace lumo::kelda
