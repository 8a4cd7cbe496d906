/*
 * Tests the filter that joins tone mapping, vignette and levels and curves into one graph with a
 * single list of parameters. The plain tests build it on a small input and check names, ranges,
 * control point strengths and the handle limit without rendering. The fixture tests render a
 * synthetic scene and compare the output with the tone mapping result of ToneMapRun, which shows
 * when the finishing stages have an effect and when they have none.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/kelda/src/common4allHosts/fgraph/KeldaHDRStyleMethods.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/KeldaHDRFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapFixtures.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapScene.h"

namespace {

using lumo::filtering::SharedFilter;
using String = lumo::filtering::FilterData::String;
using namespace lumo::kelda;
using namespace lumo::kelda::tonemap::testing;
namespace kit = lumo::filtering::kit;

SharedFilter makeFilter(const ToneMapRun& run) {
    return lumo::filtering::Filter::makeSharedFilter(
        new KeldaHDRFilter(kit::toImage(run.lab, 128)));
}

// The images follow the order of the source names checked in the first test. run.small is passed
// twice, as downscaledlumimage and as downscaledlumimageforulf.
kit::Flat<lumo::imaging::PfRGB16> render(const SharedFilter& f, const ToneMapRun& run) {
    return kit::toFlat<lumo::imaging::PfRGB16>(resultOf(
        f, {kit::toImage(run.lab, 64), run.histograms, run.statistics, kit::toImage(run.small, 64),
            kit::toImage(run.lum, 64), kit::toImage(run.small, 64)}));
}

// Takes a read or write lock of any type and gives the concrete filter behind it. The cast is
// unchecked, so the lock must come from a filter created as KeldaHDRFilter, and the reference
// should not be used after the lock is gone.
template <class Lock>
KeldaHDRFilter& hdr(Lock& t) {
    return static_cast<KeldaHDRFilter&>(*t);
}

// The order of the members matters: run is built from scene, and members are initialised in the
// order of their declaration. gtest creates a new fixture for each test, so parameter changes do
// not carry over.
struct Fixture : ::testing::Test {
    ToneMapScene scene{160, 128, 5};
    ToneMapRun run{scene};
};

using KeldaHDRFilterGraph = Fixture;

TEST(KeldaHDRFilter, PublishesTheStagesUnderTheModelsNames) {
    ::LogCapture log;
    // The log capture already exists here, so assertions that fail while the graph is being built
    // are counted too.
    const SharedFilter f = lumo::filtering::Filter::makeSharedFilter(
        new KeldaHDRFilter(kit::toImage(GraphInputs().hdr, 64)));
    EXPECT_EQ(log.count("assertion failed"), 0);
    const auto t = f->readLock();
    const char* const inputs[] = {"inputImage",     "histdataimg",
                                  "miidataimg",     "downscaledlumimage",
                                  "luminanceImage", "downscaledlumimageforulf"};
    ASSERT_EQ(t->sourceCount(), 6u);
    for (uint32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(t->sourceName(i), String(inputs[i]));
    }
    // 62 of the tone mapping, 5 of the vignette, strength and 70 curve values, then 3 own.
    ASSERT_EQ(t->parameterCount(), 62 + 5 + 1 + 70 + 3);
    // The indices follow from the block sizes. The vignette starts at 62, the curve strength is 67
    // and the curves start at 68. Five curves take 14 entries each: point count, gamma and 12
    // points. Point 11 of the first is therefore 68 + 2 + 11 = 81, and the last entry of the last
    // is 68 + 70 - 1 = 137.
    EXPECT_EQ(t->parameterName(0), String("blurRadiusParam"));
    EXPECT_EQ(t->parameterName(62), String("vigStrength"));
    EXPECT_EQ(t->parameterName(67), String("lacStrength"));
    EXPECT_EQ(t->parameterName(68), String("lacRGBnumPoints"));
    EXPECT_EQ(t->parameterName(69), String("lacRGBgamma"));
    EXPECT_EQ(t->parameterName(81), String("lacRGBpoint11"));
    EXPECT_EQ(t->parameterName(137), String("lacSmartBrightnesspoint11"));
    for (const char* name : {"lacBpoint11", "lacSmartBrightnessgamma", "gndActive"}) {
        EXPECT_TRUE(t->hasParameter(String(name))) << name;
    }
    // Mapped values take the stage's range and default.
    const auto* strength = t->parameterInfo(String("lacStrength"));
    EXPECT_EQ(strength->defaultValue[0], 100.0f);
    EXPECT_EQ(strength->maxValue[0], 100.0f);
    EXPECT_EQ(t->parameterInfo(String("vigStrength"))->minValue[0], -100.0f);
    struct Own {
        const char* name;
        float value, minimum, maximum;
    };
    // These three belong to the combined filter itself. The maxima of the two states are the
    // highest indices they accept, 4 and 6.
    for (const Own& o : {Own{"detailState", 1, 0, 4}, Own{"dramaState", 1, 0, 6},
                         Own{"styleStrength", 0.5f, 0, 1}}) {
        const auto* info = t->parameterInfo(String(o.name));
        ASSERT_NE(info, nullptr) << o.name;
        EXPECT_EQ(info->defaultValue[0], o.value) << o.name;
        EXPECT_EQ(info->minValue[0], o.minimum) << o.name;
        EXPECT_EQ(info->maxValue[0], o.maximum) << o.name;
        EXPECT_EQ(info->customValue, nullptr) << o.name;
    }
    ASSERT_EQ(t->handleParameterCount(), 15);
    EXPECT_EQ(t->handleParameterName(13), String("dramaStrength"));
    EXPECT_EQ(t->handleParameterName(14), String("styleStrength"));
    EXPECT_EQ(t->handleParameterInfo(14)->defaultValue[0], 0.5f);
    EXPECT_EQ(t->maxHandleCount(), 64u);
}

// Both values are read under one lock, so they belong to the same state of the filter. The pair
// can be compared directly with what controlPointStyleStrengths returns.
std::pair<float, float> strengthsOf(const SharedFilter& f, int64_t id) {
    const auto t = f->readLock();
    return {t->handleParameterValues(id, String("detailStrength"))[0],
            t->handleParameterValues(id, String("dramaStrength"))[0]};
}

TEST(KeldaHDRFilter, ControlPointStrengthsFollowTheStyleSettings) {
    const SharedFilter f = lumo::filtering::Filter::makeSharedFilter(
        new KeldaHDRFilter(kit::toImage(GraphInputs().hdr, 64)));
    std::vector<int64_t> ids;
    const float own[] = {0.1f, 0.5f, 0.9f};
    for (const float s : own) {
        const int64_t id = addPoint(f, 0.5f, 0.5f, 0.2f);
        // The temporary lock ends with this statement, so it is not held when the next addPoint
        // runs.
        f->writeLock()->setHandleParameter(id, String("styleStrength"), s);
        ids.push_back(id);
    }
    {
        // The points already exist when the settings change, so this checks that existing points
        // are recalculated. The block releases the write lock before strengthsOf() takes a read
        // lock.
        auto t = f->writeLock();
        t->setParameter(String("detailState"), 2.7f);  // counts as state 2
        t->setParameter(String("dramaState"), 4.0f);
        t->setParameter(String("styleStrength"), 0.8f);
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(strengthsOf(f, ids[i]),
                  KeldaHDRStyleMethods::controlPointStyleStrengths(2, 4, own[i], 0.8f))
            << i;
    }
    // One point's own slider moves that point alone.
    const auto before = strengthsOf(f, ids[0]);
    f->writeLock()->setHandleParameter(ids[1], String("styleStrength"), 0.2f);
    EXPECT_EQ(strengthsOf(f, ids[1]),
              KeldaHDRStyleMethods::controlPointStyleStrengths(2, 4, 0.2f, 0.8f));
    EXPECT_EQ(strengthsOf(f, ids[0]), before);
    EXPECT_EQ(strengthsOf(f, ids[2]),
              KeldaHDRStyleMethods::controlPointStyleStrengths(2, 4, 0.9f, 0.8f));
}

TEST(KeldaHDRFilter, RefusesHandlesPastSixtyFour) {
    ::LogCapture log;
    const SharedFilter f = lumo::filtering::Filter::makeSharedFilter(
        new KeldaHDRFilter(kit::toImage(GraphInputs().hdr, 64)));
    auto t = f->writeLock();
    for (int i = 0; i < 64; ++i) {
        ASSERT_GE(t->addHandle(), 0) << i;
    }
    // The 65th handle is refused with a negative id, and the count stays at 64.
    EXPECT_LT(t->addHandle(), 0);
    EXPECT_EQ(t->handleCount(), 64u);
    // Changing the drama state with many points stays within them.
    t->setParameter(String("dramaState"), 3.0f);
}

TEST(KeldaHDRFilter, GndSwitchSetsItsParameter) {
    ::LogCapture log;
    const SharedFilter f = lumo::filtering::Filter::makeSharedFilter(
        new KeldaHDRFilter(kit::toImage(GraphInputs().hdr, 64)));
    auto t = f->writeLock();
    // The switch is a method of the concrete filter, but its effect is read back through the
    // ordinary parameter gndActive as 0 or 1.
    hdr(t).setGndActive(false);
    EXPECT_EQ(t->parameterValues(String("gndActive"))[0], 0.0f);
    hdr(t).setGndActive(true);
    EXPECT_EQ(t->parameterValues(String("gndActive"))[0], 1.0f);
    EXPECT_EQ(log.count("Activated GND Filter: true", lumo::debug::DEBUG), 1);
}

TEST_F(KeldaHDRFilterGraph, FinishingStagesSwitchOffToTheToneMapping) {
    const SharedFilter f = makeFilter(run);
    const auto tonemapped = run.result(64);
    // The default curves and no vignette already leave the tone mapping as it is.
    EXPECT_EQ(render(f, run).samples, tonemapped.samples);
    f->writeLock()->setParameter(String("vigStrength"), -60.0f);
    // A curve point takes two values, here input 0 and output 0.4, which lifts the dark end of the
    // green curve.
    f->writeLock()->setParameter(String("lacGpoint0"), 0.0f, 0.4f);
    const auto finished = render(f, run);
    // The stages must visibly change the picture first, otherwise finding the plain tone mapping
    // again after switching them off would prove nothing.
    EXPECT_NE(finished.samples, tonemapped.samples);

    ::LogCapture log;
    {
        // The block ends the write lock before render() uses the filter.
        auto t = f->writeLock();
        hdr(t).setVignetteActive(false);
        hdr(t).setLevelsAndCurvesActive(false);
    }
    EXPECT_EQ(render(f, run).samples, tonemapped.samples);
    EXPECT_EQ(log.count("Activated vignette: false", lumo::debug::DEBUG), 1);
    EXPECT_EQ(log.count("Activated levels & curves: false", lumo::debug::DEBUG), 1);
    {
        auto t = f->writeLock();
        hdr(t).setVignetteActive(true);
        hdr(t).setLevelsAndCurvesActive(true);
    }
    // No parameter is set again, so the vignette strength and the green curve must have kept their
    // values while their stages were off.
    EXPECT_EQ(render(f, run).samples, finished.samples);
}

// A curve of one channel reaches that channel alone.
TEST_F(KeldaHDRFilterGraph, ChannelCurveChangesOnlyItsChannel) {
    const SharedFilter f = makeFilter(run);
    const auto before = render(f, run);
    // A default curve has two points, so point 1 is its bright end. Lowering its output to 0.5
    // darkens red.
    f->writeLock()->setParameter(String("lacRpoint1"), 1.0f, 0.5f);
    const auto after = render(f, run);
    int redChanged = 0;
    for (size_t i = 0; i < before.samples.size(); ++i) {
        // Samples are interleaved as RGB, so each index divisible by three is red.
        if (i % 3 == 0) {
            redChanged += before.samples[i] != after.samples[i];
        } else {
            ASSERT_EQ(before.samples[i], after.samples[i]) << i;
        }
    }
    // A third of the samples are red, so a sixth of the total is half of the red ones. For 160 x
    // 128 pixels that is 61440 samples, of which more than 10240 must have changed.
    EXPECT_GT(redChanged, int(before.samples.size() / 6));
}

}  // namespace
