// Converts one deterministic 6000 x 4000 image between the main pairs of pixel
// formats, on one thread and split into row bands over all cores, and prints the
// memory traffic in GB/s (bytes read plus bytes written, median of several
// runs) beside a plain memcpy of the destination's size and beside libvips'
// vips_cast on the same data in the same run. vips_cast only changes the sample
// type (no rescaling, no alpha added or reordered) and allocates its output, so
// it is a bound on the work rather than the same work; it has no half floats.
// A second table reads the same pairs through raw storages (one per row band),
// whose conversions allocate their fresh buffer on every run.
#include <vips/vips.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "imaging/ImageDataConversion.h"
#include "imaging/RawImageStorage.h"

namespace {

using namespace lumo::imaging;

constexpr uint64_t kWidth = 6000, kHeight = 4000;

struct Pair {
    const char* name;
    RawPixelFormat from, to;
    VipsBandFormat vipsFrom, vipsTo;  // VIPS_FORMAT_NOTSET: no libvips figure
};

const Pair kPairs[] = {
    {"RGB8u -> RGBA32f", PfRGB8, PfRGBA32F, VIPS_FORMAT_UCHAR, VIPS_FORMAT_FLOAT},
    {"RGBA16u -> RGBA8u", PfRGBA16, PfRGBA8, VIPS_FORMAT_USHORT, VIPS_FORMAT_UCHAR},
    {"RGB16u -> RGB8u", PfRGB16, PfRGB8, VIPS_FORMAT_USHORT, VIPS_FORMAT_UCHAR},
    {"RGBA16f -> RGBA32f", PfRGBA16F, PfRGBA32F, VIPS_FORMAT_NOTSET, VIPS_FORMAT_NOTSET},
    {"ABGR8u -> RGBA32f", PfBGRA8, PfRGBA32F, VIPS_FORMAT_UCHAR, VIPS_FORMAT_FLOAT},
};

// After a warm-up run: pages faulted in, caches primed.
double seconds(const std::function<void()>& work) {
    return orvane::bench::medianSeconds(work, {7, 4.0, true});
}

// Runs `band(first, rows)` over the image's rows on `threads` threads.
void inBands(unsigned threads, const std::function<void(uint64_t, uint64_t)>& band) {
    if (threads <= 1) {
        band(0, kHeight);
        return;
    }
    std::vector<std::thread> workers;
    const uint64_t rowsPerBand = (kHeight + threads - 1) / threads;
    for (unsigned i = 0; i < threads; ++i) {
        const uint64_t first = i * rowsPerBand;
        if (first < kHeight) {
            workers.emplace_back(band, first, std::min(rowsPerBand, kHeight - first));
        }
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
}

size_t rowBytes(RawPixelFormat pf) {
    return kWidth * bytesPerPixel(pf);
}

double oursSeconds(const Pair& pair, const unsigned char* src, unsigned char* dst,
                   unsigned threads) {
    const int64_t srcStride = kWidth * RAW_PF_EXTRACT_NUM_CHANNELS(pair.from);
    const int64_t dstStride = kWidth * RAW_PF_EXTRACT_NUM_CHANNELS(pair.to);
    return seconds([&] {
        inBands(threads, [&](uint64_t first, uint64_t rows) {
            const ImageDataDesc from{pair.from, srcStride, kWidth, rows};
            const ImageDataDesc to{pair.to, dstStride, kWidth, rows};
            if (!convertImageData(to, dst + first * rowBytes(pair.to), from,
                                  src + first * rowBytes(pair.from))) {
                std::fprintf(stderr, "conversion refused\n");
                std::exit(1);
            }
        });
    });
}

double memcpySeconds(const unsigned char* src, unsigned char* dst, size_t bytes, unsigned threads) {
    return seconds([&] {
        inBands(threads, [&](uint64_t first, uint64_t rows) {
            const size_t row = bytes / kHeight;
            std::memcpy(dst + first * row, src + first * row, rows * row);
        });
    });
}

double vipsSeconds(const Pair& pair, const unsigned char* src, unsigned threads) {
    if (pair.vipsFrom == VIPS_FORMAT_NOTSET) {
        return 0;
    }
    vips_concurrency_set(static_cast<int>(threads));
    return seconds([&] {
        VipsImage* in = vips_image_new_from_memory(
            src, kHeight * rowBytes(pair.from), kWidth, kHeight,
            static_cast<int>(RAW_PF_EXTRACT_NUM_CHANNELS(pair.from)), pair.vipsFrom);
        VipsImage* out = nullptr;
        size_t size = 0;
        void* memory = nullptr;
        if (in && vips_cast(in, &out, pair.vipsTo, nullptr) == 0) {
            memory = vips_image_write_to_memory(out, &size);
        }
        if (!memory) {
            std::fprintf(stderr, "libvips failed: %s\n", vips_error_buffer());
            std::exit(1);
        }
        g_free(memory);
        g_object_unref(out);
        g_object_unref(in);
    });
}

void fill(std::vector<unsigned char>& bytes, RawPixelFormat pf);

// Native data of `pair.from` in one storage per band; each run reads every
// storage in `pair.to` and drops the converted copy again.
template <RawPixelFormat From, RawPixelFormat To>
double storageSeconds(const std::vector<unsigned char>& src, unsigned threads) {
    const unsigned bands = std::max(1u, threads);
    const uint64_t rowsPerBand = (kHeight + bands - 1) / bands;
    std::vector<lumo::util::SharedPtr<RawImageStorage>> storages;
    for (unsigned i = 0; i < bands; ++i) {
        const uint64_t first = i * rowsPerBand;
        const int rows = static_cast<int>(std::min(rowsPerBand, kHeight - first));
        auto storage = (new RawImageStorage(static_cast<int>(kWidth), rows, {}))
                           ->selfRef()
                           .static_cast_to<RawImageStorage>();
        auto data = storage->lockedGetDataTarget<From>();
        for (int y = 0; y < rows; ++y) {
            std::memcpy(data->line(y), &src[(first + y) * rowBytes(From)], rowBytes(From));
        }
        storages.push_back(storage);
    }
    return seconds([&] {
        inBands(threads, [&](uint64_t first, uint64_t) {
            RawImageStorage& storage = *storages[first / rowsPerBand];
            storage.getData<To>();
            storage.discardFormat(To);
        });
    });
}

template <RawPixelFormat From, RawPixelFormat To>
void printStorageRow(const char* name, unsigned cores) {
    std::vector<unsigned char> src(kHeight * rowBytes(From));
    fill(src, From);
    std::vector<unsigned char> a(kHeight * rowBytes(To)), b(a.size());
    for (unsigned threads : {1u, cores}) {
        const double traffic = static_cast<double>(src.size() + a.size()) / 1e9;
        const double ours = traffic / storageSeconds<From, To>(src, threads);
        const double copied = 2.0 * static_cast<double>(a.size()) / 1e9 /
                              memcpySeconds(b.data(), a.data(), a.size(), threads);
        std::printf("%-20s %7u %9.2f %9.2f %7.2f\n", name, threads, ours, copied, ours / copied);
    }
}

void fill(std::vector<unsigned char>& bytes, RawPixelFormat pf) {
    uint32_t state = 2024;
    if (RAW_PF_EXTRACT_TYPE(pf) == RAW_PF_FLOAT && RAW_PF_EXTRACT_BITS(pf) == 16) {
        // Halves in 0..1, so the float path sees ordinary values.
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            state = state * 1664525u + 1013904223u;
            const uint16_t h = static_cast<uint16_t>((state >> 16) % 0x3C01);
            std::memcpy(&bytes[i], &h, 2);
        }
        return;
    }
    for (unsigned char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<unsigned char>(state >> 24);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (VIPS_INIT(argv[0])) {
        vips_error_exit(nullptr);
    }
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::printf("%llu x %llu pixels; GB/s = (bytes read + bytes written) / median time\n",
                static_cast<unsigned long long>(kWidth), static_cast<unsigned long long>(kHeight));
    std::printf("%-20s %7s %9s %9s %7s %9s %7s\n", "pair", "threads", "ours", "memcpy", "/memcpy",
                "vips_cast", "/vips");
    for (const Pair& pair : kPairs) {
        std::vector<unsigned char> src(kHeight * rowBytes(pair.from));
        std::vector<unsigned char> dst(kHeight * rowBytes(pair.to));
        std::vector<unsigned char> copy(dst.size());
        fill(src, pair.from);
        for (unsigned threads : {1u, cores}) {
            const double traffic = static_cast<double>(src.size() + dst.size()) / 1e9;
            const double oursTime = oursSeconds(pair, src.data(), dst.data(), threads);
            const double ours = traffic / oursTime;
            const double copied = 2.0 * static_cast<double>(dst.size()) / 1e9 /
                                  memcpySeconds(copy.data(), dst.data(), dst.size(), threads);
            const double vipsTime = vipsSeconds(pair, src.data(), threads);
            if (vipsTime > 0) {
                const double vips = traffic / vipsTime;
                std::printf("%-20s %7u %9.2f %9.2f %7.2f %9.2f %7.2f\n", pair.name, threads, ours,
                            copied, ours / copied, vips, ours / vips);
                orvane::bench::printVersus(pair.name, oursTime, "vips_cast", vipsTime);
            } else {
                std::printf("%-20s %7u %9.2f %9.2f %7.2f %9s %7s\n", pair.name, threads, ours,
                            copied, ours / copied, "n/a", "");
            }
        }
    }
    std::printf(
        "\nthrough raw storages (getData of the target format, buffer allocated per run)\n");
    std::printf("%-20s %7s %9s %9s %7s\n", "pair", "threads", "ours", "memcpy", "/memcpy");
    printStorageRow<PfRGB8, PfRGBA32F>("RGB8u -> RGBA32f", cores);
    printStorageRow<PfRGBA16, PfRGBA8>("RGBA16u -> RGBA8u", cores);
    printStorageRow<PfRGBA16F, PfRGBA32F>("RGBA16f -> RGBA32f", cores);
    printStorageRow<PfBGRA8, PfRGBA32F>("ABGR8u -> RGBA32f", cores);
    vips_shutdown();
    return 0;
}
