// Times the direct-kernel and the recursive Gaussian blur of one deterministic
// 6000 x 4000 image (noise, edges and a white patch) in 16-bit RGB, float RGB and
// packed float RGBA at sigma 0.8, 2, 10, 50 and 100, single-threaded and split into
// row bands over all cores, beside libvips (vips_gaussblur, integer precision for
// 16-bit and float precision for float, kernel cut at 1/256 like ours) and OpenCV
// (cv::GaussianBlur with the direct blur's radius and replicated borders) in the same
// run. Prints the median time, megapixels per second, the peers' time over ours, and
// the maximum and RMS error (in units of full scale) against a double-precision
// Gaussian convolution computed on two crops: the image's top-left corner and a
// corner of the white patch. Then the recursive blur and OpenCV run rep by rep in
// alternating order, each after a warm-up, and the median of their per-rep time ratios
// is printed with the cores each side kept busy and the machine's load. Arguments: the
// format's position in the list (from 0), then one sigma.
#include <vips/vips.h>

#include <algorithm>
#include <cmath>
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
#include "classic/blur/lbGaussianBlurYoungVanVliet.h"
#include "classic/tile/lbTileSet.h"

namespace {

constexpr int kWidth = 6000, kHeight = 4000, kCrop = 64, kSlowRows = 500;
// The second crop is centred on the patch corner (2900, 1700) and covers x 2868 to 2931 and y 1668
// to 1731, so a quarter of it is white. errorsOf pairs the references with these crops by index,
// so both must keep the same order.
const lbRect kCrops[] = {{0, 0, kCrop, kCrop}, {2900 - kCrop / 2, 1700 - kCrop / 2, kCrop, kCrop}};

// `scale` is the sample value that counts as 1.0; sampleAt divides by it for 16-bit data only and
// returns floats as they are. `type`, `cvType` and `vipsFormat` must describe the same memory
// layout, since all three libraries read the same pixels.
struct Format {
    const char* name;
    lbSampleType type;
    lbChannelDetails details;
    int channels;
    int cvType;
    VipsBandFormat vipsFormat;
    VipsPrecision precision;
    double scale;
};

// The order is part of the command line: the first argument is an index into this array.
const Format kFormats[] = {{"RGB 16-bit", LB_SAMPLE_UINT16, LB_CHANNELS_RGB, 3, CV_16UC3,
                            VIPS_FORMAT_USHORT, VIPS_PRECISION_INTEGER, 65535.0},
                           {"RGB float", LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB, 3, CV_32FC3,
                            VIPS_FORMAT_FLOAT, VIPS_PRECISION_FLOAT, 1.0},
                           {"RGBA float packed", LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA, 4, CV_32FC4,
                            VIPS_FORMAT_FLOAT, VIPS_PRECISION_FLOAT, 1.0}};

// At most five runs, and no new one once the total reaches 3 seconds. Runs of 2 seconds each stop
// after the second, and the median of two is then the slower one, because medianSeconds takes
// element size / 2 of the sorted times.
double seconds(const std::function<void()>& work) {
    return orvane::bench::medianSeconds(work, {5, 3.0});
}

// Expects interleaved samples without gaps between pixels: in 16-bit RGB, x = 10 and c = 2 lie at
// byte (30 + 2) * 2 = 64 of the row. memcpy reads the sample without any demand on alignment.
double sampleAt(const unsigned char* data, size_t rowBytes, const Format& f, int x, int y, int c) {
    const unsigned char* p = data + (size_t)y * rowBytes;
    if (f.type == LB_SAMPLE_UINT16) {
        uint16_t v;
        std::memcpy(&v, p + ((size_t)x * f.channels + c) * 2, 2);
        return v / f.scale;
    }
    float v;
    std::memcpy(&v, p + ((size_t)x * f.channels + c) * 4, 4);
    return v;
}

// The caller owns the tile and frees it with lbDestroyTile; a failed allocation ends the program.
lbTile* makeImage(const Format& f) {
    lbRect rect{0, 0, kWidth, kHeight};
    lbTile* t = nullptr;
    if (lbCreateTile(&rect, f.type, f.details, LB_BITMAP_INTERLEAVED, &t) != LB_ERROR_NONE) {
        std::fprintf(stderr, "out of memory\n");
        std::exit(1);
    }
    // The fixed seed gives the same image in every run. The state advances once per sample, so
    // both RGB formats get the same noise, while the fourth channel of RGBA shifts it.
    uint32_t state = 2024;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int c = 0; c < f.channels; ++c) {
                state = state * 1664525u + 1013904223u;
                // Unsigned overflow wraps modulo 2^32, which the generator relies on. The shift
                // drops the low eight bits, the least random ones of such a generator, and leaves
                // 24 bits, so the noise lies in [0, 1).
                double noise = (state >> 8) / 16777216.0;
                // Noise, blocks of 250 x 400 pixels that alternate between neighbouring channels,
                // and a ramp to the right. The sum stays below 0.15 + 0.35 + 0.1 = 0.6, so nothing
                // clips and the patch at 1.0 stands out with hard edges.
                double v = 0.15 * noise + 0.35 * ((x / 250 + y / 400 + c) % 2) + 0.1 * x / kWidth;
                if (x >= 2900 && x < 3400 && y >= 1700 && y < 2300) {
                    v = 1.0;
                }
                unsigned char* p = lbGetPixelAddress(t, x, y) + (size_t)c * t->channelStride;
                if (f.type == LB_SAMPLE_UINT16) {
                    uint16_t s = (uint16_t)std::lround(v * 65535.0);
                    std::memcpy(p, &s, 2);
                } else {
                    float s = (float)v;
                    std::memcpy(p, &s, 4);
                }
            }
        }
    }
    return t;
}

