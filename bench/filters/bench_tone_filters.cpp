// Colour management and film grain against peers on one deterministic 6000 x 4000 16-bit RGB
// image, every side on all cores:
// - sRGB to ProPhoto through ColorManagementFilterCPU (mode 0) against vips_icc_transform
//   (relative intent, 16-bit) and lcms2's cmsDoTransform (TYPE_RGB_16, rows split over one
//   transform per core);
// - the grain filter at strength 300 against cv::randn plus cv::add of the same image.
// Prints the median of several runs and the peer's time over ours.
#include <lcms2.h>
#include <unistd.h>
#include <vips/vips.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <opencv2/core.hpp>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "filtering/ComputeImage.h"
#include "filters/ColorManagementFilter.h"
#include "filters/GrainBlurAndMixFilter.h"
#include "icc/ColorProfile.h"
#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"
#include "imaging/TilingImageSource.h"

namespace {

using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::icc::ColorProfile;
using lumo::math::Vec2i;
using namespace lumo::imaging;
using String = lumo::filtering::FilterData::String;

// Neither side is a multiple of 256: the grid has 24 columns and 16 rows, with a last column 112
// pixels wide and a last row 160 high.
const Vec2i kImage(6000, 4000);
const int kTile = 256;

// Depends on position and channel alone, so every run of the program gets the same picture. The
// waves add at most 0.35 + 0.1 to the 0.5 base, which keeps v between 0.05 and 0.95, or about 3276
// to 62258 as a sample, clear of both ends of the range. At (0, 0) in channel 0 both waves are 0
// and the sample is 32767.
uint16_t sampleAt(int x, int y, int c) {
    const double v = 0.5 + 0.35 * std::sin(x * 0.0031 + c) * std::cos(y * 0.0047 - c) +
                     0.1 * std::sin((x ^ y) * 0.9);
    return uint16_t(std::min(std::max(v, 0.0), 1.0) * 65535.0);
}

// The image as interleaved RGB16 rows, and as 256-pixel tiles of it.
std::vector<uint16_t> flatImage() {
    std::vector<uint16_t> pixels(size_t(kImage.x) * kImage.y * 3);
    for (int y = 0; y < kImage.y; ++y) {
        for (int x = 0; x < kImage.x; ++x) {
            for (int c = 0; c < 3; ++c) {
                // Rows follow each other without padding. Channel 2 of pixel (1, 2) is at (2 *
                // 6000 + 1) * 3 + 2 = 36005.
                pixels[(size_t(y) * kImage.x + x) * 3 + c] = sampleAt(x, y, c);
            }
        }
    }
    return pixels;
}

ImagePtr tiledImage(const std::vector<uint16_t>& pixels) {
    // Rounded up so that the partial tiles at the right and bottom edges are counted: (6000 + 255)
    // / 256 = 24.
    const int columns = (kImage.x + kTile - 1) / kTile;
    const int rows = (kImage.y + kTile - 1) / kTile;
    TilingImageSource::Grid grid{uint64_t(columns), uint64_t(rows)};
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const Vec2i size(std::min(kTile, kImage.x - c * kTile),
                             std::min(kTile, kImage.y - r * kTile));
            const auto tile = ImageTile::create(size, PfRGB16, DrawParameters());
            auto data = tile->getTargetStorage<RawImageStorage>()->getDataTarget<PfRGB16>();
            for (int y = 0; y < size.y; ++y) {
                // Start of this tile row in the flat image, counted in samples. Tile (1, 1) begins
                // at (256 * 6000 + 256) * 3 = 4608768.
                const uint16_t* row =
                    pixels.data() + (size_t(r * kTile + y) * kImage.x + size_t(c) * kTile) * 3;
                // Copied row by row, because a tile's row is shorter than the image's; the target
                // comes from line(y), so nothing is assumed about the tile's own row spacing.
                std::copy(row, row + size.x * 3, data->line(y));
            }
            grid(uint64_t(c), uint64_t(r)) = tile;
        }
    }
    return Image::create(TilingImageSource::create(kImage, Vec2i(kTile, kTile), grid, PfRGB16));
}

// The median of five runs is the third fastest, so a single slow run, such as a first one that
// fills caches, does not move the figure.
double seconds(const std::function<void()>& work, int runs = 5) {
    return orvane::bench::medianSeconds(work, {runs, 30.0, true});
}

// vips_icc_transform takes its profiles as file names, hence the detour through files. The process
// id keeps two simultaneous runs apart, and the name keeps apart the two profiles of one run. The
// caller removes the file.
std::string writeProfile(const ColorProfile::Ptr& profile, const char* name) {
    const std::string path = "/tmp/orvane-bench-" + std::to_string(getpid()) + "-" + name + ".icc";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path is handed out.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(profile->data().data()),
               std::streamsize(profile->data().size()));
    return path;
}

