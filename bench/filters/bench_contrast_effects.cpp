// The contrast and detail effects against peers on one deterministic 6000 x 4000 16-bit RGB
// image, every side on all cores, ours and the peer interleaved rep by rep:
// - Tonal Contrast, Detail Extractor and Pro Contrast at their defaults, their tile histograms
//   (and Pro Contrast's statistics) computed in every run, against OpenCV's CLAHE on the
//   luminance and against vips_hist_local, as cost peers;
// - the gradient fix at Tonal Contrast's settings (rule 3, deltaT 27, 4 timesteps) against the
//   framework's gradient diffusion at the same rule and steps, and against cv::GaussianBlur
//   whose kernel spans as far as the fix reads;
// - the engine's mix at Tonal Contrast's strengths on the CPU against llvmpipe.
#include <vips/vips.h>

#include <cstdio>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/filters/BenchImages.h"
#include "bench/filters/FilmBenchSupport.h"
#include "bench/filters/LocalContrastPeers.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "filtering/ComputeImage.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/GradfixFilter.h"
#include "gpu/TextureImageStorage.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BringOutDetailsFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrisaGradfixFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterMixFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ProContrastMinMaxFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ProContrastOption1Filter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/TonalContrast3.h"

namespace {

using lumo::filtering::Filter;
using lumo::filtering::GPUAutoSwitchFilter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;

const Vec2i kImage(6000, 4000);
const int kTile = 256;

// Sets all values under one write lock, which is released on return, so callers can take a read
// lock on the same filter straight afterwards.
void setAll(const SharedFilter& filter,
            std::initializer_list<std::pair<const char*, float>> values) {
    const auto locked = filter->writeLock();
    for (const auto& v : values) {
        locked->setParameter(String(v.first), v.second);
    }
}

// A new effect over the image's named inputs, histograms and statistics made as the load-image
// step makes them, computed once.
template <class Effect>
void runEffect(const ImagePtr& input) {
    const SharedFilter effect = Filter::makeSharedFilter(new Effect(true));
    setAll(effect, {{"originalWidth", float(kImage.x)}, {"originalHeight", float(kImage.y)}});
    // Sources are matched by position: the image twice, then the lane histograms, then the min/max
    // image where there is one. Changing the order would feed an effect the wrong input.
    std::vector<ImagePtr> sources = {input, input};
    for (const ImagePtr& h : orvane::bench::laneHistograms(input)) {
        sources.push_back(h);
    }
    // Only an effect that declares nine or more sources gets the extra statistics image; one with
    // eight stops at the histograms.
    if (effect->readLock()->sourceCount() > 8) {
        const SharedFilter minMax = lumo::pluginfilter::ProContrastMinMaxFilter::create(true);
        sources.push_back(minMax->readLock()->createResultImage({input}));
    }
    lumo::filtering::computeImage(effect->readLock()->createResultImage(sources));
}

template <class Effect>
void benchEffect(const char* name, const ImagePtr& input, orvane::bench::ClaheOnLuminance& clahe,
                 VipsImage* in) {
    // Everything in runEffect falls within the timed call, including making the filter and its
    // histograms. The effect is measured afresh against each peer, so its two printed results come
    // from separate runs.
    const auto ours = [&] { runEffect<Effect>(input); };
    orvane::bench::printInterleaved(name, "CLAHE+addW", orvane::bench::interleaved(ours, clahe, 3));
    orvane::bench::printInterleaved(name, "vips_hist_local",
                                    orvane::bench::interleaved(
                                        ours, [&] { orvane::bench::vipsHistLocal(in); }, 3));
}

// Tonal Contrast's gradient fix settings on `filter`.
void tonalContrastFix(const SharedFilter& filter) {
    // benchGradientFix repeats deltaT 27 and the 4 timesteps when it works out the margin. Change
    // them in both places, or the Gaussian kernel no longer spans what the fix reads.
    setAll(filter, {{"deltaT", 27.0f},
                    {"numberOfTimesteps", 4.0f},
                    {"strength", 1.0f},
                    {"originalWidth", float(kImage.x)},
                    {"modifier_A", 0.9f},
                    {"modifier_B", 20.0f},
                    {"modifier_C", 2.5f},
                    {"modifier_D", 255.0f}});
}

void benchGradientFix(std::vector<uint16_t>& pixels, const ImagePtr& input,
                      const ImagePtr& processed) {
    // Takes a newly allocated filter and hands it to the shared handle. Both gradient filters get
    // identical settings and sources through this one path, and creating the filter is part of the
    // time on either side.
    const auto fix = [&](lumo::filtering::Filter* made) {
        const SharedFilter filter = Filter::makeSharedFilter(made);
        tonalContrastFix(filter);
        // The order matters: the original image comes first, the processed one second.
        lumo::filtering::computeImage(filter->readLock()->createResultImage({input, processed}));
    };
    const auto ours = [&] { fix(new lumo::pluginfilter::BrisaGradfixFilterCPU(3, 0, 0)); };
    orvane::bench::printInterleaved(
        "gradient fix", "GradfixCPU",
        orvane::bench::interleaved(
            ours, [&] { fix(new lumo::filtering::GradfixFilterCPU(3, 0, false)); }, 3));

    const float tau = 27.0f;
    // The reach of the fix in pixels, from the same time step and step count that tonalContrastFix
    // sets. It is used for the printed line and for the kernel below.
    const int margin = lumo::filtering::gradfixMargin(tau, 4, kTile);
    std::printf("gradient fix reads %d px beyond a tile; Gaussian kernel %d px\n", margin,
                2 * margin + 1);
    // Wraps the caller's samples without a copy. The vector is taken by non-const reference
    // because this constructor needs a writable pointer.
    const cv::Mat image(kImage.y, kImage.x, CV_16UC3, pixels.data());
    // Kept outside the callable so that OpenCV allocates the output in the first run and reuses it
    // afterwards, size and type being unchanged.
    cv::Mat blurred;
    orvane::bench::printInterleaved(
        "gradient fix", "GaussianBlur",
        orvane::bench::interleaved(
            ours,
            [&] {
                // 2 * margin + 1 is always odd, as GaussianBlur requires, and reaches `margin`
                // pixels to each side. Sigma is a third of that, so the kernel ends at three
                // sigma: a margin of 30 would give 61 taps and a sigma of 10.
                cv::GaussianBlur(image, blurred, cv::Size(2 * margin + 1, 2 * margin + 1),
                                 margin / 3.0);
            },
            3));
}

// The two lanes the mix reads, one-channel 16-bit.
ImagePtr lane(int shift) {
    // The shift moves the sampled position along x, so lanes made with different shifts hold
    // different content while staying the same on every run.
    return orvane::bench::tiledImage<lumo::imaging::PfR16>(
        kImage, kTile,
        [shift](int x, int y, uint16_t* p) { *p = orvane::bench::sampleAt(x + shift, y, 1); });
}

void benchMix(const ImagePtr& input) {
    // Built once, outside the timed calls, and shared by both twins, so neither side pays for
    // making its inputs. The mix reads the image first and the two lanes after it.
    const std::vector<ImagePtr> sources = {input, lane(101), lane(2029)};
    // Configures a new filter and returns its result uncomputed, which leaves the caller to choose
    // where it is computed: directly for the CPU twin, through withGLThread for the GPU one.
    const auto mix = [&](lumo::filtering::Filter* made) {
        const SharedFilter filter = Filter::makeSharedFilter(made);
        setAll(filter, {{"strength0", 100.0f},
                        {"strength0_hi", 25.0f},
                        {"strength0_med", 50.0f},
                        {"strength0_low", 25.0f},
                        {"strengthFactor", 100.0f},
                        {"contrast", 12.0f},
                        {"saturation", 20.0f},
                        {"sinterStrucLscMode0", 5.0f}});
        return filter->readLock()->createResultImage(sources);
    };
    orvane::bench::withRenderer("mix llvmpipe", ORVANE_SHADER_DIR, [&] {
        const orvane::bench::Versus gl = orvane::bench::interleaved(
            [&] {
                lumo::filtering::computeImage(
                    mix(new lumo::pluginfilter::LscAndSinterMixFilterCPU(false)));
            },
            [&] {
                // The filter and its result are made on the calling thread, and just the
                // computation is passed to withGLThread. All of it is timed, as the CPU side's
                // setup is too.
                const ImagePtr result =
                    mix(new lumo::pluginfilter::LscAndSinterMixFilterGPU(false));
                orvane::bench::withGLThread([&] { lumo::filtering::computeImage(result); });
                lumo::gpu::TextureStorageCollector::collect();
            },
            3);
        orvane::bench::printInterleaved("mix CPU", "llvmpipe", gl);
    });
}

}  // namespace

