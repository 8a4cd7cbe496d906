// The fast blur against full Gaussian blurs of the same sigma, on one deterministic
// 6000 x 4000 16-bit RGB image, each side on all cores, interleaved: cv::GaussianBlur (kernel
// of +-3 sigma, replicated border) and vips_gaussblur (kernel cut at 1/256 of its peak). The
// fast blur renders level 0 at full resolution from the image's halving pyramid, which the
// application keeps for its preview anyway: the pyramid is built once, untimed, and its time
// is printed on its own. "blurRadius" 0.01 and 0.05 of the diagonal are sigmas of 72.1 and
// 360.6 pixels. Last, the CPU side against its GPU twin on Mesa's llvmpipe at 0.01.
#include <vips/vips.h>

#include <cmath>
#include <cstdio>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/filters/BenchImages.h"
#include "bench/filters/VipsGaussBlur.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "filtering/ComputeImage.h"
#include "filters/FastBlurFilter.h"
#include "filters/FastBlurFilterGPU.h"
#include "filters/ScalingOps.h"
#include "gpu/TextureImageStorage.h"

namespace {

using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::ImagePyramidPtr;
using lumo::filtering::SharedFilter;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;

const Vec2i kImage(6000, 4000);
const int kTile = 256;

// The largest difference between our 16-bit result and a peer's, in 16-bit steps, inside the
// image less a margin where the borders are handled differently.
double largestSteps(const ImagePtr& ours, const cv::Mat& peer, int margin) {
    const std::vector<uint16_t> pixels = [&] {
        std::vector<uint16_t> p(size_t(kImage.x) * kImage.y * 3);
        const auto layout = ours->tileLayout();
        for (int r = 0; r < layout.tileCount.y; ++r) {
            for (int c = 0; c < layout.tileCount.x; ++c) {
                const lumo::math::Recti rect = layout.tileRect(c, r) & lumo::math::Recti(kImage);
                const auto data = ours->getTile(c, r, false)
                                      ->getStorage<lumo::imaging::RawImageStorage>()
                                      ->getData<lumo::imaging::PfRGB16>();
                for (int y = 0; y < rect.height(); ++y) {
                    for (int x = 0; x < rect.width(); ++x) {
                        std::copy_n(
                            data->pixel(x, y), 3,
                            p.data() +
                                (size_t(rect.mins.y + y) * kImage.x + size_t(rect.mins.x + x)) * 3);
                    }
                }
            }
        }
        return p;
    }();
    double worst = 0;
    for (int y = margin; y < kImage.y - margin; y += 7) {
        const uint16_t* row = peer.ptr<uint16_t>(y);
        for (int x = margin; x < kImage.x - margin; ++x) {
            for (int c = 0; c < 3; ++c) {
                const double d = std::fabs(double(pixels[(size_t(y) * kImage.x + x) * 3 + c]) -
                                           double(row[x * 3 + c]));
                worst = std::max(worst, d);
            }
        }
    }
    return worst;
}

void benchRadius(float blurRadius, const ImagePyramidPtr& pyramid, const cv::Mat& matrix,
                 VipsImage* vipsIn, int reps) {
    const double sigma = blurRadius * std::hypot(double(kImage.x), double(kImage.y));
    const SharedFilter blur = lumo::filtering::createFastBlurFilter(false, lumo::imaging::PfRGB16);
    {
        auto f = blur->writeLock();
        f->setParameter(String("originalWidth"), float(kImage.x));
        f->setParameter(String("originalHeight"), float(kImage.y));
        f->setParameter(String("blurRadius"), blurRadius);
    }
    const ImagePyramidPtr result = blur->writeLock()->createResultImagePyramid({pyramid});
    ImagePtr ours;
    const auto runOurs = [&] {
        // The filter caches no tiles: every run computes the whole level.
        ours = lumo::filtering::computeImage(result->level(0));
    };
    const int radius = int(std::ceil(3.0 * sigma));
    cv::Mat cvOut;
    const auto runCv = [&] {
        cv::GaussianBlur(matrix, cvOut, cv::Size(2 * radius + 1, 2 * radius + 1), sigma, sigma,
                         cv::BORDER_REPLICATE);
    };
    char what[64];
    std::snprintf(what, sizeof what, "fast blur %.2f", blurRadius);
    const orvane::bench::Versus cv = orvane::bench::interleaved(runOurs, runCv, reps);
    orvane::bench::printInterleaved(what, "GaussianBlur", cv);
    std::printf("%-24s sigma %.1f px, largest difference to GaussianBlur %.0f of 65535\n", "",
                sigma, largestSteps(ours, cvOut, radius));
    const auto runVips = [&] { orvane::bench::vipsGaussBlurIntoMemory(vipsIn, sigma); };
    orvane::bench::printInterleaved(what, "gaussblur",
                                    orvane::bench::interleaved(runOurs, runVips, reps));
}

// The two sides the switch chooses between, level 0 at full resolution.
void benchTwins(float blurRadius, const ImagePyramidPtr& pyramid) {
    const auto blur = [&](Filter* filter) {
        const SharedFilter shared = Filter::makeSharedFilter(filter);
        const auto f = shared->writeLock();
        f->setParameter(String("originalWidth"), float(kImage.x));
        f->setParameter(String("originalHeight"), float(kImage.y));
        f->setParameter(String("blurRadius"), blurRadius);
        return shared;
    };
    // Filters and images are made per run, so that the GPU's textures go before the renderer.
    const auto run = [&](bool onGPU) {
        const SharedFilter filter =
            onGPU ? blur(new lumo::filtering::FastBlurFilterGPU(false, lumo::imaging::PfRGB16))
                  : blur(new lumo::filtering::FastBlurFilterCPU(lumo::imaging::PfRGB16, false));
        const ImagePtr result = filter->writeLock()->createResultImagePyramid({pyramid})->level(0);
        if (!onGPU) {
            lumo::filtering::computeImage(result);
            return;
        }
        orvane::bench::withGLThread([&] { lumo::filtering::computeImage(result); });
        lumo::gpu::TextureStorageCollector::collect();
    };
    orvane::bench::withRenderer("fast blur llvmpipe", ORVANE_SHADER_DIR, [&] {
        char what[64];
        std::snprintf(what, sizeof what, "fast blur %.2f CPU", blurRadius);
        orvane::bench::printInterleaved(
            what, "llvmpipe",
            orvane::bench::interleaved([&] { run(false); }, [&] { run(true); }, 3));
    });
}

}  // namespace

