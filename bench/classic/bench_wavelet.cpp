// Times the noise engine's wavelet set-up (one 6000 x 4000 float plane, five levels,
// reflected border) and each one-dimensional convolution, single-threaded, and
// prints the bytes they move as a share of a plain memcpy's bandwidth measured in the
// same run. Each figure is the median of several runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "bench/BenchTiming.h"
#include "classic/wavelet/lwave_convolve1D.h"
#include "classic/wavelet/lwave_convolve2D.h"
#include "classic/wavelet/lwave_resample.h"
#include "classic/wavelet/lwave_transform2D.h"

namespace {

// Measures a memcpy first and then judges the other timings against it, so that a convolution's
// figure reads as a share of what the memory can move. The single convolutions run under three
// implementation selectors with shared source and target tiles, and then the whole path runs under
// one selector: bordered copy, forward transform, backward transform. That path is a chain in
// which the tile left by one measurement feeds the next, so the steps cannot be reordered. Byte
// counts are worked out by hand from planes read plus planes written.
constexpr int kWidth = 6000, kHeight = 4000, kLevels = 5, kRuns = 5;
// Bytes of one plane without border: 6000 * 4000 * 4 = 96,000,000.
constexpr double kPlane = double(kWidth) * kHeight * sizeof(float);

double medianSeconds(const std::function<void()>& work, int runs = kRuns) {
    return orvane::bench::medianSeconds(work, {runs});
}

// A border widens the rectangle on all four sides and moves its origin to negative coordinates, so
// pixel (0, 0) stays the image's first: 16 gives 6032 x 4032 from (-16, -16). The caller destroys
// the tile.
lbTile* planarPlane(int border = 0) {
    const lbRect rect = {-border, -border, kWidth + 2 * border, kHeight + 2 * border};
    lbTile* tile = nullptr;
    if (lbCreateTile(&rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_PLANAR, &tile) != 0) {
        std::fprintf(stderr, "out of memory\n");
        std::exit(1);
    }
    float* samples = reinterpret_cast<float*>(tile->data);
    const size_t count = size_t(rect.width) * rect.height;
    uint32_t state = 12345;
    // Fills the border too, treating the samples as one run without gaps between rows. The top 24
    // bits of the state, divided by 2^24, give values from 0 up to but not including 1, which a
    // float holds exactly.
    for (size_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        samples[i] = float(state >> 8) * (1.0f / 16777216.0f);
    }
    return tile;
}

lwave_Kernel1D kernel(int kind, lwave_Direction direction, int filter) {
    lwave_Kernel1D k{};
    lwave_generateKernel(kind, direction, filter, LB_SAMPLE_FLOAT32, &k);
    return k;
}

double memcpyBandwidth() {
    std::vector<float> from(size_t(kWidth) * kHeight, 1.0f), to(from.size());
    const double seconds = medianSeconds([&] {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(float));
        // Keeps the compiler from dropping a copy whose result is never read.
        benchmark::DoNotOptimize(to.data());
    });
    // Counts the read and the write, as the callers of row do: a copy taking 10 ms gives 192 MB /
    // 0.01 s = 19.2 GB/s.
    return 2 * kPlane / seconds;
}

// The bytes must count reads and writes alike to be comparable with the reference. Megapixels per
// second always refer to one borderless plane, however many planes were moved.
void row(const char* name, double seconds, double bytes, double reference) {
    const double rate = bytes / seconds;
    std::printf("%-52s %9.1f %9.1f %8.2f %7.0f%%\n", name, seconds * 1e3,
                double(kWidth) * kHeight / seconds / 1e6, rate / 1e9, 100 * rate / reference);
    // The peer is a memcpy moving the same bytes at the bandwidth measured in this run.
    orvane::bench::printVersus(name, seconds, "memcpy", bytes / reference);
}

void makeOptions(int kind, lwave_OptionSet* forward, lwave_OptionSet* backward) {
    for (lwave_OptionSet* set : {forward, backward}) {
        std::memset(set, 0, sizeof *set);
        set->levelCount = kLevels;
        set->borderTreatment = lwave_BorderReflect;
        // The direction is told by comparing pointers, so the two sets must be distinct objects.
        const lwave_Direction direction = set == forward ? lwave_Forward : lwave_Backward;
        for (int i = 0; i < lwave_MaxLevels; ++i) {
            // Holes between taps double their spacing per level: 0, 1, 3, 7, 15 for the five
            // levels used.
            set->levels[i].dilation = (1 << i) - 1;
            set->levels[i].lowPass = kernel(kind, direction, 1);
            set->levels[i].highPass = kernel(kind, direction, 2);
        }
    }
}

}  // namespace

