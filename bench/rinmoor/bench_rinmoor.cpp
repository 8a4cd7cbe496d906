// The noise engine on a seeded noisy 24-megapixel RGB image: the per-channel forward
// transform, thresholding and backward transform (5 levels) and the whole denoise
// path, on one thread and on all cores (512 x 512 tiles over threads), beside a 5-scale a trous
// wavelet built from OpenCV filters on the same planes; then the PSNR gain and time of
// the engine's denoise driver beside OpenCV's fastNlMeansDenoisingColored at its
// defaults and at its best strength. Figures are medians of a few runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>

#include "classic/tile/lbTileSet.h"
#include "plugin/rinmoor/engine/rinmoor2_autoChoose.h"
#include "plugin/rinmoor/engine/rinmoor2_blending.h"
#include "plugin/rinmoor/engine/rinmoor2_denoise.h"
#include "plugin/rinmoor/engine/rinmoor2_profile.h"
#include "plugin/rinmoor/engine/rinmoor2_wavelet.h"
#include "plugin/rinmoor/engine/rinmoor2_ycbcr.h"

namespace {

// Measures a wavelet denoiser on a synthetic scene, first for speed and then for quality. main
// converts the noisy picture to YCbCr, lets autoChoose pick feature rectangles, and turns their
// measurements into a profile and then into thresholds, which the timed runs share read-only.
// onTiles hands tiles to waveletTile or denoiseTile, whose writes stay within their own target
// rectangles, while peerWavelet works on whole planes that view the same YCbCr memory. The clean
// scene serves only as the reference for the PSNR figures.
constexpr int kWidth = 6000, kHeight = 4000, kLevels = 5;
constexpr double kMegapixels = double(kWidth) * kHeight / 1e6;
constexpr float kSigma = 10.0f;

// Lets TilePtr give a tile back through lbDestroyTile, the counterpart of the lbCreateTile call in
// makeTile.
struct TileDeleter {
    void operator()(lbTile* t) const { lbDestroyTile(t); }
};
using TilePtr = std::unique_ptr<lbTile, TileDeleter>;

// Ends the program when the tile cannot be created, so callers use the result without a null
// check.
TilePtr makeTile(lbRect r, lbSampleType type, lbChannelDetails details, lbBitmapFormat format) {
    lbTile* t = nullptr;
    if (lbCreateTile(&r, type, details, format, &t) != LB_ERROR_NONE) {
        std::fprintf(stderr, "out of memory\n");
        std::exit(1);
    }
    return TilePtr(t);
}

// Copies the tile's header and not its pixels, so the image must not outlive the tile's memory.
lbImage imageOf(const lbTile* tile) {
    lbImage image{};
    image.kind = LB_IMAGE_TILE;
    image.tile = *tile;
    return image;
}

lbTile cutout(const lbTile* tile, lbRect r) {
    lbTile view;
    // The view is otherwise uninitialised when it is handed over, so this field is cleared first.
    // The result is a window on the tile's own pixels: writing through it changes the tile, and it
    // must not outlive it.
    view.releaseMemory = nullptr;
    lbGetTileCutout(tile, &r, &view);
    return view;
}

// Gives the median: the middle of three runs, the single time for one run, the upper of the two
// middle ones for an even number. At least one run is needed, since an empty vector has no element
// to return.
double seconds(const std::function<void()>& work, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Takes both times in seconds. With ours at 0.5 and the peer at 1.0 it prints 48.0 and 24.0 MP/s
// and a ratio of 2.00x, so a ratio above 1 means that ours is faster.
void line(const char* what, int threads, double ours, double peer) {
    std::printf(
        "%-34s threads %2d: ours %8.1f ms (%6.1f MP/s)  OpenCV %8.1f ms (%6.1f MP/s)  ratio "
        "%5.2fx\n",
        what, threads, ours * 1e3, kMegapixels / ours, peer * 1e3, kMegapixels / peer, peer / ours);
}

// A clean scene of flat patches, gradients, edges and fine texture, and its noisy copy
// (8-bit RGB, Gaussian noise of kSigma, fixed seed).
void makeScene(cv::Mat& clean, cv::Mat& noisy) {
    clean.create(kHeight, kWidth, CV_8UC3);
    noisy.create(kHeight, kWidth, CV_8UC3);
    std::mt19937 random(42);
    std::normal_distribution<float> normal(0.0f, kSigma);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The multipliers scatter the colours of neighbouring 500-pixel blocks. At x = 1200, y
            // = 600 the patch is 2 * 7 + 1 * 3 = 17, which gives 40 + 629 % 180 = 129, 50 + 901 %
            // 170 = 101 and 30 + 1207 % 190 = 97.
            int patch = (x / 500) * 7 + (y / 500) * 3;
            float base[3] = {float(40 + (patch * 37) % 180), float(50 + (patch * 53) % 170),
                             float(30 + (patch * 71) % 190)};
            // Every fourth diagonal of blocks gets a fine ripple of up to 35 levels, equal in the
            // three channels, so that smoothing away real detail costs PSNR.
            if ((x / 500 + y / 500) % 4 == 1) {
                float t = 35.0f * std::sin(x * 0.8f) * std::sin(y * 0.6f);
                base[0] += t;
                base[1] += t;
                base[2] += t;
            }
            cv::Vec3b& c = clean.at<cv::Vec3b>(y, x);
            cv::Vec3b& n = noisy.at<cv::Vec3b>(y, x);
            for (int k = 0; k < 3; ++k) {
                c[k] = cv::saturate_cast<uchar>(base[k]);
                // Each channel draws its own noise, added to the unrounded base. The cast rounds
                // and clips to 0..255, so the noise is cut short near black and white.
                n[k] = cv::saturate_cast<uchar>(base[k] + normal(random));
            }
        }
    }
}

