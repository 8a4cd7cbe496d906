// The film product's whole look and its pre-processing against peers on one deterministic
// 6000 x 4000 16-bit RGB image, every side on all cores, ours and the peer interleaved rep by
// rep:
// - the basic adjustments, the film type with grain, the lens vignette and the dust texture,
//   each through its model's filter graph, against a libvips chain doing comparable work
//   (vips_maplut curves, vips_gaussnoise plus vips_add, a radial vips_multiply, vips_composite2
//   of the texture scaled to the image), once more without the basic adjustments, whose local
//   contrast the chain does not have; then the whole look on the CPU against llvmpipe;
// - the pre-processing's six tile-histogram sets against OpenCV's CLAHE and vips_hist_local on
//   the same six grids.
#include <vips/vips.h>

#include <cstdio>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/filters/BenchImages.h"
#include "bench/filters/FilmBenchSupport.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "filtering/ComputeImage.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "gpu/TextureImageStorage.h"
#include "imaging/ImagePyramid.h"
#include "plugin/sorrel/src/common/filtering/GlobalAdjustmentsModel.h"
#include "plugin/sorrel/src/common/filtering/ImagePreprocessing.h"
#include "plugin/sorrel/src/common/filtering/LensModels.h"
#include "plugin/sorrel/src/common/filtering/NewFilmTypeModel.h"
#include "plugin/sorrel/src/common/filtering/TextureEffectModels.h"

