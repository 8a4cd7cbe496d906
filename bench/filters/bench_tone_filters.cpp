// The tone filters against peers on the same pixels, each side on all cores, on one
// deterministic 6000 x 4000 image:
// - levels and curves (all five curves bent) on 16-bit RGB against vips_maplut with a
//   65536-entry table per channel, and on 8-bit RGB against cv::LUT; on the CPU and, with an
//   EGL display, on the GPU (Mesa's llvmpipe);
// - the histogram (256 bins) of the 16-bit image against vips_hist_find and cv::calcHist.
// Prints the median of several runs and the peer's time over ours.
#include <vips/vips.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/filters/BenchImages.h"
#include "common/libs/stdlib/text/convert.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "filtering/ComputeImage.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/HistogramFilter.h"
#include "filters/LevelsAndCurvesFilter2.h"
#include "gpu/Renderer.h"
#include "gpu/TextureImageStorage.h"
#include "gpu/gl2/RendererGL.h"
#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"
#include "imaging/TilingImageSource.h"
#include "platform/gl/HeadlessContext.h"

namespace {

using namespace orvane::bench;

double seconds(const std::function<void()>& work, int runs = 5) {
    return medianSeconds(work, {runs, 20.0, true});
}
using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::math::Vec2i;
using namespace lumo::imaging;
using String = lumo::filtering::FilterData::String;

const Vec2i kImage(6000, 4000);
const int kTile = 256;

// The image as tiles and as one interleaved buffer.
template <RawPixelFormat PF>
ImagePtr tiledImage(const std::vector<SampleOf<PF>>& pixels) {
    const int columns = (kImage.x + kTile - 1) / kTile;
    const int rows = (kImage.y + kTile - 1) / kTile;
    TilingImageSource::Grid grid{uint64_t(columns), uint64_t(rows)};
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const Vec2i size(std::min(kTile, kImage.x - c * kTile),
                             std::min(kTile, kImage.y - r * kTile));
            const auto t = ImageTile::create(size, PF, DrawParameters());
            auto data = t->getTargetStorage<RawImageStorage>()->template getDataTarget<PF>();
            for (int y = 0; y < size.y; ++y) {
                const size_t offset = (size_t(r * kTile + y) * kImage.x + size_t(c * kTile)) * 3;
                std::copy(pixels.begin() + long(offset), pixels.begin() + long(offset) + size.x * 3,
                          data->line(y));
            }
            grid(uint64_t(c), uint64_t(r)) = t;
        }
    }
    return Image::create(TilingImageSource::create(kImage, Vec2i(kTile, kTile), grid, PF));
}

String name(const char* prefix, const char* suffix) {
    return String(prefix, lumo::text::MrmCopy) + suffix;
}

SharedFilter levelsFilter(bool gpu) {
    const SharedFilter filter =
        Filter::makeSharedFilter(new lumo::filtering::LevelsAndCurvesFilter2(true));
    auto* switching = static_cast<lumo::filtering::GPUAutoSwitchFilter*>(filter->unsafeGet());
    switching->switchImplementation(gpu);
    const auto f = filter->writeLock();
    for (const char* c : {"RGB", "R", "G", "B", "SmartBrightness"}) {
        f->setParameter(name(c, "numPoints"), 3.0f);
        f->setParameter(name(c, "point2"), 0.4f, 0.5f);
        f->setParameter(name(c, "gamma"), 0.1f);
    }
    f->setParameter(String("strength"), 80.0f);
    return filter;
}

// What a per-channel lookup costs the peers: one table per channel of `entries` values.
template <typename T>
std::vector<T> lutOf(int entries) {
    std::vector<T> lut(size_t(entries) * 3);
    for (int i = 0; i < entries; ++i) {
        for (int c = 0; c < 3; ++c) {
            const double x = double(i) / (entries - 1);
            lut[size_t(i) * 3 + size_t(c)] = T(std::pow(x, 0.8 + 0.1 * c) * (entries - 1) + 0.5);
        }
    }
    return lut;
}

