// The colour effects' blur stage and blend against OpenCV and libvips, on one deterministic
// 6000 x 4000 16-bit RGB image, each side on all cores, interleaved: the 16-bit CPU blur at
// absolute sigmas of 10 and 40 pixels (recursive Gaussian, tile by tile) against
// cv::GaussianBlur (kernel of +-3 sigma, replicated border) and vips_gaussblur (kernel cut at
// 1/256 of its peak), and at 721 pixels (the default radius 0.1 of this image: the box
// approximation, once for the level) on its own, since the peers' kernels of that size run for
// tens of minutes; the blend of two images at 30 % against cv::addWeighted. Peak memory is the
// growth of the process's resident peak over one run of each side alone.
#include <vips/vips.h>

#include <cstdio>
#include <cstring>
#include <fstream>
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
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlendFilter/BlendCpuFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurFilter/BlurFilter/BlurFilterCPUTemplate.h"

namespace {

using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;

const Vec2i kImage(6000, 4000);
const int kTile = 256;

// The resident peak of the process in MiB, "VmHWM" of its status.
double residentPeakMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0.0;
}

// How far one run of `work` raises the resident peak above the memory held before it, in MiB.
double peakGrowthMiB(const std::function<void()>& work) {
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = residentPeakMiB();
    work();
    return residentPeakMiB() - before;
}

void benchBlur(double sigma, const ImagePtr& input, const cv::Mat& matrix, VipsImage* vipsIn,
               bool peers) {
    ImagePtr ours;
    const auto runOurs = [&] {
        // A new filter per run: the blur caches its tiles.
        const SharedFilter blur = Filter::makeSharedFilter(new BlurFilterCPU16());
        blur->writeLock()->setParameter(String("absoluteRadius"), float(sigma));
        ours = lumo::filtering::computeImage(blur->writeLock()->createResultImage({input}));
        ours = ImagePtr();
    };
    char what[64];
    std::snprintf(what, sizeof what, "blur sigma %.0f", sigma);
    if (!peers) {
        const double seconds = orvane::bench::medianSeconds(runOurs, {1, 1e9, false});
        std::printf("%-24s ours %9.2f ms  peak +%.0f MiB\n", what, seconds * 1e3,
                    peakGrowthMiB(runOurs));
        return;
    }
    const int radius = int(std::ceil(3.0 * sigma));
    cv::Mat cvOut;
    const auto runCv = [&] {
        cv::GaussianBlur(matrix, cvOut, cv::Size(2 * radius + 1, 2 * radius + 1), sigma, sigma,
                         cv::BORDER_REPLICATE);
    };
    orvane::bench::printInterleaved(what, "GaussianBlur",
                                    orvane::bench::interleaved(runOurs, runCv, 3));
    const auto runVips = [&] { orvane::bench::vipsGaussBlurIntoMemory(vipsIn, sigma); };
    orvane::bench::printInterleaved(what, "gaussblur",
                                    orvane::bench::interleaved(runOurs, runVips, 3));
    std::printf("%-24s peak ours +%.0f MiB  GaussianBlur +%.0f MiB  gaussblur +%.0f MiB\n", "",
                peakGrowthMiB(runOurs), peakGrowthMiB(runCv), peakGrowthMiB(runVips));
}

void benchBlend(const ImagePtr& a, const ImagePtr& b, const cv::Mat& ma, const cv::Mat& mb) {
    const auto runOurs = [&] {
        // Without tile caching, every run computes the whole image.
        const SharedFilter blend = Filter::makeSharedFilter(new BlendCpuFilter(false));
        blend->writeLock()->setParameter(String("blending"), 30.0f);
        lumo::filtering::computeImage(blend->writeLock()->createResultImage({a, b}));
    };
    cv::Mat out;
    const auto runCv = [&] { cv::addWeighted(ma, 0.7, mb, 0.3, 0.0, out); };
    orvane::bench::printInterleaved("blend 30 %", "addWeighted",
                                    orvane::bench::interleaved(runOurs, runCv, 7));
}

}  // namespace

int main() {
    vips_init("bench_blur_blend");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    lumo::thread::defaultThreadPool(0, lumo::thread::ThreadPriorityNormal);
    std::printf("threads: %u (ours and the peers alike)\n", std::thread::hardware_concurrency());
    const std::vector<uint16_t> pixels = orvane::bench::pictureRGB16(kImage);
    const std::vector<uint16_t> shifted = orvane::bench::pictureRGB16(kImage, 7);
    const ImagePtr input = orvane::bench::tiledRGB16(kImage, kTile, pixels);
    const ImagePtr second = orvane::bench::tiledRGB16(kImage, kTile, shifted);
    cv::Mat matrix(kImage.y, kImage.x, CV_16UC3, const_cast<uint16_t*>(pixels.data()));
    cv::Mat matrix2(kImage.y, kImage.x, CV_16UC3, const_cast<uint16_t*>(shifted.data()));
    VipsImage* vipsIn = vips_image_new_from_memory(pixels.data(), pixels.size() * 2, kImage.x,
                                                   kImage.y, 3, VIPS_FORMAT_USHORT);
    benchBlend(input, second, matrix, matrix2);
    benchBlur(10.0, input, matrix, vipsIn, true);
    benchBlur(40.0, input, matrix, vipsIn, true);
    benchBlur(721.0, input, matrix, vipsIn, false);
    g_object_unref(vipsIn);
    vips_shutdown();
    return 0;
}
