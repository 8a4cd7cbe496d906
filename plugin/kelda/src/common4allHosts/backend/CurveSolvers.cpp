/*
 * Solves, smooths, limits and averages sampled curves. smoothCurve states its minimisation as a
 * tridiagonal system and hands it to solveTridiagonal, while limitCurveSteps works on the
 * differences between neighbours and sums them up again. Arguments are checked before anything is
 * written, and solver results go through temporary vectors, so a refused call leaves the caller's
 * samples as they were.
 */
#include "plugin/kelda/src/common4allHosts/backend/CurveSolvers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace lumo::kelda {

namespace {

// The float forms square and multiply in single precision, each product formed in double.
template <typename T>
struct Precision;

template <>
struct Precision<float> {
    static float square(double s) {
        // Rounding s before the multiplication is part of the float result; squaring in double
        // first could give other bits.
        const float f = float(s);
        return f * f;
    }
    static float diagonal(float lambda) { return float(2.0 * double(lambda) + 1.0); }
    static float scaled(float v, double f) { return float(double(v) * f); }
};

template <>
struct Precision<double> {
    static double square(double s) { return s * s; }
    static double diagonal(double lambda) { return 1.0 + 2.0 * lambda; }
    static double scaled(double v, double f) { return v * f; }
};

}  // namespace

// Row k reads a[k] x[k-1] + b[k] x[k] + c[k] x[k+1] = d[k]. The forward pass removes a and leaves
// the pivots in beta; the backward pass then solves from the last row up.
template <typename T>
lbError solveTridiagonal(int32_t n, const T* a, const T* b, const T* c, const T* d, T* x) {
    if (n < 1) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    std::vector<T> beta(static_cast<size_t>(n));
    std::vector<T> y(static_cast<size_t>(n));
    beta[0] = b[0];
    y[0] = d[0];
    for (int32_t k = 1; k < n; ++k) {
        if (beta[k - 1] == T(0) || !std::isfinite(beta[k - 1])) {
            return LB_ERROR_INVALID_ARGUMENT;
        }
        const T m = a[k] / beta[k - 1];
        beta[k] = b[k] - c[k - 1] * m;
        y[k] = d[k] - m * y[k - 1];
    }
    // The loop tests each pivot just before dividing by it, so the last one, or the sole one when
    // n is 1, is tested here.
    if (beta[n - 1] == T(0) || !std::isfinite(beta[n - 1])) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    y[n - 1] = y[n - 1] / beta[n - 1];
    for (int32_t k = n - 2; k >= 0; --k) {
        y[k] = (y[k] - c[k] * y[k + 1]) / beta[k];
    }
    // The inputs are no longer needed at this point, so x may be the same array as one of them.
    std::copy(y.begin(), y.end(), x);
    return LB_ERROR_NONE;
}

template <typename T>
lbError smoothCurve(T* values, int32_t n, double s) {
    if (n < 3 || !std::isfinite(s)) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    const int32_t m = n - 2;
    // A finite but huge s can overflow to infinity here; the solver then meets a non-finite pivot
    // and refuses.
    const T lambda = Precision<T>::square(s);
    const std::vector<T> off(size_t(m), -lambda);
    const std::vector<T> diag(size_t(m), Precision<T>::diagonal(lambda));
    std::vector<T> rhs(values + 1, values + n - 1);
    // The fixed ends are known, so their terms move to the right-hand side. With three samples
    // both land on the same entry: 0, 6, 3 with s = 1 gives 9 / 3 = 3 in the middle.
    rhs[0] += lambda * values[0];
    rhs[size_t(m) - 1] += lambda * values[n - 1];
    std::vector<T> y(size_t(m), T(0));
    const lbError rc =
        solveTridiagonal<T>(m, off.data(), diag.data(), off.data(), rhs.data(), y.data());
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    std::copy(y.begin(), y.end(), values + 1);
    return LB_ERROR_NONE;
}