void bench() {
    std::vector<uint16_t> pixels16(size_t(kImage.x) * kImage.y * 3);
    std::vector<uint8_t> pixels8(pixels16.size());
    for (int y = 0; y < kImage.y; ++y) {
        for (int x = 0; x < kImage.x; ++x) {
            for (int c = 0; c < 3; ++c) {
                const size_t i = (size_t(y) * kImage.x + x) * 3 + size_t(c);
                pixels16[i] = sampleAt(x, y, c);
                pixels8[i] = uint8_t(pixels16[i] >> 8);
            }
        }
    }
    const ImagePtr input16 = tiledImage<PfRGB16>(pixels16);
    const ImagePtr input8 = tiledImage<PfRGB8>(pixels8);

    VipsImage* vips16 = vips_image_new_from_memory(pixels16.data(), pixels16.size() * 2, kImage.x,
                                                   kImage.y, 3, VIPS_FORMAT_USHORT);
    const std::vector<uint16_t> lut16 = lutOf<uint16_t>(65536);
    VipsImage* vipsLut =
        vips_image_new_from_memory(lut16.data(), lut16.size() * 2, 65536, 1, 3, VIPS_FORMAT_USHORT);
    const double maplut = seconds([&] {
        VipsImage* out = nullptr;
        vips_maplut(vips16, &out, vipsLut, nullptr);
        void* result = vips_image_write_to_memory(out, nullptr);
        g_free(result);
        g_object_unref(out);
    });
    const cv::Mat mat8(kImage.y, kImage.x, CV_8UC3, pixels8.data());
    const std::vector<uint8_t> lut8 = lutOf<uint8_t>(256);
    const cv::Mat cvLut(1, 256, CV_8UC3, const_cast<uint8_t*>(lut8.data()));
    cv::Mat lutOut;
    const double cvLutTime = seconds([&] { cv::LUT(mat8, cvLut, lutOut); });

    const auto levels = [](const ImagePtr& input, bool gpu) {
        const SharedFilter filter = levelsFilter(gpu);
        const ImagePtr result = filter->readLock()->createResultImage({input});
        if (gpu) {
            withGLThread([&] { lumo::filtering::computeImage(result); });
            lumo::gpu::TextureStorageCollector::collect();
        } else {
            lumo::filtering::computeImage(result);
        }
    };
    const double levels16 = seconds([&] { levels(input16, false); });
    const double levels8 = seconds([&] { levels(input8, false); });
    orvane::bench::printVersus("levels 16-bit", levels16, "vips_maplut 16-bit", maplut);
    orvane::bench::printVersus("levels 8-bit", levels8, "cv::LUT 8-bit", cvLutTime);

    const double histogram = seconds([&] {
        const SharedFilter filter =
            Filter::makeSharedFilter(new lumo::filtering::HistogramFilter());
        lumo::filtering::computeImage(filter->readLock()->createResultImage({input16}));
    });
    const double histFind = seconds([&] {
        VipsImage* out = nullptr;
        vips_hist_find(vips16, &out, nullptr);
        void* result = vips_image_write_to_memory(out, nullptr);
        g_free(result);
        g_object_unref(out);
    });
    const cv::Mat mat16(kImage.y, kImage.x, CV_16UC3, pixels16.data());
    const double calcHist = seconds([&] {
        for (int c = 0; c < 3; ++c) {
            const int channels[] = {c};
            const int sizes[] = {256};
            const float range[] = {0.0f, 65536.0f};
            const float* ranges[] = {range};
            cv::Mat hist;
            cv::calcHist(&mat16, 1, channels, cv::Mat(), hist, 1, sizes, ranges);
        }
    });
    orvane::bench::printVersus("histogram 16-bit", histogram, "vips_hist_find 16-bit", histFind);
    orvane::bench::printVersus("histogram 16-bit", histogram, "cv::calcHist 3 x 256 bins",
                               calcHist);

    withRenderer("levels llvmpipe", ORVANE_SHADER_DIR, [&] {
        const double gpu = seconds([&] { levels(input16, true); }, 3);
        orvane::bench::printVersus("levels llvmpipe", gpu, "levels CPU 16-bit", levels16);
    });
    g_object_unref(vipsLut);
    g_object_unref(vips16);
}

}  // namespace

int main() {
    vips_init("bench_tone_filters");
    // Every run computes: no answer from libvips' operation cache.
    vips_cache_set_max(0);
    lumo::thread::defaultThreadPool(0, lumo::thread::ThreadPriorityNormal);
    std::printf("threads: %u (ours and the peers alike)\n", std::thread::hardware_concurrency());
    bench();
    vips_shutdown();
    return 0;
}
