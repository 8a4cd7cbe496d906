// The alpha split and merge of a 6000 x 4000 RGBA16 image against OpenCV's split and merge and
// libvips's band extraction and join, and a cold 4000 x 3000 JPEG texture with its thumbnail
// against vips_thumbnail.
#include <vips/vips.h>

#include <filesystem>
#include <opencv2/core.hpp>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/filters/BenchImages.h"
#include "filtering/ComputeImage.h"
#include "imaging/ImagePyramid.h"
#include "plugin/common/filtering/CustomIODynamicTextureMap.h"
#include "plugin/common/filtering/ImageProcessingUtils.h"
#include "plugin/common/filtering/WorkingColorSpaceManager.h"
#include "plugin/common/io/ImageSaving.h"

namespace {

using namespace orvane::bench;
using lumo::math::Vec2i;
namespace Utils = lumo::plugin_common::ImageProcessingUtils;
namespace fs = std::filesystem;

const Vec2i kImage(6000, 4000);
const Vec2i kTexture(4000, 3000);

// Feeds the same samples to all three libraries: our tiled image, an OpenCV matrix, and a libvips
// image laid over that matrix's memory.
void benchAlpha() {
    const lumo::filtering::ImagePtr image =
        tiledImage<lumo::imaging::PfRGBA16>(kImage, 256, [](int x, int y, uint16_t* p) {
            for (int c = 0; c < 4; ++c) {
                p[c] = sampleAt(x, y, c);
            }
        });
    const lumo::filtering::ImagePyramidPtr source =
        lumo::imaging::ImagePyramid::createSingle(image);
    lumo::filtering::ImagePyramidPtr alpha;
    lumo::filtering::ImagePyramidPtr rgb;
    // The colour pyramid is the return value and the alpha pyramid comes back through the second
    // argument; merge reads both.
    const auto split = [&] { rgb = Utils::splitAlphaChannel(source, alpha); };
    const auto merge = [&] {
        lumo::filtering::computeImagePyramid(Utils::mergeAlphaChannel(rgb, alpha));
    };
    // Fills rgb and alpha once, so that merge has its inputs whatever order the timings run in.
    split();

    cv::Mat mat(kImage.y, kImage.x, CV_16UC4);
    for (int y = 0; y < kImage.y; ++y) {
        auto* row = mat.ptr<uint16_t>(y);
        for (int x = 0; x < kImage.x; ++x) {
            for (int c = 0; c < 4; ++c) {
                row[4 * x + c] = sampleAt(x, y, c);
            }
        }
    }
    // The cv::split timing fills these planes and the cv::merge timing below reads them, so the
    // two have to stay in this order.
    std::vector<cv::Mat> planes;
    printInterleaved("alpha split", "cv::split",
                     interleaved(split, [&] { cv::split(mat, planes); }));
    cv::Mat joined;
    printInterleaved("alpha merge", "cv::merge",
                     interleaved(merge, [&] { cv::merge(planes, joined); }));

    // libvips does not copy this buffer of 24,000,000 pixels x 8 bytes = 192,000,000 bytes, so mat
    // must outlive vin and keep its contents.
    VipsImage* vin = vips_image_new_from_memory(mat.data, mat.total() * mat.elemSize(), kImage.x,
                                                kImage.y, 4, VIPS_FORMAT_USHORT);
    VipsImage* vrgb = nullptr;
    VipsImage* valpha = nullptr;
    const auto vipsSplit = [&] {
        VipsImage* a = nullptr;
        VipsImage* b = nullptr;
        // Bands 0 to 2 are the colour; the second call takes band 3 alone, as the band count
        // defaults to one.
        vips_extract_band(vin, &a, 0, "n", 3, nullptr);
        vips_extract_band(vin, &b, 3, nullptr);
        // Frees the previous run's pair. Both pointers are set together, so testing one is enough.
        if (vrgb) {
            g_object_unref(vrgb);
            g_object_unref(valpha);
        }
        // libvips evaluates lazily: the extractions above only describe the work, and copying to
        // memory is what computes the pixels inside the timed run.
        vrgb = vips_image_copy_memory(a);
        valpha = vips_image_copy_memory(b);
        g_object_unref(a);
        g_object_unref(b);
    };
    // Gives vipsMerge its two inputs, which would otherwise still be null if it ran first.
    vipsSplit();
    const auto vipsMerge = [&] {
        VipsImage* out = nullptr;
        vips_bandjoin2(vrgb, valpha, &out, nullptr);
        // As in the split, the join costs next to nothing until its pixels are written to memory.
        VipsImage* memory = vips_image_copy_memory(out);
        g_object_unref(memory);
        g_object_unref(out);
    };
    printInterleaved("alpha split", "vips_extract", interleaved(split, vipsSplit));
    printInterleaved("alpha merge", "vips_bandjoin", interleaved(merge, vipsMerge));
    g_object_unref(vrgb);
    g_object_unref(valpha);
    g_object_unref(vin);
}

void benchTexture() {
    // The process id in the name keeps simultaneous runs of the benchmark out of each other's
    // files.
    const fs::path folder =
        fs::temp_directory_path() / ("orvane-bench-texture-" + std::to_string(getpid()));
    fs::create_directories(folder / "bundle" / "textures");
    const std::string texture = (folder / "bundle" / "textures" / "plate.jpg").string();
    lumo::plugin_common::saveImageWithSettings(
        lumo::text::FastString<char>(texture.c_str()), 1,
        tiledImage<lumo::imaging::PfRGB8>(kTexture, 256,
                                          [](int x, int y, uint8_t* p) {
                                              for (int c = 0; c < 3; ++c) {
                                                  // Keeps the high byte of the 16-bit sample, so 65535
                                                  // becomes 255 and 32768 becomes 128.
                                                  p[c] = uint8_t(sampleAt(x, y, c) >> 8);
                                              }
                                          }),
        lumo::icc::ColorProfile::Ptr(), lumo::util::SharedPtr<lumo::imgio::ImageMetaData>(),
        lumo::imaging::PfRGB8, lumo::util::Function1<void, double>());
    const auto manager = lumo::plugin_common::WorkingColorSpaceManager::create();
    const fs::path user = folder / "user";
    // remove_all accepts a folder that does not exist, so this also works before the map has
    // created anything.
    const auto removeCache = [&] { fs::remove_all(user); };
    const double ours = medianSeconds(
        [&] {
            // The map is built inside the timed work, so its construction counts and no run reuses
            // an earlier run's object.
            const auto map = lumo::plugin_common::createCustomIODynamicTextureMap(
                lumo::text::FastString<char>(user.string().c_str()),
                lumo::text::FastString<char>((folder / "bundle").string().c_str()));
            bool ok = false;
            map->getTexture(lumo::text::FastString<char>("plate.jpg"), 1, true, false, ok);
        },
        Runs(), removeCache);
    const std::string thumbnail = (folder / "vips-thumb.jpg").string();
    const double peer = medianSeconds([&] {
        VipsImage* out = nullptr;
        // With only a width given, the picture is fitted into a 128 x 128 box: 4000 x 3000 becomes
        // 128 x 96.
        vips_thumbnail(texture.c_str(), &out, 128, nullptr);
        // Writing the file pulls the pixels through the pipeline, so decoding, shrinking and
        // encoding all fall within the measured time.
        vips_image_write_to_file(out, thumbnail.c_str(), nullptr);
        g_object_unref(out);
    });
    printVersus("cold texture", ours, "vips_thumbnail", peer);
    fs::remove_all(folder);
}

}  // namespace

int main(int, char** argv) {
    if (VIPS_INIT(argv[0])) {
        vips_error_exit(nullptr);
    }
    // Turns off libvips' operation cache; otherwise a repeated call with equal arguments could
    // return the earlier result instead of computing again.
    vips_cache_set_max(0);
    std::printf("threads: %u (ours: the default pool; OpenCV and libvips: their own)\n",
                std::thread::hardware_concurrency());
    benchAlpha();
    benchTexture();
    // Comes last, once both benchmarks have released their libvips images.
    vips_shutdown();
    return 0;
}
