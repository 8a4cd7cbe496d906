// Pellow 2 started as a user would, with a photo: this build has no editing window, so the
// program says so, ends unsuccessfully and leaves the photo and the user's folders alone.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "platform/imagefile/ImageFile.h"

namespace {

TEST(PellowProgram, WithoutAWindowItSaysSoAndEnds) {
    TempFolder folder;
    orvane::imagefile::ImageFile image;
    image.type = orvane::imagefile::FileType::Tiff;
    image.mode = orvane::imagefile::ColorMode::RGB;
    image.width = 8;
    image.height = 6;
    image.samples.assign(image.rowBytes() * 6, 90);
    const std::string photo = folder.path() + "/photo.tif";
    orvane::imagefile::writeImageFile(image, photo);
    const auto written = std::filesystem::last_write_time(photo);
    std::filesystem::create_directories(folder.path() + "/run");

    const std::string command = "XDG_CONFIG_HOME='" + folder.path() + "/config' XDG_RUNTIME_DIR='" +
                                folder.path() + "/run' '" PELLOW_PROGRAM "' '" + photo + "' 2>&1";
    FILE* program = ::popen(command.c_str(), "r");
    ASSERT_NE(program, nullptr);
    std::string said;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, program)) {
        said += buffer;
    }
    const int status = ::pclose(program);
    ASSERT_TRUE(WIFEXITED(status)) << said;
    EXPECT_NE(WEXITSTATUS(status), 0) << said;
    EXPECT_NE(said.find("Pellow 2: this build has no application window."), std::string::npos)
        << said;
    EXPECT_EQ(std::filesystem::last_write_time(photo), written);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path() + "/run"));
}

}  // namespace
