#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/imagefile/ImageFile.h"

namespace lumo::gui::testing {

// A fresh folder of skin files for one test, below the test program's temporary folder:
// style sheets written from text and PNG images of one colour or with a frame.
class SkinFolder {
public:
    SkinFolder() {
        const char* root = std::getenv("ORVANE_TEST_TMPDIR");
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        _root = std::filesystem::path(root && *root ? root : "tmp") / "skins" /
                (std::string(test->test_suite_name()) + "." + test->name());
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
        _root = std::filesystem::canonical(_root);
    }

    std::string path(const std::string& name) const { return (_root / name).string(); }
    std::string root() const { return _root.string(); }

    // Writes `text` to `name` (folders made as needed) and answers its path.
    std::string write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = _root / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }

    // An RGBA PNG of `width` by `height` filled with `fill`, with a `border` pixels wide
    // frame in `frame` (none when 0).
    std::string writePng(const std::string& name, int width, int height, uint32_t fill,
                         int border = 0, uint32_t frame = 0) const {
        orvane::imagefile::ImageFile png;
        png.type = orvane::imagefile::FileType::Png;
        png.width = width;
        png.height = height;
        png.colorChannels = 3;
        png.alpha = true;
        png.samples.resize(png.rowBytes() * height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool edge =
                    x < border || y < border || x >= width - border || y >= height - border;
                const uint32_t rgba = edge ? frame : fill;
                for (int c = 0; c < 4; ++c) {
                    png.samples[(size_t(y) * width + x) * 4 + c] = uint8_t(rgba >> (24 - 8 * c));
                }
            }
        }
        const std::filesystem::path file = _root / name;
        std::filesystem::create_directories(file.parent_path());
        orvane::imagefile::writeImageFile(png, file.string());
        return file.string();
    }

private:
    std::filesystem::path _root;
};

}  // namespace lumo::gui::testing
