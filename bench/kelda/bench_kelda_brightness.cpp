// getAverageBrightness of a 24-megapixel 16-bit exposure beside libvips's vips_avg (what
// `vips avg FILE` runs) on the same TIFF, rep by rep (BenchTiming's interleaved comparison).
// Two comparisons: the measure alone, of the decoded exposure in the tile engine against
// vips_avg of the image held in memory; and from the file, the loader's decode and the measure
// against vips opening the file and averaging it. The measure samples about 32 x 32 pixels per
// 256-pixel tile, one in 64; vips_avg reads every sample.
#include <vips/vips.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "bench/BenchTiming.h"
#include "common/libs/stdlib/filesystem/RandomAccessFileStd.h"
#include "imgio/ImageLoaderFactory.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/kelda/src/common4allHosts/io/AverageBrightness.h"

namespace {

using lumo::util::SharedPtr;

// 6000 x 4000 RGB, 16 bits: a smooth ramp with some texture, written as a TIFF.
std::string writeExposure(const std::string& folder) {
    orvane::imagefile::ImageFile file;
    file.type = orvane::imagefile::FileType::Tiff;
    file.mode = orvane::imagefile::ColorMode::RGB;
    file.width = 6000;
    file.height = 4000;
    file.bitsPerSample = 16;
    orvane::imagefile::allocateSamples(file, "exposure");
    auto* samples = reinterpret_cast<uint16_t*>(file.samples.data());
    for (int y = 0; y < file.height; ++y) {
        for (int x = 0; x < file.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                samples[(size_t(y) * file.width + x) * 3 + c] =
                    uint16_t((x * 9 + y * 5 + c * 4000 + ((x * 31 + y * 17) & 1023)) & 0xFFFF);
            }
        }
    }
    const std::string path = folder + "/exposure.tif";
    orvane::imagefile::writeImageFile(file, path);
    return path;
}

SharedPtr<lumo::imaging::ImageSource> load(const std::string& path) {
    lumo::filesystem::RandomAccessFileStd file(lumo::text::FastString<char>(path.c_str()),
                                               lumo::filesystem::RFRead);
    auto loader = lumo::imgio::createImageLoader(file);
    return loader ? loader->loadImage({}) : SharedPtr<lumo::imaging::ImageSource>();
}

double vipsAverage(VipsImage* image) {
    double average = 0;
    if (vips_avg(image, &average, nullptr) != 0) {
        std::fprintf(stderr, "vips_avg failed: %s\n", vips_error_buffer());
    }
    return average;
}

}  // namespace

int main(int argc, char** argv) {
    if (VIPS_INIT(argv[0]) != 0) {
        return 1;
    }
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("bench_kelda_" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(folder);
    const std::string path = writeExposure(folder);
    const unsigned threads = std::thread::hardware_concurrency();
    vips_concurrency_set(int(threads));
    std::printf("24-megapixel 16-bit RGB TIFF, %u threads\n", threads);

    const auto decoded = lumo::imaging::Image::create(load(path));
    VipsImage* opened = vips_image_new_from_file(path.c_str(), nullptr);
    VipsImage* inMemory = opened ? vips_image_copy_memory(opened) : nullptr;
    if (!decoded || !inMemory) {
        std::fprintf(stderr, "cannot load %s\n", path.c_str());
        return 1;
    }
    double ours = 0, theirs = 0;
    const auto measure =
        orvane::bench::interleaved([&] { ours = lumo::kelda::getAverageBrightness(decoded); },
                                   [&] { theirs = vipsAverage(inMemory); });
    orvane::bench::printInterleaved("measure, decoded", "vips_avg", measure);
    std::printf("  values: ours %.5f, vips %.5f (of 65535: %.5f)\n", ours, theirs,
                theirs / 65535.0);

    const auto fromFile = orvane::bench::interleaved(
        [&] { ours = lumo::kelda::getAverageBrightness(lumo::imaging::Image::create(load(path))); },
        [&] {
            VipsImage* image =
                vips_image_new_from_file(path.c_str(), "access", VIPS_ACCESS_SEQUENTIAL, nullptr);
            theirs = vipsAverage(image);
            g_object_unref(image);
        },
        3);
    orvane::bench::printInterleaved("load and measure", "vips avg", fromFile);

    g_object_unref(inMemory);
    g_object_unref(opened);
    std::filesystem::remove_all(folder);
    vips_shutdown();
    return 0;
}