template <typename T>
lbError limitCurveSteps(T* values, int32_t n, double p1, double p2, double f1, double f2) {
    if (n < 2) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    const double r1 = p1 / 100.0 * n + 0.5;
    const double r2 = p2 / 100.0 * n + 0.5;
    // The negated form also refuses NaN. A percentage of 100 is refused for any n, as its rank
    // lies past the last step.
    if (!(r1 >= 0.0 && r1 < double(n - 1)) || !(r2 >= 0.0 && r2 < double(n - 1))) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    const auto k1 = std::ptrdiff_t(r1);
    const auto k2 = std::ptrdiff_t(r2);
    std::vector<T> steps(size_t(n) - 1);
    for (int32_t i = 0; i + 1 < n; ++i) {
        steps[size_t(i)] = values[i + 1] - values[i];
    }
    // nth_element reorders its range, so the ranks are taken from a copy while steps stays in
    // curve order. Both limits are fixed before any sample changes.
    std::vector<T> order(steps);
    std::nth_element(order.begin(), order.begin() + k1, order.end());
    const T s1 = order[size_t(k1)];
    std::nth_element(order.begin(), order.begin() + k2, order.end());
    const T s2 = order[size_t(k2)];
    const T low = Precision<T>::scaled(s1, f1);
    const T high = Precision<T>::scaled(s2, f2);
    // Raising one step shifts all later samples, and values[0] stays. Steps 1, 0, 4 with a low of
    // 0.5 become 1, 0.5, 4.
    for (int32_t i = 1; i < n; ++i) {
        values[i] = values[i - 1] + std::max(low, steps[size_t(i) - 1]);
    }
    // The upper limit must act on the raised steps, so they are formed again; where the limits
    // conflict, high wins.
    for (int32_t i = 0; i + 1 < n; ++i) {
        steps[size_t(i)] = values[i + 1] - values[i];
    }
    for (int32_t i = 1; i < n; ++i) {
        values[i] = values[i - 1] + std::min(high, steps[size_t(i) - 1]);
    }
    return LB_ERROR_NONE;
}

template <typename T>
lbError movingAverage7(T* values, int32_t n) {
    if (n < 7) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    const std::vector<T> in(values, values + n);
    for (int32_t i = 0; i < n; ++i) {
        // The window shrinks at the ends and the divisor with it: sample 0 averages four inputs.
        const int32_t first = std::max(0, i - 3);
        const int32_t last = std::min(n - 1, i + 3);
        T sum = 0;
        for (int32_t k = first; k <= last; ++k) {
            sum += in[size_t(k)];
        }
        values[i] = sum / T(last - first + 1);
    }
    return LB_ERROR_NONE;
}

template <typename T>
lbError boxAverage(int32_t w, T* values, int32_t n) {
    if (w < 1 || n < 0) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    const int32_t h = w / 2;
    // Results go to a copy so that later windows still sum unaveraged inputs. Samples nearer than
    // h to an end keep their value, and an array of 2h samples or fewer does not change.
    std::vector<T> work(values, values + n);
    for (int32_t i = h; i < n - h; ++i) {
        T sum = 0;
        for (int32_t k = i - h; k < i + h; ++k) {
            sum += values[k];
        }
        work[size_t(i)] = sum / T(w);
    }
    std::copy(work.begin(), work.end(), values);
    return LB_ERROR_NONE;
}

#define KELDA_CURVE_SOLVERS(T)                                                                 \
    template lbError solveTridiagonal<T>(int32_t, const T*, const T*, const T*, const T*, T*); \
    template lbError smoothCurve<T>(T*, int32_t, double);                                      \
    template lbError limitCurveSteps<T>(T*, int32_t, double, double, double, double);          \
    template lbError movingAverage7<T>(T*, int32_t);                                           \
    template lbError boxAverage<T>(int32_t, T*, int32_t);

KELDA_CURVE_SOLVERS(float)
KELDA_CURVE_SOLVERS(double)

}  // namespace lumo::kelda
