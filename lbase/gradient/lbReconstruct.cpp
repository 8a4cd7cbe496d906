/*
 * Rebuilds an image from a starting image and a pair of difference tiles by solving tridiagonal
 * systems, first along rows and then along columns. One step pulls the result towards the given
 * differences with a strength lambda; several steps with geometrically spaced weights run through
 * a scratch tile, over regions that shrink towards the output. The combined entry points first
 * merge the differences of two images, then rebuild from the second image and destroy the merged
 * pair. A separate step smooths an image by the same row and column scheme with a weight per pixel
 * and no differences.
 */
#include "lbase/gradient/lbReconstruct.h"

#include <cmath>
#include <new>
#include <vector>

#include "lbase/lbLockedTile.h"
#include "lbase/lbTileView.h"

namespace {

// The factorisation of the constant screened-Poisson matrix of a line of n pixels: reciprocal
// pivots and multipliers.
struct PoissonLine {
    int32_t n = 0;
    float lambda = 0.0f;
    std::vector<float> invPivot;
    std::vector<float> multiplier;

    // The matrix has -lambda beside the diagonal and 1 + lambda times the number of neighbours on
    // it, so it is the same for every line of one length and is factored once. For lambda 1 and n
    // 3 the pivots are 2, 3 - 0.5 = 2.5 and 2 - 0.4 = 1.6, with multipliers -0.5 and -0.4. With
    // lambda at or above 0 no pivot falls below 1, so no row exchange is needed.
    PoissonLine(int32_t count, float l)
        : n(count), lambda(l), invPivot(size_t(count)), multiplier(size_t(count)) {
        const float e = -lambda;
        float p = n > 1 ? 1.0f + lambda : 1.0f;
        for (int32_t k = 0; k < n; ++k) {
            invPivot[size_t(k)] = 1.0f / p;
            if (k + 1 < n) {
                const float d = k + 2 < n ? 1.0f + 2.0f * lambda : 1.0f + lambda;
                const float m = e * invPivot[size_t(k)];
                multiplier[size_t(k)] = m;
                p = d - m * e;
            }
        }
    }

    // Right-hand side of pixel k from f and the differences g (stride gs).
    float rhs(int32_t k, float f, const float* g, int32_t gs) const {
        // g[k] is the wanted step from pixel k to k + 1. A single pixel has no such step, and g is
        // not read for it.
        if (n == 1) {
            return f;
        }
        if (k == 0) {
            return f - lambda * g[0];
        }
        if (k == n - 1) {
            return f + lambda * g[(k - 1) * gs];
        }
        return f + lambda * (g[(k - 1) * gs] - g[k * gs]);
    }