// Gaussian convolution in double of the crop, edges replicated, kernel to 6 sigma.
std::vector<double> reference(const lbTile* src, const Format& f, double sigma,
                              const lbRect& crop) {
    // Sigma 0.8 gives r = 5 and 11 weights, sigma 100 gives r = 600 and 1201 weights.
    int r = (int)std::ceil(6 * sigma);
    std::vector<double> w(2 * r + 1);
    double sum = 0;
    for (int i = -r; i <= r; ++i) {
        sum += w[i + r] = std::exp(-0.5 * (i / sigma) * (i / sigma));
    }
    // Weights that sum to 1 keep a flat area at its value, so the cut-off tails do not darken the
    // reference.
    for (double& v : w) {
        v /= sum;
    }
    size_t rowBytes = (size_t)src->rowStride;
    // The horizontal pass also covers r rows above and below the crop, because the vertical pass
    // needs them for the crop's first and last rows.
    int rows = crop.height + 2 * r;
    std::vector<double> mid((size_t)rows * crop.width * f.channels);
    for (int j = 0; j < rows; ++j) {
        // Row j of `mid` stands for this image row. For the top-left crop with r = 5, rows 0 to 5
        // of `mid` all read image row 0, which replicates the edge.
        int y = std::clamp(crop.y - r + j, 0, kHeight - 1);
        for (int x = 0; x < crop.width; ++x) {
            for (int c = 0; c < f.channels; ++c) {
                double a = 0;
                for (int i = -r; i <= r; ++i) {
                    int xx = std::clamp(crop.x + x + i, 0, kWidth - 1);
                    a += w[i + r] * sampleAt(src->data, rowBytes, f, xx, y, c);
                }
                mid[((size_t)j * crop.width + x) * f.channels + c] = a;
            }
        }
    }
    std::vector<double> out((size_t)crop.height * crop.width * f.channels);
    for (int y = 0; y < crop.height; ++y) {
        for (int x = 0; x < crop.width; ++x) {
            for (int c = 0; c < f.channels; ++c) {
                double a = 0;
                for (int j = 0; j <= 2 * r; ++j) {
                    // Output row y has its centre at row y + r of `mid`, so weight j belongs to
                    // row y + j. No clamping is needed here: the largest index, crop.height - 1 +
                    // 2r, is the last row of `mid`.
                    a += w[j] * mid[((size_t)(y + j) * crop.width + x) * f.channels + c];
                }
                out[((size_t)y * crop.width + x) * f.channels + c] = a;
            }
        }
    }
    return out;
}

struct Errors {
    double max = 0, rms = 0;
};

