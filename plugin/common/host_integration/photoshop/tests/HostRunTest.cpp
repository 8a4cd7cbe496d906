// The test bundle played by the host program, as the host editor plays a product.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/common/host_integration/photoshop/tests/HostSession.h"

namespace photoshop_host_run_test {

struct HostOutput {
    int status = -1;
    std::string text;
};

HostOutput runHost(const std::string& arguments) {
    HostOutput out;
    const std::string command = std::string(ORVANE_HOST_PROGRAM) + " apply '" + ORVANE_COPY_BUNDLE +
                                "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.text.append(buffer, got);
    }
    const int status = pclose(pipe);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(HostRunTest, TheDocumentComesBackPixelForPixel) {
    TempFolder folder;
    for (const int bits : {8, 16}) {
        const std::string in = folder.file("in" + std::to_string(bits) + ".tif");
        const std::string out = folder.file("out" + std::to_string(bits) + ".tif");
        orvane::imagefile::writeImageFile(photoshop_host_session::document(300, 270, bits), in);
        const HostOutput run =
            runHost("--in '" + in + "' --out '" + out + "' --record '" + out + ".rec'");
        ASSERT_EQ(run.status, 0) << run.text;
        const orvane::imagefile::ImageFile original = orvane::imagefile::readImageFile(in);
        const orvane::imagefile::ImageFile result = orvane::imagefile::readImageFile(out);
        ASSERT_EQ(result.width, 300);
        ASSERT_EQ(result.height, 270);
        // 16-bit file samples pass the host's own 15-bit form on the way in and out.
        const auto hostForm = [bits](size_t i, const orvane::imagefile::ImageFile& f) -> uint32_t {
            if (bits == 8) {
                return f.samples[i];
            }
            const uint32_t v = reinterpret_cast<const uint16_t*>(f.samples.data())[i];
            const uint32_t h = (v * 32768u + 32767u) / 65535u;
            return (h * 65535u + 16384u) / 32768u;
        };
        const size_t count = original.samples.size() / (bits / 8);
        size_t differing = 0;
        for (size_t i = 0; i < count; ++i) {
            differing += hostForm(i, original) !=
                         (bits == 8 ? result.samples[i]
                                    : reinterpret_cast<const uint16_t*>(result.samples.data())[i]);
        }
        EXPECT_EQ(differing, 0u) << bits << " bits";
    }
}

TEST(HostRunTest, DummyRunsAndUnsupportedModesEndAsTheHostExpects) {
    TempFolder folder;
    const std::string in = folder.file("in.tif");
    orvane::imagefile::writeImageFile(photoshop_host_session::document(64, 64), in);
    std::ofstream(folder.file("dummy.txt")) << "dmmy long 1000\n";
    const HostOutput dummy = runHost("--in '" + in + "' --out '" + folder.file("out.tif") +
                                     "' --settings '" + folder.file("dummy.txt") + "'");
    EXPECT_EQ(dummy.status, 2) << dummy.text;
    EXPECT_NE(dummy.text.find("-128"), std::string::npos) << dummy.text;

    auto grey = photoshop_host_session::document(64, 64);
    grey.mode = orvane::imagefile::ColorMode::Grey;
    grey.colorChannels = 1;
    orvane::imagefile::allocateSamples(grey, "grey");
    const std::string greyPath = folder.file("grey.tif");
    orvane::imagefile::writeImageFile(grey, greyPath);
    const HostOutput refused =
        runHost("--in '" + greyPath + "' --out '" + folder.file("g.tif") + "'");
    EXPECT_EQ(refused.status, 2) << refused.text;
    EXPECT_NE(refused.text.find("-30101"), std::string::npos) << refused.text;
}

}  // namespace photoshop_host_run_test