int main() {
    vips_init("bench_contrast_effects");
    // Every run computes: no answer from libvips' operation cache.
    vips_cache_set_max(0);
    lumo::thread::defaultThreadPool(0, lumo::thread::ThreadPriorityNormal);
    // Set before the first effect is made, since benchEffect and benchGradientFix compute without
    // a renderer around them.
    GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    std::printf("%d x %d RGB16, %u cores (ours and the peers alike)\n", kImage.x, kImage.y,
                std::thread::hardware_concurrency());
    // `a` backs the OpenCV and libvips views below as well as the tiled image, so it must stay
    // alive and unresized until the last benchmark is done.
    std::vector<uint16_t> a = orvane::bench::pictureRGB16(kImage, 0);
    // A second picture of the same size, used solely as the processed input of the gradient fix.
    std::vector<uint16_t> b = orvane::bench::pictureRGB16(kImage, 777);
    const ImagePtr first = orvane::bench::tiledRGB16(kImage, kTile, a);
    const ImagePtr second = orvane::bench::tiledRGB16(kImage, kTile, b);

    const cv::Mat image(kImage.y, kImage.x, CV_16UC3, a.data());
    // Constructed once and reused for all three effects, so its construction is in no measurement.
    orvane::bench::ClaheOnLuminance clahe(image);
    VipsImage* in = vips_image_new_from_memory(a.data(), a.size() * sizeof(uint16_t), kImage.x,
                                               kImage.y, 3, VIPS_FORMAT_USHORT);
    benchEffect<lumo::brisa::TonalContrast3Filter>("Tonal Contrast", first, clahe, in);
    benchEffect<lumo::brisa::BringOutDetailsFilter>("Detail Extractor", first, clahe, in);
    benchEffect<lumo::brisa::ProContrastOption1Filter>("Pro Contrast", first, clahe, in);
    // The last use of the libvips view was in the effects above. The reference goes before
    // vips_shutdown and while `a` still holds the pixels.
    g_object_unref(in);
    benchGradientFix(a, first, second);
    benchMix(first);
    vips_shutdown();
    return 0;
}