namespace {

using lumo::filtering::GPUAutoSwitchFilter;
using lumo::filtering::ImagePtr;
using lumo::imaging::ImagePyramid;
using lumo::math::Vec2i;
using String = lumo::filtermodule::String;

const Vec2i kImage(6000, 4000);
const Vec2i kTexture(2048, 1365);
const int kTile = 256;
// The film type (a colour film of five curves and band shifts) and its grain per pixel.
const int kFilmType = 6;
const float kGrain = 300.0f;

// A dust texture: the relighten grey with dark specks and short light scratches.
std::vector<uint8_t> dustTexture() {
    std::vector<uint8_t> pixels(size_t(kTexture.x) * kTexture.y * 4);
    for (int y = 0; y < kTexture.y; ++y) {
        for (int x = 0; x < kTexture.x; ++x) {
            const uint32_t h = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u;
            uint8_t v = 128;
            if ((h & 1023u) == 0) {
                v = 30;
            } else if (((x + 3 * y) % 97) == 0 && (h & 7u) == 0) {
                v = 220;
            }
            uint8_t* p = pixels.data() + (size_t(y) * kTexture.x + x) * 4;
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    }
    return pixels;
}

// The four models of the look, set as a user would set them.
struct FilmLook {
    lumo::sorrel::GlobalAdjustmentsModel basic;
    lumo::pluginfilter::NewFilmTypeModel film;
    lumo::sorrel::LensVignetteModel vignette;
    lumo::sorrel::TextureDirtModel dust;

    FilmLook() {
        basic.setValue<float>(String("strengthFactor"), 40.0f);
        basic.setValue<float>(String("contrast"), 20.0f);
        basic.setValue<float>(String("saturation"), 10.0f);
        film.setValue<int>(String("filmTypePresets"), kFilmType);
        film.setValue<float>(String("strength"), 80.0f);
        film.setValue<float>(String("grainSliderStrength"), kGrain);
        vignette.setValue<float>(String("vigStrength"), -50.0f);
        for (lumo::filtermodule::FilterModel* m :
             std::initializer_list<lumo::filtermodule::FilterModel*>{&basic, &film, &vignette,
                                                                     &dust}) {
            m->setOriginalSize(kImage.x, kImage.y);
        }
    }

    // With `basicAdjustments` false the look starts at the film type, as the peer's chain
    // has no local contrast.
    ImagePtr render(const ImagePtr& input, const lumo::filtering::ImagePyramidPtr& texture,
                    bool basicAdjustments) {
        ImagePtr adjusted = input;
        if (basicAdjustments) {
            std::vector<ImagePtr> sources = {input, input};
            const std::vector<ImagePtr> h = orvane::bench::laneHistograms(input);
            sources.insert(sources.end(), h.begin(), h.end());
            adjusted = basic.createResultImage(sources);
        }
        const ImagePtr filmed = film.createResultImage(adjusted);
        const ImagePtr vignetted = vignette.createResultImage(filmed);
        return dust.createResultImagePyramid({ImagePyramid::createSingle(vignetted), texture})
            ->level(0);
    }
};

// The whole look made and computed once, on the CPU or on the OpenGL thread.
void runLook(const ImagePtr& input, const lumo::filtering::ImagePyramidPtr& texture, bool onGL,
             bool basicAdjustments = true) {
    FilmLook look;
    const ImagePtr result = look.render(input, texture, basicAdjustments);
    if (onGL) {
        orvane::bench::withGLThread([&] { lumo::filtering::computeImage(result); });
        lumo::gpu::TextureStorageCollector::collect();
    } else {
        lumo::filtering::computeImage(result);
    }
}

// A tone curve of 65536 entries per band, the S-shape of a film's characteristic curve.
VipsImage* curveLut() {
    std::vector<uint16_t> lut(65536 * 3);
    for (int i = 0; i < 65536; ++i) {
        for (int c = 0; c < 3; ++c) {
            const double u = i / 65535.0;
            const double s = u + (0.12 - 0.02 * c) * std::sin(2 * M_PI * u) * -0.5;
            lut[size_t(i) * 3 + size_t(c)] = uint16_t(std::clamp(s, 0.0, 1.0) * 65535.0);
        }
    }
    VipsImage* memory = vips_image_new_from_memory_copy(lut.data(), lut.size() * sizeof(uint16_t),
                                                        65536, 1, 3, VIPS_FORMAT_USHORT);
    return memory;
}

void vipsLook(VipsImage* in, VipsImage* lut, VipsImage* gain, VipsImage* texture) {
    VipsImage *curved = nullptr, *noise = nullptr, *grained = nullptr, *vignetted = nullptr,
              *base = nullptr, *scaled = nullptr, *composed = nullptr, *out = nullptr;
    if (vips_maplut(in, &curved, lut, nullptr) != 0 ||
        vips_gaussnoise(&noise, kImage.x, kImage.y, "sigma", 900.0, "mean", 0.0, nullptr) != 0 ||
        vips_add(curved, noise, &grained, nullptr) != 0 ||
        vips_multiply(grained, gain, &vignetted, nullptr) != 0 ||
        vips_cast_ushort(vignetted, &base, nullptr) != 0 ||
        vips_resize(texture, &scaled, double(kImage.x) / kTexture.x, "vscale",
                    double(kImage.y) / kTexture.y, nullptr) != 0 ||
        vips_composite2(base, scaled, &composed, VIPS_BLEND_MODE_OVERLAY, "compositing_space",
                        VIPS_INTERPRETATION_RGB16, nullptr) != 0 ||
        vips_cast_ushort(composed, &out, nullptr) != 0) {
        vips_error_exit("film look chain");
    }
    orvane::bench::vipsComputeAndRelease(
        out, {curved, noise, grained, vignetted, base, scaled, composed, out}, "film look chain");
}

void benchLook(std::vector<uint16_t>& pixels, const ImagePtr& input) {
    std::vector<uint8_t> dust = dustTexture();
    const lumo::filtering::ImagePyramidPtr texture =
        ImagePyramid::createSingle(orvane::bench::tiledImage<lumo::imaging::PfRGBA8>(
            kTexture, kTile, [&](int x, int y, uint8_t* p) {
                std::copy_n(dust.data() + (size_t(y) * kTexture.x + x) * 4, 4, p);
            }));
    GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    VipsImage* in = vips_image_new_from_memory(pixels.data(), pixels.size() * sizeof(uint16_t),
                                               kImage.x, kImage.y, 3, VIPS_FORMAT_USHORT);
    VipsImage* tex8 = vips_image_new_from_memory(dust.data(), dust.size(), kTexture.x, kTexture.y,
                                                 4, VIPS_FORMAT_UCHAR);
    VipsImage* lut = curveLut();
    VipsImage* gain = nullptr;
    VipsImage* tex = nullptr;
    if (!lut || !orvane::bench::vipsRadialGain(kImage.x, kImage.y, &gain) ||
        vips_cast_ushort(tex8, &tex, "shift", TRUE, nullptr) != 0) {
        vips_error_exit("film look inputs");
    }
    tex->Type = VIPS_INTERPRETATION_RGB16;
    in->Type = VIPS_INTERPRETATION_RGB16;
    const orvane::bench::Versus v = orvane::bench::interleaved(
        [&] { runLook(input, texture, false); }, [&] { vipsLook(in, lut, gain, tex); }, 3);
    orvane::bench::printInterleaved("film look", "vips chain", v);
    const orvane::bench::Versus without = orvane::bench::interleaved(
        [&] { runLook(input, texture, false, false); }, [&] { vipsLook(in, lut, gain, tex); }, 3);
    orvane::bench::printInterleaved("look w/o basic adj.", "vips chain", without);
    for (VipsImage* image : {in, tex8, lut, gain, tex}) {
        g_object_unref(image);
    }

    orvane::bench::withRenderer("film look llvmpipe", ORVANE_SHADER_DIR, [&] {
        const orvane::bench::Versus gl = orvane::bench::interleaved(
            [&] {
                GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
                runLook(input, texture, false);
            },
            [&] {
                GPUAutoSwitchFilter::setGPUFilteringGlobally(true);
                runLook(input, texture, true);
            },
            2);
        orvane::bench::printInterleaved("film look CPU", "llvmpipe", gl);
    });
    GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
}

// The handler of one image.
class OneImage : public lumo::sorrel::PreprocessingImages {
public:
    explicit OneImage(const ImagePtr& image) : _image(image) {}
    std::vector<lumo::imaging::ImagePyramid::Ptr> inputPyramids() const override {
        return {ImagePyramid::createSingle(_image)};
    }
    lumo::imaging::Image::Ptr largestImage() const override { return _image; }

private:
    ImagePtr _image;
};

void benchPreprocessing(std::vector<uint16_t>& pixels, const ImagePtr& input) {
    // The six sets' tile sizes as fractions of the image, in the order they are made.
    const double fractions[6] = {0.02, 0.05, 0.1, 0.2, 0.01, 0.005};
    const OneImage images(input);
    const auto ours = [&] {
        lumo::sorrel::computeImagePreprocessingData(
            images, lumo::sorrel::PreprocessingProgress([](double, String) {}));
    };
    // The peers equalise the luminance: the histograms of each grid and their use.
    const cv::Mat image(kImage.y, kImage.x, CV_16UC3, pixels.data());
    cv::Mat grey;
    cv::cvtColor(image, grey, cv::COLOR_RGB2GRAY);
    std::vector<cv::Ptr<cv::CLAHE>> clahes;
    for (double f : fractions) {
        const int n = int(std::lround(1.0 / f));
        clahes.push_back(cv::createCLAHE(2.0, cv::Size(n, n)));
    }
    cv::Mat equalised;
    const orvane::bench::Versus cv = orvane::bench::interleaved(
        ours,
        [&] {
            for (const cv::Ptr<cv::CLAHE>& clahe : clahes) {
                clahe->apply(grey, equalised);
            }
        },
        3);
    orvane::bench::printInterleaved("pre-processing", "CLAHE x6", cv);

    std::vector<uint8_t> grey8(size_t(kImage.x) * kImage.y);
    cv::Mat eight(kImage.y, kImage.x, CV_8U, grey8.data());
    grey.convertTo(eight, CV_8U, 1.0 / 257.0);
    VipsImage* in = vips_image_new_from_memory(grey8.data(), grey8.size(), kImage.x, kImage.y, 1,
                                               VIPS_FORMAT_UCHAR);
    const orvane::bench::Versus vips = orvane::bench::interleaved(
        ours,
        [&] {
            for (double f : fractions) {
                VipsImage* local = nullptr;
                if (vips_hist_local(in, &local, int(std::lround(f * kImage.x)),
                                    int(std::lround(f * kImage.y)), "max_slope", 3, nullptr) != 0) {
                    vips_error_exit("vips_hist_local");
                }
                orvane::bench::vipsComputeAndRelease(local, {local}, "vips_hist_local");
            }
        },
        1);
    orvane::bench::printInterleaved("pre-processing", "hist_local x6", vips);
    g_object_unref(in);
}

}  // namespace

int main() {
    vips_init("bench_film_look");
    // Every run computes: no answer from libvips' operation cache.
    vips_cache_set_max(0);
    lumo::thread::defaultThreadPool(0, lumo::thread::ThreadPriorityNormal);
    std::printf("%d x %d RGB16, %u cores (ours and the peers alike), film type %d, grain %g\n",
                kImage.x, kImage.y, std::thread::hardware_concurrency(), kFilmType, kGrain);
    std::vector<uint16_t> pixels = orvane::bench::pictureRGB16(kImage, 0);
    const ImagePtr input = orvane::bench::tiledRGB16(kImage, kTile, pixels);
    benchPreprocessing(pixels, input);
    benchLook(pixels, input);
    vips_shutdown();
    return 0;
}
