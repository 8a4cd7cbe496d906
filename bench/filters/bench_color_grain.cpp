// Colour management and film grain against peers on one deterministic 6000 x 4000 16-bit RGB
// image, every side on all cores:
// - sRGB to ProPhoto through ColorManagementFilterCPU (mode 0) against vips_icc_transform
//   (relative intent, 16-bit) and lcms2's cmsDoTransform (TYPE_RGB_16, rows split over one
//   transform per core);
// - the grain filter at strength 300 against cv::randn plus cv::add of the same image;
// - colour management, the film-type colour cast and the grain on the CPU against llvmpipe.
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
#include "bench/filters/BenchImages.h"
#include "filtering/ComputeImage.h"
#include "filters/ColorManagementFilter.h"
#include "filters/FilmTypeFilter.h"
#include "filters/GPUAutoSwitchFilter.h"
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

// Feeds one flat RGB16 buffer to every side: libvips, lcms2 and OpenCV read it in place, while our
// filters get a tiled copy. The first two benchmarks time the CPU filters against library peers,
// with each run building its filter inside the clock. The last one compares the filters with
// themselves by flipping a process-wide switch between CPU and GPU. The buffer is owned by main
// and has to outlive all three, because the wrappers around it hold no copy.
const Vec2i kImage(6000, 4000);
const int kTile = 256;

// The test picture as interleaved RGB16 rows, and as 256-pixel tiles of it.
std::vector<uint16_t> flatImage() {
    std::vector<uint16_t> pixels(size_t(kImage.x) * kImage.y * 3);
    for (int y = 0; y < kImage.y; ++y) {
        for (int x = 0; x < kImage.x; ++x) {
            for (int c = 0; c < 3; ++c) {
                // Samples are interleaved, so x = 1, y = 1, c = 0 lands at (6000 + 1) x 3 = 18003.
                // The size_t cast keeps the product out of int range limits if the image grows.
                pixels[(size_t(y) * kImage.x + x) * 3 + c] = orvane::bench::sampleAt(x, y, c);
            }
        }
    }
    return pixels;
}

ImagePtr tiledImage(const std::vector<uint16_t>& pixels) {
    return orvane::bench::tiledImage<PfRGB16>(kImage, kTile, [&](int x, int y, uint16_t* p) {
        // Copies from the flat buffer instead of generating the samples again, so the tiles cannot
        // differ from what the peers read.
        std::copy_n(pixels.data() + (size_t(y) * kImage.x + x) * 3, 3, p);
    });
}

double seconds(const std::function<void()>& work, int runs = 5) {
    return orvane::bench::medianSeconds(work, {runs, 30.0, true});
}

std::string writeProfile(const ColorProfile::Ptr& profile, const char* name) {
    // The process id keeps two benchmarks running at once from writing the same file, and the name
    // separates the two profiles of one run.
    const std::string path = "/tmp/orvane-bench-" + std::to_string(getpid()) + "-" + name + ".icc";
    // The stream is a temporary, flushed and closed at the end of this statement, so the file is
    // complete when its path is returned. Removing it is left to the caller.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(profile->data().data()),
               std::streamsize(profile->data().size()));
    return path;
}

void benchColorManagement(const std::vector<uint16_t>& pixels, const ImagePtr& input) {
    const ColorProfile::Ptr from = ColorProfile::standard(lumo::icc::kSRGB);
    const ColorProfile::Ptr to = ColorProfile::standard(lumo::icc::kProPhotoRGBCompatible);
    const double ours = seconds([&] {
        const SharedFilter filter = Filter::makeSharedFilter(
            new lumo::filtering::ColorManagementFilterCPU(from, to, false, 0));
        lumo::filtering::computeImage(filter->readLock()->createResultImage({input}));
    });

    // vips_icc_transform takes its profiles as file names, hence the detour through files. They
    // hold the same bytes that our filter and lcms2 use.
    const std::string fromPath = writeProfile(from, "srgb");
    const std::string toPath = writeProfile(to, "prophoto");
    // The size is in bytes, two per sample. The pixels are wrapped, not copied.
    VipsImage* vipsIn = vips_image_new_from_memory(pixels.data(), pixels.size() * 2, kImage.x,
                                                   kImage.y, 3, VIPS_FORMAT_USHORT);
    // Raw memory says nothing about its colour space; the tag marks the samples as 16-bit RGB for
    // the transform.
    vipsIn->Type = VIPS_INTERPRETATION_RGB16;
    const double vips = seconds([&] {
        VipsImage* out = nullptr;
        if (vips_icc_transform(vipsIn, &out, toPath.c_str(), "input_profile", fromPath.c_str(),
                               "intent", VIPS_INTENT_RELATIVE, "depth", 16, nullptr) == 0) {
            // The conversion is carried out while the pixels are written; the call above only
            // prepares it.
            void* result = vips_image_write_to_memory(out, nullptr);
            g_free(result);
            g_object_unref(out);
        }
    });
    g_object_unref(vipsIn);
    // The files may go only now, since each timed run names them again.
    std::remove(fromPath.c_str());
    std::remove(toPath.c_str());

    // The profiles are opened once outside the clock, but the transform is created within it, as
    // our filter is.
    cmsHPROFILE in =
        cmsOpenProfileFromMem(from->data().data(), cmsUInt32Number(from->data().size()));
    cmsHPROFILE out = cmsOpenProfileFromMem(to->data().data(), cmsUInt32Number(to->data().size()));
    std::vector<uint16_t> converted(pixels.size());
    // hardware_concurrency may return 0 when the count is unknown. At least one worker is needed,
    // and cores is a divisor below.
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const double lcms = seconds([&] {
        cmsHTRANSFORM transform =
            cmsCreateTransform(in, TYPE_RGB_16, out, TYPE_RGB_16, INTENT_RELATIVE_COLORIMETRIC, 0);
        std::vector<std::thread> workers;
        for (int i = 0; i < cores; ++i) {
            // The index is captured by value because the loop changes it while workers run. The
            // rest can be references, as all workers are joined before those variables go away.
            workers.emplace_back([&, i] {
                // Each band ends where the next begins, so every row is converted once and no two
                // workers write the same output. With 12 cores the first bands are rows 0 to 332
                // and 333 to 665, and the last ends at 4000.
                const int y0 = kImage.y * i / cores;
                const int y1 = kImage.y * (i + 1) / cores;
                // This offset counts samples, three per pixel, whereas cmsDoTransform takes a
                // count of pixels. Row 333 starts at sample 5,994,000, and a band of 333 rows has
                // 1,998,000 pixels.
                const size_t at = size_t(y0) * kImage.x * 3;
                cmsDoTransform(transform, pixels.data() + at, converted.data() + at,
                               cmsUInt32Number(size_t(y1 - y0) * kImage.x));
            });
        }
        // All workers share the one transform, so it can be deleted only after the last has
        // finished.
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
            // The inner block releases the write lock before the read lock is taken below.
            const auto locked = filter->writeLock();
            locked->setParameter(String("originalWidth"), float(kImage.x));
            locked->setParameter(String("originalHeight"), float(kImage.y));
            locked->setParameter(String("grainSliderStrength"), 300.0f);
        }
        lumo::filtering::computeImage(filter->readLock()->createResultImage({input}));
    });
    // The constructor wants a non-const pointer, but the matrix is only a source for cv::add, so
    // the buffer stays unchanged.
    const cv::Mat image(kImage.y, kImage.x, CV_16UC3, const_cast<uint16_t*>(pixels.data()));
    // Signed samples, because the noise has mean 0 and goes both ways.
    cv::Mat noise(kImage.y, kImage.x, CV_16SC3);
    cv::Mat result;
    const double theirs = seconds([&] {
        cv::randn(noise, cv::Scalar::all(0), cv::Scalar::all(2000));
        // The two inputs differ in type, so the output type must be given. Sums saturate at 16
        // bits: 65000 + 2000 becomes 65535, and 1000 - 2000 becomes 0.
        cv::add(image, noise, result, cv::noArray(), CV_16UC3);
    });
    orvane::bench::printVersus("grain CPU", ours, "cv::randn + cv::add", theirs);
}

