/*
 * Checks the filter that serves a float table as an image, and the defaults and copying of the
 * merge parameters. The provider tests load data under a write lock, then look at the result from
 * outside: table() renders the whole image and version() reads the counter that moves with each
 * accepted load.
 */
#include <gtest/gtest.h>

#include <vector>

#include "filters/testing/Samples.h"
#include "plugin/kelda/src/common4allHosts/fgraph/DataProviderFilterR32F.h"
#include "plugin/kelda/src/common4allHosts/fgraph/KeldaFilteringUtils.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/ExposureCombineParameters.h"

namespace {

using lumo::filtering::kit::Flat;
using lumo::imaging::PfR32F;
using lumo::kelda::DataProviderFilterR32F;
using lumo::kelda::ExposureCombineParameters;
using lumo::math::Vec2i;
namespace utils = lumo::kelda::KeldaFilteringUtils;

// The provider has no inputs, so it is computed from an empty source list; the samples come back
// row by row.
std::vector<float> table(const lumo::filtering::SharedFilter& provider) {
    const auto image =
        utils::computeFilterResult(provider, std::vector<lumo::filtering::ImagePtr>{});
    return lumo::filtering::kit::toFlat<PfR32F>(image).samples;
}

float version(const lumo::filtering::SharedFilter& provider) {
    return provider->readLock()->parameterValues(lumo::filtering::FilterData::String("version"))[0];
}

TEST(DataProviderFilterR32F, LoadsFillTheCornerAndBumpTheVersion) {
    const auto provider = DataProviderFilterR32F::create(0, 0, 4, 3);
    EXPECT_EQ(table(provider), std::vector<float>(12, 0.0f));
    EXPECT_EQ(version(provider), 0.0f);
    const float big[6] = {1, 2, 3, 4, 5, 6};
    const float small[2] = {7, 8};
    // The source is packed at its own width of 3 while the image is 4 wide, so each row is
    // followed by a 0 in the result. The lock is a temporary and is gone before table() reads.
    static_cast<DataProviderFilterR32F&>(*provider->writeLock()).setData(3, 2, big);
    EXPECT_EQ(table(provider), (std::vector<float>{1, 2, 3, 0, 4, 5, 6, 0, 0, 0, 0, 0}));
    EXPECT_EQ(version(provider), 1.0f);
    // This overload takes one pointer per row, so rows need not be adjacent: row 0 starts at the 7
    // and row 1 at the 8.
    const float* rows[2] = {small, small + 1};
    static_cast<DataProviderFilterR32F&>(*provider->writeLock()).setData(1, 2, rows);
    // The smaller table leaves no trace of the larger one; every load bumps the version.
    EXPECT_EQ(table(provider), (std::vector<float>{7, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(version(provider), 2.0f);
}

// Being too large in one direction is enough to be refused, 3 x 2 by width and 2 x 3 by height.
// Nothing is thrown: the image stays 0 and the version does not move.
TEST(DataProviderFilterR32F, RefusesATableLargerThanItsImage) {
    const auto provider = DataProviderFilterR32F::create(0, 0, 2, 2);
    const std::vector<float> wide(3 * 2, 9.0f), tall(2 * 3, 9.0f);
    for (const Vec2i& size : {Vec2i(3, 2), Vec2i(2, 3)}) {
        static_cast<DataProviderFilterR32F&>(*provider->writeLock())
            .setData(size.x, size.y, wide.data());
        EXPECT_EQ(table(provider), std::vector<float>(4, 0.0f));
        EXPECT_EQ(version(provider), 0.0f);
    }
}

// The reference is (count - 1) / 2 rounded down, so an even stack takes the lower of its two
// middle exposures: 4 gives 1 and 6 gives 2.
TEST(ExposureCombineParameters, TheMiddleExposureIsTheReferenceAndAllTakePart) {
    const struct {
        size_t count;
        int32_t reference;
    } cases[] = {{1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {6, 2}};
    for (const auto& c : cases) {
        const ExposureCombineParameters p(Vec2i(10, 10), Vec2i(5, 5),
                                          std::vector<float>(c.count, 1.0f));
        EXPECT_EQ(p._referenceExposureIndex, c.reference) << c.count;
        ASSERT_EQ(p._enabledExposures.size(), c.count);
        EXPECT_EQ(p._enabledExposures.back(), int32_t(c.count) - 1);
    }
    ExposureCombineParameters copy(ExposureCombineParameters(Vec2i(1, 1), Vec2i(1, 1), {1.0f}));
    // Copied before the change below, so it must keep the constructor's colour space of 2.
    const ExposureCombineParameters source = copy;
    copy._workingColorSpace = 0;
    EXPECT_EQ(source._workingColorSpace, 2u);
}

}  // namespace
