#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/ComputeImage.h"
#include "filters/FastBlurFilterGPU.h"
#include "filters/FastBlurMath.h"
#include "filters/MultiShaderFilter.h"
#include "filters/testing/Samples.h"
#include "filters/tests/GPUFilterFixture.h"
#include "imaging/ImageProxy.h"
#include "imaging/ImagePyramid.h"
#include "imaging/ImagingException.h"

// The unity build joins test files: this one keeps its helpers in a namespace of its own.
namespace multi_shader_test {
namespace {

using lumo::filtering::FastBlurFilterGPUGaussian;
using lumo::filtering::FastBlurFilterGPUInterpolate;
using lumo::filtering::FastBlurFilterGPUSubfilter;
using lumo::filtering::FastBlurMultiShaderFilterGPU;
using lumo::filtering::Filter;
using lumo::filtering::FilterData;
using lumo::filtering::FilterDataPtr;
using lumo::filtering::ImagePtr;
using lumo::filtering::MultiShaderFilter;
using lumo::filtering::MultiShaderPreprocessData;
using lumo::filtering::SharedFilter;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::math::Recti;
using lumo::math::Vec2i;
namespace im = lumo::imaging;
using String = FilterData::String;
constexpr im::RawPixelFormat PF = im::PfRGBA16F;

SharedFilter gaussian(bool vertical) {
    return Filter::makeSharedFilter(new FastBlurFilterGPUGaussian(vertical, false, PF));
}

SharedFilter interpolation() {
    return Filter::makeSharedFilter(new FastBlurFilterGPUInterpolate(false, PF));
}

float valueOf(const SharedFilter& filter, const char* name) {
    return filter->readLock()->parameterValues(String(name))[0];
}

// Runs `work` on a thread of its own; a call that has not returned after ten seconds is taken
// for a deadlock, which ends the test binary rather than leaving it hanging.
void withoutDeadlock(const std::function<void()>& work) {
    std::packaged_task<void()> task(work);
    std::future<void> done = task.get_future();
    std::thread(std::move(task)).detach();
    if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "deadlock";
        std::abort();
    }
    done.get();
}

// The mirrored parameters: names, defaults taken from the passes when the filter is made, a
// pass's own change copied up, a change made on the filter reaching the pass only through its
// view.
TEST(MultiShaderFilter, MirrorsEveryPassParameterUnderItsPassNumber) {
    const SharedFilter rows = gaussian(false);
    rows->writeLock()->setParameter(String("sigma"), 3.0f);
    const std::vector<SharedFilter> passes{rows, gaussian(true), interpolation()};
    const SharedFilter multi = Filter::makeSharedFilter(new MultiShaderFilter(passes, false));
    {
        const auto f = multi->readLock();
        ASSERT_EQ(f->parameterCount(), 4);
        const char* names[] = {"0_sigma", "1_sigma", "2_interpolationMethod", "2_dummyParam"};
        const float defaults[] = {3.0f, 0.0f, 2.0f, 0.0f};
        const float maxima[] = {10000.0f, 10000.0f, 2.0f, 100000.0f};
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(names[k]);
            const FilterData::ParameterInfo* info = f->parameterInfo(k);
            EXPECT_EQ(std::string(info->name.c_str()), names[k]);
            EXPECT_EQ(info->components, 1u);
            EXPECT_EQ(info->defaultValue[0], defaults[k]);
            EXPECT_EQ(info->values[0], defaults[k]);
            EXPECT_EQ(info->maxValue[0], maxima[k]);
            EXPECT_TRUE(info->discrete);
        }
        ASSERT_EQ(f->sourceCount(), 1u);
        EXPECT_EQ(std::string(f->sourceName(0).c_str()), "inputImage");
    }

