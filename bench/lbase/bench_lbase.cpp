// The image base library's blurs, conversion and integral image on a 6000 x 4000 image beside
// OpenCV and libvips on the same pixels, rep by rep (BenchTiming's interleaved comparison, one
// peer at a time): the recursive blur against cv::GaussianBlur (kernel of 6 sigma + 1) and
// vips_gaussblur, the box approximation and the cascade against three cv::boxFilter passes of
// the same size and vips_gaussblur, 8-bit to float against
// cv::Mat::convertTo, the integral image against cv::integral. "1 thread" runs one call;
// "all cores" splits the image into row bands, one call per core on views of the same tiles
// (the library starts no threads of its own), as OpenCV splits its own work.
#include <vips/vips.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "lbase/blur/lbGaussianBlurBoxFilter.h"
#include "lbase/blur/lbGaussianBlurYoungVanVliet.h"
#include "lbase/blur/lbGaussianBlurYoungVanVlietCascade.h"
#include "lbase/lbCopy.h"
#include "lbase/lbTile.h"
#include "lbase/lbTileView.h"

namespace {

// Band arithmetic uses these constants, not a tile's own size, so the images split by inBands must
// be exactly this large.
constexpr int32_t kWidth = 6000;
constexpr int32_t kHeight = 4000;

// A tile over the Mat's memory (a view: the Mat owns it).
lbTile tileOver(cv::Mat& m, lbSampleType type, lbChannelDetails layout) {
    lbTile t;
    lbResetTile(&t);
    t.rect = {0, 0, m.cols, m.rows};
    t.sampleType = type;
    t.channelDetails = layout;
    // The strides are in bytes. For a CV_16UC3 Mat 6000 wide without row padding they come to 2
    // per channel, 6 per pixel and 36,000 per row.
    t.channelStride = int32_t(m.elemSize1());
    t.pixelStride = int32_t(m.elemSize());
    t.rowStride = int32_t(m.step[0]);
    // The pointer is taken once, so the Mat must outlive the tile and must not be reallocated
    // while the tile is in use. This is why main sizes its output Mats before calling tileOver.
    t.userData = m.data;
    lbInitViewCallbacks(&t);
    return t;
}

// f(band) for row bands of the image over `threads` threads.
void inBands(int threads, const std::function<void(const lbRect&)>& f) {
    // This also covers a count of 0, which hardware_concurrency may return. The call then runs on
    // the caller's thread.
    if (threads <= 1) {
        f({0, 0, kWidth, kHeight});
        return;
    }
    std::vector<std::thread> workers;
    // Rounding up makes the bands cover all the rows: 12 threads get 334 rows each, and the last
    // starts at 3674 and is cut to 326.
    const int32_t rows = (kHeight + threads - 1) / threads;
    for (int i = 0; i < threads; ++i) {
        const lbRect band = {0, i * rows, kWidth, std::min(rows, kHeight - i * rows)};
        // With many threads the rounding can use up the rows early. On 128 threads a band has 32
        // rows, the first 125 bands cover all 4000, and the remaining heights are 0, -32 and -64.
        if (band.height > 0) {
            // The band is captured by value because it ends with its loop pass. f can be captured
            // by reference because the joins below finish before this function returns.
            workers.emplace_back([&f, band] { f(band); });
        }
    }
    for (std::thread& w : workers) {
        w.join();
    }
}

// The recursive blur of one band: the source cut out over the band grown by the border.
void recursiveBand(const lbTile& source, const lbTile& destination, double sigma,
                   const lbRect& band) {
    int32_t border = 0;
    lbGaussianBlurGetRequiredBorderYoungVanVliet(&border, sigma);
    // Bands span the full width, so they grow just up and down. The extra rows come from the
    // neighbouring bands, whose pixels the blur needs near the cut. In the first band y becomes
    // -border, above the image.
    const lbRect grown = {0, band.y - border, kWidth, band.height + 2 * border};
    lbTile s, d;
    lbGetTileCutout(&source, &grown, &s);
    // The output is cut to the band itself, not the grown rectangle, so threads read overlapping
    // rows but write separate ones.
    lbGetTileCutout(&destination, &band, &d);
    if (lbGaussianBlurTile2TileYoungVanVliet(&s, &d, sigma) != LB_ERROR_NONE) {
        std::fprintf(stderr, "blur failed\n");
        std::exit(1);
    }
}

// One sample format in the terms of each of the three libraries. The fields of a row must agree,
// since they describe the same memory.
struct Format {
    const char* name;
    int cvType;
    lbSampleType type;
    VipsBandFormat vipsFormat;
};

// vips_gaussblur of the Mat's pixels on `threads` threads, written out to memory (libvips runs
// lazily: only the write computes).
void vipsGaussBlur(const cv::Mat& m, VipsBandFormat format, double sigma, int threads) {
    vips_concurrency_set(threads);
    // libvips uses the Mat's memory without copying it, so m must stay alive until the write
    // below. The size passed assumes rows without padding.
    VipsImage* in = vips_image_new_from_memory(m.data, m.total() * m.elemSize(), m.cols, m.rows,
                                               m.channels(), format);
    VipsImage* out = nullptr;
    void* memory = nullptr;
    size_t size = 0;
    // A failed load or blur leaves memory null, so those failures and a failed write share the one
    // error exit below.
    if (in && vips_gaussblur(in, &out, sigma, nullptr) == 0) {
        memory = vips_image_write_to_memory(out, &size);
    }
    if (!memory) {
        std::fprintf(stderr, "libvips failed: %s\n", vips_error_buffer());
        std::exit(1);
    }
    g_free(memory);
    g_object_unref(out);
    g_object_unref(in);
}

}  // namespace

