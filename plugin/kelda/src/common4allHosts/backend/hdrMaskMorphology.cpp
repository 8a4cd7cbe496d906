/*
 * Runs small neighbourhood operators over a one-channel float mask for a given number of passes.
 * The public functions only choose an operator, a shape and a pass count; iterate does the work.
 * It copies the image into two buffers, lets each pass read one and write the other, and stores
 * the last result back. Within a pass the rows are split into bands on the pool, which works
 * because a pass never writes the buffer it reads.
 */
#include "plugin/kelda/src/common4allHosts/backend/hdrMaskMorphology.h"

#include <algorithm>
#include <vector>

#include "plugin/kelda/src/common4allHosts/backend/FloatPlane.h"
#include "plugin/kelda/src/common4allHosts/backend/PoolBands.h"

namespace lumo::kelda {

namespace {

template <int N>
int32_t countBelowOne(const float* v) {
    // Only values of at least 1 count as set, so 0.99 counts as below. anyAboveZero takes the
    // opposite view, where any positive value is enough.
    int32_t n = 0;
    for (int i = 0; i < N; ++i) {
        n += v[i] < 1.0f ? 1 : 0;
    }
    return n;
}

template <int N>
bool anyAboveZero(const float* v) {
    for (int i = 0; i < N; ++i) {
        if (v[i] > 0.0f) {
            return true;
        }
    }
    return false;
}

// At most four of nine below 1 means at least five are set.
float majority9(const float* v) {
    return countBelowOne<9>(v) < 5 ? 1.0f : 0.0f;
}
// At most two of five below 1 means at least three are set.
float majority5(const float* v) {
    return countBelowOne<5>(v) < 3 ? 1.0f : 0.0f;
}
float erode9(const float* v) {
    return countBelowOne<9>(v) == 0 ? 1.0f : 0.0f;
}
float erode5(const float* v) {
    return countBelowOne<5>(v) == 0 ? 1.0f : 0.0f;
}
float dilate9(const float* v) {
    return anyAboveZero<9>(v) ? 1.0f : 0.0f;
}
float dilate5(const float* v) {
    return anyAboveZero<5>(v) ? 1.0f : 0.0f;
}
// Keeps grey values, unlike erode9: a 0.5 among ones gives 0.5 here and 0 there.
float min9(const float* v) {
    return *std::min_element(v, v + 9);
}
float max9(const float* v) {
    return *std::max_element(v, v + 9);
}
// Index 5 counts from 0 in ascending order, so this is the sixth smallest value, one place above
// the median. Five zeros and four ones give 1, where majority9 gives 0. The copy is needed because
// nth_element reorders its input.
float rank9(const float* v) {
    float a[9];
    std::copy(v, v + 9, a);
    std::nth_element(a, a + 5, a + 9);
    return a[5];
}

constexpr int32_t kSquare[9][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0},
                                   {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
constexpr int32_t kCross[5][2] = {{0, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}};

// One pass of `op` from `in` into `out` (same rectangle) where the restriction allows, in
// bands of rows on the pool.
template <int N>
void pass(const std::vector<float>& in, std::vector<float>& out, const std::vector<char>& allowed,
          int32_t w, int32_t h, const int32_t (&offsets)[N][2], float (*op)(const float*)) {
    forEachBand(h, 16, [&](int64_t first, int64_t end) {
        float v[N];
        for (int32_t y = int32_t(first); y < int32_t(end); ++y) {
            for (int32_t x = 0; x < w; ++x) {
                const size_t c = size_t(y) * size_t(w) + size_t(x);
                // A skipped pixel keeps what the output buffer already holds. That is its original
                // value, since both buffers start as copies of the image and no pass writes it.
                if (!allowed[c]) {
                    continue;
                }
                for (int i = 0; i < N; ++i) {
                    // Coordinates beyond the edge repeat the nearest edge pixel, so the corner
                    // pixel itself fills four of the nine square samples. The area outside the
                    // image therefore never erodes a mask that touches the edge.
                    const int32_t nx = std::clamp(x + offsets[i][0], 0, w - 1);
                    const int32_t ny = std::clamp(y + offsets[i][1], 0, h - 1);
                    v[i] = in[size_t(ny) * size_t(w) + size_t(nx)];
                }
                out[c] = op(v);
            }
        }
    });
}

// A null op5 makes every pass square and a null op9 makes every pass a cross; with both given the
// shapes alternate. At least one must be non-null.
lbError iterate(lbTile* image, lbTile* mask, int32_t passes, MaskOperator9 op9, MaskOperator5 op5,
                bool squareFirst) {
    if (image == nullptr || image->sampleType != LB_SAMPLE_FLOAT32 ||
        lbGetChannelCount(image->channelDetails) != 1 ||
        (mask != nullptr &&
         (mask->sampleType != LB_SAMPLE_FLOAT32 || !rectCovers(mask->rect, image->rect)))) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    if (passes <= 0) {
        return LB_ERROR_NONE;
    }
    return lbwrap::runGuarded([&] {
        const lbRect r = image->rect;
        const int32_t w = r.width, h = r.height;
        std::vector<char> allowed(size_t(w) * size_t(h), 1);
        if (mask != nullptr) {
            const FloatPlane m(mask, LB_LOCKMODE_READ);
            for (int32_t y = 0; y < h; ++y) {
                for (int32_t x = 0; x < w; ++x) {
                    allowed[size_t(y) * size_t(w) + size_t(x)] = m.at(r.x + x, r.y + y) > 1e-6f;
                }
            }
        }
        // The same plane serves loading and storing, so the image is held for writing through all
        // passes.
        const FloatPlane plane(image, LB_LOCKMODE_WRITE);
        std::vector<float> a(size_t(w) * size_t(h));
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                a[size_t(y) * size_t(w) + size_t(x)] = plane.at(r.x + x, r.y + y);
            }
        }
        std::vector<float> b(a);
        for (int32_t i = 0; i < passes; ++i) {
            const std::vector<float>& in = i % 2 == 0 ? a : b;
            std::vector<float>& out = i % 2 == 0 ? b : a;
            // With both operators and squareFirst false, four passes run as cross, square, cross,
            // square.
            const bool square = op5 == nullptr || (op9 != nullptr && ((i % 2 == 0) == squareFirst));
            if (square) {
                pass<9>(in, out, allowed, w, h, kSquare, op9);
            } else {
                pass<5>(in, out, allowed, w, h, kCross, op5);
            }
        }
        // Even passes write b and odd ones write a. Three passes go a to b, b to a, a to b, so an
        // odd count ends in b.
        const std::vector<float>& result = passes % 2 == 0 ? a : b;
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                plane.at(r.x + x, r.y + y) = result[size_t(y) * size_t(w) + size_t(x)];
            }
        }
    });
}

}  // namespace

