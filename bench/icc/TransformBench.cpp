// Our colour transform (a 33-point colour cube applied by Transform::apply) beside lcms2's
// cmsDoTransform on the same 24-megapixel buffer and the same profiles (built-in sRGB to the
// built-in ProPhoto RGB-compatible profile), 8-bit and float RGB, on one thread and on all
// cores. Rows are split into equal bands, one per thread.
#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include "icc/CreateColorCube.h"
#include "icc/Transform.h"

namespace {

using namespace lumo;

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// A photograph-like buffer: smooth gradients with a little grain, so that neighbouring pixels
// look up neighbouring parts of the cube as they do in real images.
template <typename T>
typename icc::Transform::Image<T, 3> makeImage(bool fill) {
    // With fill false the loop still writes zeros to every sample, so an output buffer has its
    // pages touched before timing starts.
    auto image = imaging::ImageData<T, 3>::create(kWidth, kHeight);
    // The fixed seed gives the 8-bit and float images the same grain on every run.
    std::mt19937 random(5);
    for (int y = 0; y < kHeight; ++y) {
        T* row = image->line(y);
        for (int x = 0; x < kWidth; ++x) {
            // Grain lies in 0 to 63/4096, about 0.015, or just under four 8-bit steps.
            const float grain = float(random() % 64) / 4096.0f;
            const float rgb[3] = {float(x) / kWidth, float(y) / kHeight,
                                  0.5f + 0.45f * std::sin(float(x + y) / 300.0f)};
            for (int c = 0; c < 3; ++c) {
                // Only the upper end needs a clamp: red at x = 5999 is 0.9998 before grain, while
                // blue never drops below about 0.05.
                const float v = fill ? std::min(1.0f, rgb[c] + grain) : 0.0f;
                if constexpr (std::is_same<T, float>::value) {
                    row[3 * x + c] = v;
                } else {
                    // Adding 0.5 rounds to nearest: 0.5 becomes 128, and 1.0 gives 255.5, which
                    // truncates to 255 and still fits a byte.
                    row[3 * x + c] = T(v * 255.0f + 0.5f);
                }
            }
        }
    }
    return image;
}

// One input and output pair per sample type, built on the first get() and kept until exit. Ours
// and lcms2 share it, so both read and write the same memory.
template <typename T>
struct Buffers {
    typename icc::Transform::Image<T, 3> in = makeImage<T>(true);
    typename icc::Transform::Image<T, 3> out = makeImage<T>(false);

    static Buffers& get() {
        static Buffers buffers;
        return buffers;
    }
};

const icc::ColorProfile::Ptr& source() {
    static const icc::ColorProfile::Ptr p = icc::ColorProfile::standard(icc::kSRGB);
    return p;
}

const icc::ColorProfile::Ptr& destination() {
    static const icc::ColorProfile::Ptr p =
        icc::ColorProfile::standard(icc::kProPhotoRGBCompatible);
    return p;
}

// Built once and only read afterwards, so the bands can share it. BM_Ours fetches it before its
// loop, which leaves the build time to BM_CreateCube.
const icc::ColorCube& cube() {
    static const std::unique_ptr<icc::ColorCube> c =
        icc::createColorCube(source(), destination(), math::GenVec<int, 3>(33, 33, 33));
    return *c;
}

// Runs band(first, last) for equal row bands on `threads` threads.
template <typename Band>
void inBands(int threads, const Band& band) {
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // Each band ends where the next begins, and the last ends at kHeight, so no row is missed
        // or done twice. With 7 threads the first two bands are rows 0 to 570 and 571 to 1141.
        const int first = kHeight * t / threads;
        const int last = kHeight * (t + 1) / threads;
        // The bounds are copied because they go out of scope before the thread may run; band
        // outlives the joins below.
        workers.emplace_back([&band, first, last] { band(first, last); });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
}

int threadsOf(const benchmark::State& state) {
    return state.range(0) == 0 ? int(std::thread::hardware_concurrency()) : int(state.range(0));
}

void report(benchmark::State& state) {
    state.counters["threads"] = threadsOf(state);
    // Each iteration converts 24 megapixels, so 10 iterations in 0.5 s report 480 MP/s.
    state.counters["MP/s"] = benchmark::Counter(
        double(kWidth) * kHeight / 1e6 * double(state.iterations()), benchmark::Counter::kIsRate);
}

template <typename T>
void BM_Ours(benchmark::State& state) {
    Buffers<T>& b = Buffers<T>::get();
    const icc::ColorCube& c = cube();
    const int threads = threadsOf(state);
    for (auto _ : state) {
        inBands(threads, [&](int first, int last) {
            // The same rectangle serves as source and destination, so threads write disjoint rows
            // of the output.
            const math::Recti band(0, first, kWidth, last - first);
            icc::Transform::apply(c, band, b.in, band, b.out);
        });
        benchmark::ClobberMemory();
    }
    report(state);
}

template <typename T>
void BM_Lcms(benchmark::State& state) {
    Buffers<T>& b = Buffers<T>::get();
    const std::vector<uint8_t>& from = source()->data();
    const std::vector<uint8_t>& to = destination()->data();
    cmsHPROFILE input = cmsOpenProfileFromMem(from.data(), cmsUInt32Number(from.size()));
    cmsHPROFILE output = cmsOpenProfileFromMem(to.data(), cmsUInt32Number(to.size()));
    const cmsUInt32Number format = std::is_same<T, float>::value ? TYPE_RGB_FLT : TYPE_RGB_8;
    // NOCACHE turns off the one-pixel cache, so repeated pixels are computed too. All bands share
    // this one transform.
    cmsHTRANSFORM transform =
        cmsCreateTransform(input, format, output, format, INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE);
    const int threads = threadsOf(state);
    // stride() counts samples and lcms2 wants bytes. Input and output have the same size and type,
    // so one value serves both.
    const cmsUInt32Number strideBytes = cmsUInt32Number(b.in->stride() * sizeof(T));
    for (auto _ : state) {
        inBands(threads, [&](int first, int last) {
            cmsDoTransformLineStride(transform, b.in->line(first), b.out->line(first), kWidth,
                                     cmsUInt32Number(last - first), strideBytes, strideBytes, 0, 0);
        });
        benchmark::ClobberMemory();
    }
    report(state);
    cmsDeleteTransform(transform);
    cmsCloseProfile(input);
    cmsCloseProfile(output);
}

void BM_CreateCube(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            icc::createColorCube(source(), destination(), math::GenVec<int, 3>(33, 33, 33)));
    }
}

// Argument: threads, 0 for every core.
BENCHMARK_TEMPLATE(BM_Ours, uint8_t)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
// Wall-clock time is needed because the main thread mostly waits in join, and its CPU time would
// leave out the workers.
BENCHMARK_TEMPLATE(BM_Lcms, uint8_t)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Ours, float)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Lcms, float)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CreateCube)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