int main() {
    const double copy = memcpyBandwidth();
    std::printf("Single thread, %d x %d float plane, median of %d runs\n", kWidth, kHeight, kRuns);
    std::printf("%-52s %9s %9s %8s %8s\n", "operation", "ms", "MPix/s", "GB/s", "memcpy");
    // Dividing the bytes by the bandwidth gives back the measured seconds, so this row shows 100%.
    row("memcpy (read + write)", 2 * kPlane / copy, 2 * kPlane, copy);

    lbTile* source = planarPlane(16);
    lbTile* low = planarPlane(16);
    lbTile* high = planarPlane(16);
    const struct {
        const char* name;
        int selector;
    } forms[] = {{"SSE2", lwave_SelectorSSE2}, {"portable", 2}, {"generic", lwave_SelectorGeneric}};
    const struct {
        const char* name;
        int kind;
    } kinds[] = {{"Haar", lwave_KernelHaar}, {"isotropic3", lwave_KernelIsotropic3}};
    char name[128];
    for (const auto& k : kinds) {
        const lwave_Kernel1D l = kernel(k.kind, lwave_Forward, 1),
                             h = kernel(k.kind, lwave_Forward, 2);
        // The dilations of the first and the last of the five levels.
        for (int holes : {0, 15}) {
            for (const auto& f : forms) {
                lumo_SetImplementationSelector(f.selector);
                std::snprintf(name, sizeof name, "horizontal %s, holes %d, %s", k.name, holes,
                              f.name);
                row(name,
                    medianSeconds([&] { lwave_convolve1D_horizontal(source, &l, holes, low); }),
                    2 * kPlane, copy);
                std::snprintf(name, sizeof name, "vertical %s, holes %d, %s", k.name, holes,
                              f.name);
                row(name, medianSeconds([&] { lwave_convolve1D_vertical(source, &l, holes, low); }),
                    2 * kPlane, copy);
                std::snprintf(name, sizeof name, "two-target %s, holes %d, %s", k.name, holes,
                              f.name);
                row(name, medianSeconds([&] {
                        // Three planes of traffic: the source is read once for both filters, and
                        // two targets are written.
                        lwave_convolve1D_horizontalTwoTargets(source, &l, &h, holes, low, high);
                    }),
                    3 * kPlane, copy);
            }
        }
    }
    lbDestroyTile(high);
    lbDestroyTile(low);
    lbDestroyTile(source);
    // The selector outlives the loop, which ends on the generic form; without this the transforms
    // below would be timed with that one.
    lumo_SetImplementationSelector(lwave_SelectorSSE2);

    // The engine's set-up: a reflected border that covers five levels, then the
    // transform of the bordered plane.
    const int border = (1 << kLevels) - 1;
    lbTile* plane = planarPlane();
    for (const auto& k : kinds) {
        lbTile* bordered = nullptr;
        std::snprintf(name, sizeof name, "bordered copy, reflect %d", border);
        row(name, medianSeconds([&] {
                // Frees the previous run's copy inside the timed work, and leaves the last one
                // alive for the transforms. The byte count leaves out the border, about 2.6% of
                // the 6062 x 4062 samples.
                lbDestroyTile(bordered);
                lwave_createBoundedTile(plane, border, border, border, border, lwave_BorderReflect,
                                        &bordered);
            }),
            2 * kPlane, copy);
        lwave_OptionSet forward, backward;
        makeOptions(k.kind, &forward, &backward);
        lwave_Transform2D* transform = nullptr;
        lwave_createTransform2D(bordered, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_PLANAR,
                                &forward, &transform);
        // The least traffic of a level: forward reads its source and writes four bands;
        // backward filters Haar bands in place (read and write each of four) and sums
        // four planes into one, while the one-tap isotropic3 level only sums.
        const double backwardPlanes = k.kind == lwave_KernelHaar ? 13 : 5;
        std::snprintf(name, sizeof name, "forward %s, %d levels", k.name, kLevels);
        // Five planes per level over five levels make 25 planes, or 2.4 GB.
        row(name, medianSeconds([&] { lwave_forward(bordered, transform); }, 3),
            kLevels * 5 * kPlane, copy);
        std::snprintf(name, sizeof name, "backward %s, %d levels", k.name, kLevels);
        // Must follow the forward timing, since it takes the bands from there and overwrites the
        // bordered plane. Haar counts 5 * 13 = 65 planes, or 6.24 GB.
        row(name, medianSeconds([&] { lwave_backward(transform, &backward, bordered); }, 3),
            kLevels * backwardPlanes * kPlane, copy);
        lwave_destroyTransform2D(transform);
        lbDestroyTile(bordered);
    }
    lbDestroyTile(plane);
    return 0;
}
