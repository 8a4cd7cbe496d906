// The light and blur effects on one deterministic 6000 x 4000 RGB16 image, each side on all
// cores, interleaved, each effect at its defaults and computed whole (masks and blurs
// included) against peers of comparable work:
// - the colour vignette against ImageMagick's vignette and a libvips chain (a radial mask
//   from vips_xyz, scaled to a smooth falloff, vips_multiply);
// - glamour glow and classical soft focus against cv::GaussianBlur of the effect's radius and
//   cv::addWeighted;
// - fog and the graduated filters against cv::addWeighted with a gradient image;
// - the skin softener against three vips_gaussblur of its three radii;
// - the glamour glow's per-pixel stage on the CPU against its GPU twin on llvmpipe.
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
#include "bench/filters/VipsGaussBlur.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "filtering/ComputeImage.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "gpu/TextureImageStorage.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurFilter/BlurFilter/BlurFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ClassicalSoftFocus.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/DynamicSkinSoftener.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/EffectGraph.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Fog.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/GlamourGlow.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/GraduatedFilters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Vignette.h"

namespace {

using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;
namespace lp = lumo::pluginfilter;

const Vec2i kImage(6000, 4000);
const int kTile = 256;
const int kReps = 3;
// The effects' radii as sigmas on this image's diagonal (k pixels on 4635.86).
const double kScale = 7211.1 / 4635.8618;

struct Input {
    ImagePtr image;
    cv::Mat matrix;
    VipsImage* vips = nullptr;
    orvane::bench::magick::Picture* wand = nullptr;
};

// Times the effect's whole render (a new filter and result per run, made untimed) against
// `peer`.
void compare(const char* what, const Input& in, const std::function<Filter*()>& create,
             const char* peerName, const std::function<void()>& peer,
             const std::function<void()>& preparePeer = {}) {
    ImagePtr result;
    const auto prepare = [&] {
        const SharedFilter effect = Filter::makeSharedFilter(create());
        if (effect->readLock()->parameterIndex(String("originalWidth"), false) >= 0) {
            effect->writeLock()->setParameter(String("originalWidth"), float(kImage.x));
            effect->writeLock()->setParameter(String("originalHeight"), float(kImage.y));
        }
        result = effect->readLock()->createResultImage({in.image});
    };
    const auto ours = [&] { lumo::filtering::computeImage(result); };
    orvane::bench::printInterleaved(
        what, peerName, orvane::bench::interleaved(ours, peer, kReps, prepare, preparePeer));
    result = ImagePtr();
}

void writeToMemory(VipsImage* image) {
    VipsImage* out = vips_image_new_memory();
    if (vips_image_write(image, out)) {
        vips_error_exit(nullptr);
    }
    g_object_unref(out);
}

Filter* createVignette() {
    return new lp::Vignette_Filter(false);
}

// Last: the system's ImageMagick policy may keep a picture this size in its disk cache.
void magickVignette(const Input& in) {
    orvane::bench::magick::Picture* copy = nullptr;
    compare(
        "vignette", in, createVignette, "IM vignette",
        [&] { orvane::bench::magick::vignette(copy, 20 * kScale); },
        [&] {
            orvane::bench::magick::destroy(copy);
            copy = orvane::bench::magick::copy(in.wand);
        });
    orvane::bench::magick::destroy(copy);
}

void vignette(const Input& in) {
    const auto create = createVignette;
    // The mask: 1 - clamp(r^2 / r0^2) of the centred coordinates, then the product.
    compare("vignette", in, create, "vips radial mask + multiply", [&] {
        VipsImage* xy = nullptr;
        VipsImage* centred = nullptr;
        VipsImage* squared = nullptr;
        VipsImage* sum = nullptr;
        VipsImage* mask = nullptr;
        VipsImage* product = nullptr;
        VipsImage* cast = nullptr;
        const double centre[2] = {kImage.x / 2.0, kImage.y / 2.0};
        const double a[1] = {-1.0 / (0.36 * kImage.x * kImage.x)};
        const double b[1] = {1.0};
        if (vips_xyz(&xy, kImage.x, kImage.y, nullptr) ||
            vips_linear(xy, &centred, b, centre, 1, nullptr) ||
            vips_multiply(centred, centred, &squared, nullptr) ||
            vips_bandmean(squared, &sum, nullptr) || vips_linear(sum, &mask, a, b, 1, nullptr) ||
            vips_multiply(in.vips, mask, &product, nullptr) ||
            vips_cast(product, &cast, VIPS_FORMAT_USHORT, nullptr)) {
            vips_error_exit(nullptr);
        }
        writeToMemory(cast);
        for (VipsImage* image : {xy, centred, squared, sum, mask, product, cast}) {
            g_object_unref(image);
        }
    });
}

void glows(const Input& in) {
    const auto blurAndMix = [&](double sigma) {
        return [&in, sigma] {
            cv::Mat blurred;
            cv::GaussianBlur(in.matrix, blurred, cv::Size(), sigma);
            cv::Mat mixed;
            cv::addWeighted(in.matrix, 0.6, blurred, 0.4, 0.0, mixed);
        };
    };
    compare(
        "glamour glow", in, [] { return new lp::GlamourGlowFilter(false); },
        "cv GaussianBlur+addWeighted", blurAndMix(28 * kScale));
    compare(
        "soft focus", in, [] { return new lp::ClassicalSoftFocusFilter(false); },
        "cv GaussianBlur+addWeighted", blurAndMix(30 * kScale));
}

void graduated(const Input& in) {
    cv::Mat gradient(in.matrix.size(), in.matrix.type());
    for (int y = 0; y < gradient.rows; ++y) {
        gradient.row(y).setTo(cv::Scalar::all(65535.0 * y / gradient.rows));
    }
    const auto mix = [&] {
        cv::Mat mixed;
        cv::addWeighted(in.matrix, 0.5, gradient, 0.5, 0.0, mixed);
    };
    compare(
        "fog", in, [] { return new lp::FogFilter(false); }, "cv addWeighted gradient", mix);
    compare(
        "graduated filters", in, [] { return new lp::GraduatedFiltersFilter(false); },
        "cv addWeighted gradient", mix);
}

void skin(const Input& in) {
    compare(
        "skin softener", in, [] { return new lp::DynamicSkinSoftenerFilter(false); },
        "3 vips_gaussblur",
        [&] {
            for (double sigma : {2.0, 5.0, 8.0}) {
                orvane::bench::vipsGaussBlurIntoMemory(in.vips, sigma * kScale);
            }
        });
}

// The per-pixel stage alone over the image and a blurred copy computed beforehand.
void glowOnTheGPU(const Input& in) {
    const SharedFilter blur = Filter::makeSharedFilter(new BlurFilter());
    blur->writeLock()->setParameter(String("blurRadius"), 28.0f / lp::kReferenceDiagonal);
    const ImagePtr blurred =
        lumo::filtering::computeImage(blur->readLock()->createResultImage({in.image}));
    orvane::bench::withRenderer("glamour glow llvmpipe", ORVANE_SHADER_DIR, [&] {
        const auto stage = [&](Filter* made) {
            return Filter::makeSharedFilter(made)->readLock()->createResultImage(
                {in.image, blurred});
        };
        const orvane::bench::Versus gl = orvane::bench::interleaved(
            [&] { lumo::filtering::computeImage(stage(new lp::GlamourGlowFilterBaseCPU(false))); },
            [&] {
                const ImagePtr result = stage(new lp::GlamourGlowFilterBaseGPU(false));
                orvane::bench::withGLThread([&] { lumo::filtering::computeImage(result); });
                lumo::gpu::TextureStorageCollector::collect();
            },
            3);
        orvane::bench::printInterleaved("glamour glow CPU", "llvmpipe", gl);
    });
}

}  // namespace