// `data` is addressed by whole-image coordinates, so it must reach down to row 1731, the end of
// the second crop. The result of a run over the first rows only does not.
Errors errorsOf(const unsigned char* data, size_t rowBytes, const Format& f,
                const std::vector<std::vector<double>>& refs) {
    Errors e;
    double sq = 0;
    size_t n = 0;
    for (size_t k = 0; k < refs.size(); ++k) {
        const lbRect& crop = kCrops[k];
        for (int y = 0; y < crop.height; ++y) {
            for (int x = 0; x < crop.width; ++x) {
                for (int c = 0; c < f.channels; ++c) {
                    double d = sampleAt(data, rowBytes, f, crop.x + x, crop.y + y, c) -
                               refs[k][((size_t)y * crop.width + x) * f.channels + c];
                    e.max = std::max(e.max, std::fabs(d));
                    sq += d * d;
                    ++n;
                }
            }
        }
    }
    // One figure over both crops and all channels, for RGB 2 * 64 * 64 * 3 = 24576 samples.
    e.rms = std::sqrt(sq / (double)n);
    return e;
}

using Blur = lbError (*)(const lbTile*, lbTile*, double);

// Rows [0, rows) of the destination split into `threads` bands, each blurred on its own
// thread from the whole source.
void runBands(Blur blur, const lbTile* src, lbTile* dst, double sigma, int threads, int rows) {
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([=] {
            // Multiplying before dividing makes the bands meet without gaps or overlap and end
            // exactly at `rows`: 4000 rows on 3 threads split at 1333 and 2666. The lambda
            // captures by value, so each worker keeps its own t.
            int top = rows * t / threads, bottom = rows * (t + 1) / threads;
            lbRect band{0, top, kWidth, bottom - top};
            lbTile view{};
            // The view stands for the band's part of `dst`, so the workers write to separate rows
            // and only share the source, which they read.
            lbGetTileCutout(dst, &band, &view);
            if (blur(src, &view, sigma) != LB_ERROR_NONE) {
                std::fprintf(stderr, "blur failed\n");
                std::exit(1);
            }
        });
    }
    // Destroying a thread that was not joined would terminate the program. Joining here also makes
    // the caller's timing cover the slowest band and the cost of starting the threads.
    for (std::thread& w : workers) {
        w.join();
    }
}

// `scaled` says that `ms` was projected from the first kSlowRows rows; printRow marks it with an
// asterisk.
struct Row {
    const char* method;
    int threads;
    double ms;
    Errors errors;
    bool scaled;
};

// Ours and OpenCV rep by rep (BenchTiming's interleaved comparison), on one line.
void interleaved(const char* label, int threads, const std::function<void()>& ours,
                 const std::function<void()>& peer) {
    // The ratio is the median of the ratios within each rep, so it need not equal the quotient of
    // the two median times printed beside it.
    const orvane::bench::Versus v = orvane::bench::interleaved(ours, peer);
    std::printf(
        "  %-18s %3d  ours %8.1f ms  OpenCV %8.1f ms  ours/OpenCV %5.2f  cores %4.1f / %4.1f  "
        "load %.1f\n",
        label, threads, 1e3 * v.ours, 1e3 * v.peer, v.ratio, v.oursCores, v.peerCores, v.load);
}

// The peers' own rows pass null for both pointers and get blank ratio columns. At 24 megapixels,
// 240 ms prints as 100 MP/s.
void printRow(const Row& r, const Row* vips, const Row* cv) {
    double mps = kWidth * (double)kHeight / 1e6 / (r.ms / 1e3);
    std::printf("  %-18s %3d%s %10.1f %9.1f", r.method, r.threads, r.scaled ? "*" : " ", r.ms, mps);
    if (vips && cv) {
        std::printf(" %8.2fx %8.2fx", vips->ms / r.ms, cv->ms / r.ms);
    } else {
        std::printf(" %9s %9s", "", "");
    }
    std::printf("  %9.2e %9.2e\n", r.errors.max, r.errors.rms);
    if (vips && cv) {
        orvane::bench::printVersus(r.method, r.ms / 1e3, "libvips", vips->ms / 1e3);
        orvane::bench::printVersus(r.method, r.ms / 1e3, "OpenCV", cv->ms / 1e3);
    }
}

}  // namespace