int main(int, char** argv) {
    if (VIPS_INIT(argv[0])) {
        vips_error_exit(nullptr);
    }
    // With no operation cache, a rep cannot be handed the result of an earlier one.
    vips_cache_set_max(0);
    const int cores = int(std::thread::hardware_concurrency());
    std::mt19937 random(1);
    cv::Mat rgb8(kHeight, kWidth, CV_8UC3);
    // The upper bound is exclusive, so 256 gives the full range 0 to 255.
    cv::randu(rgb8, 0, 256);
    std::printf(
        "lbase against OpenCV %s and libvips %s, %d x %d, %d cores; median of 3 interleaved reps "
        "(1 at sigma 40, "
        "7 for the "
        "conversions)\n",
        CV_VERSION, vips_version_string(), kWidth, kHeight, cores);

    const Format formats[] = {{"RGB8", CV_8UC3, LB_SAMPLE_UINT8, VIPS_FORMAT_UCHAR},
                              {"RGB16", CV_16UC3, LB_SAMPLE_UINT16, VIPS_FORMAT_USHORT},
                              {"RGB float", CV_32FC3, LB_SAMPLE_FLOAT32, VIPS_FORMAT_FLOAT}};
    for (const Format& f : formats) {
        cv::Mat in;
        // Each format is filled to its full range: 255 * 257 = 65,535 for 16 bits, and 255 / 255 =
        // 1.0 for float.
        rgb8.convertTo(
            in, f.cvType,
            f.type == LB_SAMPLE_FLOAT32 ? 1.0 / 255 : (f.type == LB_SAMPLE_UINT16 ? 257 : 1));
        cv::Mat out(kHeight, kWidth, f.cvType), cvOut;
        const lbTile source = tileOver(in, f.type, LB_CHANNELS_RGB);
        const lbTile destination = tileOver(out, f.type, LB_CHANNELS_RGB);
        for (double sigma : {2.0, 10.0, 40.0}) {
            // The size is always odd, as GaussianBlur requires: 13 at sigma 2, 61 at 10 and 241 at
            // 40.
            const int k = 2 * int(3 * sigma) + 1;
            for (int threads : {1, cores}) {
                char label[64];
                std::snprintf(label, sizeof label, "YvV %s s%g %s", f.name, sigma,
                              threads == 1 ? "1t" : "all");
                const auto ours = [&] {
                    inBands(threads,
                            [&](const lbRect& b) { recursiveBand(source, destination, sigma, b); });
                };
                const int reps = sigma < 40 ? 3 : 1;
                const orvane::bench::Versus v = orvane::bench::interleaved(
                    ours,
                    [&] {
                        // The thread count is a global OpenCV setting that other sections change
                        // too, so it is set next to the call it applies to.
                        cv::setNumThreads(threads);
                        cv::GaussianBlur(in, cvOut, cv::Size(k, k), sigma, sigma,
                                         cv::BORDER_REPLICATE);
                    },
                    reps);
                orvane::bench::printInterleaved(label, "GaussianBlur", v);
                // Our blur is timed afresh against the second peer, so each printed ratio rests on
                // runs from its own interleaving.
                const orvane::bench::Versus w = orvane::bench::interleaved(
                    ours, [&] { vipsGaussBlur(in, f.vipsFormat, sigma, threads); }, reps);
                orvane::bench::printInterleaved(label, "gaussblur", w);
                std::fflush(stdout);
            }
        }
    }

    // Large sigmas on one float channel: box approximation and cascade against three box filters.
    cv::Mat gray;
    cv::cvtColor(rgb8, gray, cv::COLOR_BGR2GRAY);
    gray.convertTo(gray, CV_32F, 1.0 / 255);
    for (double sigma : {100.0, 250.0}) {
        int32_t border = 0;
        lbGaussianBlurGetRequiredBorderBoxFilter(&border, sigma);
        // Three passes share the border, each reaching a third of it to either side. A border of
        // 300 would give 2 * 100 + 1 = 201, odd and so centred on its pixel.
        const int box = 2 * (border / 3) + 1;
        const lbRect rect = {0, 0, kWidth, kHeight};
        lbTileSet* image = nullptr;
        lbTileSet* work = nullptr;
        lbCreateTileSet(&rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_INTERLEAVED, 1024, 1024,
                        &image, 32);
        lbCreateIntegralImageTileSet(image, 512, 512, &work);
        lbTile grayTile = tileOver(gray, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
        cv::Mat a, b;
        cv::setNumThreads(1);
        // The passes go gray to a, a to b, b to a. Gray is never written, so each rep starts from
        // the same pixels.
        const auto threeBoxFilters = [&] {
            cv::boxFilter(gray, a, -1, cv::Size(box, box), cv::Point(-1, -1), true,
                          cv::BORDER_REPLICATE);
            cv::boxFilter(a, b, -1, cv::Size(box, box), cv::Point(-1, -1), true,
                          cv::BORDER_REPLICATE);
            cv::boxFilter(b, a, -1, cv::Size(box, box), cv::Point(-1, -1), true,
                          cv::BORDER_REPLICATE);
        };
        const auto gaussBlur = [&] { vipsGaussBlur(gray, VIPS_FORMAT_FLOAT, sigma, 1); };
        const auto ourBoxes = [&] {
            lbGaussianBlurTileSetBoxFilter(&rect, image, work, nullptr, nullptr, sigma);
        };
        // The box blur is given no separate destination, so this copy from gray, passed to
        // interleaved as its last argument, supplies the unblurred pixels.
        const auto refill = [&] { lbCopyTile2TileSet(&grayTile, nullptr, 0, 0, image); };
        char label[64];
        std::snprintf(label, sizeof label, "box s%g 1t", sigma);
        orvane::bench::printInterleaved(
            label, "3 boxFilter", orvane::bench::interleaved(ourBoxes, threeBoxFilters, 3, refill));
        orvane::bench::printInterleaved(label, "gaussblur",
                                        orvane::bench::interleaved(ourBoxes, gaussBlur, 1, refill));

        uint64_t steps = 0;
        // The values 15 and 40 must match those in the blur call below, which takes the step count
        // worked out here.
        lbGaussianBlurGetStepCountYoungVanVlietCascade(&steps, sigma, 15, 40);
        lbTileSet* destination = nullptr;
        lbCreateTileSet(&rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_INTERLEAVED, 1024, 1024,
                        &destination, 32);
        const auto ourCascade = [&] {
            lbGaussianBlurTileSet2TileSetYoungVanVlietCascade(image, steps, destination, sigma, 15,
                                                              40);
        };
        std::snprintf(label, sizeof label, "cascade s%g (%d) 1t", sigma, int(steps));
        orvane::bench::printInterleaved(label, "3 boxFilter",
                                        orvane::bench::interleaved(ourCascade, threeBoxFilters, 3));
        orvane::bench::printInterleaved(label, "gaussblur",
                                        orvane::bench::interleaved(ourCascade, gaussBlur, 1));
        // The three tile sets are created anew for each sigma, so they are released before the
        // next pass.
        lbDestroyTileSet(image);
        lbDestroyTileSet(work);
        lbDestroyTileSet(destination);
    }

    // 8-bit RGB to float, and the integral image of one float channel.
    cv::Mat floats(kHeight, kWidth, CV_32FC3), cvFloats;
    lbTile rgbTile = tileOver(rgb8, LB_SAMPLE_UINT8, LB_CHANNELS_3);
    lbTile floatTile = tileOver(floats, LB_SAMPLE_FLOAT32, LB_CHANNELS_3);
    for (int threads : {1, cores}) {
        const orvane::bench::Versus v = orvane::bench::interleaved(
            [&] {
                inBands(threads, [&](const lbRect& band) {
                    // Each band works on its own copies of the two tile descriptors, while the
                    // pixels behind them stay shared.
                    lbTile s = rgbTile, d = floatTile;
                    lbCopyTile2Tile(&s, &band, 0, 0, &d);
                });
            },
            [&] {
                cv::setNumThreads(threads);
                rgb8.convertTo(cvFloats, CV_32F, 1.0 / 255);
            });
        orvane::bench::printInterleaved(threads == 1 ? "8-bit to float 1t" : "8-bit to float all",
                                        "convertTo", v);
    }
    lbTile grayTile = tileOver(gray, LB_SAMPLE_FLOAT32, LB_CHANNELS_1);
    const lbRect rect = {0, 0, kWidth, kHeight};
    lbTile* sums = nullptr;
    // Sums need doubles: 24 million values of up to 1.0 can add up to 24,000,000, beyond the
    // 16,777,216 up to which a float holds every whole number.
    lbCreateTile(&rect, LB_SAMPLE_FLOAT64, LB_CHANNELS_1, LB_BITMAP_INTERLEAVED, &sums, 32);
    cv::Mat cvSums;
    cv::setNumThreads(1);
    const orvane::bench::Versus integral = orvane::bench::interleaved(
        [&] { lbIntegralImageTile2Tile(&grayTile, sums, nullptr, nullptr); },
        [&] { cv::integral(gray, cvSums, CV_64F); });
    orvane::bench::printInterleaved("integral 1t", "cv::integral", integral);
    // Of the tiles in this section, sums alone came from lbCreateTile. The others are views whose
    // pixels belong to their Mats.
    lbDestroyTile(sums);
    vips_shutdown();
    return 0;
}