// The 8-bit RGB interleaved tile over an OpenCV matrix's memory.
lbTile rgbTileOf(const cv::Mat& m) {
    lbTile t{};
    t.rect = {0, 0, m.cols, m.rows};
    t.sampleType = LB_SAMPLE_UINT8;
    t.channelDetails = LB_CHANNELS_RGB;
    // The tile borrows the matrix's pixels, so the matrix must stay allocated while the tile is
    // used. Writes through the tile land in the matrix even though it is passed as const.
    t.flags = LB_FLAG_VIEW;
    t.channelStride = 1;
    t.pixelStride = 3;
    // The step is in bytes and includes any padding at the end of a row.
    t.rowStride = int(m.step);
    t.data = m.data;
    return t;
}

// Gathers statistics tile by tile and chooses only after the last one, so the tile passed in must
// cover the whole kWidth x kHeight picture. The features are returned by value, after the gathered
// data has been cleaned up.
rinmoor2_FeatureSet autoChoose(const lbTile* ycbcr) {
    rinmoor2_AutoChooseFeatureSetData data;
    rinmoor2_initializeAutoChooseFeatureSetData(&ycbcr->rect, &data);
    for (int y = 0; y < kHeight; y += 512) {
        for (int x = 0; x < kWidth; x += 512) {
            lbTile part =
                cutout(ycbcr, {x, y, std::min(512, kWidth - x), std::min(512, kHeight - y)});
            rinmoor2_addToAutoChooseFeatureSetData(&part, &data);
        }
    }
    rinmoor2_FeatureSet features{};
    rinmoor2_autoChooseFeatureSet(&data, &features);
    rinmoor2_cleanupAutoChooseFeatureSetData(&data);
    return features;
}

// Seconds summed over channels and tiles. The sums are plain doubles without a lock, so only a
// single-threaded run may fill them.
struct StageTimes {
    double forward = 0, thresholds = 0, backward = 0;
};