    multi->writeLock()->setParameter(String("0_sigma"), 7.5f);
    EXPECT_EQ(valueOf(rows, "sigma"), 3.0f);
    const auto& filter = static_cast<MultiShaderFilter&>(*multi->unsafeGet());
    const FilterDataPtr view = filter.passFilterData(*multi->readLock()->dataSnapshot(), 0);
    ASSERT_EQ(view->parameterCount(), 1);
    EXPECT_EQ(view->parameterValues(String("sigma"))[0], 7.5f);
    EXPECT_EQ(view->parameterInfo(0)->maxValue[0], 10000.0f);
    ASSERT_EQ(view->sourceCount(), 1u);

    passes[1]->writeLock()->setParameter(String("sigma"), 4.25f);
    passes[2]->writeLock()->setParameter(String("interpolationMethod"), 1.0f);
    EXPECT_EQ(valueOf(multi, "1_sigma"), 4.25f);
    EXPECT_EQ(valueOf(multi, "2_interpolationMethod"), 1.0f);
    EXPECT_EQ(valueOf(multi, "0_sigma"), 7.5f);
}

// A pass after the first reads one image: one with two sources is reported when the filter is
// made, as is a pass that is not a shader filter.
TEST(MultiShaderFilter, ReportsPassesItCannotChain) {
    class TwoSources : public FastBlurFilterGPUGaussian {
    public:
        TwoSources() : FastBlurFilterGPUGaussian(false, false, PF) { addSource(String("second")); }
    };
    LogCapture log;
    const SharedFilter second = Filter::makeSharedFilter(new TwoSources());
    Filter::makeSharedFilter(new MultiShaderFilter({gaussian(false), second}, false));
    EXPECT_TRUE(log.contains("i == 0 || fl->sourceCount() == 1"));
    Filter::makeSharedFilter(new MultiShaderFilter({second, gaussian(true)}, false));
    EXPECT_EQ(log.count("i == 0 || fl->sourceCount() == 1"), 1);
    Filter::makeSharedFilter(new MultiShaderFilter({}, false));
    EXPECT_TRUE(log.contains("!_filters.empty()"));
}

// Changes made where the mirror runs: a listener of the filter that changes another pass, a
// listener of a pass that changes that pass again, and an invalidation under the filter's write
// lock while a pass holds a notification not yet delivered.
TEST(MultiShaderFilter, ChangesMadeFromSlotsDoNotDeadlock) {
    const std::vector<SharedFilter> passes{gaussian(false), gaussian(true), interpolation()};
    const SharedFilter multi = Filter::makeSharedFilter(new MultiShaderFilter(passes, false));
    auto fromFilter = multi->unsafeGet()->parameterChangedSignal().connect(
        lumo::util::Function1<void, int32_t>([&](const int32_t&) {
            if (valueOf(passes[1], "sigma") == 0.0f) {
                passes[1]->writeLock()->setParameter(String("sigma"), 2.0f);
            }
        }));
    auto fromPass = passes[2]->unsafeGet()->parameterChangedSignal().connect(
        lumo::util::Function1<void, int32_t>([&](const int32_t&) {
            passes[2]->writeLock()->setParameter(String("dummyParam"), 9.0f);
        }));
    withoutDeadlock([&] {
        passes[0]->writeLock()->setParameter(String("sigma"), 1.5f);
        passes[2]->writeLock()->setParameter(String("interpolationMethod"), 0.0f);
        // Set without a lock, so nothing has delivered its notification yet.
        passes[0]->unsafeGet()->setParameter(String("sigma"), 6.0f);
        multi->writeLock()->invalidate();
    });
    EXPECT_EQ(valueOf(multi, "1_sigma"), 2.0f);
    EXPECT_EQ(valueOf(multi, "2_interpolationMethod"), 0.0f);
    EXPECT_EQ(valueOf(multi, "2_dummyParam"), 9.0f);
    fromFilter.disconnect();
    fromPass.disconnect();
}

