// Times Keswick's output sharpening of one deterministic 6000 x 4000 16-bit RGB image
// through the filter object: the settings stored in the applications' parameter store, the
// filter data computed from them, and the final-run ApplyFilter over the whole image (row
// bands, one per processor, at most 16), with display and inkjet settings, creative
// sharpening off and on, on all cores and held to one (the process's affinity; the filter
// object still cuts its bands by the processor count). Beside it, in the
// same run and interleaved: libvips' vips_sharpen on the same data and ImageMagick's
// `convert -unsharp 0x{sigma}+{k}+0` on the same pixels written to a 16-bit PPM file
// (ImageMagick's time less that of a plain `convert` of the file, so that reading and
// writing it do not count). Prints medians in milliseconds, megapixels per second, each
// peer's time over ours (above 1: we are faster) and the cores each side kept busy.
#include <sched.h>
#include <vips/vips.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/engine/ksw3OutputSharpening.h"
#include "plugin/keswick/filter/KSW3FilterObjectPreview.h"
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

// The panels' values: display strength 50, or an inkjet print of 2880 x 1440 dpi on paper
// 6 viewed from distance 3 with normal inks, the image at 300 pixels per inch (508 x 338.7
// mm); creative sharpening at its neutral sliders or with focus 40 and local contrast 20.
void store(keswick::ParameterStore* p, bool inkjet, bool creative) {
    const wxString os = "KSW_3_0.OutputSharpening.";
    p->SetIntParam(os + "DeviceType", inkjet ? 1 : 0, false);
    p->SetIntParam(os + "StrengthSlider.DisplayPanel", 50, false);
    p->SetIntParam(os + "PaperType.InkjetPanel", 5, false);
    p->SetIntParam(os + "ViewingDistance.InkjetPanel", 2, false);
    p->SetIntParam(os + "PrintResolution.InkjetPanel", 12, false);
    p->SetIntParam("ImageResolutionX", 300, false);
    p->SetIntParam("ImageResolutionY", 300, false);
    p->SetIntParam(os + "InkNumber", 0, false);  // normal inks, as the settings dialog stores
    p->SetIntParam(os + "MasterStrength", 100, false);
    p->SetIntParam(os + "FocusSlider", creative ? 40 : 0, false);
    p->SetIntParam(os + "DiffusionSlider", creative ? 20 : 0, false);
}

void sharpen(KSW3FilterObjectPreview& filter, KSW3FilterData& data, lbTile* source,
             lbTile* destination) {
    const wxRect all(0, 0, kWidth, kHeight);
    const int pixel = 6, row = kWidth * 6;
    if (filter.ApplyFilter(1, all, pixel, row, 2, source->data, all, pixel, row, 2,
                           destination->data, &data) != 0) {
        std::fprintf(stderr, "the filter failed\n");
        std::exit(1);
    }
}

// Holds the process to its first allowed core, or gives it all back.
void holdToOneCore(bool one, const cpu_set_t& all) {
    cpu_set_t set = all;
    if (one) {
        CPU_ZERO(&set);
        for (int c = 0; c < CPU_SETSIZE; ++c) {
            if (CPU_ISSET(c, &all)) {
                CPU_SET(c, &set);
                break;
            }
        }
    }
    sched_setaffinity(0, sizeof set, &set);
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
    keswick::ParameterStore parameters;
    KSW3FilterObjectPreview filter(&cache, &parameters, wxSize(kWidth, kHeight),
                                   wxRect(0, 0, kWidth, kHeight), 11);  // 16-bit RGB
    KSW3FilterData data(1);
    cpu_set_t allCores;
    sched_getaffinity(0, sizeof allCores, &allCores);
    std::printf(
        "Keswick output sharpening of %d x %d 16-bit RGB through the filter object (%d bands); "
        "peers' time over ours above 1: we are faster\n",
        kWidth, kHeight, KSW3FilterObjectPreview::BandCount(cores));
    for (bool inkjet : {false, true}) {
        for (bool on : {false, true}) {
            store(&parameters, inkjet, on);
            filter.CalculateFilterData(&data);
            double sigma = 0, k = 0;
            ksw3_osGetRadiusAndStrength(&data.os, nullptr, &sigma, &k);
            for (int threads : {1, cores}) {
                char what[96];
                std::snprintf(what, sizeof what, "%s%s, %d core%s", inkjet ? "inkjet" : "display",
                              on ? " + creative" : "", threads, threads > 1 ? "s" : "");
                holdToOneCore(threads == 1, allCores);
                const auto ours = [&] { sharpen(filter, data, source, destination); };
                const auto vips = [&] {
                    vips_concurrency_set(threads);
                    VipsImage *sharpened = nullptr, *memory = vips_image_new_memory();
                    if (vips_sharpen(in, &sharpened, "sigma", sigma, nullptr) ||
                        vips_image_write(sharpened, memory)) {
                        vips_error_exit(nullptr);
                    }
                    g_object_unref(sharpened);
                    g_object_unref(memory);
                };
                const std::string limit = "MAGICK_THREAD_LIMIT=" + std::to_string(threads) + " ";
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
    holdToOneCore(false, allCores);
    std::remove(file.c_str());
    std::remove(out.c_str());
    g_object_unref(in);
    lbDestroyTile(destination);
    lbDestroyTile(source);
    vips_shutdown();
    return 0;
}