// Forward, thresholds and backward of every channel of one target tile, reading the
// whole-image YCbCr tile over the margins and writing the target of `out`.
void waveletTile(const lbTile* ycbcr, lbRect target, const rinmoor2_Thresholds* t, lbTile* out,
                 StageTimes* times) {
    lbRect all;
    // The target is grown by the margins that five levels need, so that neighbouring tiles can be
    // computed independently of one another.
    rinmoor2_getRequiredRect(&target, 0, kLevels, &all);
    lbTile* closest = nullptr;
    rinmoor2_createClosestColorImage(ycbcr, &all, &closest);
    // Only the rectangle of this tile is set; it tells the forward transform which target is
    // wanted and carries no pixels.
    lbTile area{};
    area.rect = target;
    lbTile view = cutout(out, target);
    // One transform serves the three channels of the tile.
    lbTile grown{};
    rinmoor2_getRequiredRect(&target, 0, kLevels, &grown.rect);
    lwave_Transform2D* transform = nullptr;
    rinmoor2_createTransform2D(&grown, 0, LB_SAMPLE_FLOAT32, kLevels, &transform);
    for (int c = 0; c < 3; ++c) {
        // Creation already set the transform up for channel 0, so only channels 1 and 2 recycle
        // it, which saves allocating it again.
        if (c > 0) {
            rinmoor2_recycleTransform2D(&grown, c, LB_SAMPLE_FLOAT32, kLevels, transform);
        }
        auto t0 = std::chrono::steady_clock::now();
        rinmoor2_forward(ycbcr, &area, c, transform);
        auto t1 = std::chrono::steady_clock::now();
        // The transform is both source and destination: the coefficients are thresholded in place,
        // and the backward step then reads the changed ones.
        rinmoor2_applyThresholds(closest, t, c, transform, transform);
        auto t2 = std::chrono::steady_clock::now();
        rinmoor2_backward(transform, c, &view);
        auto t3 = std::chrono::steady_clock::now();
        if (times) {
            times->forward += std::chrono::duration<double>(t1 - t0).count();
            times->thresholds += std::chrono::duration<double>(t2 - t1).count();
            times->backward += std::chrono::duration<double>(t3 - t2).count();
        }
    }
    lwave_destroyTransform2D(transform);
    lbDestroyTile(closest);
}

// The denoise path of one tile with a fixed profile: conversion over the margins,
// the wavelet stages, the global mask at the default amounts, blending, conversion back.
void denoiseTile(const lbTile* rgb, lbRect target, const rinmoor2_Thresholds* t, lbTile* outRgb) {
    lbRect need;
    rinmoor2_getRequiredRect(&target, 0, kLevels, &need);
    lbRect inside;
    // The grown rectangle may reach past the picture at its borders, where there are no RGB pixels
    // to convert, so it is cut to the image first.
    lbIntersect2(&need, &rgb->rect, &inside);
    TilePtr ycbcr = makeTile(inside, LB_SAMPLE_FLOAT32, LB_CHANNELS_YCBCR, LB_BITMAP_PLANAR);
    lbImage in = imageOf(rgb);
    rinmoor2_rgb2ycbcr(&in, ycbcr.get());
    TilePtr denoised = makeTile(target, LB_SAMPLE_FLOAT32, LB_CHANNELS_YCBCR, LB_BITMAP_PLANAR);
    // No times are collected here, because several threads may run this function at once.
    waveletTile(ycbcr.get(), target, t, denoised.get(), nullptr);
    rinmoor2_UIParams params{};
    params.mode = RINMOOR2_MODE_GLOBAL;
    params.count = 1;
    params.entries[0].luminanceAmount = 0.5f;
    params.entries[0].chromaAmount = 0.5f;
    lbTile* mask = nullptr;
    rinmoor2_createBlendingMask(&target, &mask);
    rinmoor2_initializeBlendingMaskGlobal(&params, mask);
    // The blend mixes the original YCbCr with the denoised tile under the mask and leaves its
    // result in the denoised tile, which the conversion back then reads.
    rinmoor2_performBlending(ycbcr.get(), denoised.get(), mask, denoised.get());
    lbDestroyTile(mask);
    // The view limits the conversion to the target, so threads that share the output picture write
    // to separate parts of it.
    lbTile outView = cutout(outRgb, target);
    lbImage out = imageOf(&outView);
    rinmoor2_ycbcr2rgb(denoised.get(), &out);
}

