/*
 * Checks an image that stores a shape as runs of covered pixels, one image row for each radius
 * from 0 to 20. A decoder turns the filter's integer pixels back into spans and an area. The
 * results are compared either with literal spans or with spans rebuilt from the masks that
 * renderDezoraza draws. The tests then cover fractional and out-of-range parameters, a change of
 * parameter on a living filter, and the refusal to give a single image.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtering/ComputeImage.h"
#include "filters/Dezoraza.h"
#include "filters/DezorazaShapeFilter.h"
#include "imaging/ImagePyramid.h"
#include "imaging/RawImageStorage.h"

namespace dezorazashapetest {

using lumo::filtering::DezorazaShapeFilter;
using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;
namespace im = lumo::imaging;

// A run of covered pixels on one line, relative to the shape's centre. Both ends are included, so
// {0, -1, 1} is three pixels wide.
struct Span {
    int dy, x0, x1;
    bool operator==(const Span& o) const { return dy == o.dy && x0 == o.x0 && x1 == o.x1; }
};

struct Row {
    std::vector<Span> spans;
    int area = 0;
};

// The filter's image decoded row by row.
std::vector<Row> decode(const SharedFilter& filter) {
    const auto pyramid = filter->writeLock()->createResultImagePyramid({});
    EXPECT_TRUE(pyramid->isSingleImage());
    const auto image = lumo::filtering::computeImage(pyramid->level(0));
    EXPECT_EQ(image->size(), lumo::math::Vec2i(512, 21));
    // Everything is read from tile (0, 0), which relies on the whole 512 by 21 image lying in that
    // one tile.
    const auto data = image->getTile(0, 0, false)
                          ->template getStorage<im::RawImageStorage>()
                          ->template getData<im::PfRGB32>();
    std::vector<Row> rows(21);
    for (int r = 0; r < 21; ++r) {
        const uint32_t* line = data->line(r);
        for (int i = 0; i < 512; ++i) {
            // A pixel is three 32-bit words, so pixel 2 starts at word 6. The words are read as
            // signed because offsets left of or above the centre are negative.
            const int32_t* p = reinterpret_cast<const int32_t*>(line + 3 * i);
            // 4242 ends the row and the word after it is the area. It can't be taken for a line
            // offset, as these stay within -20 to 20. A row without this mark would keep an area
            // of 0.
            if (p[0] == 4242) {
                rows[r].area = p[1];
                break;
            }
            rows[r].spans.push_back({p[0], p[1], p[2]});
        }
    }
    return rows;
}

SharedFilter shapeFilter(float type, float rotation, float parameter) {
    const SharedFilter filter = DezorazaShapeFilter::create(true);
    filter->writeLock()->setParameter(Filter::String("dezorazaType"), type);
    filter->writeLock()->setParameter(Filter::String("dezorazaRotation"), rotation);
    filter->writeLock()->setParameter(Filter::String("dezorazaParameter"), parameter);
    return filter;
}

// Every row lists exactly the covered pixels of the mask renderDezoraza draws, as separate
// ordered spans, and its area counts them.
void expectRowsMatchMasks(const std::vector<Row>& rows, int type, float rotation, float parameter) {
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    for (int r = 0; r < 21; ++r) {
        const auto mask = lumo::filtering::renderDezoraza(type, r, 0, 1, red, rotation, parameter);
        const auto bytes = mask->getStorage<im::RawImageStorage>()->getData<im::PfL8>();
        std::vector<Span> expected;
        int area = 0;
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                // Mask bytes of 127 and up count as covered, so a pixel covered by half (128)
                // belongs to the span.
                if (bytes->line(dy + r)[dx + r] <= 126) {
                    continue;
                }
                ++area;
                // A pixel extends the last span only if it directly follows it on the same line.
                // Covered pixels at -1, 0 and 1 give one span; with a gap at 0 they give {dy, -1,
                // -1} and {dy, 1, 1}.
                if (!expected.empty() && expected.back().dy == dy && expected.back().x1 == dx - 1) {
                    expected.back().x1 = dx;
                } else {
                    expected.push_back({dy, dx, dx});
                }
            }
        }
        EXPECT_EQ(rows[r].spans, expected) << "type " << type << " row " << r;
        EXPECT_EQ(rows[r].area, area) << "type " << type << " row " << r;
    }
}

TEST(DezorazaShapeFilter, DiscRowsAreTheCoveredSpans) {
    const std::vector<Row> rows = decode(shapeFilter(0, 0, 0));
    EXPECT_EQ(rows[0].spans, (std::vector<Span>{{0, 0, 0}}));
    EXPECT_EQ(rows[0].area, 1);
    EXPECT_EQ(rows[1].spans, (std::vector<Span>{{-1, -1, 1}, {0, -1, 1}, {1, -1, 1}}));
    EXPECT_EQ(rows[1].area, 9);
    EXPECT_EQ(rows[2].spans,
              (std::vector<Span>{{-2, -1, 1}, {-1, -2, 2}, {0, -2, 2}, {1, -2, 2}, {2, -1, 1}}));
    EXPECT_EQ(rows[2].area, 21);
    for (int r = 0; r < 21; ++r) {
        // A disc has no gaps, so each of its 2r + 1 lines holds exactly one span.
        ASSERT_EQ(rows[r].spans.size(), size_t(2 * r + 1));
        for (const Span& s : rows[r].spans) {
            EXPECT_EQ(s.x0, -s.x1);
        }
    }
    const std::vector<Row> turned = decode(shapeFilter(0, 77, 0));
    for (int r = 0; r < 21; ++r) {
        EXPECT_EQ(turned[r].spans, rows[r].spans);
    }
}

TEST(DezorazaShapeFilter, EveryTypeEncodesItsMasks) {
    struct Case {
        // The type as stored in the filter, while drawn is the whole number it must act as: 2.9 is
        // cut down to 2, not rounded to 3.
        float type;
        int drawn;
        float rotation;
        float parameter;
    };
    for (const Case& c : {Case{2.9f, 2, 0, 0}, Case{4, 4, 30, 0.8f}, Case{7, 7, 0, -1},
                          Case{9, 9, 200, 1}, Case{10, 10, 45, 0}}) {
        expectRowsMatchMasks(decode(shapeFilter(c.type, c.rotation, c.parameter)), c.drawn,
                             c.rotation, c.parameter);
    }
    // Thin spikes: some line crosses two of them.
    bool twoOnOneLine = false;
    for (const Row& row : decode(shapeFilter(6, 0, -1))) {
        // Spans are ordered by line, so two on the same line are neighbours in the list and
        // comparing each with the one before is enough.
        for (size_t i = 1; i < row.spans.size(); ++i) {
            twoOnOneLine = twoOnOneLine || row.spans[i].dy == row.spans[i - 1].dy;
        }
    }
    EXPECT_TRUE(twoOnOneLine);
    // A turned heart leaves the mask at radius 20: its spans stop at the mask's edge.
    bool clipped = false;
    const std::vector<Row> heart = decode(shapeFilter(10, 45, 0));
    for (const Span& s : heart[20].spans) {
        clipped = clipped || s.x1 == 20;
    }
    EXPECT_TRUE(clipped);
}

TEST(DezorazaShapeFilter, StoredValuesOutsideTheRangesAreDrawnAtTheLimits) {
    LogCapture log;
    // Type 15 is drawn as 10, rotation 400 as 360 and parameter -3 as -1. The capture starts
    // before the filter is made, so reports from setting and from drawing are both counted.
    const std::vector<Row> far = decode(shapeFilter(15, 400, -3));
    EXPECT_EQ(log.count("dezorazaRotation >= 0.f && dezorazaRotation <= 360.f"), 1);
    EXPECT_EQ(log.count("dezorazaParameter >= -1.f && dezorazaParameter <= 1.f"), 1);
    expectRowsMatchMasks(far, 10, 360, -1);
}

TEST(DezorazaShapeFilter, ParameterChangeRecomputesTheTile) {
    const SharedFilter filter = shapeFilter(1, 0, 0);
    const auto pyramid = filter->writeLock()->createResultImagePyramid({});
    const auto first = decode(filter);
    expectRowsMatchMasks(first, 1, 0, 0);
    // The same filter object is decoded again, so a tile kept from before the change would show up
    // as the old shape.
    filter->writeLock()->setParameter(Filter::String("dezorazaParameter"), 0.5f);
    expectRowsMatchMasks(decode(filter), 1, 0, 0.5f);
}

TEST(DezorazaShapeFilter, SingleImageIsRefused) {
    LogCapture log;
    EXPECT_FALSE(DezorazaShapeFilter::create(true)->writeLock()->createResultImage({}));
    EXPECT_EQ(log.count("\"false\""), 1);
}

}  // namespace dezorazashapetest
