#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "imaging/ImageSource.h"
#include "imaging/tests/TileInvariance.h"
#include "plugin/kelda/src/common4allHosts/fgraph/KeldaFilteringUtils.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/ExposureCombineFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/tests/MergeTestImages.h"

namespace {

using namespace kelda_merge_test;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::kelda::ExposureCombineFilter;
using lumo::kelda::ExposureCombineParameters;
using lumo::kelda::ExposureCombineParametersPtr;
using String = lumo::filtering::FilterData::String;
namespace utils = lumo::kelda::KeldaFilteringUtils;
using Rgb32F = Flat<PfRGB32F>;

struct Inputs {
    std::vector<ImagePtr> images;
};

Inputs inputs(bool ghost, int tile) {
    Inputs in;
    std::vector<Rgb16> full;
    for (int i = 0; i < 3; ++i) {
        full.push_back(exposure(i, ghost));
    }
    for (const Rgb16& f : full) {
        in.images.push_back(toImage(f, tile));
    }
    for (const Rgb16& f : full) {
        in.images.push_back(toImage(thumbnail(f), tile));
    }
    return in;
}

SharedFilter graph(bool antiGhosting) {
    ExposureCombineParametersPtr p(new ExposureCombineParameters(
        Vec2i(kWidth, kHeight), Vec2i(kWidth / 2, kHeight / 2),
        {float(std::exp2(kEv[0])), float(std::exp2(kEv[1])), float(std::exp2(kEv[2]))}));
    p->_antiGhostingEnabled = antiGhosting;
    p->_antiGhostingStrength = 0.5f;
    p->_outputFacility = 3;
    return ExposureCombineFilter::create(p);
}

Rgb32F render(const SharedFilter& filter, const Inputs& in) {
    return toFlat<PfRGB32F>(utils::computeFilterResult(filter, in.images));
}

double luminance(const Rgb32F& image, int x, int y) {
    return (image.at(x, y, 0) + image.at(x, y, 1) + image.at(x, y, 2)) / 3.0;
}

// Mean relative difference of a and b over the pixels `where` selects.
template <class Where>
double meanRelative(const Rgb32F& a, const Rgb32F& b, const Where& where) {
    double sum = 0;
    int count = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (where(x, y)) {
                sum += std::fabs(luminance(a, x, y) - luminance(b, x, y)) /
                       std::max(luminance(b, x, y), 1e-6);
                ++count;
            }
        }
    }
    return count ? sum / count : 0.0;
}

// The disc of the first and the last exposure, where the reference shows the background.
bool ghostArea(int x, int y) {
    return (inDisc(x, y, kDiscCentre[0]) || inDisc(x, y, kDiscCentre[2])) &&
           !inDisc(x, y, kDiscCentre[1], kDiscRadius + 2);
}

// Beyond the expansion and the edge blur of the masks (radii of 10 and 16 thumbnail pixels).
bool farFromDiscs(int x, int y) {
    for (const Vec2i& c : kDiscCentre) {
        if (inDisc(x, y, c, kDiscRadius + 2 * (10 + 16 + 3))) {
            return false;
        }
    }
    return true;
}

// The merge of the reference exposure alone: the radiance the ghost areas should show.
Rgb32F referenceOnly(const Inputs& in) {
    const SharedFilter filter = graph(false);
    {
        const auto writer = filter->writeLock();
        writer->setParameter(utils::expEnabledParamName(0), 0.0f);
        writer->setParameter(utils::expEnabledParamName(2), 0.0f);
    }
    return render(filter, in);
}

TEST(GhostReduction, TheMovingDiscAppearsOnceAndTheRestIsUnchanged) {
    const Inputs in = inputs(true, 64);
    const Rgb32F reference = referenceOnly(in);
    const Rgb32F on = render(graph(true), in);
    const Rgb32F off = render(graph(false), in);
    // Without ghost reduction the discs of the other exposures show through the background.
    EXPECT_GT(meanRelative(off, reference, ghostArea), 0.2);
    // With it the ghost areas show the reference's radiance and the reference's disc stays.
    EXPECT_LT(meanRelative(on, reference, ghostArea), 0.02);
    EXPECT_LT(
        meanRelative(on, reference,
                     [](int x, int y) { return inDisc(x, y, kDiscCentre[1], kDiscRadius - 3); }),
        0.01);
    // Far from the discs the merge is the one without ghost reduction.
    EXPECT_LT(meanRelative(on, off, farFromDiscs), 0.005);
}

TEST(GhostReduction, TheGraphsImageIsTheSameForEveryTilingAndThreadCount) {
    const SharedFilter filter = graph(true);
    lumo::imaging::setPreferredCPUTileSize(Vec2i(256, 256));
    const Rgb32F expected = render(filter, inputs(true, 256));
    lumo::imaging::testing::forEveryTilingAndThreadCount([&](const Vec2i& tileSize) {
        lumo::imaging::setPreferredCPUTileSize(tileSize);
        EXPECT_EQ(render(graph(true), inputs(true, tileSize.x)).samples, expected.samples);
    });
    lumo::imaging::setPreferredCPUTileSize(Vec2i(256, 256));
}

}  // namespace
