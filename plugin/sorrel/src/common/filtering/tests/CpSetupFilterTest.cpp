/*
 * Checks the filters that turn control-point handles into an image of 8 x 64 float pixels, one row
 * per point, which other filters read to weigh the points. addPoints() sets the handles, and
 * referenceRows() works out the same rows from the input picture and the point list, leaving
 * unused rows at zero. Both kinds of setup filter, basic adjustments and texture sampler, go
 * through expectRows(); the remaining tests cover clamping messages, refused input, the limit of
 * 64 points and the weight derived from a row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filters/testing/Reference.h"
#include "filters/testing/TileSize.h"
#include "plugin/sorrel/src/common/filtering/BasicAdjustmentCpSetupFilter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/ControlPointRows.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/TextureSamplerCpSetupFilter.h"

namespace lumo {
namespace sorrel {
namespace cpsetuptest {

using namespace lumo::filtering::kit;
using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA16;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;
using String = lumo::filtering::FilterData::String;

// The centre is a share of the image's width and height, not pixels; `own` holds the parameters
// particular to the kind of filter, of which the texture sampler uses only the first.
struct Point {
    float cx, cy, diameter, activated, inking;
    float own[4];
};

// The order of `points` matters, as the reference expects point i in row i. With `own` empty the
// kind's own parameters are left unset.
template <class Kind>
void addPoints(const SharedFilter& filter, const std::vector<Point>& points,
               const std::vector<const char*>& own) {
    auto locked = filter->writeLock();
    for (const Point& p : points) {
        const int64_t id = locked->addHandle();
        locked->setHandleParameter(id, String("center"), p.cx, p.cy);
        locked->setHandleParameter(id, String("diameter"), p.diameter);
        locked->setHandleParameter(id, String("activated"), p.activated);
        locked->setHandleParameter(id, String("inking"), p.inking);
        for (size_t i = 0; i < own.size(); ++i) {
            locked->setHandleParameter(id, String(own[i]), p.own[i]);
        }
    }
}

// The comparison is written so that a NaN gives 0.
float clamp01(float v) {
    return v > 0.0f ? std::min(v, 1.0f) : 0.0f;
}

// The rows written in the test from the formulas, in single precision as the filter works.
template <RawPixelFormat PF>
std::vector<double> referenceRows(const Flat<PF>& input, const std::vector<Point>& points,
                                  bool basic) {
    // Sample c of column x in row i sits at i * 32 + x * 4 + c, so row[8] below is column 2's
    // first sample and row[16] column 4's.
    std::vector<double> rows(8 * 64 * 4, 0.0);
    const int W = input.width;
    const int H = input.height;
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        const float rx = clamp01(p.cx);
        const float ry = clamp01(p.cy);
        // The pixel sampled is the centre truncated, while the position stored in row[12] and
        // row[13] is rounded. For 0.5 on a 37 x 23 image the colour is taken around (18, 11), but
        // the stored point is (19, 12).
        const int px = int(rx * float(W));
        const int py = int(ry * float(H));
        float sums[3] = {0, 0, 0};
        int count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = px + dx;
                const int y = py + dy;
                // Pixels outside are left out of the mean instead of being repeated. A centre of
                // 1.0 gives px = W, itself outside, yet the column W - 1 still counts; so `count`
                // is at least 1 for a non-empty image.
                if (x < 0 || y < 0 || x >= W || y >= H) {
                    continue;
                }
                for (int c = 0; c < 3; ++c) {
                    sums[c] += float(unitOf<PF>(input.at(x, y, c)));
                }
                ++count;
            }
        }
        const float r = sums[0] / float(count);
        const float g = sums[1] / float(count);
        const float b = sums[2] / float(count);
        const float d = clamp01(p.diameter);
        float bf = 78.125f / (d + 0.01f);
        // The factor starts from 1 at 0.92, as 0.08 * 12.5 = 1, so there is no jump, and falls to
        // 0 at diameter 1, where distance stops mattering.
        if (d > 0.92f) {
            bf *= (1.0f - d) * 12.5f;
        }
        double* row = &rows[i * 32];
        // Basic adjustments run from -1 to 1 and the texture's strength from 0 to 1. Only the
        // basic rows also store the mean red, in column 1.
        if (basic) {
            for (int c = 0; c < 4; ++c) {
                row[c] = std::min(std::max(p.own[c], -1.0f), 1.0f);
            }
            row[4] = r;
        } else {
            row[0] = clamp01(p.own[0]);
        }
        row[8] = clamp01(p.activated);
        row[9] = clamp01(p.inking);
        row[12] = std::floor(rx * float(W) + 0.5f);
        row[13] = std::floor(ry * float(H) + 0.5f);
        row[14] = bf / (float(H + W) * 0.5f);
        row[15] = d * 20.0f + 1.0f;
        row[16] = 1.4691f * r + 0.63115f * g + 0.3348f * b;
        row[17] = 0.0f * r - 0.6856f * g - 4.2318f * b;
        row[18] = 0.0f * r - 2.1159f * g - 0.7152f * b;
    }
    return rows;
}

const std::vector<Point> kPoints = {
    {0.5f, 0.5f, 0.2f, 1.0f, 0.0f, {0.5f, -0.25f, 1.0f, -1.0f}},
    {1.0f, 1.0f, 0.0f, 1.0f, 1.0f, {1.0f, 0.0f, 0.0f, 0.0f}},
    {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, {0.3f, 0.3f, 0.3f, 0.3f}},
    {0.31f, 0.77f, 0.92f, 0.5f, 0.5f, {-0.5f, 0.75f, 0.1f, 0.9f}},
    // Out of range: the centre, the diameter and every own parameter are clamped.
    {1.7f, -0.4f, 3.0f, 2.0f, -1.0f, {5.0f, -5.0f, 2.0f, -2.0f}},
};

template <RawPixelFormat PF>
void expectRows(bool basic, const Vec2i& size) {
    const Flat<PF> input = pattern<PF>(size.x, size.y);
    const ImagePtr image = toImage<PF>(input, 13);
    const std::vector<const char*> own =
        basic ? std::vector<const char*>{"brightness", "contrast", "saturation", "strengthFactor"}
              : std::vector<const char*>{"strength"};
    ::LogCapture log;
    // The tolerance is zero, so the reference has to round as the filter does: reordering its
    // single-precision operations or widening them to double could break the match.
    expectResultMatches<PfRGBA32F>(
        [&](const Vec2i& tile) {
            const SharedFilter filter =
                basic ? withTileSize<BasicAdjustmentCpSetupFilter>(tile, false)
                      : withTileSize<TextureSamplerCpSetupFilter>(tile, false);
            addPoints<CpSetupFilter>(filter, kPoints, own);
            return filter;
        },
        {image}, Vec2i(8, 64), referenceRows(input, kPoints, basic), {0.0});
}

TEST(CpSetupFilter, WritesEveryPointsRowAndClearsTheRest) {
    for (bool basic : {true, false}) {
        SCOPED_TRACE(basic ? "basic adjustments" : "texture sampler");
        // The two small sizes cut the 3 x 3 window at opposite edges at once, down to a single
        // pixel for 1 x 1.
        for (const Vec2i& size : {Vec2i(37, 23), Vec2i(1, 1), Vec2i(41, 1)}) {
            expectRows<PfRGB16>(basic, size);
            expectRows<PfRGBA16>(basic, size);
            expectRows<PfRGBA16F>(basic, size);
        }
    }
}

TEST(CpSetupFilter, ReportsACentreOutsideTheImage) {
    const ImagePtr image = toImage<PfRGB16>(pattern<PfRGB16>(9, 9), 4);
    for (const Point& p : {kPoints[0], kPoints[4]}) {
        const SharedFilter filter = makeTextureSamplerCpSetupFilter(false);
        // The handles are set before the capture starts, so only messages from creating and
        // computing the result are looked at.
        addPoints<CpSetupFilter>(filter, {p}, {"strength"});
        ::LogCapture log;
        const ImagePtr result = filter->readLock()->createResultImage({image});
        toFlat<PfRGBA32F>(lumo::filtering::computeImage(result));
        EXPECT_EQ(log.contains("clamp(relCenter"), p.cx > 1.0f);
    }
}

TEST(CpSetupFilter, SameAveragesFromRgbAndRgbaSixteenBit) {
    const Flat<PfRGBA16> rgba = pattern<PfRGBA16>(17, 11);
    Flat<PfRGB16> rgb(17, 11);
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 17; ++x) {
            for (int c = 0; c < 3; ++c) {
                rgb.at(x, y, c) = rgba.at(x, y, c);
            }
        }
    }
    std::vector<std::vector<float>> results;
    for (const ImagePtr& image : {toImage<PfRGBA16>(rgba, 5), toImage<PfRGB16>(rgb, 8)}) {
        const SharedFilter filter =
            Filter::makeSharedFilter(new BasicAdjustmentCpSetupFilter(false));
        // No own parameters are needed: the comparison is about the colour means, which alpha must
        // not influence, bit for bit.
        addPoints<CpSetupFilter>(filter, kPoints, {});
        results.push_back(toFlat<PfRGBA32F>(lumo::filtering::computeImage(
                                                filter->readLock()->createResultImage({image})))
                              .samples);
    }
    EXPECT_TRUE(sameBits(results[0], results[1]));
}

TEST(CpSetupFilter, RefusesOtherFormatsAndASixtyFifthPoint) {
    const SharedFilter filter = makeTextureSamplerCpSetupFilter(false);
    {
        ::LogCapture log;
        EXPECT_FALSE(
            filter->readLock()->createResultImage({toImage<PfRGB8>(pattern<PfRGB8>(5, 5), 4)}));
    }
    // Each point needs a row of its own and the image has 64, so the next handle is refused with
    // -1.
    auto locked = filter->writeLock();
    for (int i = 0; i < 64; ++i) {
        EXPECT_GE(locked->addHandle(), 0);
    }
    EXPECT_EQ(locked->addHandle(), -1);
    EXPECT_EQ(CpSetupFilter::parameterImageSize(), Vec2i(8, 64));
}

// The weight every consumer derives from a row.
TEST(ControlPointRow, WeightFollowsColourAndDistance) {
    float row[32] = {};
    row[12] = 10.0f;
    row[13] = 20.0f;
    row[14] = 0.5f;
    row[15] = 2.0f;
    controlPointColourCoordinates(0.2f, 0.4f, 0.6f, row + 16);
    const ControlPointRow point = ControlPointRow::fromRow(row);
    float same[3];
    controlPointColourCoordinates(0.2f, 0.4f, 0.6f, same);
    // Same place and colour leave only the offset, X = 2, and the weight is the inverse cube.
    EXPECT_FLOAT_EQ(point.weight(10.0f, 20.0f, same), 1.0f / 8.0f);
    // 5 pixels away: X = 0.5 * 5 + 2.
    EXPECT_FLOAT_EQ(point.weight(13.0f, 24.0f, same), 1.0f / (4.5f * 4.5f * 4.5f));
    // Red enters only the first colour coordinate, so 0.1 more of it adds 156 * 0.14691, about
    // 22.9, to X.
    float other[3];
    controlPointColourCoordinates(0.3f, 0.4f, 0.6f, other);
    const double colour = 156.0 * std::fabs(other[0] - same[0]);
    const float X = float(colour) + 2.0f;
    EXPECT_FLOAT_EQ(point.weight(10.0f, 20.0f, other), 1.0f / (X * X * X));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A row of zeros, as left after the last point, reads as inactive; a NaN activation does not
    // equal 0 and so counts as active.
    float state[32] = {};
    EXPECT_FALSE(controlPointRowActive(state));
    state[8] = nan;
    EXPECT_TRUE(controlPointRowActive(state));
}

}  // namespace cpsetuptest
}  // namespace sorrel
}  // namespace lumo
