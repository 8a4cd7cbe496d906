// The pinch and the gradient diffusion against peers on one deterministic 6000 x 4000 16-bit
// RGB image, every side on all cores, ours and the peer interleaved rep by rep:
// - the pinch ("strength" 60, one factor for all channels) against cv::remap (bilinear, edge
//   pixels repeated) and vips_mapim (bilinear, extend by copy), both reading one map of source
//   positions built beforehand from the pinch's own point mapping; building the map is not
//   timed;
// - the gradient diffusion (defaults, mode 3, one channel) on the CPU against the same filter's
//   GPU side on Mesa's llvmpipe, with an EGL display.
// Prints the medians, the median of the per-rep ratios, the busy cores and the load.
#include <vips/vips.h>

#include <cstdio>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/filters/BenchImages.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "filtering/ComputeImage.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/GradfixFilterGPU.h"
#include "filters/PinchCPU.h"
#include "filters/PinchWarp.h"
#include "gpu/TextureImageStorage.h"
#include "imaging/Image.h"

namespace {

using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;

const Vec2i kImage(6000, 4000);
const int kTile = 256;

SharedFilter pinchFilter() {
    const SharedFilter filter = Filter::makeSharedFilter(new lumo::filtering::PinchCPU(false));
    filter->writeLock()->setParameter(String("strength"), 60.0f);
    return filter;
}

// The source position of every output pixel, as (x, y) pairs with pixel centres at whole
// numbers, from the pinch's point mapping; the setting has one factor for all channels.
std::vector<float> pinchMap() {
    const lumo::filtering::PinchFrame frame(kImage);
    const lumo::filtering::PinchCoefficients k =
        lumo::filtering::computePinchCoefficients(*pinchFilter()->readLock(), frame.hx, frame.hy);
    std::vector<float> map(size_t(kImage.x) * kImage.y * 2);
    for (int y = 0; y < kImage.y; ++y) {
        for (int x = 0; x < kImage.x; ++x) {
            float qx = 0;
            float qy = 0;
            const bool scaled = lumo::filtering::pinchRay(k, frame.centredX(x + 0.5f),
                                                          frame.centredY(y + 0.5f), qx, qy);
            float sx = 0;
            float sy = 0;
            frame.sourceOf(qx, qy, scaled ? k.e[0] : 1.0f, sx, sy);
            float* at = map.data() + (size_t(y) * kImage.x + x) * 2;
            at[0] = sx - 0.5f;
            at[1] = sy - 0.5f;
        }
    }
    return map;
}

void benchPinch(std::vector<uint16_t>& pixels, const ImagePtr& input) {
    const auto ours = [&] {
        lumo::filtering::computeImage(pinchFilter()->readLock()->createResultImage({input}));
    };
    std::vector<float> map = pinchMap();

    const cv::Mat image(kImage.y, kImage.x, CV_16UC3, pixels.data());
    const cv::Mat positions(kImage.y, kImage.x, CV_32FC2, map.data());
    cv::Mat remapped;
    const orvane::bench::Versus remap = orvane::bench::interleaved(ours, [&] {
        cv::remap(image, remapped, positions, cv::noArray(), cv::INTER_LINEAR,
                  cv::BORDER_REPLICATE);
    });
    orvane::bench::printInterleaved("pinch", "cv::remap", remap);

    VipsImage* in = vips_image_new_from_memory(pixels.data(), pixels.size() * sizeof(uint16_t),
                                               kImage.x, kImage.y, 3, VIPS_FORMAT_USHORT);
    VipsImage* index = vips_image_new_from_memory(map.data(), map.size() * sizeof(float), kImage.x,
                                                  kImage.y, 2, VIPS_FORMAT_FLOAT);
    VipsInterpolate* bilinear = vips_interpolate_new("bilinear");
    const orvane::bench::Versus mapim = orvane::bench::interleaved(ours, [&] {
        VipsImage* out = nullptr;
        if (vips_mapim(in, &out, index, "interpolate", bilinear, "extend", VIPS_EXTEND_COPY,
                       nullptr) != 0) {
            vips_error_exit("vips_mapim");
        }
        void* result = vips_image_write_to_memory(out, nullptr);
        if (!result) {
            vips_error_exit("vips_mapim");
        }
        g_free(result);
        g_object_unref(out);
    });
    orvane::bench::printInterleaved("pinch", "vips_mapim", mapim);
    g_object_unref(bilinear);
    g_object_unref(index);
    g_object_unref(in);
}

// The same switch filter on each side, moved between them by the process-wide switch, its tiles
// computed on a worker while this thread runs the OpenGL jobs.
void benchGradfix(const ImagePtr& input, const ImagePtr& processed) {
    using lumo::filtering::GPUAutoSwitchFilter;
    orvane::bench::withRenderer("gradfix llvmpipe", ORVANE_SHADER_DIR, [&] {
        const auto make = [&](bool onGPU) {
            GPUAutoSwitchFilter::setGPUFilteringGlobally(onGPU);
            const SharedFilter filter =
                Filter::makeSharedFilter(new lumo::filtering::GradfixFilter(3, 1, false));
            filter->writeLock()->setParameter(String("originalWidth"), float(kImage.x));
            return filter;
        };
        if (!static_cast<const GPUAutoSwitchFilter*>(make(true)->readLock().get())
                 ->usesGPUImplementation()) {
            std::printf("gradfix llvmpipe skipped: the margin does not fit a GPU patch\n");
            return;
        }
        const auto run = [&](bool onGPU) {
            const SharedFilter filter = make(onGPU);
            const ImagePtr result = filter->readLock()->createResultImage({input, processed});
            orvane::bench::withGLThread([&] { lumo::filtering::computeImage(result); });
            lumo::gpu::TextureStorageCollector::collect();
        };
        const orvane::bench::Versus v =
            orvane::bench::interleaved([&] { run(false); }, [&] { run(true); }, 3);
        orvane::bench::printInterleaved("gradfix CPU", "llvmpipe", v);
    });
}

}  // namespace

int main() {
    vips_init("bench_pinch_gradfix");
    // Every run computes: no answer from libvips' operation cache.
    vips_cache_set_max(0);
    lumo::thread::defaultThreadPool(0, lumo::thread::ThreadPriorityNormal);
    std::printf("%d x %d RGB16, %u cores (ours and the peers alike)\n", kImage.x, kImage.y,
                std::thread::hardware_concurrency());
    std::vector<uint16_t> a = orvane::bench::pictureRGB16(kImage, 0);
    const std::vector<uint16_t> b = orvane::bench::pictureRGB16(kImage, 777);
    const ImagePtr first = orvane::bench::tiledRGB16(kImage, kTile, a);
    const ImagePtr second = orvane::bench::tiledRGB16(kImage, kTile, b);
    benchPinch(a, first);
    benchGradfix(first, second);
    vips_shutdown();
    return 0;
}