// The fast blur's chain over a 64 x 48 level blurred at 1.5 level pixels and resampled to twice
// its size: the rectangle walks compose the passes' margins, and the preprocessing step hands
// every pass its kernel, kept while the sigma stays and counted in generations.
class FastBlurChain : public ::testing::Test {
protected:
    void SetUp() override {
        multi = Filter::makeSharedFilter(new FastBlurMultiShaderFilterGPU(false, PF));
        {
            const auto f = multi->writeLock();
            f->setParameter(String("0_sigma"), 3.0f);
            f->setParameter(String("1_sigma"), 3.0f);
        }
        level = toImage<PF>(lumo::filtering::kit::pattern<PF>(64, 48), 32);
        image = static_cast<FastBlurMultiShaderFilterGPU&>(*multi->readLock())
                    .createResultImage(Vec2i(128, 96), {level}, 2.0);
        source = static_cast<MultiShaderFilter::ImageSource*>(image->source().get());
    }

    FilterDataPtr data() const { return multi->readLock()->dataSnapshot(); }

    SharedFilter multi;
    ImagePtr level;
    ImagePtr image;
    MultiShaderFilter::ImageSource* source = nullptr;
};

TEST_F(FastBlurChain, RectangleWalksGoThroughEveryPass) {
    ASSERT_EQ(image->size(), Vec2i(128, 96));
    ASSERT_EQ(source->passImages().size(), 3u);
    const int r = lumo::filtering::computeKernelRadius(1.5);
    ASSERT_GT(r, 0);
    // Output pixels 40..56 sample the level at 19.75 .. 27.75, one more pixel each side for
    // the bicubic taps, then the two Gaussians' margins.
    const Recti wanted(Vec2i(40, 40), Vec2i(56, 56));
    const Recti needed = source->sourceRect(data(), {level->size()}, 0, wanted);
    EXPECT_EQ(needed, Recti(Vec2i(18 - 2 * r, 18 - 2 * r), Vec2i(30 + 2 * r, 30 + 2 * r)));
    EXPECT_TRUE(source->computableRect(data(), {level->size()}, 0, needed).contains(wanted));
    // The edge stays reachable however wide the margins.
    const Recti corner(Vec2i(0, 0), Vec2i(4, 4));
    EXPECT_EQ(source->sourceRect(data(), {level->size()}, 0, corner).mins, Vec2i(0, 0));
    // A region narrower than the Gaussians' margins computes nothing.
    EXPECT_TRUE(
        source->computableRect(data(), {level->size()}, 0, Recti(Vec2i(30, 30), Vec2i(31, 31)))
            .empty());
}

TEST_F(FastBlurChain, PreprocessingKeepsEachKernelWhileItsSigmaStays) {
    ASSERT_TRUE(source->needsPreprocessing(data()));
    std::unique_ptr<lumo::filtering::FilterPreprocessData> previous;
    std::vector<const lumo::filtering::FilterPreprocessData*> kernels(2);
    for (int generation = 0; generation < 3; ++generation) {
        if (generation == 2) {
            multi->writeLock()->setParameter(String("1_sigma"), 5.0f);
        }
        auto* made = dynamic_cast<MultiShaderPreprocessData*>(
            source->preprocess(data(), {}, previous.get(), {}));
        ASSERT_TRUE(made);
        EXPECT_NE(made, previous.get());
        EXPECT_EQ(made->generation, generation);
        ASSERT_EQ(made->passes.size(), 3u);
        EXPECT_FALSE(made->passes[2]);
        for (int pass = 0; pass < 2; ++pass) {
            const auto* kernel =
                dynamic_cast<const lumo::filtering::FastBlurFilterPreprocessDataGPU*>(
                    made->passes[size_t(pass)].get());
            ASSERT_TRUE(kernel);
            EXPECT_EQ(kernel->sigma(), pass == 1 && generation == 2 ? 5.0f : 3.0f);
            EXPECT_EQ(kernel->preprocessDataTile->size().x,
                      lumo::filtering::computeKernelRadius(kernel->sigma() / 2.0) + 1);
            if (generation > 0) {
                EXPECT_EQ(kernel == kernels[size_t(pass)], !(pass == 1 && generation == 2));
            }
            kernels[size_t(pass)] = kernel;
        }
        previous.reset(made);
    }
}

class MultiShaderGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {
protected:
    template <class Fn>
    Flat<PF> render(const Fn& make) {
        Flat<PF> result(1, 1);
        onWorker([&] { result = toFlat<PF>(lumo::filtering::computeImage(make())); });
        return result;
    }
};

// One task per tile gives the image the passes give one by one, each over the whole image
// before: tiles of 32 pixels, so that the margins of every pass cross tiles.
TEST_F(MultiShaderGPUTest, ChainMatchesThePassesRunOneByOne) {
    lumo::testkit::usePool(2);
    const Vec2i tileBefore = im::preferredGPUTileSize();
    im::setPreferredGPUTileSize(Vec2i(32, 32));
    const ImagePtr level = toImage<PF>(lumo::filtering::kit::randomFlat<PF>(40, 28, 5), 32);
    for (const int method : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "method " << method);
        const SharedFilter multi =
            Filter::makeSharedFilter(new FastBlurMultiShaderFilterGPU(false, PF));
        auto& chain = static_cast<MultiShaderFilter&>(*multi->unsafeGet());
        // Set on the passes, as the chained form reads them, and mirrored from there.
        chain.passes()[0]->writeLock()->setParameter(String("sigma"), 6.0f);
        chain.passes()[1]->writeLock()->setParameter(String("sigma"), 9.0f);
        chain.passes()[2]->writeLock()->setParameter(String("interpolationMethod"), float(method));
        const Flat<PF> one = render([&] {
            return static_cast<FastBlurMultiShaderFilterGPU&>(*multi->readLock())
                .createResultImage(Vec2i(160, 112), {level}, 4.0);
        });
        const Flat<PF> apart = render([&] {
            ImagePtr image = level;
            for (size_t i = 0; i < 3; ++i) {
                const Vec2i size = i == 2 ? Vec2i(160, 112) : level->size();
                image = static_cast<FastBlurFilterGPUSubfilter&>(*chain.passes()[i]->readLock())
                            .createResultImage(size, {image}, 4.0);
            }
            return image;
        });
        ASSERT_EQ(one.samples.size(), apart.samples.size());
        double worst = 0.0;
        for (size_t i = 0; i < one.samples.size(); ++i) {
            worst = std::max(worst, std::fabs(lumo::filtering::kit::unitOf<PF>(one.samples[i]) -
                                              lumo::filtering::kit::unitOf<PF>(apart.samples[i])));
        }
        EXPECT_EQ(worst, 0.0);
    }
    im::setPreferredGPUTileSize(tileBefore);
    lumo::testkit::usePool(0);
}

// A single pass writes the destination tile itself and gives the pass's own image.
TEST_F(MultiShaderGPUTest, SinglePassGivesThePassAlone) {
    lumo::testkit::usePool(2);
    LogCapture log;
    const ImagePtr input = toImage<PF>(lumo::filtering::kit::randomFlat<PF>(70, 45, 3), 32);
    const SharedFilter rows = gaussian(false);
    rows->writeLock()->setParameter(String("sigma"), 2.5f);
    const SharedFilter multi = Filter::makeSharedFilter(new MultiShaderFilter({rows}, false));
    const Flat<PF> one = render([&] { return multi->readLock()->createResultImage({input}); });
    const Flat<PF> alone = render([&] { return rows->readLock()->createResultImage({input}); });
    EXPECT_TRUE(lumo::filtering::kit::sameBits(one.samples, alone.samples));
    const Flat<PF> original = toFlat<PF>(input);
    EXPECT_FALSE(lumo::filtering::kit::sameBits(one.samples, original.samples));
    lumo::testkit::usePool(0);
}

