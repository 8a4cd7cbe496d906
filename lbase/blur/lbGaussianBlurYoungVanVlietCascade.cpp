/*
 * Plans and runs a large blur as a chain of smaller recursive blurs whose sigmas form a geometric
 * series from b to c. The step count is the smallest one whose summed variances reach that of a,
 * and the border table says how far beyond the destination each step computes. The blur checks the
 * caller's count against the first and sizes its intermediate regions by the second; its sigmas
 * and the table must use the same ratio q.
 */
#include "lbase/blur/lbGaussianBlurYoungVanVlietCascade.h"

#include <cmath>
#include <vector>

#include "lbase/blur/lbGaussianBlurYoungVanVliet.h"
#include "lbase/lbTile.h"
#include "lbase/lbTileView.h"

namespace {

// Comparisons with NaN are false, so NaN is refused as well; zero passes.
bool validSigmas(double a, double b, double c) {
    return a >= 0 && b >= 0 && c >= 0;
}

// The border factor: 50 tangent steps from 0.9 on f(x) = (a - b) - a q x + b (q x)^N.
double borderFactor(double n, double q, double a, double b) {
    // The step borders are 5 b (q x)^k. A root other than x = 1 / q makes their geometric sum,
    // before rounding, equal 5 a, the reach of a single blur of sigma a.
    double x = 0.9;
    for (int i = 0; i < 50; ++i) {
        const double f = ((a - b) - (x * a) * q) + std::pow(q * x, n) * b;
        const double derivative = std::pow(x, n - 1) * (std::pow(q, n) * (n * b)) - q * a;
        x -= f / derivative;
    }
    return x;
}

}  // namespace

lbError lbGaussianBlurGetStepCountYoungVanVlietCascade(uint64_t* count, double a, double b,
                                                       double c) {
    if (!(a > 0) || !(b > 0) || !(c > 0)) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    // Equal sigmas take the other branch, since q = 1 would turn the geometric sum below into 0 /
    // 0.
    if (b < c || b > c) {
        const double low = b < c ? b : c;
        const double high = b < c ? c : b;
        if (a < low) {
            return LB_ERROR_TARGET_TOO_SMALL;
        }
        if (a <= high) {
            *count = 1;
            return LB_ERROR_NONE;
        }
    } else {
        const double steps = std::ceil(a / b);
        if (!(steps < 18446744073709551616.0)) {
            return LB_ERROR_ARGUMENT_MISMATCH;
        }
        *count = uint64_t(steps);
        return LB_ERROR_NONE;
    }
    const double r = (a / b) * (a / b);
    const double l = std::log(c / b);
    // s is the variance of n steps in units of b squared. For a = 6, b = 3, c = 4 the goal r is 4:
    // two steps give 1 + 16/9 = 2.78, three give 1 + 4/3 + 16/9 = 4.11, so the count is 3.
    for (uint64_t n = 2; n <= LB_CASCADE_MAX_STEPS; ++n) {
        const double q = std::exp(l / double(n - 1));
        const double s = (1 - std::pow(q * q, double(n))) / (1 - q * q);
        if (s >= r) {
            *count = n;
            return LB_ERROR_NONE;
        }
    }
    return LB_ERROR_ARGUMENT_MISMATCH;
}

lbError lbGaussianBlurGetRequiredBorderYoungVanVlietCascade(uint64_t count, int32_t* border,
                                                            double a, double b, double c) {
    if (count == 0 || !validSigmas(a, b, c)) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    return lbGaussianBlurGetRequiredBorderYoungVanVliet(border, a);
}

lbError lbGaussianBlurCascadeBorders(uint64_t count, double a, double b, double c,
                                     int32_t* borders) {
    if (count < 2 || count > LB_CASCADE_MAX_STEPS || !validSigmas(a, b, c)) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    const double n = double(count);
    const double q = std::exp(std::log(c / b) / (n - 1));
    const double x = borderFactor(n, q, a, b);
    double sigma = b;
    double factor = 5.0;
    for (uint64_t k = 0; k < count; ++k) {
        const double border = sigma * factor;
        // A factor that ran away gives borders no coordinate can hold.
        if (!(border >= 0 && border < 1e9)) {
            return LB_ERROR_INVALID_ARGUMENT;
        }
        borders[k] = int32_t(border) + 1;
        sigma *= q;
        factor *= x;
    }
    // Sums from the last step back, so single borders 16, 12, 9 become 37, 21, 9. The decrement
    // inside the condition lets the unsigned index reach 0 without wrapping.
    for (uint64_t k = count - 1; k-- > 0;) {
        borders[k] += borders[k + 1];
    }
    return LB_ERROR_NONE;
}

lbError lbGaussianBlurTileSet2TileSetYoungVanVlietCascade(lbTileSet* source, uint64_t count,
                                                          lbTileSet* destination, double a,
                                                          double b, double c) {
    // The count sizes the border table: it is bounded before anything is allocated.
    if (count == 0 || count > LB_CASCADE_MAX_STEPS || !validSigmas(a, b, c)) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    uint64_t needed = 0;
    lbError rc = lbGaussianBlurGetStepCountYoungVanVlietCascade(&needed, a, b, c);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    if (needed > count) {
        return LB_ERROR_ARGUMENT_MISMATCH;
    }
    if (count == 1) {
        return lbGaussianBlurTileSet2TileSetYoungVanVliet(source, destination, a);
    }
    std::vector<int32_t> borders(count);
    rc = lbGaussianBlurCascadeBorders(count, a, b, c, borders.data());
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    lbTileSet* temporary = nullptr;
    rc = lbCreateTileSet(&source->rect, source->sampleType, source->channelDetails,
                         LB_BITMAP_INTERLEAVED, 1024, 1024, &temporary, 32);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    const double q = std::exp(std::log(c / b) / (double(count) - 1));
    double sigma = b;
    lbTileSet* previous = nullptr;
    for (uint64_t j = 0; j < count && rc == LB_ERROR_NONE; ++j, sigma *= q) {
        const bool last = j + 1 == count;
        lbTileSet* target = destination;
        if (!last) {
            const lbRect& d = destination->rect;
            // The cumulative borders shrink with j, so each step computes a smaller region around
            // the destination than the one before, cut to the source.
            const int64_t g = borders[j];
            const lbRect grown = {int32_t(d.x - g), int32_t(d.y - g), int32_t(d.width + 2 * g),
                                  int32_t(d.height + 2 * g)};
            lbRect region;
            lbIntersect2(&source->rect, &grown, &region);
            rc = lbGetTileSetCutout(temporary, &region, &target);
            if (rc != LB_ERROR_NONE) {
                break;
            }
        }
        rc =
            lbGaussianBlurTileSet2TileSetYoungVanVliet(previous ? previous : source, target, sigma);
        // The input of a step can go only after the blur has read it. The new target then becomes
        // the next input, except after the last step, where it is the caller's destination and
        // must not be destroyed.
        lbDestroyTileSet(previous);
        previous = last ? nullptr : target;
    }
    lbDestroyTileSet(previous);
    lbDestroyTileSet(temporary);
    return rc;
}
