// Plug-ins that read source rows they have already written over, through orvane-host apply:
// the host holds one copy of the image and must still serve the unchanged source.
#include <gtest/gtest.h>

#include "host/tests/TestSupport.h"

namespace orvane::host::test {
namespace {

std::uint16_t sourceRowsRoundTrip(const ImageFile& image, std::uint16_t v) {
    return image.bitsPerSample == 16 ? static_cast<std::uint16_t>(toFile16(toHost16(v))) : v;
}

TEST(SourceRows, ThatThePlugInWroteOverStillReadAsTheSource) {
    // Each band reads the row above it, written by the band before: TIFF strips read again
    // from the file, PNG rows kept aside, and the planar document.
    const struct {
        FileType type;
        int bits;
        const char* layout;
    } cases[] = {{FileType::Tiff, 16, "interleaved"},
                 {FileType::Tiff, 8, "planar"},
                 {FileType::Png, 16, "interleaved"},
                 {FileType::Png, 8, "planar"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(extensionOf(c.type)) + " " + std::to_string(c.bits) + " " +
                     c.layout);
        TempDir dir;
        const std::string in = dir.path(std::string("in.") + extensionOf(c.type));
        const std::string out = dir.path(std::string("out.") + extensionOf(c.type));
        const ImageFile input = patternImage(c.type, ColorMode::RGB, c.bits, false, 301, 157);
        writeImageFile(input, in);
        writeFile(dir.path("settings.txt"), "shft long 1\n");
        const HostRun run = runHost({"apply", bundlePath("TestDialog"), "--in", in, "--out", out,
                                     "--settings", dir.path("settings.txt"), "--layout", c.layout});
        ASSERT_EQ(run.status, 0) << run.err;
        const ImageFile output = readImageFile(out);
        const std::int64_t row = std::int64_t(input.width) * input.channels();
        for (std::int64_t y = 0; y < input.height; ++y) {
            const std::int64_t from = y > 0 ? y - 1 : 0;
            for (std::int64_t i = 0; i < row; ++i) {
                ASSERT_EQ(sampleAt(output, y * row + i),
                          sourceRowsRoundTrip(input, sampleAt(input, from * row + i)))
                    << "row " << y << " sample " << i;
            }
        }
    }
}

}  // namespace
}  // namespace orvane::host::test
