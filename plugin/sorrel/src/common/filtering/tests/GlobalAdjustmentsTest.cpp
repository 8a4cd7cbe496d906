/*
 * Tests the global adjustments graph on two levels: which values its inner adjustment node
 * receives, and what the rendered picture does in response. Parameters are set on the outer filter
 * and read from the inner node, or seen through a result image that is created once and computed
 * again. Picture holds the filter, the photo and that result together, so a test can change a
 * parameter and render straight away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "filters/CombinedFilter.h"
#include "filters/testing/Reference.h"
#include "plugin/sorrel/src/common/filtering/GlobalAdjustments.h"
#include "plugin/sorrel/src/common/filtering/tests/LaneInputs.h"

namespace lumo {
namespace sorrel {
namespace globaltest {

using namespace lumo::filtering::kit;
using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::imaging::PfRGB16;
using String = lumo::filtering::FilterData::String;

constexpr int kW = 48;
constexpr int kH = 32;

// An unknown name gives -12345, a value none of the tests expects, so a missing parameter shows up
// as a failed comparison and not as a null access.
float valueOf(const SharedFilter& filter, const char* name) {
    const float* v = filter->readLock()->parameterValues(String(name));
    return v ? v[0] : -12345.0f;
}

// The cast is unchecked, so the filter passed in must have been made from a GlobalAdjustments.
const GlobalAdjustments& graphOf(const SharedFilter& filter) {
    return static_cast<const GlobalAdjustments&>(*filter->readLock());
}

TEST(GlobalAdjustments, GivesTheAdjustmentNodeItsSettingsAndTheFourSliders) {
    const SharedFilter filter = Filter::makeSharedFilter(new GlobalAdjustments(false));
    const SharedFilter adjustment = graphOf(filter).adjustment();
    const std::pair<const char*, float> fixed[] = {
        {"tileSizeLevel0", 1},  {"tileSizeLevel1", 3}, {"sigma20", 80},   {"sigma21", 90},
        {"maxDeriv0", 5},       {"maxDeriv1", 5},      {"strength0", 30}, {"strength1", 100},
        {"totalStrength", 100}, {"strengthFactor", 0}, {"brightness", 0}, {"contrast", 0},
        {"saturation", 0}};
    // The node must hold these values before a slider is touched: the fixed tile and strength
    // settings, and 0 for the four sliders.
    for (const auto& f : fixed) {
        EXPECT_EQ(valueOf(adjustment, f.first), f.second) << f.first;
    }
    for (const auto& own : {std::pair<const char*, float>{"strengthFactor", 60},
                            {"brightness", -40},
                            {"contrast", 25},
                            {"saturation", 100}}) {
        // Set on the graph and read on the node inside it, so the test fails if the value is not
        // forwarded.
        filter->writeLock()->setParameter(String(own.first), own.second);
        EXPECT_EQ(valueOf(adjustment, own.first), own.second) << own.first;
    }
    filter->writeLock()->setParameter(String("originalWidth"), 6000.0f);
    EXPECT_EQ(valueOf(adjustment, "originalWidth"), 6000.0f);
    const auto locked = filter->readLock();
    EXPECT_EQ(locked->sourceCount(), 8u);
    EXPECT_EQ(locked->handleParameterCount(), 8);
    EXPECT_EQ(locked->parameterInfo(locked->parameterIndex(String("brightness")))->minValue[0],
              -100.0f);
    EXPECT_EQ(locked->parameterInfo(locked->parameterIndex(String("strengthFactor")))->minValue[0],
              0.0f);
}

struct Picture {
    SharedFilter filter = Filter::makeSharedFilter(new GlobalAdjustments(false));
    Flat<PfRGB16> photo = pattern<PfRGB16>(kW, kH);
    ImagePtr result;
    Picture() {
        {
            // The inner block ends the write lock before the read lock is taken below to build the
            // result.
            auto locked = filter->writeLock();
            locked->setParameter(String("originalWidth"), float(kW));
            locked->setParameter(String("originalHeight"), float(kH));
        }
        const ImagePtr image = toImage<PfRGB16>(photo, 16);
        std::vector<ImagePtr> inputs = lanetest::withTileHistograms(image);
        // The photo goes in front of the inputs made by withTileHistograms, as the graph takes its
        // sources by position.
        inputs.insert(inputs.begin(), image);
        result = filter->readLock()->createResultImage(inputs);
    }
    // Computes the stored result again, so a parameter set since the last call shows in the
    // returned samples.
    Flat<PfRGB16> render() const { return toFlat<PfRGB16>(lumo::filtering::computeImage(result)); }
};

// Gives the largest difference of a single sample on a 0 to 1 scale: 655 steps of 16 bits are
// about 0.01. Both pictures must have the same size, since the loop runs over the first one's
// samples.
double largestChange(const Flat<PfRGB16>& a, const Flat<PfRGB16>& b) {
    double worst = 0.0;
    for (size_t i = 0; i < a.samples.size(); ++i) {
        worst = std::max(worst, std::fabs(double(a.samples[i]) - double(b.samples[i])) / 65535.0);
    }
    return worst;
}

TEST(GlobalAdjustments, TheNeutralGraphKeepsThePictureAndTheSlidersChangeIt) {
    Picture picture;
    // Detail extraction 0 gives the lanes no weight: only the fast functions' error is left.
    EXPECT_LE(largestChange(picture.render(), picture.photo), 2e-3);
    for (const char* name : {"strengthFactor", "brightness", "contrast", "saturation"}) {
        SCOPED_TRACE(name);
        picture.filter->writeLock()->setParameter(String(name), 80.0f);
        EXPECT_GT(largestChange(picture.render(), picture.photo), 0.02);
        // Back to 0 before the next round, so each slider's effect is measured alone.
        picture.filter->writeLock()->setParameter(String(name), 0.0f);
    }
    // A point of its own brightness changes the picture around it.
    const int64_t id = picture.filter->writeLock()->addHandle();
    {
        auto locked = picture.filter->writeLock();
        // The centre is relative to the picture: 0.25 of 48 and 0.5 of 32 is pixel (12, 16), the
        // place read from the mask below.
        locked->setHandleParameter(id, String("center"), 0.25f, 0.5f);
        locked->setHandleParameter(id, String("brightness"), 1.0f);
    }
    const Flat<PfRGB16> bright = picture.render();
    EXPECT_GT(largestChange(bright, picture.photo), 0.02);
    // Inked: a grey mask, white at the point.
    picture.filter->writeLock()->setHandleParameter(id, String("inking"), 1.0f);
    const Flat<PfRGB16> mask = picture.render();
    // Green and blue are compared with red at one pixel; equal channels mean grey.
    for (int c = 1; c < 3; ++c) {
        EXPECT_EQ(mask.at(7, 9, 0), mask.at(7, 9, c));
    }
    // Compares the point's own pixel (12, 16) with the far corner (47, 0), where the mask has to
    // be darker.
    EXPECT_GT(mask.at(kW / 4, kH / 2, 0), mask.at(kW - 1, 0, 0));
}

}  // namespace globaltest
}  // namespace sorrel
}  // namespace lumo