    // One line: f with stride fs, differences with stride gs, the solution into u.
    void solve(const float* f, int32_t fs, const float* g, int32_t gs, float* u) const {
        // Forward elimination, which leaves the reduced right-hand side in u. For lambda 1, f = 0,
        // 0 and g = 2 the right-hand sides are -2 and 2, reduced to -2 and 1; the back
        // substitution then gives -2/3 and 2/3, whose sum is still that of f.
        float r = rhs(0, f[0], g, gs);
        u[0] = r;
        for (int32_t k = 1; k < n; ++k) {
            r = rhs(k, f[k * fs], g, gs) - multiplier[size_t(k - 1)] * r;
            u[k] = r;
        }
        const float e = -lambda;
        u[n - 1] = u[n - 1] * invPivot[size_t(n - 1)];
        // Runs backwards because each pixel needs the finished value of its right neighbour.
        for (int32_t k = n - 2; k >= 0; --k) {
            u[k] = (u[k] - e * u[k + 1]) * invPivot[size_t(k)];
        }
    }
};

lbError checkFloat(const lbTile* t) {
    return t->sampleType == LB_SAMPLE_FLOAT32 ? LB_ERROR_NONE : LB_ERROR_UNSUPPORTED_FORMAT;
}

// The order of the list decides which error is reported when several are set.
lbError firstError(std::initializer_list<lbError> codes) {
    for (lbError e : codes) {
        if (e != LB_ERROR_NONE) {
            return e;
        }
    }
    return LB_ERROR_NONE;
}

lbError poissonStep(lbTile* image, lbTile* dx, lbTile* dy, lbTile* out, float lambda) {
    // dx is one column narrower than the image it describes, so adding one gives back the full
    // rectangle. The systems are solved over r, its overlap with the image, and just the part q is
    // written; with no overlap the step succeeds and writes nothing.
    const lbRect g{dx->rect.x, dx->rect.y, dx->rect.width + 1, dx->rect.height};
    lbRect r, q;
    lbIntersect2(&image->rect, &g, &r);
    lbIntersect2(&out->rect, &r, &q);
    if (lbIsEmptyRect(r) || lbIsEmptyRect(q)) {
        return LB_ERROR_NONE;
    }
    const PoissonLine rows(r.width, lambda);
    const PoissonLine columns(r.height, lambda);
    // The row pass's result over R: the input is read whole before O is written, so O may be
    // a view of the same memory as I.
    std::vector<float> s(size_t(r.width) * size_t(r.height));
    const lbLockedTile in(image, LB_LOCKMODE_READ);
    const lbLockedTile gx(dx, LB_LOCKMODE_READ);
    const lbLockedTile gy(dy, LB_LOCKMODE_READ);
    lbError rc = firstError({in.error(), gx.error(), gy.error()});
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    static const float kNoDifference = 0.0f;
    for (int32_t j = 0; j < r.height; ++j) {
        // With one column dx has no samples to point at; the solver does not read the differences
        // then, and the pointer is a mere placeholder.
        const float* d = r.width > 1 ? &gx.at(r.x, r.y + j) : &kNoDifference;
        rows.solve(&in.at(r.x, r.y + j), in.floatStep(), d, gx.floatStep(),
                   s.data() + size_t(j) * size_t(r.width));
    }
    // Column pass, every column of Q at once row by row: the same operations per column as a
    // line solve, over contiguous rows.
    const int32_t w = q.width, x0 = q.x - r.x, n = r.height;
    const int32_t sy = gy.floatStep();
    // Rows of s start at r.x, so x0 moves the pointer to the first column of the output part.
    auto sRow = [&](int32_t k) { return s.data() + size_t(k) * size_t(r.width) + size_t(x0); };
    // For a single row the column system is the identity, and dy has no row that could be read.
    if (n > 1) {
        // Elimination works in place from the top: row k - 1 must already be reduced when row k
        // uses it. Every row of r takes part even if few are written, since each result depends on
        // the whole column.
        for (int32_t k = 0; k < n; ++k) {
            float* row = sRow(k);
            // Row k - 1 of dy is the step from the row above into this one, and row k the step
            // from this one to the next.
            const float* above = k > 0 ? &gy.at(q.x, r.y + k - 1) : nullptr;
            const float* here = k + 1 < n ? &gy.at(q.x, r.y + k) : nullptr;
            const float* prev = k > 0 ? sRow(k - 1) : nullptr;
            const float m = k > 0 ? columns.multiplier[size_t(k - 1)] : 0.0f;
            for (int32_t i = 0; i < w; ++i) {
                float f;
                if (k == 0) {
                    f = row[i] - lambda * here[i * sy];
                } else if (k == n - 1) {
                    f = row[i] + lambda * above[i * sy];
                } else {
                    f = row[i] + lambda * (above[i * sy] - here[i * sy]);
                }
                row[i] = k > 0 ? f - m * prev[i] : f;
            }
        }
        const float e = -lambda;
        float* last = sRow(n - 1);
        const float ipl = columns.invPivot[size_t(n - 1)];
        for (int32_t i = 0; i < w; ++i) {
            last[i] = last[i] * ipl;
        }
        // Back substitution from the bottom up, as row k needs the solved row k + 1.
        for (int32_t k = n - 2; k >= 0; --k) {
            float* row = sRow(k);
            const float* next = sRow(k + 1);
            const float ip = columns.invPivot[size_t(k)];
            for (int32_t i = 0; i < w; ++i) {
                row[i] = (row[i] - e * next[i]) * ip;
            }
        }
    }
    const lbLockedTile o(out, LB_LOCKMODE_WRITE);
    if (o.error() != LB_ERROR_NONE) {
        return o.error();
    }
    const int32_t so = o.floatStep();
    for (int32_t y = q.y; y < q.y + q.height; ++y) {
        const float* src = sRow(y - r.y);
        float* dst = &o.at(q.x, y);
        for (int32_t i = 0; i < w; ++i) {
            dst[i * so] = src[i];
        }
    }
    return LB_ERROR_NONE;
}

}  // namespace

