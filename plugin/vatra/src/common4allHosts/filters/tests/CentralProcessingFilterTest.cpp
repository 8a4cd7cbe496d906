/*
 * Tests the conversion through its front filter, which switches between a CPU and a GPU
 * implementation, against a double-precision reference. The function front builds the filter for a
 * case and caseInputs builds the images, and both must get the same case: handles supply the
 * number of points, while the parameter image supplies their values. Results pass through
 * computeImage and toFlat, and worstAgainst reduces them to the largest difference. GPU results
 * are computed on the fixture's worker and have a limit of their own.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/ComputeImage.h"
#include "filters/tests/GPUFilterFixture.h"
#include "plugin/vatra/src/common4allHosts/filters/CentralProcessingFilterCPU.h"
#include "plugin/vatra/src/common4allHosts/filters/CentralProcessingFilterGPU.h"
#include "plugin/vatra/src/common4allHosts/filters/CentralProcessingParameters.h"
#include "plugin/vatra/src/common4allHosts/filters/tests/CentralTestInputs.h"

namespace lumo {
namespace vatra {
namespace centraltest {

using lumo::filtering::GPUAutoSwitchFilter;
using lumo::imaging::PfRGBA16F;

// The front with a case's values and, when the case has them, three control points (the
// parameter image's first three rows).
SharedFilter front(const Case& c, bool useGPU) {
    const SharedFilter filter = Filter::makeSharedFilter(new CentralProcessingFilter(false));
    const auto f = filter->writeLock();
    static_cast<GPUAutoSwitchFilter&>(*f).switchImplementation(useGPU);
    setSliders(*f, c.sliders);
    if (c.curve) {
        setCurve(*f);
    }
    if (c.points) {
        for (int i = 0; i < 3; ++i) {
            // The handles get no values, because the rendered point data comes from the parameter
            // image. They exist so that the front counts three points.
            f->addHandle();
        }
    }
    return filter;
}

// Samples are brought to the unit range first, so one function serves full and half floats. The
// loop runs over the expected values, so the result must hold at least as many samples.
template <lumo::imaging::RawPixelFormat PF>
double worstAgainst(const Flat<PF>& got, const std::vector<double>& want) {
    double worst = 0.0;
    for (size_t i = 0; i < want.size(); ++i) {
        worst = std::max(worst, std::fabs(unitOf<PF>(got.samples[i]) - want[i]));
    }
    return worst;
}

Inputs caseInputs(const Case& c) {
    Inputs in(45, 29, 11);
    if (c.points) {
        placePoints(in);
    }
    return in;
}

// Values and sources are exchanged by index, so both sides must agree on order as well as on
// names. A parameter in a different place on one side would receive another one's value after a
// switch.
TEST(CentralProcessingFilter, PresentsTheSameDefinitionOnBothSides) {
    const SharedFilter cpu = Filter::makeSharedFilter(new CentralProcessingFilterCPU(false));
    const SharedFilter gpu = Filter::makeSharedFilter(new CentralProcessingFilterGPU(false));
    const auto a = cpu->readLock();
    const auto b = gpu->readLock();
    ASSERT_EQ(a->parameterCount(), 63);
    ASSERT_EQ(b->parameterCount(), 63);
    int count = 0;
    // The call also sets count, which bounds the loop. Each name must sit at the index it has in
    // this list.
    const char* const* names = centralFrontParameterNames(count);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(a->parameterIndex(String(names[i])), i) << names[i];
        EXPECT_EQ(b->parameterIndex(String(names[i])), i) << names[i];
        const auto* pa = a->parameterInfo(i);
        const auto* pb = b->parameterInfo(i);
        EXPECT_EQ(pa->components, pb->components) << names[i];
        EXPECT_EQ(pa->defaultValue[0], pb->defaultValue[0]) << names[i];
        EXPECT_EQ(pa->maxValue[0], pb->maxValue[0]) << names[i];
    }
    ASSERT_EQ(a->sourceCount(), 10u);
    ASSERT_EQ(b->sourceCount(), 10u);
    for (uint32_t i = 0; i < 10; ++i) {
        EXPECT_EQ(a->sourceName(i), b->sourceName(i));
    }
    const std::vector<String> handles = centralHandleParameterNames();
    for (size_t i = 0; i < handles.size(); ++i) {
        EXPECT_EQ(a->handleParameterIndex(handles[i], true), int32_t(i));
        EXPECT_EQ(b->handleParameterIndex(handles[i], true), int32_t(i));
    }
}

TEST(CentralProcessingFilter, TheCpuSideMatchesTheReferenceThroughTheFront) {
    lumo::testkit::usePool(3);
    for (const Case& c : referenceCases()) {
        SCOPED_TRACE(c.name);
        const Inputs in = caseInputs(c);
        const SharedFilter filter = front(c, false);
        // The curve is passed for every case here, also for those that never set one. The
        // reference looks at it only when the film flag of the sliders is on.
        const std::vector<double> curve = curveOf(filter);
        const std::vector<double> want = expected(in, c.sliders, curve.data(), kAllRead);
        const ImagePtr result = filter->readLock()->createResultImage(in.images());
        const Flat<PfRGBA32F> got = toFlat<PfRGBA32F>(lumo::filtering::computeImage(result));
        EXPECT_LE(worstAgainst(got, want), kFloatLimit);
    }
}

TEST(CentralProcessingFilter, ControlPointsCountOnlyWhileTheyExist) {
    lumo::testkit::usePool(2);
    Case c{"points", mainSliders(), false, true};
    const Inputs in = caseInputs(c);
    const SharedFilter filter = front(c, false);
    const ImagePtr result = filter->readLock()->createResultImage(in.images());
    // The result image is created once and computed on each call, so a later render shows the
    // filter's state at that moment.
    const auto render = [&] {
        return toFlat<PfRGBA32F>(lumo::filtering::computeImage(result)).samples;
    };
    const std::vector<float> withPoints = render();
    Case none = c;
    none.points = false;
    const std::vector<float> without =
        toFlat<PfRGBA32F>(lumo::filtering::computeImage(
                              front(none, false)->readLock()->createResultImage(in.images())))
            .samples;
    EXPECT_NE(withPoints, without);
    {
        const auto f = filter->writeLock();
        // The ids are copied out first, since removing a handle changes the very range that is
        // being walked.
        std::vector<int64_t> ids(f->handlesBegin(), f->handlesEnd());
        for (int64_t id : ids) {
            f->removeHandle(id);
        }
    }
    // The image was created while three points existed, yet it must now equal a render that never
    // had them. The parameter image still holds their rows.
    EXPECT_EQ(render(), without);
    // The list switched off counts as no points, whatever the rows hold.
    const SharedFilter off = front(c, false);
    off->writeLock()->setParameter(String("controlPointListEnabled"), 0.0f);
    EXPECT_EQ(toFlat<PfRGBA32F>(
                  lumo::filtering::computeImage(off->readLock()->createResultImage(in.images())))
                  .samples,
              without);
}

class CentralProcessingGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {};

TEST_F(CentralProcessingGPUTest, TheShaderMatchesTheReference) {
    lumo::testkit::usePool(2);
    double worstOverall = 0.0;
    for (const Case& c : referenceCases()) {
        SCOPED_TRACE(c.name);
        const Inputs in = caseInputs(c);
        const SharedFilter filter = front(c, true);
        // Without this check a fall back to the CPU would pass the comparison and hide that the
        // shader was never run.
        ASSERT_TRUE(static_cast<GPUAutoSwitchFilter&>(*filter->readLock()).usesGPUImplementation());
        const std::vector<double> curve = curveOf(filter);
        const std::vector<double> want = expected(in, c.sliders, curve.data(), kAllRead);
        const ImagePtr result = filter->readLock()->createResultImage(in.images());
        ASSERT_TRUE(result);
        EXPECT_EQ(result->pixelFormat(), PfRGBA16F);
        // The 1 x 1 size is a placeholder that the worker's result replaces.
        Flat<PfRGBA16F> got(1, 1);
        onWorker([&] { got = toFlat<PfRGBA16F>(lumo::filtering::computeImage(result)); });
        const double worst = worstAgainst(got, want);
        // Half floats just below 1 are 1 / 2048 apart, about 0.0005, so this limit allows roughly
        // four such steps for rounding and shader arithmetic.
        EXPECT_LE(worst, 2e-3);
        worstOverall = std::max(worstOverall, worst);
    }
    std::printf("central conversion: largest GPU difference from the reference %.6f\n",
                worstOverall);
}

}  // namespace centraltest
}  // namespace vatra
}  // namespace lumo
