// From a 24-megapixel 16-bit RGB TIFF on disk to the first complete preview: the file loaded,
// the image handler's input pyramids and results built and the result level that fills a
// 1280 x 800 window computed. Beside it, in the same run and interleaved, `vips thumbnail` makes
// a thumbnail of the same file fitting 1280 x 800. Prints both times, their ratio and the cores
// each side kept busy.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchTiming.h"
#include "filtering/ComputeImage.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/common/filtering/WorkingColorSpaceManager.h"
#include "plugin/common/imagehandler/BaseImageHandler.h"
#include "plugin/common/io/FileIOUtilities.h"
#include "plugin/common/io/SupportedFileType.h"

namespace {

namespace pc = lumo::plugin_common;

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// A smooth 16-bit picture with some detail, so that the codecs have real work.
void writeTiff(const std::string& path) {
    orvane::imagefile::ImageFile file;
    file.type = orvane::imagefile::FileType::Tiff;
    file.width = kWidth;
    file.height = kHeight;
    file.bitsPerSample = 16;
    file.samples.resize(file.rowBytes() * kHeight);
    auto* samples = reinterpret_cast<uint16_t*>(file.samples.data());
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint16_t* p = samples + (size_t(y) * kWidth + x) * 3;
            p[0] = uint16_t(x * 65535 / kWidth);
            p[1] = uint16_t(y * 65535 / kHeight);
            p[2] = uint16_t(((x ^ y) & 255) * 257);
        }
    }
    orvane::imagefile::writeImageFile(file, path);
}

void loadToFirstPreview(const std::string& path) {
    const pc::FileIOUtilities::Ptr io = pc::FileIOUtilities::create(
        lumo::util::SharedPtr<pc::SupportedFileType>(new pc::BaseSupportedFileType));
    const pc::ImageLoadResult::Ptr loaded =
        io->loadImage(pc::FileIOUtilities::String(path.c_str()), pc::FileIOUtilities::Progress());
    pc::BaseImageHandler handler(loaded, lumo::math::Vec2i(1280, 800), 1.0, 1.0);
    const lumo::imaging::Image::Ptr preview =
        handler.selectResultLevel(lumo::math::Vec2i(1280, 800), 0);
    if (!preview || !lumo::filtering::computeImage(preview)) {
        std::fprintf(stderr, "no preview\n");
        std::exit(1);
    }
}

}  // namespace

int main() {
    const std::string folder = std::filesystem::temp_directory_path() / "orvane-bench-load";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/24mp-16bit.tif";
    writeTiff(path);
    const pc::WorkingColorSpaceManager::Ptr manager = pc::WorkingColorSpaceManager::create();
    manager->setUseInputAsWorkingColorSpace(true);
    const std::string vips =
        "vips thumbnail '" + path + "' '" + folder + "/thumb.v' 1280 --height 800 > /dev/null 2>&1";
    const orvane::bench::Versus v =
        orvane::bench::interleaved([&] { loadToFirstPreview(path); },
                                   [&] {
                                       if (std::system(vips.c_str()) != 0) {
                                           std::fprintf(stderr, "vips thumbnail failed\n");
                                           std::exit(1);
                                       }
                                   },
                                   5);
    orvane::bench::printInterleaved("load to preview", "vips thumbnail", v);
    std::filesystem::remove_all(folder);
    return 0;
}
