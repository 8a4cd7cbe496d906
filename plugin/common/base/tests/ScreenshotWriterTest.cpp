/*
 * Checks that screenshots taken in quick succession end up in separate, complete files and that an
 * empty frame is refused. Writing goes through a thread pool, so each test sets the pool up first
 * and lets the writer finish before it looks into the folder.
 */
#include "plugin/common/base/ScreenshotWriter.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <set>
#include <string>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "imaging/ImageData.h"

namespace screenshot_writer_test {

namespace pc = lumo::plugin_common;
using String = lumo::text::FastString<char>;

lumo::imaging::Image::Ptr screenshotFrame() {
    auto data = lumo::imaging::ImageData<uint8_t, 4>::create(32, 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 32; ++x) {
            for (int c = 0; c < 4; ++c) {
                // The largest value is 31 * 8 + 3 = 251, so the cast to 8 bits loses nothing.
                data->pixel(x, y)[c] = static_cast<uint8_t>(x * 8 + c);
            }
        }
    }
    return lumo::imaging::Image::create(data);
}

std::set<std::string> filesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : boost::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(ScreenshotWriterTest, ShotsWithinOneSecondEachGetAFileOfTheirOwn) {
    lumo::testkit::usePool(4);
    TempFolder folder;
    const String path(folder.path().c_str());
    {
        // The inner scope destroys the writer before the files are counted; there is no explicit
        // wait() here, so its end has to complete the pending writes.
        pc::ScreenshotWriter writer;
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(writer.write(screenshotFrame(), path));
        }
    }
    const auto names = filesIn(folder.path());
    // Five shots taken in one loop share the same second or nearly so; a name built from the time
    // alone would give fewer files.
    ASSERT_EQ(names.size(), 5u);
    for (const std::string& name : names) {
        EXPECT_EQ(name.substr(name.size() - 5), ".tiff") << name;
        // A whole file each: none was cut short by a second writer.
        EXPECT_GT(boost::filesystem::file_size(folder.path() + "/" + name), 32u * 20u / 4u) << name;
    }
}

// The viewports answer an empty image for the frame.
TEST(ScreenshotWriterTest, AnEmptyFrameWritesNothing) {
    lumo::testkit::usePool(2);
    TempFolder folder;
    pc::ScreenshotWriter writer;
    EXPECT_FALSE(writer.write(lumo::imaging::Image::Ptr(), String(folder.path().c_str())));
    // Without the wait, a file still being written could be missed and the folder would look empty
    // too early.
    writer.wait();
    EXPECT_TRUE(filesIn(folder.path()).empty());
}

}  // namespace screenshot_writer_test
