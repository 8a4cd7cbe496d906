/*
 * Checks how samples pass between a file's range and the host's, in which a 16-bit sample runs
 * from 0 to 32768. Each test builds an ImageFile in memory, turns it into an interleaved or planar
 * HostImage with toHostImage and compares or alters samples in place. The way back is
 * fromHostImage, which writes into the samples of the file it is given and returns how many host
 * samples were above 32768. CMYK inks are inverted in both directions, so a round trip restores
 * them.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "host/image/HostImage.h"
#include "host/tests/TestSupport.h"

namespace orvane::host {
namespace {

// Makes an image one row high: six values with three channels are two pixels. The number of values
// must be a multiple of the channels. Samples are stored as bytes, hence twice as many of them, in
// the machine's own byte order.
ImageFile sixteenBit(ColorMode mode, int channels, std::vector<std::uint16_t> values) {
    ImageFile file;
    file.mode = mode;
    file.bitsPerSample = 16;
    file.colorChannels = channels;
    file.width = static_cast<std::int32_t>(values.size() / channels);
    file.height = 1;
    file.samples.resize(values.size() * 2);
    std::memcpy(file.samples.data(), values.data(), file.samples.size());
    return file;
}

// Reads from the first row only. The copy avoids reading a 16-bit value through a byte pointer.
std::uint16_t hostSample(const HostImage& image, std::int64_t x, int plane) {
    std::uint16_t v;
    std::memcpy(&v, image.at(x, 0, plane), 2);
    return v;
}

TEST(HostSamples, SixteenBitFilesMapOntoZeroTo32768) {
    const ImageFile file = sixteenBit(ColorMode::Grey, 1, {0, 1, 2, 3, 32767, 32768, 65534, 65535});
    const HostImage image = toHostImage(file, Layout::Interleaved);
    // The nearest value to v * 32768 / 65535. For 1 that is just over 0.5 and gives 1; for 65534
    // it is just under 32767.5 and gives 32767.
    const std::uint16_t expected[] = {0, 1, 1, 2, 16384, 16384, 32767, 32768};
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(hostSample(image, x, 0), expected[x]) << x;
    }
}

TEST(HostSamples, EveryHostValueSurvivesTheTripToAFileAndBack) {
    // Starts from host values because 65536 file values share 32769 host values, so only the trip
    // from host to file and back can be exact. Both ends, 0 and 32768, are included.
    std::vector<std::uint16_t> values(32769);
    for (std::uint32_t h = 0; h <= 32768; ++h) {
        values[h] = static_cast<std::uint16_t>(test::toFile16(h));
    }
    ImageFile file = sixteenBit(ColorMode::Grey, 1, values);
    const HostImage image = toHostImage(file, Layout::Planar);
    for (std::uint32_t h = 0; h <= 32768; ++h) {
        ASSERT_EQ(hostSample(image, h, 0), h);
    }
    EXPECT_EQ(fromHostImage(image, file), 0);
    EXPECT_EQ(reinterpret_cast<const std::uint16_t*>(file.samples.data())[32768], 65535);
}

TEST(HostSamples, EverySixteenBitValueConvertsExactlyInEveryLayoutAndMode) {
    // Every file value one way and every host value (and invalid ones) back, through the
    // interleaved and planar conversions alike, with CMYK's inks inverted: pixel v holds v.
    constexpr std::int32_t kWidth = 256;
    for (const ColorMode mode : {ColorMode::Grey, ColorMode::CMYK}) {
        for (const Layout layout : {Layout::Interleaved, Layout::Planar}) {
            SCOPED_TRACE(std::string(mode == ColorMode::CMYK ? "CMYK " : "grey ") +
                         (layout == Layout::Planar ? "planar" : "interleaved"));
            const bool cmyk = mode == ColorMode::CMYK;
            const int channels = cmyk ? 4 : 1;
            std::vector<std::uint16_t> values(65536 * channels);
            for (std::size_t i = 0; i < values.size(); ++i) {
                // All channels of a pixel get the same value: with four of them, i from 4 to 7
                // gives 1.
                values[i] = static_cast<std::uint16_t>(i / channels);
            }
            ImageFile file = sixteenBit(mode, channels, values);
            // The helper made a single row of 65536 pixels. The same samples are now read as 256
            // rows of 256, so that row steps are covered too.
            file.width = kWidth;
            file.height = 65536 / kWidth;
            HostImage image = toHostImage(file, layout);
            auto sample = [&](std::int64_t pixel) {
                std::uint16_t h;
                std::memcpy(&h, image.at(pixel % kWidth, pixel / kWidth, 0), 2);
                return h;
            };
            for (std::uint32_t v = 0; v < 65536; ++v) {
                const std::uint32_t h = test::toHost16(v);
                // The inversion happens in the host's range: file value 65535 becomes 32768 and,
                // as an ink, 0.
                ASSERT_EQ(sample(v), cmyk ? 32768 - h : h) << v;
            }
            std::int64_t invalid = 0;
            for (std::int64_t pixel = 0; pixel < 65536; ++pixel) {
                // The first 40000 pixels take each value from 0 to 39999, of which 7231 are above
                // 32768. The rest start again at 0 and stay valid. Only plane 0 is overwritten, so
                // the other inks add nothing to the count.
                const auto h = static_cast<std::uint16_t>(pixel % 40000);
                invalid += h > 32768;
                std::memcpy(image.at(pixel % kWidth, pixel / kWidth, 0), &h, 2);
            }
            EXPECT_EQ(fromHostImage(image, file), invalid);
            const auto* back = reinterpret_cast<const std::uint16_t*>(file.samples.data());
            for (std::int64_t pixel = 0; pixel < 65536; ++pixel) {
                const std::uint32_t h = pixel % 40000;
                // An invalid value becomes 65535 in both modes, without the inversion: for CMYK,
                // 32768 gives 0 but 32769 gives 65535.
                ASSERT_EQ(back[pixel * channels],
                          h > 32768 ? 65535 : test::toFile16(cmyk ? 32768 - h : h))
                    << h;
            }
        }
    }
}

TEST(HostSamples, CmykIsInvertedButNotItsTransparency) {
    ImageFile file;
    file.mode = ColorMode::CMYK;
    file.colorChannels = 4;
    file.alpha = true;
    file.width = 1;
    file.height = 1;
    // Four inks and then the transparency. 10 becomes 245 and 200 becomes 55, while 77 must stay
    // 77.
    file.samples = {0, 255, 10, 200, 77};
    for (Layout layout : {Layout::Interleaved, Layout::Planar}) {
        const HostImage image = toHostImage(file, layout);
        const int expected[] = {255, 0, 245, 55, 77};
        for (int p = 0; p < 5; ++p) {
            EXPECT_EQ(*image.at(0, 0, p), expected[p]) << p;
        }
        ImageFile back = file;
        // Cleared, so the comparison below can succeed only with samples that fromHostImage wrote.
        back.samples.assign(5, 0);
        fromHostImage(image, back);
        EXPECT_EQ(back.samples, file.samples);
    }
}

TEST(HostSamples, ValuesAbove32768AreCounted) {
    ImageFile file = sixteenBit(ColorMode::RGB, 3, {1, 2, 3, 4, 5, 6});
    HostImage image = toHostImage(file, Layout::Interleaved);
    const std::uint16_t bad = 40000;
    // The two bad samples lie in different pixels and planes and hold the same value: samples are
    // counted, not distinct values.
    std::memcpy(image.at(1, 0, 2), &bad, 2);
    std::memcpy(image.at(0, 0, 0), &bad, 2);
    EXPECT_EQ(fromHostImage(image, file), 2);
}

}  // namespace
}  // namespace orvane::host