// Runs `work` on the 512 x 512 tiles of the image, as the filter renders host tiles,
// spread over `threads` threads.
void onTiles(int threads, const std::function<void(lbRect)>& work) {
    constexpr int kTile = 512;
    // Rounding up gives 12 columns and 8 rows, 96 tiles in all. The last column is 6000 - 5632 =
    // 368 wide and the last row 4000 - 3584 = 416 high.
    const int columns = (kWidth + kTile - 1) / kTile, rows = (kHeight + kTile - 1) / kTile;
    std::atomic<int> next{0};
    auto worker = [&] {
        // The atomic counter hands out each index once, so a thread that finishes early simply
        // takes the next tile. Index 13 is column 1, row 1, at (512, 512). The work must allow
        // concurrent calls on different tiles.
        for (int i = next++; i < columns * rows; i = next++) {
            const int x = (i % columns) * kTile, y = (i / columns) * kTile;
            work({x, y, std::min(kTile, kWidth - x), std::min(kTile, kHeight - y)});
        }
    };
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread works too; with one thread no pool is
    // started. All threads are joined before the return, as they use local variables of this
    // function by reference.
    for (int i = 1; i < threads; ++i) {
        pool.emplace_back(worker);
    }
    worker();
    for (std::thread& t : pool) {
        t.join();
    }
}

// The peer: a 5-scale a trous wavelet of B3-spline filters with dilated taps, hard
// thresholds of the detail planes, and the sum of details and residual.
struct PeerTimes {
    double forward = 0, thresholds = 0, backward = 0;
};

void peerWavelet(const std::vector<cv::Mat>& planes, float threshold, PeerTimes* times) {
    for (const cv::Mat& plane : planes) {
        std::vector<cv::Mat> details(kLevels);
        cv::Mat current = plane, smooth;
        auto t0 = std::chrono::steady_clock::now();
        for (int k = 0; k < kLevels; ++k) {
            const int step = 1 << k;
            // The five taps are spread 2^k apart: at k = 2 the kernel has 17 entries with taps at
            // 0, 4, 8, 12 and 16. They sum to 1, so a flat area gives zero detail.
            cv::Mat kernel = cv::Mat::zeros(1, 4 * step + 1, CV_32F);
            const float b3[5] = {1 / 16.f, 4 / 16.f, 6 / 16.f, 4 / 16.f, 1 / 16.f};
            for (int i = 0; i < 5; ++i) {
                kernel.at<float>(0, i * step) = b3[i];
            }
            cv::sepFilter2D(current, smooth, CV_32F, kernel, kernel, cv::Point(-1, -1), 0,
                            cv::BORDER_REFLECT);
            cv::subtract(current, smooth, details[k]);
            // The copy is needed. If both names shared one buffer, the next filter call would
            // overwrite its own input and the subtraction would yield zeros.
            current = smooth.clone();
        }
        auto t1 = std::chrono::steady_clock::now();
        for (int k = 0; k < kLevels; ++k) {
            // The limit falls with the scale: from 0.0392 at k = 0 to 0.0196 at k = 1 and 0.0078
            // at k = 4.
            cv::Mat small = cv::abs(details[k]) < threshold / (k + 1);
            details[k].setTo(0.0f, small);
        }
        auto t2 = std::chrono::steady_clock::now();
        // This shares the buffer of the last smoothed copy, so the sums are made in place without
        // touching the input plane. With no coefficient removed, the details and residual would
        // add up to that plane again, apart from rounding.
        cv::Mat result = current;
        for (int k = 0; k < kLevels; ++k) {
            cv::add(result, details[k], result);
        }
        // Keeps the compiler from dropping the work, since nothing else reads the result.
        benchmark::DoNotOptimize(result.data);
        auto t3 = std::chrono::steady_clock::now();
        times->forward += std::chrono::duration<double>(t1 - t0).count();
        times->thresholds += std::chrono::duration<double>(t2 - t1).count();
        times->backward += std::chrono::duration<double>(t3 - t2).count();
    }
}