// Candidates made once, one shown by a proxy at a time, as the fast blur's output levels could
// keep them, each one task per tile or its three passes chained as images: a candidate whose
// sigma changed while another was shown shows the new blur.
TEST_F(MultiShaderGPUTest, ACandidateChangedWhileHiddenShowsTheNewBlur) {
    lumo::testkit::usePool(2);
    const ImagePtr full = toImage<PF>(lumo::filtering::kit::randomFlat<PF>(64, 48, 9), 32);
    const ImagePtr half = toImage<PF>(lumo::filtering::kit::randomFlat<PF>(32, 24, 4), 32);
    for (const bool chained : {false, true}) {
        SCOPED_TRACE(testing::Message() << (chained ? "chained passes" : "one task"));
        const SharedFilter multi =
            Filter::makeSharedFilter(new FastBlurMultiShaderFilterGPU(false, PF));
        const auto& passes = static_cast<MultiShaderFilter&>(*multi->unsafeGet()).passes();
        const auto setSigma = [&](float sigma) {
            for (size_t i = 0; i < 2; ++i) {
                passes[i]->writeLock()->setParameter(String("sigma"), sigma);
            }
        };
        const auto candidate = [&](const ImagePtr& level, double factor) {
            if (!chained) {
                return static_cast<FastBlurMultiShaderFilterGPU&>(*multi->readLock())
                    .createResultImage(Vec2i(64, 48), {level}, factor);
            }
            ImagePtr image = level;
            for (size_t i = 0; i < 3; ++i) {
                image =
                    static_cast<FastBlurFilterGPUSubfilter&>(*passes[i]->readLock())
                        .createResultImage(i == 2 ? Vec2i(64, 48) : level->size(), {image}, factor);
            }
            return image;
        };
        setSigma(2.0f);
        const ImagePtr own = candidate(full, 1.0);
        const ImagePtr coarse = candidate(half, 2.0);
        const lumo::util::SharedPtr<im::ImageProxy> proxy = im::ImageProxy::create(coarse, false);
        const ImagePtr shown = im::Image::create(proxy.static_cast_to<im::ImageSource>());
        const Flat<PF> before = render([&] { return shown; });
        proxy->setEmbedded(own);
        render([&] { return shown; });
        setSigma(6.0f);
        proxy->setEmbedded(coarse);
        const Flat<PF> after = render([&] { return shown; });
        const Flat<PF> fresh = render([&] { return candidate(half, 2.0); });
        EXPECT_FALSE(lumo::filtering::kit::sameBits(after.samples, before.samples));
        EXPECT_TRUE(lumo::filtering::kit::sameBits(after.samples, fresh.samples));
    }
    lumo::testkit::usePool(0);
}

// A pass whose program does not build fails the tile with a GPU error naming the program.
TEST_F(MultiShaderGPUTest, APassThatDoesNotBuildFailsTheTile) {
    lumo::testkit::usePool(2);
    shaders->programs["filters/FastBlurGaussian.glsl"] = "this is no program\n";
    const SharedFilter multi =
        Filter::makeSharedFilter(new FastBlurMultiShaderFilterGPU(false, PF));
    multi->writeLock()->setParameter(String("0_sigma"), 2.0f);
    const ImagePtr image =
        static_cast<FastBlurMultiShaderFilterGPU&>(*multi->readLock())
            .createResultImage(Vec2i(40, 30),
                               {toImage<PF>(lumo::filtering::kit::pattern<PF>(40, 30), 32)}, 1.0);
    try {
        onWorker([&] { image->getTile(0, 0, false); });
        ADD_FAILURE() << "the tile was delivered";
    } catch (const lumo::imaging::ImagingException& e) {
        EXPECT_EQ(e.kind(), lumo::imaging::ImagingException::GpuError);
        EXPECT_NE(std::string(e.what()).find(
                      "Could not compile & link shader for: filters/FastBlurGaussian"),
                  std::string::npos)
            << e.what();
    }
    lumo::testkit::usePool(0);
}

}  // namespace
}  // namespace multi_shader_test