// The shape flag has no effect here, because the missing cross operator already forces the square.
lbError hdrMaskIterate3x3(lbTile* image, lbTile* mask, int32_t count, MaskOperator9 op) {
    return iterate(image, mask, count, op, nullptr, true);
}
lbError hdrMaskIterateCross(lbTile* image, lbTile* mask, int32_t count, MaskOperator5 op) {
    return iterate(image, mask, count, nullptr, op, false);
}
// Counts single passes, not pairs: an odd number applies the first shape once more than the
// second.
lbError hdrMaskIterateAlternate(lbTile* image, lbTile* mask, int32_t passes, MaskOperator9 op9,
                                MaskOperator5 op5, bool squareFirst) {
    return iterate(image, mask, passes, op9, op5, squareFirst);
}

lbError hdrMaskMajority3x3(lbTile* image, lbTile* mask, int32_t count) {
    return hdrMaskIterate3x3(image, mask, count, majority9);
}
lbError hdrMaskRank3x3(lbTile* image, lbTile* mask, int32_t count) {
    return hdrMaskIterate3x3(image, mask, count, rank9);
}
lbError hdrMaskErode3x3(lbTile* image, lbTile* mask, int32_t count) {
    return hdrMaskIterate3x3(image, mask, count, erode9);
}
lbError hdrMaskMin3x3(lbTile* image, lbTile* mask, int32_t count) {
    return hdrMaskIterate3x3(image, mask, count, min9);
}
lbError hdrMaskDilate3x3(lbTile* image, lbTile* mask, int32_t count) {
    return hdrMaskIterate3x3(image, mask, count, dilate9);
}
lbError hdrMaskMax3x3(lbTile* image, lbTile* mask, int32_t count) {
    return hdrMaskIterate3x3(image, mask, count, max9);
}
lbError hdrMaskMajorityCross(lbTile* image, lbTile* mask, int32_t count) {
    return hdrMaskIterateCross(image, mask, count, majority5);
}
lbError hdrMaskErodeCross(lbTile* image, lbTile* mask, int32_t count) {
    return hdrMaskIterateCross(image, mask, count, erode5);
}
lbError hdrMaskDilateCross(lbTile* image, lbTile* mask, int32_t count) {
    return hdrMaskIterateCross(image, mask, count, dilate5);
}
// Here count means pairs of one square and one cross pass, hence the doubling. The product must
// fit in 32 bits.
lbError hdrMaskMajorityAlternate(lbTile* image, lbTile* mask, int32_t count, bool squareFirst) {
    return hdrMaskIterateAlternate(image, mask, 2 * count, majority9, majority5, squareFirst);
}
lbError hdrMaskErodeAlternate(lbTile* image, lbTile* mask, int32_t count, bool squareFirst) {
    return hdrMaskIterateAlternate(image, mask, 2 * count, erode9, erode5, squareFirst);
}
// A count of 1 grows a lone inner pixel to 3 x 3 and then to a 5 x 5 block without its four
// corners, rounder than two square passes would give.
lbError hdrMaskDilateAlternate(lbTile* image, lbTile* mask, int32_t count, bool squareFirst) {
    return hdrMaskIterateAlternate(image, mask, 2 * count, dilate9, dilate5, squareFirst);
}

}  // namespace lumo::kelda
