// Times Keswick's output sharpening of one deterministic 6000 x 4000 16-bit RGB image as
// the filter object runs it: the image split into row bands (one per core, at most 16),
// each band through the sharpening driver on its own thread, with display and inkjet
// settings, creative sharpening off and on, on all cores and on one. Beside it, in the
// same run and interleaved: libvips' vips_sharpen on the same data and ImageMagick's
// `convert -unsharp 0x{sigma}+{k}+0` on the same pixels written to a 16-bit PPM file
// (ImageMagick's time less that of a plain `convert` of the file, so that reading and
// writing it do not count). Prints medians in milliseconds, megapixels per second, each
// peer's time over ours (above 1: we are faster) and the cores each side kept busy.
#include <vips/vips.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "plugin/keswick/engine/ksw3Drivers.h"
#include "plugin/keswick/engine/ksw3OutputSharpening.h"
#include "plugin/keswick/tile/kswTile.h"

using namespace keswick;

namespace {

constexpr int kWidth = 6000, kHeight = 4000;

lbTile* createImageTile() {
    const lbRect rect = {0, 0, kWidth, kHeight};
    lbTile* tile = nullptr;
    if (keswick::lbCreateTile(&rect, LB_SAMPLE_UINT16, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED,
                              &tile) != 0) {
        std::fprintf(stderr, "no memory for the image\n");
        std::exit(1);
    }
    return tile;
}

// Noise over a smooth ramp, the same for every run.
void fill(lbTile* tile) {
    uint32_t state = 76;
    uint16_t* samples = reinterpret_cast<uint16_t*>(tile->data);
    for (size_t i = 0; i < (size_t)kWidth * kHeight * 3; ++i) {
        state = state * 1664525u + 1013904223u;
        const size_t pixel = i / 3;
        const double ramp = (double)(pixel % kWidth) / kWidth * 0.6 + 0.2;
        const double v = ramp + ((state >> 8) / 16777216.0 - 0.5) * 0.1;
        samples[i] = (uint16_t)(std::min(1.0, std::max(0.0, v)) * 65535);
    }
}

lbImage imageOf(const lbTile* tile) {
    lbImage image;
    std::memset(&image, 0, sizeof image);
    image.kind = LB_IMAGE_TILE;
    image.tile = *tile;
    return image;
}

ksw3_OSParams settings(bool inkjet) {
    ksw3_OSParams p = {};
    p.deviceType = inkjet ? ksw3_osInkjet : ksw3_osDisplay;
    p.displayStrength = 0.5f;
    p.inkCount = 1;
    p.viewingDistance = 3;
    p.paperType = 6;
    p.printResolutionX = 2880;
    p.printResolutionY = 1440;
    p.printWidth = 508.0f;
    p.printHeight = 338.7f;
    p.imageWidth = kWidth;
    p.imageHeight = kHeight;
    return p;
}

ksw3_CSParams creative(bool on) {
    ksw3_CSParams p = {};
    p.focus = on ? 0.7f : 0.5f;
    p.structure = 0.5f;
    p.diffusion = on ? 0.6f : 0.5f;
    p.debug = 0.5f;
    p.powerThreeBlur = 1;
    p.imageWidth = kWidth;
    p.imageHeight = kHeight;
    return p;
}

// The bands of the filter object, each on its own thread.
void sharpen(const lbTile* source, lbTile* destination, int bands, const ksw3_CSParams& cs,
             const ksw3_OSParams& os, TileCache* cache) {
    const ksw3_UIParams ui = {};
    const ksw3_CSLSCParams lsc = {};
    const lbImage in = imageOf(source);
    std::vector<std::thread> threads;
    for (int b = 0; b < bands; ++b) {
        threads.emplace_back([&, b] {
            const int top = kHeight * b / bands, bottom = kHeight * (b + 1) / bands;
            const lbRect rows = {0, top, kWidth, bottom - top};
            lbTile view = *destination;
            keswick::lbGetTileCutout(destination, &rows, &view);
            lbImage out = imageOf(&view);
            if (applyFilterCOS(cache, &cs, &lsc, &os, nullptr, &ui, 0.5, 1.0, &in, &out) != 0) {
                std::fprintf(stderr, "the driver failed\n");
                std::exit(1);
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
}

void writePpm(const lbTile* tile, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fprintf(file, "P6\n%d %d\n65535\n", kWidth, kHeight);
    const uint16_t* samples = reinterpret_cast<const uint16_t*>(tile->data);
    std::vector<unsigned char> row((size_t)kWidth * 6);
    for (int y = 0; y < kHeight; ++y) {
        for (size_t i = 0; i < (size_t)kWidth * 3; ++i) {
            const uint16_t v = samples[(size_t)y * kWidth * 3 + i];
            row[2 * i] = (unsigned char)(v >> 8);
            row[2 * i + 1] = (unsigned char)(v & 255);
        }
        std::fwrite(row.data(), 1, row.size(), file);
    }
    std::fclose(file);
}

void run(const std::string& command) {
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (VIPS_INIT(argv[0])) {
        vips_error_exit(nullptr);
    }
    vips_cache_set_max(0);
    const int cores = std::min(16, (int)std::max(1u, std::thread::hardware_concurrency()));
    lbTile* source = createImageTile();
    lbTile* destination = createImageTile();
    fill(source);
    VipsImage* in = vips_image_new_from_memory(source->data, (size_t)lbGetTileMemSize(source),
                                               kWidth, kHeight, 3, VIPS_FORMAT_USHORT);
    const std::string file = "/tmp/bench_keswick_sharpen.ppm";
    const std::string out = "/tmp/bench_keswick_sharpen_out.ppm";
    writePpm(source, file);
    TileCache cache(512000);
    cache.setReadOnly(true);  // as the applications hold it
    std::printf(
        "Keswick output sharpening of %d x %d 16-bit RGB in row bands; "
        "peers' time over ours above 1: we are faster\n",
        kWidth, kHeight);
    for (bool inkjet : {false, true}) {
        const ksw3_OSParams os = settings(inkjet);
        double sigma = 0, k = 0;
        ksw3_osGetRadiusAndStrength(&os, nullptr, &sigma, &k);
        for (bool on : {false, true}) {
            const ksw3_CSParams cs = creative(on);
            for (int bands : {1, cores}) {
                char what[96];
                std::snprintf(what, sizeof what, "%s%s, %d band%s", inkjet ? "inkjet" : "display",
                              on ? " + creative" : "", bands, bands > 1 ? "s" : "");
                const auto ours = [&] { sharpen(source, destination, bands, cs, os, &cache); };
                const auto vips = [&] {
                    vips_concurrency_set(bands);
                    VipsImage *sharpened = nullptr, *memory = vips_image_new_memory();
                    if (vips_sharpen(in, &sharpened, "sigma", sigma, nullptr) ||
                        vips_image_write(sharpened, memory)) {
                        vips_error_exit(nullptr);
                    }
                    g_object_unref(sharpened);
                    g_object_unref(memory);
                };
                const std::string limit = "MAGICK_THREAD_LIMIT=" + std::to_string(bands) + " ";
                char unsharp[64];
                std::snprintf(unsharp, sizeof unsharp, " -unsharp 0x%.4f+%.4f+0 ", sigma, k);
                const auto magick = [&] { run(limit + "convert " + file + unsharp + out); };
                const auto copy = [&] { run(limit + "convert " + file + " " + out); };
                const orvane::bench::Versus v = orvane::bench::interleaved(ours, vips, 3);
                const orvane::bench::Versus m = orvane::bench::interleaved(ours, magick, 3);
                const double copyTime = orvane::bench::medianSeconds(copy, {3, 60.0});
                const double magickTime = std::max(1e-3, m.peer - copyTime);
                std::printf(
                    "  %-30s %9.1f ms %7.1f MP/s  vips %6.2f  ImageMagick %6.2f  "
                    "cores %4.1f (vips %4.1f)  load %4.1f\n",
                    what, v.ours * 1e3, kWidth * (double)kHeight / 1e6 / v.ours, v.peer / v.ours,
                    magickTime / m.ours, v.oursCores, v.peerCores, v.load);
                std::fflush(stdout);
            }
        }
    }
    std::remove(file.c_str());
    std::remove(out.c_str());
    g_object_unref(in);
    lbDestroyTile(destination);
    lbDestroyTile(source);
    vips_shutdown();
    return 0;
}
