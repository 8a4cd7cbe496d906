/*
 * Tests how GPUAutoSwitchFilter decides between its CPU and GPU implementations, without needing a
 * real GPU. A fake renderer reports whatever `g_gpu` holds, and two invert filters take the two
 * roles, so the choice can be read off by comparing pointers. The decision about the hardware is
 * kept for the process, so a test must change `g_gpu` before the first availability check or
 * switch is made. SetUp and TearDown reset that state to keep the tests independent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtering/tests/TestFilters.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "gpu/tests/StubRenderer.h"

namespace lumo {
namespace filtering {
namespace autoswitchtest {

using namespace lumo::filtering::testing;
using lumo::gpu::Renderer;

// What the renderer of the next test reports; every test starts from these values and from the
// switch's process state of a fresh process, so the availability test sees exactly this.
struct FakeGPU {
    uint32_t systemInfo = Renderer::FrameBufferObjectBit | Renderer::FragmentShaderBit;
    uint32_t textureCapabilities = Renderer::TextureFloatFormat | Renderer::RGBA16F_RenderTarget;
    std::string name = "llvmpipe";
};
FakeGPU g_gpu;

class FakeRenderer : public lumo::gpu::StubRenderer {
public:
    // Reads `g_gpu` at the time of the call, so a test can change the values without building
    // another renderer.
    uint32_t getSystemInfo() override { return g_gpu.systemInfo; }
    uint32_t getTextureCapabilities() override { return g_gpu.textureCapabilities; }
    std::vector<String> descriptionStrings() override {
        return {String("Mesa"), String(g_gpu.name.c_str(), lumo::text::MrmCopy)};
    }
};

Renderer* makeFakeRenderer(const lumo::gpu::GLContextType&) {
    return new FakeRenderer();
}

class GPUAutoSwitchFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_gpu = FakeGPU();
        GPUAutoSwitchFilter::resetProcessState();
    }
    void loadFakeRenderer() {
        lumo::gpu::setRendererFactory(&makeFakeRenderer);
        ASSERT_TRUE(lumo::gpu::loadRenderer(lumo::gpu::GLContextType()));
    }
    void TearDown() override {
        // A test may stop at a failed assertion before loading a renderer or after releasing it,
        // so there may be nothing to release.
        if (lumo::gpu::renderer()) {
            lumo::gpu::releaseRenderer();
        }
        GPUAutoSwitchFilter::resetProcessState();
    }

    // Keeps both implementations beside the switch that owns the choice, so a test can set or read
    // either one directly. The reference from `filter()` is valid while the holder lives.
    struct Switch {
        SharedFilter holder;
        SharedFilter cpu;
        SharedFilter gpu;
        GPUAutoSwitchFilter& filter() const {
            return *static_cast<GPUAutoSwitchFilter*>(holder->unsafeGet());
        }
        bool onGPU() const { return filter().resultFilter().get() == gpu.get(); }
    };
    static Switch makeSwitch() {
        Switch s;
        s.cpu = InvertFilter::create();
        s.gpu = InvertFilter::create();
        s.holder = Filter::makeSharedFilter(new GPUAutoSwitchFilter(s.cpu, s.gpu, false));
        return s;
    }
};

TEST_F(GPUAutoSwitchFilterTest, WithoutARendererTheTestStaysPending) {
    // With no renderer the answer is false but not final: after loading one, the same question is
    // answered with true.
    EXPECT_FALSE(GPUAutoSwitchFilter::testGPUFilteringAvailability());
    loadFakeRenderer();
    EXPECT_TRUE(GPUAutoSwitchFilter::testGPUFilteringAvailability());
    EXPECT_TRUE(makeSwitch().onGPU());
}

// Filters made after the renderer went must not queue GPU work that nothing would run; the
// decision is not taken again when a renderer comes back.
TEST_F(GPUAutoSwitchFilterTest, FiltersMadeWithoutARendererUseTheCPU) {
    loadFakeRenderer();
    ASSERT_TRUE(makeSwitch().onGPU());
    lumo::gpu::releaseRenderer();
    EXPECT_FALSE(GPUAutoSwitchFilter::testGPUFilteringAvailability());
    const Switch without = makeSwitch();
    EXPECT_FALSE(without.onGPU());
    EXPECT_FALSE(without.filter().usesGPUImplementation());

    // Capturing starts after the first decision was logged, so a count of 0 below proves that the
    // returning renderer is accepted without deciding again.
    LogCapture capture;
    loadFakeRenderer();
    EXPECT_TRUE(GPUAutoSwitchFilter::testGPUFilteringAvailability());
    EXPECT_TRUE(makeSwitch().onGPU());
    EXPECT_EQ(capture.count("GPUAutoSwitchFilter decided that GPU filtering is available."), 0);
}

TEST_F(GPUAutoSwitchFilterTest, AnExcludedRendererIsLoggedOnceAndUsesTheCPU) {
    g_gpu.name = "ATI Radeon X1600 OpenGL Engine";
    loadFakeRenderer();
    LogCapture capture;
    // The first switch triggers the decision and its log lines; the second uses the stored
    // outcome, which is why each message appears once.
    const Switch a = makeSwitch();
    const Switch b = makeSwitch();
    EXPECT_FALSE(a.onGPU());
    EXPECT_FALSE(b.onGPU());
    EXPECT_EQ(capture.count("GPUAutoSwitchFilter decided that GPU filtering is unavailable."), 1);
    EXPECT_EQ(capture.count("GPU was blacklisted"), 1);
}

TEST_F(GPUAutoSwitchFilterTest, MissingCapabilitiesAreLoggedBitByBit) {
    // Drops the RGBA16F render target alone, so the log must show 0 for that bit and 1 for the
    // other three.
    g_gpu.textureCapabilities = Renderer::TextureFloatFormat;
    loadFakeRenderer();
    LogCapture capture;
    EXPECT_FALSE(GPUAutoSwitchFilter::testGPUFilteringAvailability());
    EXPECT_EQ(capture.count("TextureFloatBit: 1, FragmentShaderBit: 1, FrameBufferObjectBit: 1, "
                            "RGBA16F_RenderTarget: 0"),
              1);
}

TEST_F(GPUAutoSwitchFilterTest, AnOpenGL3RequirementNeedsItsBit) {
    // The fake reports just frame buffer objects and fragment shaders, so this extra requirement
    // fails. It has to be set before the first check, which fixes the outcome.
    GPUAutoSwitchFilter::setRequireOpenGL3(true);
    loadFakeRenderer();
    LogCapture capture;
    EXPECT_FALSE(GPUAutoSwitchFilter::testGPUFilteringAvailability());
    EXPECT_EQ(
        capture.count("Application requires OpenGL3 compatible hardware which was not found."), 1);
}

TEST_F(GPUAutoSwitchFilterTest, ParametersReachBothImplementations) {
    loadFakeRenderer();
    const Switch s = makeSwitch();
    s.holder->writeLock()->setParameter(S("strength"), 0.25f);
    EXPECT_EQ(s.cpu->readLock()->parameterValues(S("strength"))[0], 0.25f);
    EXPECT_EQ(s.gpu->readLock()->parameterValues(S("strength"))[0], 0.25f);
    EXPECT_EQ(s.holder->readLock()->sourceName(0), S("image"));
}

// The global switch reaches every live filter; a filter's own switch never overrides it.
TEST_F(GPUAutoSwitchFilterTest, TheGlobalSwitchRulesEveryFilterAndItsOwnSwitch) {
    loadFakeRenderer();
    const Switch a = makeSwitch();
    const Switch b = makeSwitch();
    ASSERT_TRUE(a.onGPU());
    a.filter().setGPUFiltering(false);
    EXPECT_FALSE(a.onGPU());

    GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    EXPECT_FALSE(GPUAutoSwitchFilter::isGPUFilteringEnabledGlobally());
    EXPECT_FALSE(b.onGPU());
    // The filter's own switch is remembered while the global one is off, and takes effect when the
    // global one returns.
    b.filter().setGPUFiltering(true);
    EXPECT_FALSE(b.onGPU()) << "the per-filter switch honours the global one";
    EXPECT_FALSE(makeSwitch().onGPU());

    LogCapture capture;
    // Global switching is already off here; the message is still expected, once for this repeated
    // call.
    GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    EXPECT_EQ(capture.count("GPU filtering switched off globally by user settings."), 1);

    GPUAutoSwitchFilter::setGPUFilteringGlobally(true);
    EXPECT_TRUE(b.onGPU());
    EXPECT_FALSE(a.onGPU()) << "switched off locally";
}

TEST_F(GPUAutoSwitchFilterTest, AFailedSelfTestMovesLiveFiltersToTheCPUForGood) {
    loadFakeRenderer();
    const Switch a = makeSwitch();
    ASSERT_TRUE(a.onGPU());
    GPUAutoSwitchFilter::disableGPUFiltering();
    EXPECT_FALSE(a.onGPU());
    a.filter().setGPUFiltering(true);
    // Neither the filter's switch nor a full off-and-on of the global one may bring the GPU back
    // after it was disabled.
    GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    GPUAutoSwitchFilter::setGPUFilteringGlobally(true);
    EXPECT_FALSE(a.onGPU());
    EXPECT_FALSE(GPUAutoSwitchFilter::testGPUFilteringAvailability());
}

TEST_F(GPUAutoSwitchFilterTest, SwitchingRepointsTheImagesHandedOut) {
    usePool(2);
    loadFakeRenderer();
    const Switch s = makeSwitch();
    // Set on the GPU filter alone, bypassing the holder, because two equal invert filters would
    // give the same pixels and hide which one ran.
    s.gpu->writeLock()->setParameter(S("strength"), 0.5f);
    const ImagePtr input = PatternImage::create(Vec2i(37, 21), Vec2i(16, 16));
    const ImagePtr result = s.holder->readLock()->createResultImage({input});
    ASSERT_TRUE(result);
    const std::vector<uint8_t> onGPU = render(result);
    s.filter().setGPUFiltering(false);
    // Renders the same image object again; it must follow the switch although it was handed out
    // before.
    const std::vector<uint8_t> onCPU = render(result);
    EXPECT_NE(onGPU, onCPU);
    std::vector<uint8_t> want = render(input);
    for (size_t i = 0; i < want.size(); ++i) {
        // The CPU filter still has its default strength, a full invert of 1. Every fourth sample
        // is alpha and stays as it was.
        want[i] = i % 4 == 3 ? want[i] : invertSample(want[i], 1.0f);
    }
    EXPECT_EQ(onCPU, want);
}

}  // namespace autoswitchtest
}  // namespace filtering
}  // namespace lumo