double psnr(const cv::Mat& a, const cv::Mat& b) {
    return cv::PSNR(a, b);
}

}  // namespace

int main() {
    // The standard allows hardware_concurrency to return 0 when the number is unknown, so at least
    // one core is assumed.
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    cv::Mat clean, noisy;
    makeScene(clean, noisy);
    std::printf("%d x %d RGB, Gaussian noise sigma %.0f, %d levels, %d cores\n", kWidth, kHeight,
                kSigma, kLevels, cores);

    rinmoor2_openLibrary();
    const lbTile rgb = rgbTileOf(noisy);
    lbImage rgbImage = imageOf(&rgb);
    // This whole-image conversion feeds the feature choice, the wavelet timing and the peer.
    // denoiseTile converts its own part again, so that the path it times includes the conversion.
    TilePtr ycbcr = makeTile(rgb.rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_YCBCR, LB_BITMAP_PLANAR);
    rinmoor2_rgb2ycbcr(&rgbImage, ycbcr.get());
    const rinmoor2_FeatureSet features = autoChoose(ycbcr.get());
    auto traits = std::make_unique<rinmoor2_FeatureTraitSet>();
    traits->count = features.count;
    for (int i = 0; i < features.count; ++i) {
        rinmoor2_measureFeature(ycbcr.get(), &features.rects[i], &traits->traits[i]);
    }
    auto profile = std::make_unique<rinmoor2_Profile>();
    auto thresholds = std::make_unique<rinmoor2_Thresholds>();
    rinmoor2_traitSetToProfile(traits.get(), profile.get());
    rinmoor2_profileToThresholds(profile.get(), thresholds.get(), 1.0f);
    std::printf("automatic choice: %d features\n", features.count);

    // The same planes for the peer.
    std::vector<cv::Mat> planes(3);
    for (int c = 0; c < 3; ++c) {
        // These matrices are headers over the engine's YCbCr planes, with no copy, so ycbcr must
        // outlive them.
        planes[c] =
            cv::Mat(kHeight, kWidth, CV_32F, ycbcr->data + ptrdiff_t(c) * ycbcr->channelStride,
                    size_t(ycbcr->rowStride));
    }
    // The noise is given in 8-bit levels; dividing by 255 brings it to a scale of 0 to 1, about
    // 0.039.
    const float peerThreshold = kSigma / 255.0f;
    TilePtr denoised = makeTile(rgb.rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_YCBCR, LB_BITMAP_PLANAR);

    // The clone only provides a buffer of the right size. The runs read from the noisy picture, so
    // none starts from an earlier result.
    cv::Mat output = noisy.clone();
    lbTile outTile = rgbTileOf(output);
    for (int threads : {1, cores}) {
        StageTimes ours;
        const double oursTotal = seconds(
            [&] {
                // Cleared for each run, so the stages shown are those of the last run while the
                // total is the median of three; the two need not add up exactly.
                ours = StageTimes{};
                onTiles(threads, [&](lbRect tile) {
                    waveletTile(ycbcr.get(), tile, thresholds.get(), denoised.get(),
                                threads == 1 ? &ours : nullptr);
                });
            },
            3);
        const double path = seconds(
            [&] {
                onTiles(threads,
                        [&](lbRect tile) { denoiseTile(&rgb, tile, thresholds.get(), &outTile); });
            },
            3);
        cv::setNumThreads(threads);
        PeerTimes peer;
        const double peerTotal = seconds(
            [&] {
                peer = PeerTimes{};
                peerWavelet(planes, peerThreshold, &peer);
            },
            3);
        if (threads == 1) {
            line("forward transform (3 planes)", 1, ours.forward, peer.forward);
            line("thresholding (3 planes)", 1, ours.thresholds, peer.thresholds);
            line("backward transform (3 planes)", 1, ours.backward, peer.backward);
        }
        line("forward + thresholds + backward", threads, oursTotal, peerTotal);
        // The peer has no conversion, mask or blending, so this line sets the longer path against
        // the same wavelet time as the line above.
        line("denoise path, fixed profile", threads, path, peerTotal);
    }

    // Quality: the engine's driver with its automatic choice at the default amounts,
    // beside OpenCV's non-local means (all cores).
    cv::setNumThreads(cores);
    // Noise of sigma 10 alone would give about 20 * log10(255 / 10) = 28.1 dB; rounding and
    // clipping shift that a little. The gains below are differences from this figure.
    const double noisyPsnr = psnr(noisy, clean);
    cv::Mat ours = noisy.clone();
    lbTile oursTile = rgbTileOf(ours);
    lbImage oursImage = imageOf(&oursTile);
    rinmoor2_UIParams params{};
    params.mode = RINMOOR2_MODE_GLOBAL;
    params.count = 1;
    params.entries[0].luminanceAmount = 0.5f;
    params.entries[0].chromaAmount = 0.5f;
    // The driver writes its stage lines to standard output.
    const double oursTime = seconds(
        [&] { rinmoor2_denoise(&rgbImage, &features, &params, &oursImage, 1.0f, 0.0f); }, 1);
    const double oursPsnr = psnr(ours, clean);
    cv::Mat bgr, nl;
    // The OpenCV function takes its input as BGR for the conversion to Lab, so the channels are
    // swapped before the call and swapped back before comparing with the RGB reference.
    cv::cvtColor(noisy, bgr, cv::COLOR_RGB2BGR);
    const double defaultsTime = seconds([&] { cv::fastNlMeansDenoisingColored(bgr, nl); }, 1);
    cv::cvtColor(nl, nl, cv::COLOR_BGR2RGB);
    const double defaultsPsnr = psnr(nl, clean);
    // The best strength, searched on a 1024 x 1024 crop.
    const cv::Rect crop(1000, 1000, 1024, 1024);
    float bestH = 3.0f;
    double bestCrop = -1.0;
    for (float h : {3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 12.0f, 15.0f}) {
        cv::Mat part;
        cv::fastNlMeansDenoisingColored(bgr(crop), part, h, h);
        cv::cvtColor(part, part, cv::COLOR_BGR2RGB);
        double p = psnr(part, clean(crop));
        // The starting value of -1 lets the first strength win, and the strict comparison keeps
        // the lower strength on a tie. The ranking uses the clean scene, which a real photograph
        // would not offer.
        if (p > bestCrop) {
            bestCrop = p;
            bestH = h;
        }
    }
    cv::Mat best;
    // Only the run over the full picture is timed; the search for the strength does not count.
    const double bestTime =
        seconds([&] { cv::fastNlMeansDenoisingColored(bgr, best, bestH, bestH); }, 1);
    cv::cvtColor(best, best, cv::COLOR_BGR2RGB);
    const double bestPsnr = psnr(best, clean);
    std::printf("noisy PSNR %.2f dB\n", noisyPsnr);
    std::printf("rinmoor2_denoise (1 thread)          : gain %+6.2f dB in %8.1f ms\n",
                oursPsnr - noisyPsnr, oursTime * 1e3);
    std::printf("fastNlMeansDenoisingColored defaults  : gain %+6.2f dB in %8.1f ms (%d threads)\n",
                defaultsPsnr - noisyPsnr, defaultsTime * 1e3, cores);
    std::printf(
        "fastNlMeansDenoisingColored h=%-4.0f     : gain %+6.2f dB in %8.1f ms (%d threads)\n",
        bestH, bestPsnr - noisyPsnr, bestTime * 1e3, cores);
    return 0;
}
