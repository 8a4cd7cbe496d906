// Times Keswick's blurs of one deterministic 6000 x 4000 RGB image in 8-bit, 16-bit and
// float at sigma 1, 5, 30 and 100: the recursive blur, the direct-kernel blur and the
// variable-radius blur with a constant sigma map (its table ends at sigma 30, so at 100
// it blurs with 30), on one thread and split into row bands over all cores, beside
// OpenCV's cv::GaussianBlur (kernel out to the direct blur's radius, replicated borders)
// and libvips' vips_gaussblur (kernel cut at 1/256) on the same data in the same run.
// Prints the median time in milliseconds, megapixels per second and each peer's time
// over ours at the same thread count (above 1: we are faster). Arguments (optional): the
// format's position in the list (from 0), then one sigma.
#include <vips/vips.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "classic/blur/lbGaussianBlur.h"
#include "plugin/keswick/blur/kswGaussianBlur.h"
#include "plugin/keswick/blur/kswVariableRadius.h"
#include "plugin/keswick/blur/kswYoungVanVliet.h"
#include "plugin/keswick/tile/kswTile.h"

namespace {

constexpr int kWidth = 6000, kHeight = 4000;

struct Format {
    const char* name;
    lbSampleType type;
    int cvType;
    VipsBandFormat vipsFormat;
    VipsPrecision precision;
};

const Format kFormats[] = {
    {"RGB 8-bit", LB_SAMPLE_UINT8, CV_8UC3, VIPS_FORMAT_UCHAR, VIPS_PRECISION_INTEGER},
    {"RGB 16-bit", LB_SAMPLE_UINT16, CV_16UC3, VIPS_FORMAT_USHORT, VIPS_PRECISION_INTEGER},
    {"RGB float", LB_SAMPLE_FLOAT32, CV_32FC3, VIPS_FORMAT_FLOAT, VIPS_PRECISION_FLOAT}};

lbTile* createTile(lbSampleType type, lbChannelDetails details) {
    const lbRect rect = {0, 0, kWidth, kHeight};
    lbTile* tile = nullptr;
    if (keswick::lbCreateTile(&rect, type, details, LB_BITMAP_INTERLEAVED, &tile) != 0) {
        std::fprintf(stderr, "no memory for a %d x %d tile\n", kWidth, kHeight);
        std::exit(1);
    }
    return tile;
}

// Noise over a smooth ramp, the same for every run.
void fill(lbTile* tile) {
    uint32_t state = 75;
    const size_t samples = (size_t)kWidth * kHeight * 3;
    for (size_t i = 0; i < samples; ++i) {
        state = state * 1664525u + 1013904223u;
        const double v = 0.5 * ((double)(i % (3 * kWidth)) / (3 * kWidth)) +
                         0.5 * (double)(state >> 8) / (1 << 24);
        switch (tile->sampleType) {
            case LB_SAMPLE_UINT8:
                tile->data[i] = (unsigned char)(v * 255);
                break;
            case LB_SAMPLE_UINT16:
                reinterpret_cast<uint16_t*>(tile->data)[i] = (uint16_t)(v * 65535);
                break;
            default:
                reinterpret_cast<float*>(tile->data)[i] = (float)v;
        }
    }
}

using Blur = std::function<void(const lbTile* band, lbTile* out)>;

// Rows of the destination split into `threads` bands, each blurred on its own thread
// from the whole source into a cut-out of the destination.
void runBands(const Blur& blur, lbTile* destination, int threads) {
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            const int top = kHeight * t / threads, bottom = kHeight * (t + 1) / threads;
            const lbRect rows = {0, top, kWidth, bottom - top};
            lbTile view;
            std::memset(&view, 0, sizeof view);
            keswick::lbGetTileCutout(destination, &rows, &view);
            blur(nullptr, &view);
        });
    }
    for (std::thread& w : workers) {
        w.join();
    }
}

double seconds(const std::function<void()>& work) {
    return orvane::bench::medianSeconds(work, {3, 4.0});
}