// Each format gets one source image, and each sigma one set of references for all methods. The
// peers are measured before our blurs because our rows print ratios against them.
int main(int argc, char** argv) {
    if (VIPS_INIT(argv[0])) {
        vips_error_exit(nullptr);
    }
    // libvips caches the results of operations; with the cache on, a repeated blur with the same
    // arguments could be answered without computing it.
    vips_cache_set_max(0);
    // hardware_concurrency may return 0 when the count is unknown; the run then uses one thread.
    const int cores = (int)std::max(1u, std::thread::hardware_concurrency());
    std::vector<double> sigmas = {0.8, 2, 10, 50, 100};
    if (argc > 2) {
        // Replaces the whole list, so the sigma need not be one of the five above.
        sigmas = {std::atof(argv[2])};
    }
    std::printf(
        "Gaussian blur of %d x %d, %d cores; times are medians; ratios are the peer's "
        "time over ours at the same thread count (above 1: we are faster)\n",
        kWidth, kHeight, cores);
    std::printf(
        "* single-threaded runs at sigma 50 and above blur the first %d rows and are "
        "scaled to the whole image; their errors are those of the whole-image run\n",
        kSlowRows);
    // An argument names the one format to run: its position in the list, from 0.
    for (const Format& f : kFormats) {
        // The subtraction gives the index only because f is a reference into the array. An index
        // past the end skips every format.
        if (argc > 1 && &f - kFormats != std::atoi(argv[1])) {
            continue;
        }
        lbTile* src = makeImage(f);
        lbTile* dst = nullptr;
        lbCreateTile(&src->rect, f.type, f.details, LB_BITMAP_INTERLEAVED, &dst);
        // The row size of `src` also serves to read `dst` below, which is made with the same
        // rectangle and format.
        size_t rowBytes = (size_t)src->rowStride, bytes = rowBytes * kHeight;
        VipsImage* in =
            vips_image_new_from_memory(src->data, bytes, kWidth, kHeight, f.channels, f.vipsFormat);
        // Neither the cv::Mat nor the libvips image copies the pixels; both point into `src`,
        // which must stay alive while they are read. No row step is given, so the rows must follow
        // one another without padding.
        cv::Mat cvIn(kHeight, kWidth, f.cvType, src->data);
        for (double sigma : sigmas) {
            std::vector<std::vector<double>> refs;
            for (const lbRect& crop : kCrops) {
                refs.push_back(reference(src, f, sigma, crop));
            }
            // The OpenCV calls build their kernel size from this radius, 2 * radius + 1, so that
            // they cover as many pixels as our direct blur.
            int radius = 0;
            lbGaussianBlurGetRequiredBorder(&radius, sigma);
            std::printf("\n%s, sigma %g (direct radius %d)\n", f.name, sigma, radius);
            std::printf("  %-18s %4s %10s %9s %9s %9s  %9s %9s\n", "method", "thr", "ms", "MP/s",
                        "vips/us", "cv/us", "max err", "rms err");
            // Each method runs on all cores first over the whole image, then on one.
            auto measure = [&](const char* name, bool slow,
                               const std::function<void(int threads, int rows)>& run,
                               const std::function<Errors()>& errors) {
                std::vector<Row> rows;
                double wholeMs = 1e3 * seconds([&] { run(cores, kHeight); });
                // Has to come before the single-threaded run, which may overwrite the output with
                // its first rows only.
                Errors whole = errors();
                rows.push_back({name, cores, wholeMs, whole, false});
                int part = slow && sigma >= 50 ? kSlowRows : kHeight;
                // With 500 of 4000 rows the time is multiplied by 8: 400 ms counts as 3200 ms. The
                // product is a double from the left, so the division does not truncate.
                double ms = 1e3 * seconds([&] { run(1, part); }) * kHeight / part;
                // Inserted in front, so index 0 is one thread and index 1 all cores in every
                // result; the printing below pairs ours and the peers by that index. A shortened
                // run takes over the whole-image errors, as its 500 rows end above the second
                // crop.
                rows.insert(rows.begin(),
                            Row{name, 1, ms, part == kHeight ? errors() : whole, part != kHeight});
                return rows;
            };
            // Holds the output of the latest run, so that the error function can read it once the
            // timing is over.
            VipsImage* out = nullptr;
            std::vector<Row> vips = measure(
                "libvips", true,
                [&](int threads, int rows) {
                    vips_concurrency_set(threads);
                    VipsImage *band = nullptr, *blurred = nullptr;
                    // These calls mainly set up a pipeline; libvips computes the pixels on demand,
                    // when vips_image_write below asks for them. Without that write the blur
                    // itself would not be timed.
                    if (vips_crop(in, &band, 0, 0, kWidth, rows, nullptr) ||
                        vips_gaussblur(band, &blurred, sigma, "min_ampl", 1.0 / 256, "precision",
                                       f.precision, nullptr)) {
                        vips_error_exit(nullptr);
                    }
                    // Drops the previous run's output, so only one result is held at a time.
                    if (out) {
                        g_object_unref(out);
                    }
                    out = vips_image_new_memory();
                    if (vips_image_write(blurred, out)) {
                        vips_error_exit(nullptr);
                    }
                    g_object_unref(blurred);
                    g_object_unref(band);
                },
                [&] {
                    return errorsOf((const unsigned char*)VIPS_IMAGE_ADDR(out, 0, 0),
                                    VIPS_IMAGE_SIZEOF_LINE(out), f, refs);
                });
            // The errors were taken inside `measure`, so the pixels are no longer needed.
            g_object_unref(out);
            cv::Mat cvOut;
            std::vector<Row> cvRows = measure(
                "OpenCV", true,
                [&](int threads, int rows) {
                    cv::setNumThreads(threads);
                    cv::Mat band = cvIn(cv::Rect(0, 0, kWidth, rows));
                    // OpenCV allocates `cvOut` anew when the size changes, so after a shortened
                    // run it holds 500 rows until the next whole-image blur.
                    cv::GaussianBlur(band, cvOut, cv::Size(2 * radius + 1, 2 * radius + 1), sigma,
                                     sigma, cv::BORDER_REPLICATE);
                },
                [&] { return errorsOf(cvOut.data, cvOut.step, f, refs); });
            // A direct kernel costs more per pixel as sigma grows, so its long single-threaded
            // runs are shortened. The recursive filter's cost per pixel does not depend on the
            // kernel width, so it blurs the whole image at every sigma.
            const struct {
                const char* name;
                Blur blur;
                bool slow;
            } ours[] = {{"direct", lbGaussianBlurTile2Tile, true},
                        {"recursive", lbGaussianBlurTile2TileYoungVanVliet, false}};
            for (auto& m : ours) {
                if (m.blur == lbGaussianBlurTile2Tile && f.channels > 3) {
                    std::printf("  %-18s (serves one to three channels)\n", m.name);
                    continue;
                }
                std::vector<Row> rows = measure(
                    m.name, m.slow,
                    [&](int threads, int n) { runBands(m.blur, src, dst, sigma, threads, n); },
                    [&] { return errorsOf(dst->data, rowBytes, f, refs); });
                // k = 0 compares single-threaded runs and k = 1 runs on all cores, so each ratio
                // is taken at equal thread counts.
                for (int k = 0; k < 2; ++k) {
                    printRow(rows[k], &vips[k], &cvRows[k]);
                }
            }
            for (int k = 0; k < 2; ++k) {
                printRow(vips[k], nullptr, nullptr);
            }
            for (int k = 0; k < 2; ++k) {
                printRow(cvRows[k], nullptr, nullptr);
            }
            std::printf("  interleaved, median of the per-rep ratios (below 1: we are faster)\n");
            // Both sides blur the whole image here, also on one thread at sigma 50 and above, so
            // none of these times is scaled. Overwriting `dst` and `cvOut` does no harm, because
            // their errors are already computed.
            for (int threads : {1, cores}) {
                interleaved(
                    "recursive", threads,
                    [&] {
                        runBands(lbGaussianBlurTile2TileYoungVanVliet, src, dst, sigma, threads,
                                 kHeight);
                    },
                    [&] {
                        cv::setNumThreads(threads);
                        cv::GaussianBlur(cvIn, cvOut, cv::Size(2 * radius + 1, 2 * radius + 1),
                                         sigma, sigma, cv::BORDER_REPLICATE);
                    });
            }
            // Output to a file or pipe is buffered in blocks; flushing shows each sigma's results
            // as soon as they are complete.
            std::fflush(stdout);
        }
        // Released before `src`, whose memory it points into.
        g_object_unref(in);
        lbDestroyTile(dst);
        lbDestroyTile(src);
    }
    vips_shutdown();
    return 0;
}
