// The colour effects on one deterministic 6000 x 4000 image in RGB 16-bit and RGB 8-bit, each
// side on all cores, interleaved, each effect at its defaults and computed whole:
// - the table effects (B/W Conversion, Color Stylizer, Photo Stylizer) against vips_maplut of a
//   table of the format and, at 8 bits, cv::LUT of the same table as a floor;
// - B/W Conversion against vips_colourspace to B_W and ImageMagick's "-colorspace Gray";
// - Midnight and Pastel (blur included) against cv::GaussianBlur of the effect's radius plus
//   cv::multiply;
// - Brilliance/warmth and White Neutralizer on the CPU against their programs on llvmpipe.
#include <vips/vips.h>

#include <cstdio>
#include <functional>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/filters/BenchImages.h"
#include "bench/filters/MagickPeer.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "filtering/ComputeImage.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "gpu/TextureImageStorage.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BWConversion.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrillianceWarmth.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColorStylizer.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Midnight.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Pastel.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PhotoStylizer.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/WhiteNeutralizer.h"

namespace {

using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;

const Vec2i kImage(6000, 4000);
const int kTile = 256;
const int kReps = 5;
// Diagonal of kImage in pixels: sqrt(6000² + 4000²) = 7211.1. blurred() multiplies a radius given
// as a fraction of the diagonal by it to get OpenCV's sigma, so it has to change together with
// kImage.
const double kDiagonal = 7211.1;

// One input format: our tiled image and the same samples for OpenCV, libvips and ImageMagick.
struct Input {
    const char* name;
    bool sixteen;
    ImagePtr image;
    // Only `image` holds its own copy of the samples. `matrix`, `vips` and `pixels` all point into
    // the vector given to makeInput, which must therefore outlive the Input and must not be
    // resized.
    cv::Mat matrix;
    VipsImage* vips = nullptr;
    const void* pixels = nullptr;
};

// PF, T, cvType and vipsFormat have to describe the same sample type, since nothing here checks
// them against each other. T is deduced from `pixels`, so only PF is spelled out by the caller.
template <lumo::imaging::RawPixelFormat PF, class T>
Input makeInput(const char* name, std::vector<T>& pixels, int cvType, VipsBandFormat vipsFormat) {
    Input in;
    in.name = name;
    in.sixteen = sizeof(T) == 2;
    in.image = orvane::bench::tiledImage<PF>(kImage, kTile, [&](int x, int y, T* p) {
        // Samples are interleaved, three to a pixel, in rows without padding: pixel (2, 1) starts
        // at (1 * 6000 + 2) * 3 = 18006.
        std::copy_n(pixels.data() + (size_t(y) * kImage.x + x) * 3, 3, p);
    });
    in.matrix = cv::Mat(kImage.y, kImage.x, cvType, pixels.data());
    // libvips takes the size in bytes, not samples: 72,000,000 samples make 144,000,000 bytes at
    // 16 bits. It wraps the memory without copying it, and the reference returned is released at
    // the end of main.
    in.vips = vips_image_new_from_memory(pixels.data(), pixels.size() * sizeof(T), kImage.x,
                                         kImage.y, 3, vipsFormat);
    in.pixels = pixels.data();
    return in;
}

// Times the effect's whole render (a new filter and result per run, made untimed) against
// `peer`.
void compare(const char* what, const Input& in, const std::function<SharedFilter()>& create,
             const char* peerName, const std::function<void()>& peer,
             const std::function<void()>& preparePeer = {}) {
    // Shared by the two callables below: `prepare` puts a fresh, uncomputed image here and the
    // timed one computes it. Timing the same image twice could measure tiles that are already
    // there.
    ImagePtr result;
    const auto prepare = [&] {
        const SharedFilter effect = create();
        // The effects are told the full picture size before the result image is created. Each lock
        // is a temporary that ends with its statement, so the read lock below does not meet a
        // write lock still held by this thread.
        effect->writeLock()->setParameter(String("originalWidth"), float(kImage.x));
        effect->writeLock()->setParameter(String("originalHeight"), float(kImage.y));
        result = effect->readLock()->createResultImage({in.image});
    };
    char line[96];
    std::snprintf(line, sizeof line, "%s %s", what, in.name);
    orvane::bench::printInterleaved(
        line, peerName,
        orvane::bench::interleaved([&] { lumo::filtering::computeImage(result); }, peer, kReps,
                                   prepare, preparePeer));
    result = ImagePtr();
}

// Forces the work and then consumes the caller's reference to `out`. libvips operations only build
// a pipeline, so without writing the pixels to memory the peer would be timed doing almost
// nothing.
void writeVips(VipsImage* out) {
    g_free(vips_image_write_to_memory(out, nullptr));
    g_object_unref(out);
}

// A tone table of the format (a gentle S-curve), one band applied to all three.
struct Table {
    std::vector<uint16_t> words;
    std::vector<uint8_t> bytes;
    // `vips` and `lut` borrow the buffers of the vectors above. Moving a Table keeps those buffers
    // in place, but a copy would still point into the original's. The `vips` reference is released
    // by hand in tableEffects.
    VipsImage* vips = nullptr;
    cv::Mat lut;
};

Table makeTable(bool sixteen) {
    Table t;
    const int entries = sixteen ? 65536 : 256;
    for (int i = 0; i < entries; ++i) {
        // The curve 3x² - 2x³ keeps both ends and the middle and steepens the midtones. With 256
        // entries, entry 64 has x = 0.251 and y = 0.157, stored as 40 in `bytes`, while entry 191
        // gives 215, its mirror image.
        const double x = double(i) / (entries - 1);
        const double y = x * x * (3.0 - 2.0 * x);
        t.words.push_back(uint16_t(y * 65535.0 + 0.5));
        t.bytes.push_back(uint8_t(y * 255.0 + 0.5));
    }
    // The table is an image one row high with a single band, which vips_maplut applies to every
    // band of its input. Its length covers every value a sample of the format can take.
    t.vips = sixteen ? vips_image_new_from_memory(t.words.data(), t.words.size() * 2, entries, 1, 1,
                                                  VIPS_FORMAT_USHORT)
                     : vips_image_new_from_memory(t.bytes.data(), t.bytes.size(), entries, 1, 1,
                                                  VIPS_FORMAT_UCHAR);
    // cv::LUT wants exactly 256 entries. For a 16-bit table this header covers just the first 256
    // of 65536 bytes, so tableEffects uses it for 8-bit input alone.
    t.lut = cv::Mat(1, 256, CV_8UC1, t.bytes.data());
    return t;
}

void tableEffects(const Input& in) {
    const Table table = makeTable(in.sixteen);
    const struct {
        const char* name;
        SharedFilter (*create)(bool);
    } effects[] = {{"B/W conversion", &lumo::pluginfilter::BWConversionFilter::create},
                   {"Color Stylizer", &lumo::pluginfilter::ColorStylizerFilter::create},
                   {"Photo Stylizer", &lumo::pluginfilter::PhotoStylizerFilter::create}};
    for (const auto& e : effects) {
        const auto create = [&] { return e.create(false); };
        compare(e.name, in, create, "vips_maplut", [&] {
            VipsImage* out = nullptr;
            // A non-zero return means failure, and the program then stops with libvips' message,
            // so a peer that did no work never appears as a fast one.
            if (vips_maplut(in.vips, &out, table.vips, nullptr)) {
                vips_error_exit(nullptr);
            }
            writeVips(out);
        });
        // The 256-entry table is indexed by 8-bit samples, so this peer has no 16-bit counterpart
        // here.
        if (!in.sixteen) {
            compare(e.name, in, create, "cv::LUT", [&] {
                cv::Mat out;
                cv::LUT(in.matrix, table.lut, out);
            });
        }
    }
    // Released while `table` still owns the samples the image points at.
    g_object_unref(table.vips);
    const auto bw = [] { return lumo::pluginfilter::BWConversionFilter::create(false); };
    compare("B/W conversion", in, bw, "vips B_W", [&] {
        VipsImage* out = nullptr;
        if (vips_colourspace(in.vips, &out, VIPS_INTERPRETATION_B_W, nullptr)) {
            vips_error_exit(nullptr);
        }
        writeVips(out);
    });
    // Both peer callables share this pointer. Each preparation frees the picture of the run before
    // and builds a new one from the original pixels, so no run starts from an already grey
    // picture. The first preparation passes null to destroy, and the last picture is freed after
    // compare returns.
    orvane::bench::magick::Picture* picture = nullptr;
    compare(
        "B/W conversion", in, bw, "IM Gray", [&] { orvane::bench::magick::toGrey(picture); },
        [&] {
            orvane::bench::magick::destroy(picture);
            picture = orvane::bench::magick::fromPixels(in.pixels, size_t(kImage.x),
                                                        size_t(kImage.y), in.sixteen);
        });
    orvane::bench::magick::destroy(picture);
}

void blurred(const Input& in) {
    // Returns the peer as a closure. `sigma` is captured by value because the closure outlives
    // this call, while `in` belongs to the caller of blurred() and may be held by reference.
    const auto chain = [&](double sigma) {
        return [&in, sigma] {
            cv::Mat blurred;
            // An empty size lets OpenCV derive the kernel from sigma.
            cv::GaussianBlur(in.matrix, blurred, cv::Size(), sigma);
            cv::Mat product;
            // The scale brings the product of two samples back into the format's range: at 16 bits
            // 40000 * 30000 / 65535 = 18311, at 8 bits 200 * 100 / 255 = 78. Unscaled, nearly all
            // products would saturate.
            cv::multiply(in.matrix, blurred, product, in.sixteen ? 1.0 / 65535.0 : 1.0 / 255.0);
        };
    };
    compare(
        "Midnight", in, [] { return lumo::pluginfilter::MidnightFilter::create(false); },
        "cv blur*mul", chain(double(lumo::pluginfilter::midnightBlurRadius(0.5f)) * kDiagonal));
    compare(
        "Pastel", in, [] { return lumo::pluginfilter::PastelFilter::create(false); }, "cv blur*mul",
        chain(double(lumo::pluginfilter::BlurredEffectFilterCPU::kBlurRadius) * kDiagonal));
}

// The CPU twin against the GPU twin, each over the same input.
void twins(const Input& in, const char* what, Filter* (*cpu)(), Filter* (*gpu)()) {
    orvane::bench::withRenderer(what, ORVANE_SHADER_DIR, [&] {
        // Both results live inside the renderer's callback, so the GPU image is gone before
        // withRenderer returns.
        ImagePtr cpuResult;
        ImagePtr gpuResult;
        const orvane::bench::Versus v = orvane::bench::interleaved(
            [&] { lumo::filtering::computeImage(cpuResult); },
            [&] {
                orvane::bench::withGLThread([&] { lumo::filtering::computeImage(gpuResult); });
                // Runs inside the timed callable, so collecting textures counts towards the GPU
                // side.
                lumo::gpu::TextureStorageCollector::collect();
            },
            3,
            [&] {
                cpuResult =
                    Filter::makeSharedFilter(cpu())->readLock()->createResultImage({in.image});
            },
            [&] {
                gpuResult =
                    Filter::makeSharedFilter(gpu())->readLock()->createResultImage({in.image});
            });
        char line[96];
        std::snprintf(line, sizeof line, "%s CPU %s", what, in.name);
        orvane::bench::printInterleaved(line, "llvmpipe", v);
    });
}

}  // namespace