void printLine(const char* method, int threads, double ours, double cv, double vips) {
    const double mps = kWidth * (double)kHeight / 1e6 / ours;
    std::printf("  %-16s %3d %10.1f ms %8.1f MP/s   OpenCV %6.2f   vips %6.2f\n", method, threads,
                1e3 * ours, mps, cv / ours, vips / ours);
}

}  // namespace

int main(int argc, char** argv) {
    if (VIPS_INIT(argv[0])) {
        vips_error_exit(nullptr);
    }
    vips_cache_set_max(0);
    const int cores = (int)std::max(1u, std::thread::hardware_concurrency());
    const int onlyFormat = argc > 1 ? std::atoi(argv[1]) : -1;
    const double onlySigma = argc > 2 ? std::atof(argv[2]) : 0.0;
    std::printf("Keswick blurs of %d x %d RGB; peers' time over ours (above 1: we are faster)\n",
                kWidth, kHeight);
    for (int fi = 0; fi < 3; ++fi) {
        if (onlyFormat >= 0 && fi != onlyFormat) {
            continue;
        }
        const Format& f = kFormats[fi];
        lbTile* source = createTile(f.type, LB_CHANNELS_RGB);
        lbTile* destination = createTile(f.type, LB_CHANNELS_RGB);
        lbTile* sigmaMap = createTile(LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
        fill(source);
        const size_t bytes = (size_t)lbGetTileMemSize(source);
        VipsImage* in =
            vips_image_new_from_memory(source->data, bytes, kWidth, kHeight, 3, f.vipsFormat);
        cv::Mat cvIn(kHeight, kWidth, f.cvType, source->data), cvOut;
        for (double sigma : {1.0, 5.0, 30.0, 100.0}) {
            if (onlySigma > 0 && sigma != onlySigma) {
                continue;
            }
            std::printf("%s, sigma %g\n", f.name, sigma);
            keswick::lbFillTileFloat32(sigmaMap, (float)sigma);
            int radius = 0;
            lbGaussianBlurGetRequiredBorder(&radius, sigma);
            double peers[2][2];
            for (int k = 0; k < 2; ++k) {
                const int threads = k == 0 ? 1 : cores;
                peers[k][0] = seconds([&] {
                    cv::setNumThreads(threads);
                    cv::GaussianBlur(cvIn, cvOut, cv::Size(2 * radius + 1, 2 * radius + 1), sigma,
                                     sigma, cv::BORDER_REPLICATE);
                });
                peers[k][1] = seconds([&] {
                    vips_concurrency_set(threads);
                    VipsImage *blurred = nullptr, *out = vips_image_new_memory();
                    if (vips_gaussblur(in, &blurred, sigma, "min_ampl", 1.0 / 256, "precision",
                                       f.precision, nullptr) ||
                        vips_image_write(blurred, out)) {
                        vips_error_exit(nullptr);
                    }
                    g_object_unref(blurred);
                    g_object_unref(out);
                });
            }
            const struct {
                const char* name;
                Blur blur;
            } methods[] = {
                {"recursive",
                 [&](const lbTile*, lbTile* out) {
                     keswick::lbGaussianBlurTile2TileYoungVanVliet(source, out, sigma);
                 }},
                {"direct",
                 [&](const lbTile*, lbTile* out) {
                     keswick::lbGaussianBlurTile2Tile(source, out, sigma);
                 }},
                {"sigma map",
                 [&](const lbTile*, lbTile* out) {
                     keswick::ksw3_gaussianBlurTile2TileYoungVanVliet(source, sigmaMap,
                                                                      (float)sigma, out);
                 }},
            };
            for (const auto& m : methods) {
                for (int k = 0; k < 2; ++k) {
                    const int threads = k == 0 ? 1 : cores;
                    const double ours = seconds([&] { runBands(m.blur, destination, threads); });
                    printLine(m.name, threads, ours, peers[k][0], peers[k][1]);
                    std::fflush(stdout);
                }
            }
        }
        g_object_unref(in);
        lbDestroyTile(sigmaMap);
        lbDestroyTile(destination);
        lbDestroyTile(source);
    }
    vips_shutdown();
    return 0;
}
