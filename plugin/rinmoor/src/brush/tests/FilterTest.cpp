/*
 * Checks the brush filters in process, from the tile layout up to complete runs of each build.
 * Most tests choose a build with SetBuild, construct a BrushHost over a generated image and
 * compare its output, result code and remaining handles or buffers after Run. The chosen build is
 * global and outlasts a test, so each test that creates a filter sets it first. The tiling and
 * colour conversion tests use their classes directly, without a BrushHost.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "plugin/rinmoor/src/brush/BrushFilters.h"
#include "plugin/rinmoor/src/brush/FilterAction.h"
#include "plugin/rinmoor/src/brush/PhotoshopPluginHost.h"
#include "plugin/rinmoor/src/brush/Segmentation.h"
#include "plugin/rinmoor/src/brush/tests/BrushHost.h"
#include "plugin/rinmoor/src/kernel/testing/MemoryHost.h"

using brush_testing::BrushHost;
using brush_testing::Build;

namespace {

constexpr std::uint32_t kPar1 = 0x70617231;  // 'par1'
constexpr std::uint32_t kText = 0x54455854;  // 'TEXT'

const Build kBuilds[] = {Build::HotPixels, Build::StrongNoise, Build::Sky,
                         Build::Shadows,   Build::Background,  Build::FineStructures};

// Makes a left to right gradient with each channel 40 above the one before, plus noise of
// deviation 12. The same seed and sizes give the same image, so separate hosts can be compared.
std::vector<unsigned char> noisyRgb(int width, int height, unsigned seed, int channels = 3,
                                    int depth = 1) {
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, 12);
    std::vector<unsigned char> samples(static_cast<size_t>(width) * height * channels * depth);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                double v = 60 + 120.0 * x / width + 40.0 * c + noise(random);
                int clamped = std::max(0, std::min(255, static_cast<int>(v)));
                size_t at = ((static_cast<size_t>(y) * width + x) * channels + c) * depth;
                if (depth == 1) {
                    samples[at] = static_cast<unsigned char>(clamped);
                } else {
                    // Scales to the 16-bit range whose top is 32768: 255 becomes 32640, so the
                    // input itself stays within the limit checked after the run.
                    uint16_t wide = static_cast<uint16_t>(clamped * 128);
                    std::memcpy(&samples[at], &wide, 2);
                }
            }
        }
    }
    return samples;
}

// Gives the bytes of the first matching item, or an empty string when the descriptor has none.
std::string parameterText(FakeHost& fake, Handle descriptor) {
    for (const FakeHost::Item& item : fake.DescriptorItems(descriptor)) {
        if (item.key == kPar1) {
            return item.bytes;
        }
    }
    return "";
}

}  // namespace

TEST(SegmentationTest, TilesCoverTheRectangleWithTheirOverlap) {
    struct Tile {
        LUMO_STD::cRect valid, contained;
    };
    struct Case {
        Rect filter;
        std::vector<Tile> tiles;
    };
    using R = LUMO_STD::cRect;
    // Filter rectangles are written top, left, bottom, right, but R takes left, right, top,
    // bottom. Valid parts meet without overlapping, while contained parts add 50 on each side, cut
    // at the filter rectangle: 200 to 400 is read as 150 to 450. A remainder no larger than the
    // overlap joins the tile before it, so a width of 250 is one tile and 251 needs a second, from
    // 200 to 251.
    const Case cases[] = {
        {{0, 0, 300, 500},
         {{R(0, 200, 0, 200), R(0, 250, 0, 250)},
          {R(200, 400, 0, 200), R(150, 450, 0, 250)},
          {R(400, 500, 0, 200), R(350, 500, 0, 250)},
          {R(0, 200, 200, 300), R(0, 250, 150, 300)},
          {R(200, 400, 200, 300), R(150, 450, 150, 300)},
          {R(400, 500, 200, 300), R(350, 500, 150, 300)}}},
        {{0, 300, 600, 400},
         {{R(300, 400, 0, 200), R(300, 400, 0, 250)},
          {R(300, 400, 200, 400), R(300, 400, 150, 450)},
          {R(300, 400, 400, 600), R(300, 400, 350, 600)}}},
        {{0, 0, 10, 251},
         {{R(0, 200, 0, 10), R(0, 250, 0, 10)}, {R(200, 251, 0, 10), R(150, 251, 0, 10)}}},
        {{0, 0, 10, 250}, {{R(0, 250, 0, 10), R(0, 250, 0, 10)}}},
    };
    for (const Case& c : cases) {
        Rect filter = c.filter;
        cSegmentation tiling(filter, 200, 200, 50);
        tiling.Init();
        for (size_t i = 0; i < c.tiles.size(); ++i) {
            // Init already stands on the first tile, so Continue is called only from the second
            // on. It returns false once the last tile has been passed.
            if (i) {
                ASSERT_TRUE(tiling.Continue());
            }
            LUMO_STD::cRect valid, contained;
            tiling.GetValid(valid);
            tiling.GetContained(contained);
            EXPECT_EQ(valid, c.tiles[i].valid) << i;
            EXPECT_EQ(contained, c.tiles[i].contained) << i;
        }
        EXPECT_FALSE(tiling.Continue());
    }
}

TEST(BrushFilterTest, TiledRunsEqualOneTileOverTheWholeImage) {
    for (Build build : kBuilds) {
        brush_testing::SetBuild(build);
        for (int overlap : {50, 64}) {
            const int width = 437, height = 263;
            std::vector<unsigned char> image = noisyRgb(width, height, 3);
            BrushHost tiled(3, width, height, 3, 1, image), whole(3, width, height, 3, 1, image);
            tiled.SetTiles(200, overlap);
            // A tile of 4000 exceeds both image sides, so this host serves as the reference
            // without seams. Any dependence on tile borders shows up as a difference between the
            // outputs.
            whole.SetTiles(4000, overlap);
            ASSERT_EQ(tiled.Run(), 0);
            ASSERT_EQ(whole.Run(), 0);
            EXPECT_GT(tiled.ContinueCalls(), 1);
            EXPECT_EQ(whole.ContinueCalls(), 1);
            EXPECT_EQ(tiled.Output(), whole.Output()) << static_cast<int>(build) << " " << overlap;
            // Without this, a filter that changed nothing would pass the comparison above.
            EXPECT_NE(tiled.Output(), image) << static_cast<int>(build);
            EXPECT_EQ(tiled.DataSlot(), 0);
            EXPECT_EQ(tiled.Fake().LiveHandles(), 0u);
            EXPECT_EQ(tiled.LiveBuffers(), 0u);
        }
    }
}

TEST(BrushFilterTest, EveryImageModeRunsAndKeepsItsSamplesInRange) {
    brush_testing::SetBuild(Build::Sky);
    struct Case {
        int16 mode;
        int channels, depth;
    };
    // Each case gives the mode, the channels and the bytes per sample. The last one repeats mode 3
    // with a fourth channel.
    for (Case c : {Case{1, 1, 1}, Case{3, 3, 1}, Case{4, 4, 1}, Case{9, 3, 1}, Case{10, 1, 2},
                   Case{11, 3, 2}, Case{12, 3, 2}, Case{13, 4, 2}, Case{3, 4, 1}}) {
        std::vector<unsigned char> image = noisyRgb(90, 70, 5, c.channels, c.depth);
        BrushHost host(c.mode, 90, 70, c.channels, c.depth, image);
        EXPECT_EQ(host.Run(), 0) << c.mode;
        // 8-bit samples cannot leave their range, so only the two-byte ones are checked.
        if (c.depth == 2) {
            for (size_t i = 0; i < host.Output().size(); i += 2) {
                uint16_t v;
                std::memcpy(&v, &host.Output()[i], 2);
                ASSERT_LE(v, 32768) << c.mode;
            }
        }
        EXPECT_LE(host.Fake().LiveHandles(), 1u) << c.mode;  // the written descriptor
    }
}

TEST(BrushFilterTest, ParameterTextsAreReadWrittenAndRoundTrip) {
    brush_testing::SetBuild(Build::HotPixels);
    std::vector<unsigned char> image = noisyRgb(60, 40, 7);
    BrushHost first(3, 60, 40, 3, 1, image);
    ASSERT_EQ(first.Run(), 0);
    const std::string written =
        parameterText(first.Fake(), first.Record()->descriptorParameters->descriptor);
    ASSERT_EQ(written.substr(0, 4), "lumo");
    EXPECT_NE(written.find(" Parameter57 103 "), std::string::npos);
    EXPECT_NE(written.find(" Parameter50 103 "), std::string::npos);
    EXPECT_NE(written.find(" Parameter33 0 "), std::string::npos);
    EXPECT_NE(written.find(" Parameter14 0 "), std::string::npos);

    // A text without NUL (the handle holds only its bytes), switching both denoise steps off:
    // the tile only goes to the working space and back; written back byte for byte.
    std::string off = written;
    for (const char* key : {" Parameter57 103 ", " Parameter50 103 "}) {
        std::string replacement = key;
        // Four characters from the end is where "103 " begins, and three of them are replaced: "
        // Parameter57 103 " becomes " Parameter57 0 ".
        replacement.replace(replacement.size() - 4, 3, "0");
        off.replace(off.find(key), std::strlen(key), replacement);
    }
    // Only the four identifier bytes are turned round. Such a text must be accepted like the
    // normal one and be written back with "lumo" in front, which is why both runs are compared
    // with the same string.
    std::string reversed = "omul" + off.substr(4);
    for (const std::string& text : {off, reversed}) {
        BrushHost second(3, 60, 40, 3, 1, image);
        second.Record()->descriptorParameters->descriptor =
            second.Fake().NewDescriptor({{kPar1, kText, 0, 0, text}});
        ASSERT_EQ(second.Run(), 0);
        EXPECT_EQ(parameterText(second.Fake(), second.Record()->descriptorParameters->descriptor),
                  off);
        for (size_t i = 0; i < image.size(); ++i) {
            // The way to the working space and back may round, so one level of difference is
            // allowed.
            ASSERT_LE(std::abs(second.Output()[i] - image[i]), 1) << i;
        }
    }
    // A text of another identifier is ignored: the build's modes stay.
    BrushHost foreign(3, 60, 40, 3, 1, image);
    foreign.Record()->descriptorParameters->descriptor =
        foreign.Fake().NewDescriptor({{kPar1, kText, 0, 0, "xxxx" + off.substr(4)}});
    ASSERT_EQ(foreign.Run(), 0);
    // The first run had no parameter text, so equal pixels show that the foreign one had no
    // effect.
    EXPECT_EQ(foreign.Output(), first.Output());
}

TEST(BrushFilterTest, ATextTooLongForTheComposeBufferIsNotWritten) {
    brush_testing::SetBuild(Build::Sky);
    std::vector<unsigned char> image = noisyRgb(20, 20, 9);
    BrushHost host(3, 20, 20, 3, 1, image);
    ASSERT_EQ(host.Run(), 0);
    char small[64] = "empty";
    int16 result = 0;
    intptr_t data = 0;
    // Uses a data slot of its own, starting at 0, apart from the one the host used for its run.
    // Discard below must set it back to 0.
    cFilter* filter = cFilter::GetFilter(&result, &data, host.Record(), "");
    ASSERT_NE(filter, nullptr);
    filter->WriteScripting(small, sizeof small);
    // The text is left out whole, not cut short: the buffer still holds its old content.
    EXPECT_STREQ(small, "empty");
    std::vector<char> roomy(cFilter::kComposeBytes, 0);
    filter->WriteScripting(roomy.data(), roomy.size());
    EXPECT_EQ(std::string(roomy.data(), 4), "lumo");
    cFilter::Discard();
    EXPECT_EQ(data, 0);
}

TEST(BrushFilterTest, RefusedMemoryEndsTheCallWithMinus108AndReleasesTheFilter) {
    brush_testing::SetBuild(Build::StrongNoise);
    std::vector<unsigned char> image = noisyRgb(300, 220, 11);
    // Memory runs out at the first, the fourth and the thirteenth request, so different stages of
    // the run have to clean up after themselves.
    for (int allowed : {0, 3, 12}) {
        BrushHost host(3, 300, 220, 3, 1, image);
        host.RefuseBuffersAfter(allowed);
        EXPECT_EQ(host.Run(), -108) << allowed;
        EXPECT_EQ(host.DataSlot(), 0) << allowed;
        EXPECT_EQ(host.Fake().LiveHandles(), 0u) << allowed;
        EXPECT_EQ(host.LiveBuffers(), 0u) << allowed;
    }
    BrushHost noHandles(3, 30, 30, 3, 1, noisyRgb(30, 30, 1));
    // Here handles are refused instead of buffers; the result code must be the same.
    noHandles.Fake().FailAllocations(true);
    EXPECT_EQ(noHandles.Run(), -108);
}

TEST(BrushFilterTest, RefusedColourServicesLeaveColoursAndCacheNothing) {
    FilterRecord record{};
    // Static because the callback is a plain function pointer: a lambda converts to one only if it
    // captures nothing.
    static int calls = 0;
    record.colorServices = [](ColorServicesInfo* info) -> OSErr {
        ++calls;
        info->colorComponents[0] = 99;  // what a failing host may leave behind
        return errColorServicesUnavailable;
    };
    cPhotoshopPluginHost::Init(&record);
    kernel_testing::MemoryHost memory;
    KERNEL::cColorTableFactory factory;
    cPhotoshopColorConversion conversion(4, 3, &factory, nullptr);
    for (int round = 0; round < 2; ++round) {
        // Both rounds convert the same colour. Had the refused result been cached, the second
        // round would not need the service and the call count would stay at 1.
        short* c = conversion.Data();
        c[0] = 10, c[1] = 20, c[2] = 30, c[3] = 40;
        conversion.Convert();
        // The 99 left by the callback must not reach the caller's data when the service reports an
        // error.
        EXPECT_EQ(c[0], 10);
        EXPECT_EQ(c[3], 40);
    }
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(conversion.Refused(), 2);
}