lbError lbScreenedPoissonStep(lbTile* image, lbTile* dx, lbTile* dy, lbTile* out, float lambda) {
    // This comes first because it also refuses null difference tiles, which the format check below
    // would dereference.
    if (!lbIsGradientPair(dx, dy)) {
        return LB_ERROR_EMPTY_REGION;
    }
    // Every tile is walked as floats: anything else would be read past its end.
    lbError rc = firstError({checkFloat(image), checkFloat(dx), checkFloat(dy), checkFloat(out)});
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    try {
        return poissonStep(image, dx, dy, out, lambda);
    } catch (const std::bad_alloc&) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
}

lbError lbGeometricWeights(int32_t n, float* weights, float total, float ratio) {
    // Written as a negation so that a NaN ratio is refused as well.
    if (!weights || n < 1 || !(ratio > 0.0f)) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    // The sum of the geometric series, for which a ratio of 1 would give 0 / 0. With n 3, ratio 2
    // and total 14 the sum is 7 and the weights are 2, 4 and 8.
    const float s = ratio == 1.0f ? float(n) : (1.0f - powf(ratio, float(n))) / (1.0f - ratio);
    weights[0] = total / s;
    for (int32_t k = 1; k < n; ++k) {
        weights[k] = weights[k - 1] * ratio;
    }
    return LB_ERROR_NONE;
}

// The integer part plus one: 2.5 gives 3 and 30 gives 31, while zero, negative and NaN weights
// give 0.
void lbRequiredBorder(int32_t* border, float weight) {
    // Weights far beyond any image are held where the integer part stays defined.
    *border = weight > 0.0f ? int32_t(weight < 1.0e9f ? weight : 1.0e9f) + 1 : 0;
}

int32_t lbGetRequiredBorder(int32_t* border, float weight) {
    lbRequiredBorder(border, weight);
    return *border;
}

lbError lbReconstructFromGradients(lbTile* image, lbTile* dx, lbTile* dy, int32_t n, lbTile* out,
                                   float total, float ratio) {
    if (n < 1 || !(ratio > 0.0f)) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    // A single step takes the whole total as its weight and needs no scratch tile; the ratio has
    // no effect.
    if (n == 1) {
        return lbScreenedPoissonStep(image, dx, dy, out, total);
    }
    std::vector<float> weights;
    std::vector<int32_t> margins;
    try {
        weights.resize(size_t(n));
        margins.resize(size_t(n));
    } catch (const std::bad_alloc&) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    lbError rc = lbGeometricWeights(n, weights.data(), total, ratio);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    float partial = 0.0f;
    int64_t margin = 0;
    // Margins add up from the last step back, each step adding the border for the sum of the
    // weights from it onwards. For weights 2, 2, 2 the borders are 3, 5 and 7 from last to first,
    // so the margins of steps 0, 1 and 2 are 15, 8 and 3. The cap keeps the sum within 32 bits.
    for (int32_t k = n - 1; k >= 0; --k) {
        partial = weights[size_t(k)] + partial;
        int32_t b = 0;
        lbRequiredBorder(&b, partial);
        margin = std::min<int64_t>(margin + b, 1 << 30);
        margins[size_t(k)] = int32_t(margin);
    }
    auto region = [&](int32_t k) {
        // The output rectangle grown by the step's margin and clipped to the image. The sums are
        // made in 64 bits because a margin of up to 2^30 could overflow a 32-bit coordinate;
        // rectangles that do not meet get size 0.
        const int64_t m = margins[size_t(k)];
        const lbRect& o = out->rect;
        const int64_t x0 = std::max<int64_t>(int64_t(o.x) - m, image->rect.x);
        const int64_t y0 = std::max<int64_t>(int64_t(o.y) - m, image->rect.y);
        const int64_t x1 = std::min<int64_t>(int64_t(o.x) + o.width + m,
                                             int64_t(image->rect.x) + image->rect.width);
        const int64_t y1 = std::min<int64_t>(int64_t(o.y) + o.height + m,
                                             int64_t(image->rect.y) + image->rect.height);
        return lbRect{int32_t(x0), int32_t(y0), int32_t(std::max<int64_t>(x1 - x0, 0)),
                      int32_t(std::max<int64_t>(y1 - y0, 0))};
    };
    lbTile* scratch = nullptr;
    rc = lbCreateTile(&image->rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_INTERLEAVED,
                      &scratch, 32);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    // Locking once up front lets a failure to lock the scratch tile end the work before the first
    // step.
    rc = lbLockTile(scratch, LB_LOCKMODE_WRITE);
    if (rc == LB_ERROR_NONE) {
        rc = lbUnlockTile(scratch);
    }
    lbTile input{};
    lbTile output{};
    for (int32_t k = 0; k < n && rc == LB_ERROR_NONE; ++k) {
        lbTile* from = image;
        if (k > 0) {
            // A middle step reads what the step before it wrote, while the last one reads its own
            // smaller region, which lies inside that. With margins 15, 8 and 3, step 1 reads
            // margin 15 and writes 8, and step 2 reads 3. Input and output then share the scratch
            // memory, which works because a step reads its whole input before it writes.
            const lbRect ri = region(k == n - 1 ? k : k - 1);
            if (lbIsEmptyRect(ri)) {
                break;
            }
            rc = lbGetTileCutout(scratch, &ri, &input);
            from = &input;
        }
        lbTile* to = out;
        if (rc == LB_ERROR_NONE && k < n - 1) {
            const lbRect ro = region(k);
            if (lbIsEmptyRect(ro)) {
                break;
            }
            rc = lbGetTileCutout(scratch, &ro, &output);
            to = &output;
        }
        if (rc == LB_ERROR_NONE) {
            rc = lbScreenedPoissonStep(from, dx, dy, to, weights[size_t(k)]);
        }
    }
    // Reached on success, on error and after an empty region alike; an error from the steps takes
    // precedence over one from destroying.
    const lbError destroyed = lbDestroyTile(scratch);
    return rc != LB_ERROR_NONE ? rc : destroyed;
}

