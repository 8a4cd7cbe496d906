// The film product's filters against peers on one deterministic 6000 x 4000 16-bit RGB image,
// every side on all cores, ours and the peer interleaved rep by rep:
// - the global adjustments graph (tile histograms, structure blur, two local-contrast lanes
//   with their gradient fixes, the lane mix) with 16 control points and detail extraction on,
//   against OpenCV's CLAHE on the luminance plus cv::addWeighted, and against vips_hist_local;
//   then the same graph on the CPU against llvmpipe;
// - the vignette against a libvips chain computing a radial falloff (xyz, math, multiply);
// - the texture blend under 16 control points against cv::addWeighted.
#include <vips/vips.h>

#include <cstdio>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/filters/BenchImages.h"
#include "bench/filters/FilmBenchSupport.h"
#include "bench/filters/LocalContrastPeers.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "filtering/ComputeImage.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "gpu/TextureImageStorage.h"
#include "plugin/sorrel/src/common/filtering/GlobalAdjustments.h"
#include "plugin/sorrel/src/common/filtering/TextureSamplerBlendFilter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/TextureSamplerCpSetupFilter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/VignetteFilter.h"

namespace {

using lumo::filtering::Filter;
using lumo::filtering::GPUAutoSwitchFilter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;

// The flat buffers hold 6000 * 4000 * 3 = 72,000,000 samples, and the OpenCV and libvips headers
// laid over them take their dimensions from here.
const Vec2i kImage(6000, 4000);
const int kTile = 256;
// Tied to the 4 x 4 grid in addPoints: a 17th point would have i / 4 = 4 and a centre at y =
// 1.125, below the image.
const int kPoints = 16;

// 16 control points on a 4 x 4 grid, each with its own settings.
void addPoints(const SharedFilter& filter, bool adjustments) {
    // Held until the function returns, so all the points go in under one write lock.
    auto locked = filter->writeLock();
    for (int i = 0; i < kPoints; ++i) {
        const int64_t id = locked->addHandle();
        // i % 4 picks the column and i / 4 the row, and the centres are fractions of the image.
        // Point 6 is in column 2, row 1, which gives (0.625, 0.375).
        locked->setHandleParameter(id, String("center"), 0.125f + 0.25f * float(i % 4),
                                   0.125f + 0.25f * float(i / 4));
        locked->setHandleParameter(id, String("diameter"), 0.15f);
        if (adjustments) {
            // Cycles through -0.3, 0 and 0.3, so darkening, neutral and brightening points are
            // mixed. Point 5 has 5 % 3 = 2 and gets 0.3.
            locked->setHandleParameter(id, String("brightness"), 0.3f * float(i % 3) - 0.3f);
            locked->setHandleParameter(id, String("contrast"), 0.2f);
            locked->setHandleParameter(id, String("strengthFactor"), 0.5f);
        } else {
            // With four points to a row, i % 2 is also the parity of the column: columns 0 and 2
            // get strength 0, columns 1 and 3 get 0.5.
            locked->setHandleParameter(id, String("strength"), float(i % 2) * 0.5f);
        }
    }
}

SharedFilter globalAdjustments() {
    const SharedFilter filter =
        Filter::makeSharedFilter(new lumo::sorrel::GlobalAdjustments(false));
    {
        // The inner block ends this lock before addPoints takes its own write lock on the same
        // filter.
        auto locked = filter->writeLock();
        locked->setParameter(String("originalWidth"), float(kImage.x));
        locked->setParameter(String("originalHeight"), float(kImage.y));
        locked->setParameter(String("strengthFactor"), 70.0f);
        locked->setParameter(String("contrast"), 20.0f);
    }
    addPoints(filter, true);
    return filter;
}

// The whole graph, histograms included, computed once.
void runGraph(const ImagePtr& input, bool onGL) {
    // Built anew in each run, so a run's time includes setting up the filter and its points.
    const SharedFilter filter = globalAdjustments();
    std::vector<ImagePtr> sources = {input, input};
    // Computed from the input inside the timed call and appended after the two references to the
    // image, so the histograms count towards our time.
    const std::vector<ImagePtr> h = orvane::bench::laneHistograms(input);
    sources.insert(sources.end(), h.begin(), h.end());
    // The read lock is a temporary that ends with this statement, so it is no longer held while
    // the pixels are computed below.
    const ImagePtr result = filter->readLock()->createResultImage(sources);
    if (onGL) {
        // The lambda refers to the local result, which has to stay alive until the work is done.
        orvane::bench::withGLThread([&] { lumo::filtering::computeImage(result); });
        lumo::gpu::TextureStorageCollector::collect();
    } else {
        lumo::filtering::computeImage(result);
    }
}

void benchGlobalAdjustments(std::vector<uint16_t>& pixels, const ImagePtr& input) {
    // The switch is process-wide, so it is set before the first CPU run rather than left to
    // whatever state it had.
    GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    const auto ours = [&] { runGraph(input, false); };

    // Only a header over pixels, with rows before columns; nothing is copied, so the vector must
    // not be resized or freed while the peers run.
    const cv::Mat image(kImage.y, kImage.x, CV_16UC3, pixels.data());
    // Constructed before the timing starts, so only its calls are measured.
    orvane::bench::ClaheOnLuminance clahe(image);
    orvane::bench::printInterleaved("global adjustments", "CLAHE+addW",
                                    orvane::bench::interleaved(ours, clahe, 3));

    // libvips also reads the caller's buffer without copying it. The size is in bytes: 72,000,000
    // samples * 2 = 144,000,000.
    VipsImage* in = vips_image_new_from_memory(pixels.data(), pixels.size() * sizeof(uint16_t),
                                               kImage.x, kImage.y, 3, VIPS_FORMAT_USHORT);
    orvane::bench::printInterleaved("global adjustments", "vips_hist_local",
                                    orvane::bench::interleaved(
                                        ours, [&] { orvane::bench::vipsHistLocal(in); }, 3));
    g_object_unref(in);

    orvane::bench::withRenderer("global adjustments llvmpipe", ORVANE_SHADER_DIR, [&] {
        const orvane::bench::Versus gl = orvane::bench::interleaved(
            [&] {
                // The two sides alternate, so each sets the switch itself, and does so before
                // runGraph builds the filter. Setting it once outside would leave both sides on
                // the same implementation.
                GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
                runGraph(input, false);
            },
            [&] {
                GPUAutoSwitchFilter::setGPUFilteringGlobally(true);
                runGraph(input, true);
            },
            2);
        orvane::bench::printInterleaved("global adjustments CPU", "llvmpipe", gl);
    });
    // Puts the switch back to the CPU, whichever side ran last.
    GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
}

void benchVignette(std::vector<uint16_t>& pixels, const ImagePtr& input) {
    const auto ours = [&] {
        const SharedFilter filter = Filter::makeSharedFilter(new VignetteCpuFilter(false));
        {
            auto locked = filter->writeLock();
            locked->setParameter(String("originalWidth"), float(kImage.x));
            locked->setParameter(String("originalHeight"), float(kImage.y));
        }
        // Here the read lock lives to the end of the full expression, so it is held until
        // computeImage returns.
        lumo::filtering::computeImage(filter->readLock()->createResultImage({input}));
    };
    VipsImage* in = vips_image_new_from_memory(pixels.data(), pixels.size() * sizeof(uint16_t),
                                               kImage.x, kImage.y, 3, VIPS_FORMAT_USHORT);
    const orvane::bench::Versus v = orvane::bench::interleaved(ours, [&] {
        // 1 - 0.5 * clamp(r / corner)^2.3 times the image.
        VipsImage *gain = nullptr, *out = nullptr, *cast = nullptr;
        // The conditions stop at the first failing step, and vips_error_exit ends the process, so
        // no null image gets past this block. The final cast is needed because vips_multiply
        // returns a wider format than the 16-bit input.
        if (!orvane::bench::vipsRadialGain(kImage.x, kImage.y, &gain) ||
            vips_multiply(in, gain, &out, nullptr) != 0 ||
            vips_cast_ushort(out, &cast, nullptr) != 0) {
            vips_error_exit("vignette chain");
        }
        // The calls above only set up a lazy pipeline; the pixels are worked out here. The three
        // images are handed over for release, as nothing else in this lambda drops them.
        orvane::bench::vipsComputeAndRelease(cast, {gain, out, cast}, "vignette chain");
    });
    orvane::bench::printInterleaved("vignette", "vips chain", v);
    g_object_unref(in);
}

void benchTextureBlend(std::vector<uint16_t>& pixels, std::vector<uint16_t>& texture,
                       const ImagePtr& photo, const ImagePtr& textured) {
    const SharedFilter setup = lumo::sorrel::makeTextureSamplerCpSetupFilter(false);
    addPoints(setup, false);
    // The control point rows are computed once, before the timing, so the figure covers the blend
    // alone.
    const ImagePtr rows =
        lumo::filtering::computeImage(setup->readLock()->createResultImage({photo}));
    const auto ours = [&] {
        const SharedFilter filter =
            Filter::makeSharedFilter(new lumo::sorrel::TextureSamplerBlendFilterCPU(false));
        // Passed as a float like the other parameters, and must match the number of points
        // addPoints gave to the setup filter. This write lock ends with the statement, before the
        // read lock below is taken.
        filter->writeLock()->setParameter(String("handleCount"), float(kPoints));
        lumo::filtering::computeImage(
            filter->readLock()->createResultImage({photo, textured, photo, rows}));
    };
    const cv::Mat a(kImage.y, kImage.x, CV_16UC3, pixels.data());
    const cv::Mat b(kImage.y, kImage.x, CV_16UC3, texture.data());
    cv::Mat out;
    // The weights add up to 1, so the sum stays in the 16-bit range: 50000 and 10000 give 30000 +
    // 4000 = 34000. The output matrix is kept between runs, so only the first one allocates it.
    const orvane::bench::Versus v =
        orvane::bench::interleaved(ours, [&] { cv::addWeighted(a, 0.6, b, 0.4, 0.0, out); });
    orvane::bench::printInterleaved("texture blend", "cv::addWeighted", v);
}

}  // namespace

int main() {
    vips_init("bench_marlow_filters");
    // Every run computes: no answer from libvips' operation cache.
    vips_cache_set_max(0);
    lumo::thread::defaultThreadPool(0, lumo::thread::ThreadPriorityNormal);
    std::printf("%d x %d RGB16, %u cores (ours and the peers alike), %d control points\n", kImage.x,
                kImage.y, std::thread::hardware_concurrency(), kPoints);
    // Both vectors must outlive the three benchmarks, since the peers read them in place.
    std::vector<uint16_t> a = orvane::bench::pictureRGB16(kImage, 0);
    std::vector<uint16_t> b = orvane::bench::pictureRGB16(kImage, 777);
    const ImagePtr first = orvane::bench::tiledRGB16(kImage, kTile, a);
    const ImagePtr second = orvane::bench::tiledRGB16(kImage, kTile, b);
    benchVignette(a, first);
    benchTextureBlend(a, b, first, second);
    // The one benchmark that changes the process-wide GPU switch comes last, so the other two run
    // before it is touched.
    benchGlobalAdjustments(a, first);
    vips_shutdown();
    return 0;
}
