/*
 * Checks rebuilding an image from horizontal and vertical differences by screened-Poisson steps.
 * Random float images go in as tiles, Pair derives gradient tiles from them, and the library's
 * result is compared with a known answer: the image itself, a slow dense solve in double
 * precision, or a run over a larger area. The dense solve is denseStep, which calls denseLine for
 * each row and then for each column of the row results. The remaining checks cover the weights,
 * the borders and the refusal of unsuitable arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lbase/gradient/lbReconstruct.h"
#include "lbase/tests/FloatImageTiles.h"

namespace {

// Owns the two gradient tiles of one image. They are computed during construction, so the image
// must hold its samples by then; later changes to it do not reach dx and dy.
struct Pair {
    lbTile* dx = nullptr;
    lbTile* dy = nullptr;
    explicit Pair(lbTile* image) {
        EXPECT_EQ(lbCreateGradientTiles(image, &dx, &dy), LB_ERROR_NONE);
        EXPECT_EQ(lbComputeGradients(image, dx, dy), LB_ERROR_NONE);
    }
    ~Pair() {
        lbDestroyTile(dx);
        lbDestroyTile(dy);
    }
};

// Compares by index and not by position, so both images must have the same size.
double maxDifference(const FloatImage& a, const FloatImage& b) {
    double e = 0.0;
    for (size_t i = 0; i < a.v.size(); ++i) {
        e = std::max(e, std::fabs(double(a.v[i]) - double(b.v[i])));
    }
    return e;
}

// Dense Gaussian elimination of one line's screened-Poisson system in double precision.
std::vector<double> denseLine(const std::vector<double>& f, const std::vector<double>& g,
                              double lambda) {
    const size_t n = f.size();
    std::vector<std::vector<double>> m(n, std::vector<double>(n + 1, 0.0));
    // Row k states (u[k] - f[k]) + lambda * (u[k] - u[k-1] - g[k-1]) - lambda * (u[k+1] - u[k] -
    // g[k]) = 0, where a term without a neighbour drops out. g[k] is the wanted step from k to k +
    // 1, so the last g is not read. With f = {0, 0}, g[0] = 3 and lambda = 1 the rows are 2 u0 -
    // u1 = -3 and -u0 + 2 u1 = 3, which gives u = {-1, 1}.
    for (size_t k = 0; k < n; ++k) {
        const int neighbours = (k > 0) + (k + 1 < n);
        m[k][k] = 1.0 + neighbours * lambda;
        double rhs = f[k];
        if (k > 0) {
            m[k][k - 1] = -lambda;
            rhs += lambda * g[k - 1];
        }
        if (k + 1 < n) {
            m[k][k + 1] = -lambda;
            rhs -= lambda * g[k];
        }
        m[k][n] = rhs;
    }
    for (size_t c = 0; c < n; ++c) {
        for (size_t r = c + 1; r < n; ++r) {
            const double q = m[r][c] / m[c][c];
            // Column n is the right-hand side, so k has to run up to and including n.
            for (size_t k = c; k <= n; ++k) {
                m[r][k] -= q * m[c][k];
            }
        }
    }
    std::vector<double> u(n);
    // The index is unsigned: testing before decrementing lets the body see n - 1 down to 0 without
    // a test for c >= 0, which would hold forever.
    for (size_t c = n; c-- > 0;) {
        double s = m[c][n];
        for (size_t k = c + 1; k < n; ++k) {
            s -= m[c][k] * u[k];
        }
        u[c] = s / m[c][c];
    }
    return u;
}

// One row-then-column step of the image towards the differences of `target`.
FloatImage denseStep(const FloatImage& image, const FloatImage& target, double lambda) {
    // Both images are read at absolute coordinates, so the target's rectangle must contain the
    // image's.
    const lbRect r = image.rect;
    std::vector<double> s(size_t(r.width) * r.height);
    for (int32_t y = 0; y < r.height; ++y) {
        std::vector<double> f(r.width), g(r.width);
        for (int32_t x = 0; x < r.width; ++x) {
            f[x] = image.at(r.x + x, r.y + y);
            // The difference at the image's last column is left out even where the target goes on
            // to the right, because the line being solved ends there.
            g[x] = x + 1 < r.width
                       ? double(target.at(r.x + x + 1, r.y + y)) - target.at(r.x + x, r.y + y)
                       : 0.0;
        }
        const std::vector<double> u = denseLine(f, g, lambda);
        for (int32_t x = 0; x < r.width; ++x) {
            s[size_t(y) * r.width + x] = u[x];
        }
    }
    FloatImage out(r);
    for (int32_t x = 0; x < r.width; ++x) {
        std::vector<double> f(r.height), g(r.height);
        for (int32_t y = 0; y < r.height; ++y) {
            // The columns start from the row results, kept in double precision; rounding to float
            // happens only when out is written.
            f[y] = s[size_t(y) * r.width + x];
            g[y] = y + 1 < r.height
                       ? double(target.at(r.x + x, r.y + y + 1)) - target.at(r.x + x, r.y + y)
                       : 0.0;
        }
        const std::vector<double> u = denseLine(f, g, lambda);
        for (int32_t y = 0; y < r.height; ++y) {
            out.at(r.x + x, r.y + y) = float(u[y]);
        }
    }
    return out;
}

TEST(Reconstruction, AnImagesOwnGradientsRebuildIt) {
    FloatImage image = randomFloatImage({-4, 7, 37, 23}, 11, 3.0f);
    lbTile t = image.tile();
    Pair p(&t);
    // An image with its own differences satisfies the line equations for any weight, so neither
    // one step nor four may move it beyond rounding.
    for (int32_t n : {1, 4}) {
        FloatImage out(image.rect);
        lbTile o = out.tile();
        ASSERT_EQ(lbReconstructFromGradients(&t, p.dx, p.dy, n, &o, 20.0f, 0.4f), LB_ERROR_NONE);
        // Measured: at most 1.5e-5 on samples of magnitude up to 6.5.
        EXPECT_LT(maxDifference(out, image), 4e-5) << n << " steps";
    }
}

TEST(Reconstruction, OneStepMatchesADenseDoubleSolveAndKeepsTheSum) {
    // The image may be smaller than the field: lines of one pixel copy their input.
    struct Case {
        lbRect rect;
        float lambda;
    };
    const Case cases[] = {{{0, 0, 9, 7}, 2.5f},
                          {{3, 1, 1, 6}, 4.0f},
                          {{0, 2, 6, 1}, 30.0f},
                          {{0, 0, 2, 2}, 1.0f},
                          {{0, 0, 13, 11}, 0.0f}};
    for (const Case& c : cases) {
        FloatImage image = randomFloatImage(c.rect, 21, 2.0f);
        const FloatImage target = randomFloatImage({0, 0, 13, 11}, 22, 5.0f);
        FloatImage t2 = target;
        // The gradients belong to the 13 by 11 target, so for the smaller rectangles the step has
        // to pick out the part under the image.
        lbTile t = image.tile(), g = t2.tile();
        Pair p(&g);
        FloatImage out(c.rect);
        lbTile o = out.tile();
        ASSERT_EQ(lbScreenedPoissonStep(&t, p.dx, p.dy, &o, c.lambda), LB_ERROR_NONE);
        const FloatImage dense = denseStep(image, target, c.lambda);
        // Measured: below 1e-5 for weights up to 30 (no pivoting is needed: the matrix is
        // diagonally dominant).
        EXPECT_LT(maxDifference(out, dense), 3e-5) << c.lambda;
        // Adding up the equations of a line cancels the lambda terms, as each difference enters
        // once with plus and once with minus. The sum of u therefore equals the sum of f, and only
        // rounding is left, which the tolerance scales with pixel count and weight.
        double sumIn = 0.0, sumOut = 0.0;
        for (size_t i = 0; i < out.v.size(); ++i) {
            sumIn += image.v[i];
            sumOut += out.v[i];
        }
        EXPECT_NEAR(sumOut, sumIn, 1e-6 * out.v.size() * (1.0 + c.lambda));
        // With weight 0 the system is the identity, so the samples must come back bit for bit.
        if (c.lambda == 0.0f) {
            EXPECT_EQ(out.v, image.v);
        }
    }
}

TEST(Reconstruction, ATileRebuiltFromItsBorderMatchesTheWholeImage) {
    const lbRect whole{0, 0, 96, 80};
    FloatImage image = randomFloatImage(whole, 31, 2.0f);
    FloatImage changed = randomFloatImage(whole, 32, 4.0f);
    lbTile ti = image.tile(), tc = changed.tile();
    Pair p(&tc);
    FloatImage full(whole);
    lbTile tf = full.tile();
    ASSERT_EQ(lbReconstructFromGradients(&ti, p.dx, p.dy, 3, &tf, 7.0f, 0.5f), LB_ERROR_NONE);
    // Margins of 14 pixels (borders 8, 4 and 2 of the partial sums 7, 3 and 1).
    const lbRect tileRect{40, 30, 16, 12};
    // The input is 44 by 40 pixels from (26, 16), well inside the 96 by 80 image, so its edges are
    // artificial ones where the full run had neighbours.
    const lbRect input{tileRect.x - 14, tileRect.y - 14, tileRect.width + 28, tileRect.height + 28};
    FloatImage part(input);
    for (int32_t y = input.y; y < input.y + input.height; ++y) {
        for (int32_t x = input.x; x < input.x + input.width; ++x) {
            part.at(x, y) = image.at(x, y);
        }
    }
    lbTile tp = part.tile();
    FloatImage out(tileRect);
    lbTile to = out.tile();
    // Weights, steps and gradient tiles are those of the full run; only the extent of the input
    // and output differs.
    ASSERT_EQ(lbReconstructFromGradients(&tp, p.dx, p.dy, 3, &to, 7.0f, 0.5f), LB_ERROR_NONE);
    double e = 0.0;
    for (int32_t y = tileRect.y; y < tileRect.y + tileRect.height; ++y) {
        for (int32_t x = tileRect.x; x < tileRect.x + tileRect.width; ++x) {
            e = std::max(e, std::fabs(double(out.at(x, y)) - full.at(x, y)));
        }
    }
    // Measured: 1.4e-2 against differences of up to 10; the margins cut the influence of
    // pixels further out to that.
    EXPECT_LT(e, 2e-2);
}

TEST(Reconstruction, WeightsBordersAndRefusals) {
    float w[3];
    // The weights add up to the third argument, and each is the one before times the fourth: 4 + 2
    // + 1 = 7. A ratio of 1 splits 6 evenly into 2, 2, 2.
    ASSERT_EQ(lbGeometricWeights(3, w, 7.0f, 0.5f), LB_ERROR_NONE);
    EXPECT_FLOAT_EQ(w[0], 4.0f);
    EXPECT_FLOAT_EQ(w[1], 2.0f);
    EXPECT_FLOAT_EQ(w[2], 1.0f);
    ASSERT_EQ(lbGeometricWeights(3, w, 6.0f, 1.0f), LB_ERROR_NONE);
    EXPECT_EQ(w[2], 2.0f);
    EXPECT_EQ(lbGeometricWeights(3, nullptr, 6.0f, 1.0f), LB_ERROR_INVALID_ARGUMENT);
    int32_t b = -1;
    lbRequiredBorder(&b, 2.5f);
    // The border is the next whole number above the weight: 2.5 needs 3, but 3.0 already needs 4.
    // Zero and NaN need none.
    EXPECT_EQ(b, 3);
    EXPECT_EQ(lbGetRequiredBorder(&b, 3.0f), 4);
    EXPECT_EQ(lbGetRequiredBorder(&b, 0.0f), 0);
    EXPECT_EQ(lbGetRequiredBorder(&b, NAN), 0);

    FloatImage image = randomFloatImage({0, 0, 8, 8}, 41);
    lbTile t = image.tile();
    Pair p(&t);
    // The fill value of -7 is looked for again at the end, to show that the refused calls below
    // wrote nothing.
    FloatImage out({0, 0, 8, 8}, -7.0f);
    lbTile o = out.tile();
    EXPECT_EQ(lbReconstructFromGradients(&t, p.dx, p.dy, 0, &o, 7.0f, 0.5f),
              LB_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(lbReconstructFromGradients(&t, p.dx, p.dy, 3, &o, 7.0f, 0.0f),
              LB_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(lbScreenedPoissonStep(&t, p.dy, p.dx, &o, 1.0f), LB_ERROR_EMPTY_REGION);
    // The relabelled copy still points at the samples of out, so a write through it would show up
    // in the final check.
    lbTile wide = o;
    wide.sampleType = LB_SAMPLE_UINT16;
    EXPECT_EQ(lbScreenedPoissonStep(&t, p.dx, p.dy, &wide, 1.0f), LB_ERROR_UNSUPPORTED_FORMAT);
    for (float v : out.v) {
        EXPECT_EQ(v, -7.0f);
    }
}

TEST(Reconstruction, BoundedPipelineOfAnImageWithItselfGivesItBack) {
    FloatImage image = randomFloatImage({2, 2, 20, 15}, 51, 4.0f);
    lbTile t = image.tile();
    FloatImage out(image.rect);
    lbTile o = out.tile();
    ASSERT_EQ(lbCombineAndReconstructDefault(&t, &t, &o), LB_ERROR_NONE);
    EXPECT_LT(maxDifference(out, image), 4e-5);

    // Guided and plain pipelines with a merge that keeps B's differences rebuild B.
    auto keepB = [](void*, float* hx, float* hy, float, float, float gxB, float gyB) {
        *hx = gxB;
        *hy = gyB;
    };
    // A gets samples unrelated to B, so a result close to B shows that A enters neither through
    // the differences nor through the starting image.
    FloatImage other = randomFloatImage(image.rect, 52);
    lbTile ta = other.tile();
    FloatImage out2(image.rect);
    lbTile o2 = out2.tile();
    ASSERT_EQ(lbCombineAndReconstruct(&ta, &t, keepB, nullptr, 3, &o2, 10.0f, 0.4f), LB_ERROR_NONE);
    EXPECT_LT(maxDifference(out2, image), 4e-5);
}

TEST(Reconstruction, DiffusionStep) {
    FloatImage image = randomFloatImage({0, 0, 12, 9}, 61);
    FloatImage zero(image.rect, 0.0f);
    lbTile t = image.tile(), z = zero.tile();
    FloatImage out(image.rect);
    lbTile o = out.tile();
    // Zero weights cut the links between neighbours, so the output must equal the input exactly.
    ASSERT_EQ(lbWeightedDiffusionStep(&t, &z, &o), LB_ERROR_NONE);
    EXPECT_EQ(out.v, image.v);

    // Constant weights: the screened-Poisson step towards a flat target.
    FloatImage weights(image.rect, 1.5f);
    lbTile w = weights.tile();
    ASSERT_EQ(lbWeightedDiffusionStep(&t, &w, &o), LB_ERROR_NONE);
    // A target of zeros has zero differences, which leaves pure smoothing with lambda 1.5.
    const FloatImage dense = denseStep(image, zero, 1.5);
    EXPECT_LT(maxDifference(out, dense), 1e-5);

    // Weights of 4 by 4 pixels do not cover the 12 by 9 image and are refused, as are weights that
    // are not float.
    FloatImage small({0, 0, 4, 4});
    lbTile s = small.tile();
    EXPECT_EQ(lbWeightedDiffusionStep(&t, &s, &o), LB_ERROR_EMPTY_REGION);
    lbTile bytes = w;
    bytes.sampleType = LB_SAMPLE_UINT8;
    EXPECT_EQ(lbWeightedDiffusionStep(&t, &bytes, &o), LB_ERROR_SAMPLE_TYPE_MISMATCH);
}

}  // namespace
