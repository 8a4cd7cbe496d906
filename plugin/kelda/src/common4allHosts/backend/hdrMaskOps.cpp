/*
 * Turns one float mask into another over the rectangle that the source and destination tiles
 * share, and computes a weight from a brightness. The mask operations copy the shared values into
 * a vector, work on them there and only then open the destination for writing, which is what makes
 * in-place use work. The pixel-wise ones differ only in the lambda they hand to a common mapper,
 * while the distance transform runs a row pass and then a column pass, both split into bands of
 * rows.
 */
#include "plugin/kelda/src/common4allHosts/backend/hdrMaskOps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "plugin/kelda/src/common4allHosts/backend/FloatPlane.h"
#include "plugin/kelda/src/common4allHosts/backend/PoolBands.h"

namespace lumo::kelda {

namespace {

lbRect overlap(const lbTile* a, const lbTile* b) {
    return lbwrap::intersectRects(a->rect, b->rect);
}

// Reads the source's values of `r` before anything of the destination is written.
std::vector<float> readRect(lbTile* source, const lbRect& r) {
    // Row-major and relative to the corner of r: pixel (r.x + x, r.y + y) sits at y * width + x,
    // the layout writeRect expects back.
    std::vector<float> v(size_t(r.width) * size_t(r.height));
    const FloatPlane in(source, LB_LOCKMODE_READ);
    for (int32_t y = 0; y < r.height; ++y) {
        for (int32_t x = 0; x < r.width; ++x) {
            v[size_t(y) * size_t(r.width) + size_t(x)] = in.at(r.x + x, r.y + y);
        }
    }
    return v;
}

void writeRect(lbTile* destination, const lbRect& r, const std::vector<float>& v) {
    const FloatPlane out(destination, LB_LOCKMODE_WRITE);
    for (int32_t y = 0; y < r.height; ++y) {
        for (int32_t x = 0; x < r.width; ++x) {
            out.at(r.x + x, r.y + y) = v[size_t(y) * size_t(r.width) + size_t(x)];
        }
    }
}

// Leaves both tiles untouched when their rectangles do not meet; f sees the value alone, not the
// position.
template <typename F>
void mapPixels(lbTile* source, lbTile* destination, F f) {
    const lbRect r = overlap(source, destination);
    if (r.width <= 0 || r.height <= 0) {
        return;
    }
    std::vector<float> v = readRect(source, r);
    for (float& x : v) {
        x = f(x);
    }
    writeRect(destination, r, v);
}

// With centre 0.5 and halfWidth 0.25, the value 0.5 gives cos(pi / 2) and so 0.5, and 0.375 gives
// about 0.854. A halfWidth of 0 makes a step at the centre: the two tests then catch every number
// before the division.
float rampDown(float v, float centre, float halfWidth) {
    const float lo = centre - halfWidth;
    if (v < lo) {
        return 1.0f;
    }
    if (v >= centre + halfWidth) {
        return 0.0f;
    }
    return 0.5f + 0.5f * std::cos((v - lo) * 3.1415927f / (2.0f * halfWidth));
}

}  // namespace

void hdrInvertMask(lbTile* source, lbTile* destination) {
    mapPixels(source, destination, [](float v) { return 1.0f - v; });
}

void hdrDistanceTransform(lbTile* source, int32_t bound, bool normalise, lbTile* destination) {
    if (bound <= 0) {
        return;
    }
    const lbRect r = overlap(source, destination);
    if (r.width <= 0 || r.height <= 0) {
        return;
    }
    const int32_t w = r.width, h = r.height;
    const std::vector<float> in = readRect(source, r);
    // Along each row: the distance to the nearest zero pixel, bound + 1 when none is within.
    const int32_t far = bound + 1;
    std::vector<int32_t> row(size_t(w) * size_t(h));
    forEachBand(h, 16, [&](int64_t first, int64_t end) {
        for (int64_t y = first; y < end; ++y) {
            int32_t* d = row.data() + size_t(y) * size_t(w);
            const float* v = in.data() + size_t(y) * size_t(w);
            // Starting at `far` means the image edge does not count as a zero pixel, and the min
            // keeps the count from passing bound + 1.
            int32_t last = far;
            for (int32_t x = 0; x < w; ++x) {
                last = v[x] < 1e-6f ? 0 : std::min(far, last + 1);
                d[x] = last;
            }
            // The sweep back adds the nearest zero on the right. With a bound of 4, the row 1 0 1
            // 1 1 0 gives 5 0 1 2 3 0 from the left and 1 0 3 2 1 0 from the right, so 1 0 1 2 1 0
            // is kept.
            last = far;
            for (int32_t x = w - 1; x >= 0; --x) {
                last = v[x] < 1e-6f ? 0 : std::min(far, last + 1);
                d[x] = std::min(d[x], last);
            }
        }
    });
    // Down the columns: the smallest squared distance over the rows within the bound, taken
    // row by row outwards from the pixel's own until no farther row can come closer. The root
    // of the smallest square is the smallest root, so one root a pixel gives the same value.
    std::vector<float> out(size_t(w) * size_t(h));
    const float scale = normalise ? 1.0f / float(bound) : 1.0f;
    const int32_t cap = bound * bound;
    // A band also reads rows of `row` that lie outside it, so the row pass must be complete before
    // this one starts.
    forEachBand(h, 8, [&](int64_t first, int64_t end) {
        std::vector<int32_t> nearest(static_cast<size_t>(w), cap);
        for (int64_t y = first; y < end; ++y) {
            std::fill(nearest.begin(), nearest.end(), cap);
            int32_t worst = cap;
            // `worst` is the largest square any pixel of this row still holds. Once all hold 9 or
            // less, rows from dy = 3 on cannot improve any of them and are skipped.
            for (int32_t dy = 0; dy <= bound && dy * dy < worst; ++dy) {
                for (int32_t side = 0; side < (dy == 0 ? 1 : 2); ++side) {
                    const int64_t yy = side == 0 ? y - dy : y + dy;
                    if (yy < 0 || yy >= h) {
                        continue;
                    }
                    const int32_t* d = row.data() + size_t(yy) * size_t(w);
                    for (int32_t x = 0; x < w; ++x) {
                        const int32_t dx = d[x];
                        // A zero 3 pixels away in the pixel's own row gives 9, but one that is 1
                        // across and 1 down gives 2, so the distance becomes 1.414. A row without
                        // a zero in reach offers only the cap, whose root is the bound.
                        const int32_t square = dx <= bound ? dx * dx + dy * dy : cap;
                        nearest[size_t(x)] = std::min(nearest[size_t(x)], square);
                    }
                }
                worst = *std::max_element(nearest.begin(), nearest.end());
            }
            float* o = out.data() + size_t(y) * size_t(w);
            for (int32_t x = 0; x < w; ++x) {
                o[x] = std::sqrt(float(nearest[size_t(x)])) * scale;
            }
        }
    });
    writeRect(destination, r, out);
}

// Inverting first turns mask values of 1 into the zeros that the transform measures from; the
// second call then works in place on the destination.
void hdrDistanceToMask(lbTile* mask, int32_t bound, bool normalise, lbTile* destination) {
    hdrInvertMask(mask, destination);
    hdrDistanceTransform(destination, bound, normalise, destination);
}

void hdrRampDown(lbTile* source, lbTile* destination, float centre, float halfWidth) {
    mapPixels(source, destination, [=](float v) { return rampDown(v, centre, halfWidth); });
}

void hdrRampUp(lbTile* source, lbTile* destination, float centre, float halfWidth) {
    mapPixels(source, destination, [=](float v) { return 1.0f - rampDown(v, centre, halfWidth); });
}

float hdrReciprocityWeight(float x, float offsetXLeft, float offsetYLeft, float plateauBegin,
                           float plateauEnd, float top, float offsetXRight, float offsetYRight) {
    auto line = [x](float x0, float y0, float x1, float y1) {
        return x1 == x0 ? y1 : y0 + (y1 - y0) * (x - x0) / (x1 - x0);
    };
    if (x <= offsetXLeft) {
        return offsetXLeft == 0.0f ? offsetYLeft : line(0.0f, 0.0f, offsetXLeft, offsetYLeft);
    }
    if (x <= offsetXRight) {
        if (x < plateauBegin) {
            return line(offsetXLeft, offsetYLeft, plateauBegin, top);
        }
        if (x >= plateauEnd) {
            return line(plateauEnd, top, offsetXRight, offsetYRight);
        }
        return top;
    }
    // The test is needed because `line` answers its far end for a segment of no length, which here
    // would be 0 instead of offsetYRight.
    return offsetXRight == 1.0f ? offsetYRight : line(offsetXRight, offsetYRight, 1.0f, 0.0f);
}

}  // namespace lumo::kelda
