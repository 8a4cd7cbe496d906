// The effects' building blocks on one deterministic 6000 x 4000 image, each side on all cores,
// interleaved:
// - identity tables on 8-bit RGB: the colour-effect frame with one identity IntLut per channel
//   (each sample into the 11-bit domain, through the table and back) against cv::LUT and
//   vips_maplut with a 256-entry identity table;
// - the image border (a textured kind with grunge) on 16-bit RGB, the CPU filter against its
//   GPU twin on Mesa's llvmpipe.
#include <vips/vips.h>

#include <cstdio>
#include <opencv2/core.hpp>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/filters/BenchImages.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "filtering/ComputeImage.h"
#include "filters/ImageBorderFilter.h"
#include "gpu/TextureImageStorage.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace {

using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;

const Vec2i kImage(6000, 4000);
const int kTile = 256;

class IdentityData : public lumo::pluginfilter::ColourEffectData {
public:
    lumo::pluginfilter::IntLut lut;
    void mapRow(int32_t* rgb, int count, const int32_t*) const override {
        for (int i = 0; i < count * 3; ++i) {
            rgb[i] = lut(rgb[i]);
        }
    }
};

class IdentityEffect : public lumo::pluginfilter::ColourEffectFilterCPU {
public:
    IdentityEffect() : ColourEffectFilterCPU(false) {}
    lumo::pluginfilter::ColourEffectData* createData(const std::vector<int32_t>&) const override {
        return new IdentityData();
    }
};

void identityTables() {
    std::vector<uint8_t> pixels(size_t(kImage.x) * kImage.y * 3);
    for (int y = 0; y < kImage.y; ++y) {
        for (int x = 0; x < kImage.x; ++x) {
            for (int c = 0; c < 3; ++c) {
                pixels[(size_t(y) * kImage.x + x) * 3 + size_t(c)] =
                    uint8_t(orvane::bench::sampleAt(x, y, c) >> 8);
            }
        }
    }
    const ImagePtr input = orvane::bench::tiledImage<lumo::imaging::PfRGB8>(
        kImage, kTile, [&](int x, int y, uint8_t* p) {
            std::copy_n(pixels.data() + (size_t(y) * kImage.x + x) * 3, 3, p);
        });
    const SharedFilter effect = Filter::makeSharedFilter(new IdentityEffect());
    const ImagePtr result = effect->readLock()->createResultImage({input});
    // The filter caches no tiles: every run maps the whole image.
    const auto runOurs = [&] { lumo::filtering::computeImage(result); };

    const cv::Mat matrix(kImage.y, kImage.x, CV_8UC3, pixels.data());
    cv::Mat table(1, 256, CV_8U);
    for (int i = 0; i < 256; ++i) {
        table.at<uint8_t>(0, i) = uint8_t(i);
    }
    cv::Mat mapped;
    orvane::bench::printInterleaved(
        "identity tables 8-bit", "cv::LUT",
        orvane::bench::interleaved(runOurs, [&] { cv::LUT(matrix, table, mapped); }));

    VipsImage* vipsIn = vips_image_new_from_memory(pixels.data(), pixels.size(), kImage.x, kImage.y,
                                                   3, VIPS_FORMAT_UCHAR);
    VipsImage* identity = nullptr;
    if (vips_identity(&identity, nullptr)) {
        vips_error_exit(nullptr);
    }
    const auto runVips = [&] {
        VipsImage* out = nullptr;
        if (vips_maplut(vipsIn, &out, identity, nullptr)) {
            vips_error_exit(nullptr);
        }
        g_free(vips_image_write_to_memory(out, nullptr));
        g_object_unref(out);
    };
    orvane::bench::printInterleaved("identity tables 8-bit", "vips_maplut",
                                    orvane::bench::interleaved(runOurs, runVips));
    g_object_unref(identity);
    g_object_unref(vipsIn);
}

// Five textures of the sizes a product ships, smooth noise in every channel.
std::vector<ImagePtr> borderSources(const ImagePtr& input) {
    std::vector<ImagePtr> sources{input};
    for (int t = 0; t < 5; ++t) {
        sources.push_back(orvane::bench::tiledImage<lumo::imaging::PfRGBA8>(
            Vec2i(512, 512), 256, [t](int x, int y, uint8_t* p) {
                for (int c = 0; c < 4; ++c) {
                    p[c] = uint8_t(orvane::bench::sampleAt(x * 7 + t, y * 5, c) >> 8);
                }
            }));
    }
    return sources;
}

void borderTwins() {
    const std::vector<uint16_t> pixels = orvane::bench::pictureRGB16(kImage);
    const std::vector<ImagePtr> sources =
        borderSources(orvane::bench::tiledRGB16(kImage, kTile, pixels));
    const auto border = [](Filter* filter) {
        const SharedFilter shared = Filter::makeSharedFilter(filter);
        const auto f = shared->writeLock();
        f->setParameter(String("borderType"), 5.0f);
        f->setParameter(String("borderSize"), 20.0f);
        f->setParameter(String("borderGrunge"), 30.0f);
        f->setParameter(String("borderRandom"), 7.0f);
        return shared;
    };
    // Filters and images are made per run, so that the GPU's textures go before the renderer.
    const auto run = [&](bool onGPU) {
        const SharedFilter filter =
            onGPU ? border(new lumo::filtering::ImageBorderFilterGPU(false, false))
                  : border(new lumo::filtering::ImageBorderFilterCPU(false, false));
        const ImagePtr result = filter->readLock()->createResultImage(sources);
        if (!onGPU) {
            lumo::filtering::computeImage(result);
            return;
        }
        orvane::bench::withGLThread([&] { lumo::filtering::computeImage(result); });
        lumo::gpu::TextureStorageCollector::collect();
    };
    orvane::bench::withRenderer("border llvmpipe", ORVANE_SHADER_DIR, [&] {
        orvane::bench::printInterleaved(
            "border CPU / llvmpipe", "llvmpipe",
            orvane::bench::interleaved([&] { run(false); }, [&] { run(true); }, 3));
    });
}

}  // namespace

int main() {
    vips_init("bench_effect_blocks");
    // Every run computes: no answer from libvips' operation cache.
    vips_cache_set_max(0);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    lumo::thread::defaultThreadPool(0, lumo::thread::ThreadPriorityNormal);
    std::printf("threads: %u (ours and the peers alike)\n", std::thread::hardware_concurrency());
    identityTables();
    borderTwins();
    vips_shutdown();
    return 0;
}