namespace {

// Rebuilds B from a merged pair and destroys the pair.
lbError reconstructMerged(lbError merged, lbTile* b, lbTile* dx, lbTile* dy, int32_t n, lbTile* out,
                          float total, float ratio) {
    // A failed merge hands out no tiles, so there is nothing to destroy.
    if (merged != LB_ERROR_NONE) {
        return merged;
    }
    // The pair is destroyed whatever the outcome, and the rebuild's error is reported before those
    // of destroying.
    const lbError rc = lbReconstructFromGradients(b, dx, dy, n, out, total, ratio);
    const lbError ex = lbDestroyTile(dx);
    const lbError ey = lbDestroyTile(dy);
    return firstError({rc, ex, ey});
}

}  // namespace

lbError lbCombineAndReconstruct(lbTile* a, lbTile* b, lbGradientMergeFunction merge, void* user,
                                int32_t n, lbTile* out, float total, float ratio) {
    lbTile* dx = nullptr;
    lbTile* dy = nullptr;
    const lbError rc = lbCombineGradients(a, b, merge, user, &dx, &dy);
    return reconstructMerged(rc, b, dx, dy, n, out, total, ratio);
}

lbError lbCombineAndReconstructGuided(lbTile* a, lbTile* b, lbTile* guide,
                                      lbGuidedGradientMergeFunction merge, void* user, int32_t n,
                                      float total, float ratio, lbTile* out) {
    lbTile* dx = nullptr;
    lbTile* dy = nullptr;
    const lbError rc = lbCombineGradientsGuided(a, b, guide, merge, user, &dx, &dy);
    return reconstructMerged(rc, b, dx, dy, n, out, total, ratio);
}

lbError lbCombineAndReconstructBounded(lbTile* a, lbTile* b, int32_t n, lbTile* out, float lower,
                                       float upper, float opposite, float smallLimit, float total) {
    lbTile* dx = nullptr;
    lbTile* dy = nullptr;
    const lbError rc =
        lbCombineGradientsBounded(a, b, &dx, &dy, lower, upper, opposite, smallLimit);
    // The ratio of 1 spreads the total evenly over the n steps.
    return reconstructMerged(rc, b, dx, dy, n, out, total, 1.0f);
}

lbError lbCombineAndReconstructDefault(lbTile* a, lbTile* b, lbTile* out) {
    // One step of weight 30, with the second image's differences held between a quarter and four
    // times the first's; where the signs disagree the first's are taken unchanged.
    return lbCombineAndReconstructBounded(a, b, 1, out, 0.25f, 4.0f, 1.0f, 5.0f, 30.0f);
}