void benchColorManagement(const std::vector<uint16_t>& pixels, const ImagePtr& input) {
    const ColorProfile::Ptr from = ColorProfile::standard(lumo::icc::kSRGB);
    const ColorProfile::Ptr to = ColorProfile::standard(lumo::icc::kProPhotoRGBCompatible);
    // The filter is created inside the timed work, so any preparation it does for the two profiles
    // counts in each run.
    const double ours = seconds([&] {
        const SharedFilter filter = Filter::makeSharedFilter(
            new lumo::filtering::ColorManagementFilterCPU(from, to, false, 0));
        lumo::filtering::computeImage(filter->readLock()->createResultImage({input}));
    });

    const std::string fromPath = writeProfile(from, "srgb");
    const std::string toPath = writeProfile(to, "prophoto");
    VipsImage* vipsIn = vips_image_new_from_memory(pixels.data(), pixels.size() * 2, kImage.x,
                                                   kImage.y, 3, VIPS_FORMAT_USHORT);
    // An image made from bare memory says nothing about its colours; this marks the three bands as
    // 16-bit RGB for the transform.
    vipsIn->Type = VIPS_INTERPRETATION_RGB16;
    const double vips = seconds([&] {
        VipsImage* out = nullptr;
        if (vips_icc_transform(vipsIn, &out, toPath.c_str(), "input_profile", fromPath.c_str(),
                               "intent", VIPS_INTENT_RELATIVE, "depth", 16, nullptr) == 0) {
            // libvips is lazy, so this write is what makes the pixels be computed. The returned
            // buffer belongs to the caller and is freed at once.
            void* result = vips_image_write_to_memory(out, nullptr);
            g_free(result);
            g_object_unref(out);
        }
    });
    g_object_unref(vipsIn);
    // Removed only after the last timed run, as each run names the files again.
    std::remove(fromPath.c_str());
    std::remove(toPath.c_str());

    cmsHPROFILE in =
        cmsOpenProfileFromMem(from->data().data(), cmsUInt32Number(from->data().size()));
    cmsHPROFILE out = cmsOpenProfileFromMem(to->data().data(), cmsUInt32Number(to->data().size()));
    std::vector<uint16_t> converted(pixels.size());
    // hardware_concurrency may return 0 when the count is unknown; at least one worker is then
    // still started.
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const double lcms = seconds([&] {
        // Created once per run, inside the timing, and shared by all the workers of that run.
        cmsHTRANSFORM transform =
            cmsCreateTransform(in, TYPE_RGB_16, out, TYPE_RGB_16, INTENT_RELATIVE_COLORIMETRIC, 0);
        std::vector<std::thread> workers;
        for (int i = 0; i < cores; ++i) {
            // The index is captured by value because the loop changes it while the workers are
            // running; the rest is shared by reference.
            workers.emplace_back([&, i] {
                // Multiplying before dividing makes the bands meet without gaps or overlap and end
                // exactly at the last row. With 6 cores, band 1 is rows 666 to 1332 and band 5
                // ends at 4000.
                const int y0 = kImage.y * i / cores;
                const int y1 = kImage.y * (i + 1) / cores;
                const size_t at = size_t(y0) * kImage.x * 3;
                // The offset counts samples but the length counts pixels: band 1 of 6 starts at
                // sample 666 * 6000 * 3 = 11988000 and converts 667 * 6000 = 4002000 pixels. Each
                // worker writes only its own band of the output.
                cmsDoTransform(transform, pixels.data() + at, converted.data() + at,
                               cmsUInt32Number(size_t(y1 - y0) * kImage.x));
            });
        }
        // All workers must finish before the transform they share is deleted, and the wait belongs
        // to the measured time.
        for (std::thread& w : workers) {
            w.join();
        }
        cmsDeleteTransform(transform);
    });
    cmsCloseProfile(in);
    cmsCloseProfile(out);
    orvane::bench::printVersus("colour mgmt CPU", ours, "vips_icc_transform 16-bit", vips);
    orvane::bench::printVersus("colour mgmt CPU", ours, "cmsDoTransform RGB_16", lcms);
}

void benchGrain(const std::vector<uint16_t>& pixels, const ImagePtr& input) {
    const double ours = seconds([&] {
        const SharedFilter filter = lumo::filtering::GrainFilter::create(false);
        {
            const auto locked = filter->writeLock();
            locked->setParameter(String("originalWidth"), float(kImage.x));
            locked->setParameter(String("originalHeight"), float(kImage.y));
            locked->setParameter(String("grainSliderStrength"), 300.0f);
        }
        lumo::filtering::computeImage(filter->readLock()->createResultImage({input}));
    });
    // The cv::Mat constructor wants a non-const pointer; the cast is harmless as long as the
    // matrix is only read, as cv::add does below.
    const cv::Mat image(kImage.y, kImage.x, CV_16UC3, const_cast<uint16_t*>(pixels.data()));
    // Signed, so that the noise can darken as well as brighten, and allocated outside the timed
    // work.
    cv::Mat noise(kImage.y, kImage.x, CV_16SC3);
    cv::Mat result;
    const double theirs = seconds([&] {
        cv::randn(noise, cv::Scalar::all(0), cv::Scalar::all(2000));
        // The output type has to be given because the two inputs differ in depth. The sum
        // saturates: 62000 + 4000 becomes 65535, and 3300 - 4000 becomes 0.
        cv::add(image, noise, result, cv::noArray(), CV_16UC3);
    });
    orvane::bench::printVersus("grain CPU", ours, "cv::randn + cv::add", theirs);
}

}  // namespace

int main() {
    vips_init("bench_tone_filters");
    std::printf("%d x %d RGB16, %u cores\n", kImage.x, kImage.y,
                std::thread::hardware_concurrency());
    // Both layouts are made once, before any timing, and hold the same samples. The peers read the
    // flat one in place, so it has to outlive both benchmarks.
    const std::vector<uint16_t> pixels = flatImage();
    const ImagePtr input = tiledImage(pixels);
    benchColorManagement(pixels, input);
    benchGrain(pixels, input);
    vips_shutdown();
    return 0;
}
