#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "imaging/ImageData.h"
#include "platform/imagefile/ImageFile.h"

namespace lumo::gui::testing {

using RGBAImage = imaging::ImageData<uint8_t, 4>;

// The image as an 8-bit RGBA PNG record; `bottomUp` reverses the rows (GL read-backs).
inline orvane::imagefile::ImageFile toImageFile(const RGBAImage& image, bool bottomUp) {
    orvane::imagefile::ImageFile file;
    file.type = orvane::imagefile::FileType::Png;
    file.width = image.width();
    file.height = image.height();
    file.colorChannels = 3;
    file.alpha = true;
    file.samples.resize(file.rowBytes() * file.height);
    for (int y = 0; y < image.height(); ++y) {
        const int from = bottomUp ? image.height() - 1 - y : y;
        std::memcpy(&file.samples[y * file.rowBytes()], image.pixel(0, from), file.rowBytes());
    }
    return file;
}

// Where mismatches are written: below the test program's temporary folder, kept after the run.
inline std::string failureFolder() {
    const char* root = std::getenv("ORVANE_TEST_TMPDIR");
    return std::string(root && *root ? root : "tmp") + "/golden-mismatches";
}

// Compares a rendered image with the golden PNG `name` in `goldenDir`: every channel within 2,
// at most 0.1 % of the pixels off. On a mismatch the actual, expected and difference images
// go into `outputDir`. With ORVANE_UPDATE_GOLDEN=1 the golden is rewritten instead.
inline void expectMatchesGolden(const orvane::imagefile::ImageFile& actual,
                                const std::string& goldenDir, const std::string& name,
                                const std::string& outputDir) {
    const std::string golden = goldenDir + "/" + name + ".png";
    const char* update = std::getenv("ORVANE_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        orvane::imagefile::writeImageFile(actual, golden);
        return;
    }
    orvane::imagefile::ImageFile expected;
    try {
        expected = orvane::imagefile::readImageFile(golden);
    } catch (const std::exception& e) {
        std::filesystem::create_directories(outputDir);
        orvane::imagefile::writeImageFile(actual, outputDir + "/" + name + "-actual.png");
        ADD_FAILURE() << "no golden image " << golden << ": " << e.what();
        return;
    }
    ASSERT_EQ(expected.width, actual.width) << name;
    ASSERT_EQ(expected.height, actual.height) << name;
    ASSERT_EQ(expected.channels(), 4) << name;
    orvane::imagefile::ImageFile difference = actual;
    int64_t off = 0;
    const int64_t pixels = int64_t(actual.width) * actual.height;
    for (int64_t i = 0; i < pixels; ++i) {
        bool differs = false;
        for (int c = 0; c < 4; ++c) {
            const int a = actual.samples[4 * i + c];
            const int e = expected.samples[4 * i + c];
            const int d = a > e ? a - e : e - a;
            differs = differs || d > 2;
            difference.samples[4 * i + c] =
                c == 3 ? 255 : static_cast<uint8_t>(d > 63 ? 255 : d * 4);
        }
        off += differs ? 1 : 0;
    }
    if (off * 1000 > pixels) {
        std::filesystem::create_directories(outputDir);
        orvane::imagefile::writeImageFile(actual, outputDir + "/" + name + "-actual.png");
        orvane::imagefile::writeImageFile(expected, outputDir + "/" + name + "-expected.png");
        orvane::imagefile::writeImageFile(difference, outputDir + "/" + name + "-difference.png");
        ADD_FAILURE() << name << ": " << off << " of " << pixels << " pixels differ; see "
                      << outputDir;
    }
}

}  // namespace lumo::gui::testing
