// Times the preview's box reduction of one deterministic 6000 x 4000 16-bit RGB
// image (the host's 0 to 32768 range, interleaved) into a preview buffer at 1/4
// (the image fitted into about 1500 x 1000) and its copy at 100 %, beside libvips
// (vips_shrink) and OpenCV (cv::resize with INTER_AREA) on the same data in the
// same run, single-threaded on every side. Prints the median times, the peers'
// time over ours and megapixels of source per second.
#include <vips/vips.h>

#include <cstdint>
#include <cstdio>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <random>
#include <vector>

#include "bench/BenchTiming.h"
#include "classic/preview/HostCopy.h"

namespace {

constexpr int kWidth = 6000, kHeight = 4000, kChannels = 3, kScale = 4;

std::vector<uint16_t> Image() {
    std::vector<uint16_t> image(size_t(kWidth) * kHeight * kChannels);
    std::mt19937 random(17);
    for (size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<uint16_t>(random() % 32769);
    }
    return image;
}

double MegapixelsPerSecond(double seconds) {
    return double(kWidth) * kHeight / seconds / 1e6;
}

}  // namespace

int main(int, char** argv) {
    if (VIPS_INIT(argv[0])) {
        vips_error_exit(nullptr);
    }
    vips_concurrency_set(1);
    cv::setNumThreads(1);
    const std::vector<uint16_t> image = Image();
    const long col = kChannels * 2, row = long(kWidth) * kChannels * 2;
    const int outWidth = (kWidth + kScale - 1) / kScale,
              outHeight = (kHeight + kScale - 1) / kScale;
    std::vector<uint16_t> reduced(size_t(outWidth) * outHeight * kChannels);
    std::vector<uint16_t> copied(image.size());
    const orvane::bench::Runs runs{5, 20.0, true};

    const double ours = orvane::bench::medianSeconds(
        [&] {
            copyData<uint16_t>(kChannels, kScale, kWidth, kHeight, col, row, 2, image.data(),
                               outWidth, outHeight, col, long(outWidth) * col, 2, reduced.data());
        },
        runs);
    VipsImage* in = vips_image_new_from_memory(image.data(), image.size() * 2, kWidth, kHeight,
                                               kChannels, VIPS_FORMAT_USHORT);
    const double vips = orvane::bench::medianSeconds(
        [&] {
            VipsImage* shrunk = nullptr;
            if (vips_shrink(in, &shrunk, double(kScale), double(kScale), nullptr)) {
                vips_error_exit(nullptr);
            }
            VipsImage* out = vips_image_new_memory();
            if (vips_image_write(shrunk, out)) {
                vips_error_exit(nullptr);
            }
            g_object_unref(out);
            g_object_unref(shrunk);
        },
        runs);
    g_object_unref(in);
    const cv::Mat source(kHeight, kWidth, CV_16UC3, const_cast<uint16_t*>(image.data()));
    cv::Mat cvOut;
    const double opencv = orvane::bench::medianSeconds(
        [&] { cv::resize(source, cvOut, cv::Size(outWidth, outHeight), 0, 0, cv::INTER_AREA); },
        runs);
    orvane::bench::printVersus("reduce 1/4", ours, "libvips vips_shrink", vips);
    orvane::bench::printVersus("reduce 1/4", ours, "OpenCV resize INTER_AREA", opencv);
    std::printf("reduce 1/4 megapixels/s: ours %.1f  libvips %.1f  OpenCV %.1f (1 thread)\n",
                MegapixelsPerSecond(ours), MegapixelsPerSecond(vips), MegapixelsPerSecond(opencv));

    const double copy = orvane::bench::medianSeconds(
        [&] {
            copyInterleaved<uint16_t>(kChannels, kWidth, kHeight, col, row, 2, image.data(), col,
                                      row, 2, copied.data());
        },
        runs);
    const cv::Mat target(kHeight, kWidth, CV_16UC3, copied.data());
    const double cvCopy = orvane::bench::medianSeconds([&] { source.copyTo(target); }, runs);
    orvane::bench::printVersus("copy at 100 %", copy, "OpenCV Mat::copyTo", cvCopy);
    vips_shutdown();
    return 0;
}