int main() {
    vips_init("bench_colour_effects");
    // Every run computes: no answer from libvips' operation cache.
    vips_cache_set_max(0);
    orvane::bench::magick::start();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    lumo::thread::defaultThreadPool(0, lumo::thread::ThreadPriorityNormal);
    // Set before any effect is created, because compare() computes its results without a renderer
    // around them.
    lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    std::printf("threads: %u (ours and the peers alike), %d x %d pixels\n",
                std::thread::hardware_concurrency(), kImage.x, kImage.y);
    // Declared before `inputs`, which points into both vectors, so they are destroyed after it.
    std::vector<uint16_t> words = orvane::bench::pictureRGB16(kImage);
    std::vector<uint8_t> bytes(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        // Keeps the high byte, so both formats show the same picture: 40000 becomes 156.
        bytes[i] = uint8_t(words[i] >> 8);
    }
    Input inputs[2] = {
        makeInput<lumo::imaging::PfRGB16>("RGB16", words, CV_16UC3, VIPS_FORMAT_USHORT),
        makeInput<lumo::imaging::PfRGB8>("RGB8", bytes, CV_8UC3, VIPS_FORMAT_UCHAR)};
    for (const Input& in : inputs) {
        tableEffects(in);
        blurred(in);
        // The lambdas capture nothing and so convert to the plain function pointers twins() takes.
        // The explicit return type is needed, as each would otherwise return its own derived
        // pointer type and not match.
        twins(
            in, "Brilliance/warmth",
            []() -> Filter* { return new lumo::pluginfilter::BrillianceWarmthFilterCPU(false); },
            []() -> Filter* { return new lumo::pluginfilter::BrillianceWarmthFilterGPU(false); });
        twins(
            in, "White Neutralizer",
            []() -> Filter* { return new lumo::pluginfilter::WhiteNeutralizerFilterCPU(false); },
            []() -> Filter* { return new lumo::pluginfilter::WhiteNeutralizerFilterGPU(false); });
    }
    for (Input& in : inputs) {
        g_object_unref(in.vips);
    }
    return 0;
}