namespace {

// One weighted-diffusion line; p and m are per line (the weights vary).
void solveDiffusionLine(int32_t n, const float* f, int32_t fs, const float* w, int32_t ws, float* u,
                        float* invPivot) {
    // Row k uses its own weight for both neighbours, so the matrix is not symmetric, and a pixel
    // of weight 0 keeps its value. For f = 0, 4 and weights 1, 0 the result is 2, 4: the first
    // pixel moves halfway and the second stays.
    auto d = [&](int32_t k) {
        const int32_t neighbours = (k > 0 ? 1 : 0) + (k + 1 < n ? 1 : 0);
        return 1.0f + float(neighbours) * w[k * ws];
    };
    float p = d(0);
    float r = f[0];
    u[0] = r;
    for (int32_t k = 0; k + 1 < n; ++k) {
        invPivot[k] = 1.0f / p;
        // The entry left of the diagonal belongs to row k + 1 and takes its weight; the one right
        // of it, used in the next line, belongs to row k. Swapping them would solve another
        // system.
        const float m = -w[(k + 1) * ws] * invPivot[k];
        p = d(k + 1) - m * -w[k * ws];
        r = f[(k + 1) * fs] - m * r;
        u[k + 1] = r;
    }
    invPivot[n - 1] = 1.0f / p;
    u[n - 1] = u[n - 1] * invPivot[n - 1];
    for (int32_t k = n - 2; k >= 0; --k) {
        u[k] = (u[k] - -w[k * ws] * u[k + 1]) * invPivot[k];
    }
}

lbError diffusionStep(lbTile* image, lbTile* weights, lbTile* out) {
    const lbRect& r = image->rect;
    lbRect q;
    lbIntersect2(&out->rect, &r, &q);
    if (lbIsEmptyRect(r) || lbIsEmptyRect(q)) {
        return LB_ERROR_NONE;
    }
    std::vector<float> s(size_t(r.width) * size_t(r.height));
    // One allocation cut into slices as long as the longer side, so that they fit rows and columns
    // alike.
    std::vector<float> line(size_t(std::max(r.width, r.height)) * 4);
    float* f = line.data();
    float* w = f + std::max(r.width, r.height);
    float* u = w + std::max(r.width, r.height);
    float* ip = u + std::max(r.width, r.height);
    {
        // The block ends the input locks before the output is locked; by then the result is
        // complete in s, so the output may share memory with the input.
        const lbLockedTile in(image, LB_LOCKMODE_READ);
        const lbLockedTile om(weights, LB_LOCKMODE_READ);
        lbError rc = firstError({in.error(), om.error()});
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
        for (int32_t j = 0; j < r.height; ++j) {
            solveDiffusionLine(r.width, &in.at(r.x, r.y + j), in.floatStep(), &om.at(r.x, r.y + j),
                               om.floatStep(), s.data() + size_t(j) * size_t(r.width), ip);
        }
        // Just the output's columns are solved, each over the full height. The weights are
        // gathered into a contiguous line, and the solution goes through u because the solver
        // writes contiguously while a column of s has a stride of r.width.
        for (int32_t i = q.x; i < q.x + q.width; ++i) {
            for (int32_t k = 0; k < r.height; ++k) {
                w[k] = om.at(i, r.y + k);
            }
            solveDiffusionLine(r.height, s.data() + (i - r.x), r.width, w, 1, u, ip);
            for (int32_t k = 0; k < r.height; ++k) {
                s[size_t(k) * size_t(r.width) + size_t(i - r.x)] = u[k];
            }
        }
    }
    const lbLockedTile o(out, LB_LOCKMODE_WRITE);
    if (o.error() != LB_ERROR_NONE) {
        return o.error();
    }
    for (int32_t y = q.y; y < q.y + q.height; ++y) {
        for (int32_t x = q.x; x < q.x + q.width; ++x) {
            o.at(x, y) = s[size_t(y - r.y) * size_t(r.width) + size_t(x - r.x)];
        }
    }
    return LB_ERROR_NONE;
}

}  // namespace

lbError lbWeightedDiffusionStep(lbTile* image, lbTile* weights, lbTile* out) {
    if (image->sampleType != LB_SAMPLE_FLOAT32 || weights->sampleType != LB_SAMPLE_FLOAT32 ||
        out->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_SAMPLE_TYPE_MISMATCH;
    }
    // The weights are read at every position of I.
    if (!lbRectCovers(weights->rect, image->rect)) {
        return LB_ERROR_EMPTY_REGION;
    }
    // The working buffers grow with the image, and a failed allocation becomes an error code
    // instead of an exception for the caller.
    try {
        return diffusionStep(image, weights, out);
    } catch (const std::bad_alloc&) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
}
