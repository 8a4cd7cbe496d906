/*
 * Checks the luminance, control point set-up and inking filters against values worked out in
 * double precision or written out by hand. Helpers and small case structs build the input and, for
 * luminance and inking, the expected samples from the same pixels; a test then renders the filter
 * through createResultImage and computeImage and compares. CPU results are mostly held to about
 * one 16-bit step or 1e-5, shader results to 2e-3. The inking cases fill columns 2 to 4 of their
 * parameter image by hand, columns the set-up filter also writes, so each filter is tested apart
 * from the other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/ComputeImage.h"
#include "filters/testing/Reference.h"
#include "filters/tests/GPUFilterFixture.h"
#include "plugin/vatra/src/common4allHosts/filters/InkingFilter.h"
#include "plugin/vatra/src/common4allHosts/filters/LuminanceFilter.h"
#include "plugin/vatra/src/common4allHosts/filters/VatraCPParameterSetupFilter.h"

namespace lumo {
namespace vatra {
namespace chaintest {

using namespace lumo::filtering::kit;
using lumo::filtering::Filter;
using lumo::filtering::GPUAutoSwitchFilter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::imaging::PfR16;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA16;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;
using String = lumo::filtering::FilterData::String;

// Alpha is left out of the sum, so the random alpha of the input must not reach the result. The
// weights add up to 1, which keeps Y between 0 and 1.
std::vector<double> luminanceOf(const Flat<PfRGBA16>& in) {
    std::vector<double> out;
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            const double Y = 0.299 * unitOf<PfRGBA16>(in.at(x, y, 0)) +
                             0.587 * unitOf<PfRGBA16>(in.at(x, y, 1)) +
                             0.114 * unitOf<PfRGBA16>(in.at(x, y, 2));
            // Snaps to the nearest 16-bit code, as the result image would hold it: Y = 0.5 gives
            // 32767.5 + 0.5, floored to 32768, and so 32768 / 65535.
            out.push_back(std::floor(Y * 65535.0 + 0.5) / 65535.0);
        }
    }
    return out;
}

TEST(LuminanceFilterCPU, WeighsTheChannelsIntoSixteenBits) {
    // White, black and mid grey of 8-bit RGB.
    Flat<PfRGB8> greys(3, 1);
    for (int k = 0; k < 3; ++k) {
        greys.at(0, 0, k) = 255;
        greys.at(1, 0, k) = 0;
        greys.at(2, 0, k) = 128;
    }
    const SharedFilter f = Filter::makeSharedFilter(new LuminanceFilterCPU(false));
    const Flat<PfR16> out = toFlat<PfR16>(
        lumo::filtering::computeImage(f->readLock()->createResultImage({toImage(greys, 4)})));
    // With equal channels the weighted sum is the grey itself, so only the change of depth shows:
    // 128 / 255 * 65535 = 128 * 257 = 32896.
    EXPECT_EQ(out.samples, (std::vector<uint16_t>{65535, 0, 32896}));

    // Every tiling and thread count, 16-bit RGBA whatever its alpha; single precision may round
    // a sum lying on a half step the other way.
    Flat<PfRGBA16> colours = randomFlat<PfRGBA16>(41, 27, 4);
    expectResultMatches<PfR16>(
        [](const Vec2i& tile) { return withTileSize<LuminanceFilterCPU>(tile, false); },
        {toImage(colours, 16)}, Vec2i(41, 27), luminanceOf(colours), {1.0 / 65535 + 1e-12});
}

class LuminanceGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {};

TEST_F(LuminanceGPUTest, TheShaderMatchesTheCPU) {
    lumo::testkit::usePool(2);
    const Flat<PfRGBA16> colours = randomFlat<PfRGBA16>(41, 27, 5);
    const SharedFilter f = Filter::makeSharedFilter(new LuminanceFilter(false));
    // Selects the GPU side before the result image is created, so the comparison below is not met
    // by the CPU implementation.
    static_cast<GPUAutoSwitchFilter&>(*f->writeLock()).switchImplementation(true);
    const ImagePtr result = f->readLock()->createResultImage({toImage(colours, 16)});
    // A placeholder of one pixel: the image has to outlive the lambda, which computes the result
    // on the worker and assigns it here at its real size.
    Flat<PfRGBA16F> got(1, 1);
    onWorker([&] { got = toFlat<PfRGBA16F>(lumo::filtering::computeImage(result)); });
    const std::vector<double> want = luminanceOf(colours);
    double worst = 0.0;
    for (size_t i = 0; i < want.size(); ++i) {
        // The result is read with four channels while want holds one value per pixel, so pixel i
        // is compared through its first channel, sample 4 * i.
        worst = std::max(worst, std::fabs(unitOf<PfRGBA16F>(got.samples[4 * i]) - want[i]));
    }
    // Wider than the CPU limit: the samples are half floats, whose spacing just below 1 is already
    // 2^-11, about 4.9e-4.
    EXPECT_LE(worst, 2e-3);
}

// The parameter image of a set-up filter over a 40 x 30 RGB16 image of one colour per half.
struct SetupCase {
    SharedFilter filter = Filter::makeSharedFilter(new VatraCPParameterSetupFilter(false));
    Flat<PfRGB16> image{40, 30};

    SetupCase() {
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                // Only red differs between the halves, so the red value in a row tells on which
                // side of x = 20 its centre was sampled.
                const double v[3] = {x < 20 ? 0.2 : 0.8, 0.5, 0.3};
                for (int k = 0; k < 3; ++k) {
                    image.at(x, y, k) = fromUnit<PfRGB16>(v[k]);
                }
            }
        }
    }
    // The centre is a fraction of the image size: (0.25, 0.5) lands on pixel (10, 15) of 40 x 30.
    // One structure value goes into both structure parameters, so differing results in a row come
    // from the filter's own factors. The returned id is what removeHandle needs later.
    int64_t add(float cx, float cy, float diameter, float structure, float brightness) {
        const auto f = filter->writeLock();
        const int64_t id = f->addHandle();
        f->setHandleParameter(id, String("center"), cx, cy);
        f->setHandleParameter(id, String("diameter"), diameter);
        f->setHandleParameter(id, String("structure"), structure);
        f->setHandleParameter(id, String("fine_structure"), structure);
        f->setHandleParameter(id, String("brightness"), brightness);
        return id;
    }
    // Each call creates a new result image, so it shows the control points as they stand at that
    // moment.
    Flat<PfRGBA32F> rows() const {
        return toFlat<PfRGBA32F>(lumo::filtering::computeImage(
            filter->readLock()->createResultImage({toImage(image, 16)})));
    }
};

TEST(VatraCPParameterSetupFilter, WritesOneRowPerPointAndClearsTheRest) {
    lumo::testkit::usePool(2);
    SetupCase c;
    EXPECT_EQ(VatraCPParameterSetupFilter::parameterImageSize(), Vec2i(8, 99));
    const int64_t first = c.add(0.25f, 0.5f, 0.96f, -0.9f, 0.1f);
    c.add(1.0f, 1.0f, 0.2f, 0.4f, 0.2f);
    c.add(0.75f, 0.1f, 0.5f, -1.0f, 0.3f);
    const Flat<PfRGBA32F> rows = c.rows();
    ASSERT_EQ(rows.width, 8);
    ASSERT_EQ(rows.height, 99);
    // Row 0: structure and fine structure damped when negative, the mean red under the centre,
    // the distance factor with the wide-diameter damping, the reach offset.
    EXPECT_FLOAT_EQ(rows.at(0, 0, 0), 0.1f);
    EXPECT_NEAR(rows.at(0, 0, 2), 0.2, 1e-4);
    // The same -0.9 comes out as -0.2997 here and as -0.225 in the next column, so the two
    // structure values are damped by different factors.
    EXPECT_FLOAT_EQ(rows.at(0, 0, 3), -0.9f * 0.333f);
    EXPECT_FLOAT_EQ(rows.at(1, 0, 2), -0.9f * 0.25f);
    EXPECT_FLOAT_EQ(rows.at(2, 0, 0), 1.0f);
    EXPECT_FLOAT_EQ(rows.at(3, 0, 0), 10.0f);
    EXPECT_FLOAT_EQ(rows.at(3, 0, 1), 15.0f);
    // About 1.15. InkingCase::expected multiplies the pixel distance by this column and adds the
    // next one, here 20.2, as a constant.
    EXPECT_NEAR(rows.at(3, 0, 2), 78.125 / 0.97 * 0.5 / 35.0, 1e-4);
    EXPECT_NEAR(rows.at(3, 0, 3), 0.96 * 20 + 1, 1e-5);
    // The left half's colour as one weighted sum, 0.29382 + 0.315575 + 0.10044 = 0.709835. The
    // weights are those of k[0] in InkingCase::expected, which measures pixels against this
    // column.
    EXPECT_NEAR(rows.at(4, 0, 0), 1.4691 * 0.2 + 0.63115 * 0.5 + 0.3348 * 0.3, 1e-4);
    // Row 1: the centre at (1, 1) is written as (W, H) and samples the corner pixel.
    EXPECT_FLOAT_EQ(rows.at(3, 1, 0), 40.0f);
    EXPECT_FLOAT_EQ(rows.at(3, 1, 1), 30.0f);
    // (40, 30) lies one past the last pixel (39, 29), so the sampling position has to be held
    // inside the image although the row keeps the unclamped centre.
    EXPECT_NEAR(rows.at(0, 1, 2), 0.8, 1e-4);
    EXPECT_FLOAT_EQ(rows.at(1, 2, 2), -0.25f);
    // Deleting the first point moves the others up, and the row it leaves is cleared.
    c.filter->writeLock()->removeHandle(first);
    const Flat<PfRGBA32F> after = c.rows();
    // The old row 1 is now row 0, and the old row 2 with brightness 0.3 is row 1. Row 2 was filled
    // in the first rendering, so zeros there show that nothing stale remains; row 98 is the last
    // of the 99.
    EXPECT_FLOAT_EQ(after.at(3, 0, 0), 40.0f);
    EXPECT_FLOAT_EQ(after.at(0, 1, 0), 0.3f);
    for (int x = 0; x < 8; ++x) {
        for (int k = 0; k < 4; ++k) {
            ASSERT_EQ(after.at(x, 2, k), 0.0f);
            ASSERT_EQ(after.at(x, 98, k), 0.0f);
        }
    }
}

// A denoised image and a parameter image with four rows: an inked point, a plain one, an inked
// one switched off, and a fourth (inked) that only a count of 4 reads.
struct InkingCase {
    Flat<PfRGB16> image = randomFlat<PfRGB16>(33, 21, 8);
    Flat<PfRGBA32F> rows{8, 99};

    InkingCase() {
        // Each line holds x, y, distance factor and offset for column 3, three colour values for
        // column 4, then the activated and inked flags for column 2. The factors are positive and
        // the offsets at least 1, which keeps D in expected above zero.
        const float points[4][9] = {{6, 5, 0.6f, 2, 0.6f, -0.2f, -0.1f, 1, 1},
                                    {25, 15, 0.4f, 3, 0.5f, -0.3f, -0.4f, 1, 0},
                                    {16, 10, 0.5f, 1, 0.7f, -0.1f, -0.2f, 0, 1},
                                    {30, 3, 0.5f, 1, 0.4f, -0.2f, -0.1f, 1, 1}};
        for (int r = 0; r < 4; ++r) {
            const float* p = points[r];
            rows.at(2, r, 0) = p[7];
            rows.at(2, r, 1) = p[8];
            for (int k = 0; k < 4; ++k) {
                rows.at(3, r, k) = p[k];
            }
            for (int k = 0; k < 3; ++k) {
                rows.at(4, r, k) = p[4 + k];
            }
        }
    }
    std::vector<ImagePtr> images() const { return {toImage(image, 16), toImage(rows, 8)}; }

    // Gives the inked rows' share of all weights, with w = 1 / D^3. Were the colour differences
    // all zero at pixel (6, 5), row 0 would have D = 2 and w = 0.125, and row 1 D = 0.4 * 21.47 +
    // 3 = 11.59 and w = 0.00064, so a count of 3 would give a share of about 0.995.
    std::vector<double> expected(int count) const {
        std::vector<double> out;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const double R = unitOf<PfRGB16>(image.at(x, y, 0));
                const double G = unitOf<PfRGB16>(image.at(x, y, 1));
                const double B = unitOf<PfRGB16>(image.at(x, y, 2));
                const double k[3] = {1.4691 * R + 0.63115 * G + 0.3348 * B,
                                     -0.6856 * G - 4.2318 * B, -2.1159 * G - 0.7152 * B};
                // The small start keeps the division defined when no row counts: 0 / 0.000001 = 0.
                // It also pulls down a lone row that is far off, since D = 100 gives w = 1e-6 and
                // a share of only 0.5.
                double total = 0.000001, inked = 0.0;
                for (int r = 0; r < count; ++r) {
                    // A switched-off row adds to neither sum, so row 2 changes nothing even when
                    // the count includes it and its inked flag is set.
                    if (rows.at(2, r, 0) == 0.0f) {
                        continue;
                    }
                    const double D =
                        120 * std::fabs(k[0] - rows.at(4, r, 0)) +
                        160 * std::fabs(k[1] - rows.at(4, r, 1)) +
                        160 * std::fabs(k[2] - rows.at(4, r, 2)) +
                        rows.at(3, r, 2) * std::hypot(rows.at(3, r, 0) - x, rows.at(3, r, 1) - y) +
                        rows.at(3, r, 3);
                    const double w = 1.0 / (D * D * D);
                    total += w;
                    inked += rows.at(2, r, 1) != 0.0f ? w : 0.0;
                }
                const double v = inked / total;
                out.insert(out.end(), {v, v, v, 1.0});
            }
        }
        return out;
    }
};

TEST(InkingCpuFilter, ShowsTheInkedPointsShareOfTheCountedRows) {
    const InkingCase c;
    // 0 checks the empty sum, 3 takes in the switched-off row but stops before the last one, and 4
    // lets that second inked point in.
    for (int count : {0, 3, 4}) {
        SCOPED_TRACE(count);
        expectResultMatches<PfRGBA32F>(
            [&](const Vec2i& tile) {
                const SharedFilter f = withTileSize<InkingCpuFilter>(tile, false);
                f->writeLock()->setParameter(String("handleCount"), float(count));
                return f;
            },
            c.images(), Vec2i(33, 21), c.expected(count), {1e-5});
    }
}

TEST(InkingFilter, CountsItsControlPointsAndMatchesOnTheGPU) {
    lumo::testkit::usePool(2);
    const InkingCase c;
    const SharedFilter cpu = Filter::makeSharedFilter(new InkingFilter(false));
    static_cast<GPUAutoSwitchFilter&>(*cpu->writeLock()).switchImplementation(false);
    // The handles get no values, because the rows come from the parameter image in c; only the
    // number of handles matters here.
    for (int i = 0; i < 3; ++i) {
        cpu->writeLock()->addHandle();
    }
    const auto render = [&] {
        return toFlat<PfRGBA32F>(
            lumo::filtering::computeImage(cpu->readLock()->createResultImage(c.images())));
    };
    const std::vector<double> three = c.expected(3);
    double worst = 0.0;
    const Flat<PfRGBA32F> got = render();
    for (size_t i = 0; i < three.size(); ++i) {
        worst = std::max(worst, std::fabs(got.samples[i] - three[i]));
    }
    EXPECT_LE(worst, 1e-5);
    {
        // The write lock ends with this block, before render takes its read lock on the same
        // filter. The ids are copied first so that removing handles does not disturb the
        // iteration.
        const auto f = cpu->writeLock();
        const std::vector<int64_t> ids(f->handlesBegin(), f->handlesEnd());
        f->removeHandle(ids[2]);
        f->removeHandle(ids[0]);
    }
    // The middle handle is the one left, yet row 0 is expected: the number of handles decides how
    // many rows are read from the top, not which handles remain.
    const std::vector<double> one = c.expected(1);
    const Flat<PfRGBA32F> after = render();
    for (size_t i = 0; i < one.size(); ++i) {
        ASSERT_NEAR(after.samples[i], one[i], 1e-5);
    }
}

class InkingGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {};

TEST_F(InkingGPUTest, TheShaderMatchesTheReference) {
    lumo::testkit::usePool(2);
    const InkingCase c;
    const SharedFilter f = Filter::makeSharedFilter(new InkingFilter(false));
    static_cast<GPUAutoSwitchFilter&>(*f->writeLock()).switchImplementation(true);
    // Four handles bring the fourth row into the count, so both active inked points, the plain one
    // and the switched-off one are all covered.
    for (int i = 0; i < 4; ++i) {
        f->writeLock()->addHandle();
    }
    const ImagePtr result = f->readLock()->createResultImage(c.images());
    Flat<PfRGBA16F> got(1, 1);
    onWorker([&] { got = toFlat<PfRGBA16F>(lumo::filtering::computeImage(result)); });
    const std::vector<double> want = c.expected(4);
    double worst = 0.0;
    // Every channel is compared, including alpha, for which expected writes 1.0.
    for (size_t i = 0; i < want.size(); ++i) {
        worst = std::max(worst, std::fabs(unitOf<PfRGBA16F>(got.samples[i]) - want[i]));
    }
    EXPECT_LE(worst, 2e-3);
}

}  // namespace chaintest
}  // namespace vatra
}  // namespace lumo