// Each filter with a GPU side, on the CPU and on llvmpipe: the same switch filter, moved
// between its sides by the process-wide switch, its tiles computed on a worker while this
// thread runs the OpenGL jobs.
void benchTwins(const ImagePtr& input) {
    using lumo::filtering::GPUAutoSwitchFilter;
    const ColorProfile::Ptr from = ColorProfile::standard(lumo::icc::kSRGB);
    const ColorProfile::Ptr to = ColorProfile::standard(lumo::icc::kProPhotoRGBCompatible);
    struct Twin {
        const char* name;
        // A factory rather than a filter, so that every run starts with a new one and nothing
        // carries over from the run before.
        std::function<SharedFilter()> make;
    };
    const std::vector<Twin> twins = {
        {"colour mgmt",
         [&] {
             return Filter::makeSharedFilter(
                 new lumo::filtering::ColorManagementFilter(from, to, false));
         }},
        {"colour cast",
         [] {
             return Filter::makeSharedFilter(new lumo::filtering::FilmTypeColorCastFilter(false));
         }},
        {"grain",
         [] {
             const SharedFilter filter = lumo::filtering::GrainFilter::create(false);
             // The write lock is held until the lambda returns, so the caller can then take a read
             // lock.
             const auto locked = filter->writeLock();
             locked->setParameter(String("originalWidth"), float(kImage.x));
             locked->setParameter(String("originalHeight"), float(kImage.y));
             locked->setParameter(String("grainSliderStrength"), 300.0f);
             return filter;
         }},
    };
    orvane::bench::withRenderer("twins llvmpipe", ORVANE_SHADER_DIR, [&] {
        for (const Twin& twin : twins) {
            const auto run = [&](bool onGPU) {
                // Set before the filter is made and its result computed, so the whole run sees one
                // side.
                GPUAutoSwitchFilter::setGPUFilteringGlobally(onGPU);
                return seconds(
                    [&] {
                        const SharedFilter filter = twin.make();
                        const ImagePtr result = filter->readLock()->createResultImage({input});
                        // CPU runs go through the same arrangement of threads, so its overhead is
                        // in both times.
                        orvane::bench::withGLThread([&] { lumo::filtering::computeImage(result); });
                    },
                    3);
            };
            const double cpu = run(false);
            const double gpu = run(true);
            const std::string name = std::string(twin.name) + " llvmpipe";
            const std::string peer = std::string(twin.name) + " CPU";
            // The roles are turned round here: llvmpipe takes the place of ours and the CPU that
            // of the peer. With 0.4 s on llvmpipe and 0.2 s on the CPU the ratio is 0.5.
            orvane::bench::printVersus(name.c_str(), gpu, peer.c_str(), cpu);
        }
        GPUAutoSwitchFilter::setGPUFilteringGlobally(true);
    });
}

}  // namespace

int main() {
    vips_init("bench_color_grain");
    std::printf("%d x %d RGB16, %u cores\n", kImage.x, kImage.y,
                std::thread::hardware_concurrency());
    const std::vector<uint16_t> pixels = flatImage();
    const ImagePtr input = tiledImage(pixels);
    benchColorManagement(pixels, input);
    benchGrain(pixels, input);
    // Running last keeps its changes to the process-wide switch away from the timings above.
    benchTwins(input);
    vips_shutdown();
    return 0;
}