int main() {
    vips_init("bench_light_effects");
    // Every run computes: no answer from libvips' operation cache.
    vips_cache_set_max(0);
    orvane::bench::magick::start();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    lumo::thread::defaultThreadPool(0, lumo::thread::ThreadPriorityNormal);
    lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    std::printf("%d x %d RGB16, %u cores (ours and the peers alike)\n", kImage.x, kImage.y,
                std::thread::hardware_concurrency());
    std::vector<uint16_t> words = orvane::bench::pictureRGB16(kImage);
    Input in;
    in.image = orvane::bench::tiledRGB16(kImage, kTile, words);
    in.matrix = cv::Mat(kImage.y, kImage.x, CV_16UC3, words.data());
    in.vips = vips_image_new_from_memory(words.data(), words.size() * 2, kImage.x, kImage.y, 3,
                                         VIPS_FORMAT_USHORT);
    in.wand =
        orvane::bench::magick::fromPixels(words.data(), size_t(kImage.x), size_t(kImage.y), true);
    vignette(in);
    glows(in);
    graduated(in);
    skin(in);
    glowOnTheGPU(in);
    magickVignette(in);
    orvane::bench::magick::destroy(in.wand);
    g_object_unref(in.vips);
    orvane::bench::magick::stop();
    return 0;
}