int main(int argc, char** argv) {
    // "twins" runs the CPU / llvmpipe row alone: the peers' full Gaussians take many minutes.
    const bool twinsOnly = argc > 1 && std::string(argv[1]) == "twins";
    vips_init("bench_fast_blur");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    lumo::thread::defaultThreadPool(0, lumo::thread::ThreadPriorityNormal);
    std::printf("threads: %u (ours and the peers alike)\n", std::thread::hardware_concurrency());
    const std::vector<uint16_t> pixels = orvane::bench::pictureRGB16(kImage);
    const ImagePtr input = orvane::bench::tiledRGB16(kImage, kTile, pixels);
    ImagePyramidPtr pyramid;
    const double pyramidTime = orvane::bench::medianSeconds(
        [&] {
            pyramid = lumo::filtering::computeImagePyramid(lumo::filtering::createImagePyramid(
                input, lumo::filtering::Progress(), 1.0f, 1.0f));
        },
        {1, 1e9, false});
    std::printf("%-24s %9.2f ms (untimed in the rows below)\n", "halving pyramid",
                pyramidTime * 1e3);
    cv::Mat matrix(kImage.y, kImage.x, CV_16UC3, const_cast<uint16_t*>(pixels.data()));
    VipsImage* vipsIn = vips_image_new_from_memory(pixels.data(), pixels.size() * 2, kImage.x,
                                                   kImage.y, 3, VIPS_FORMAT_USHORT);
    if (!twinsOnly) {
        benchRadius(0.01f, pyramid, matrix, vipsIn, 1);
        benchRadius(0.05f, pyramid, matrix, vipsIn, 1);
    }
    benchTwins(0.01f, pyramid);
    g_object_unref(vipsIn);
    vips_shutdown();
    return 0;
}
