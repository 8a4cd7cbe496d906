// The codecs over sources and sinks of bytes in memory: every file type decodes what it
// encoded, and every shortened copy of a file is refused with an ImageFileError.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/imagefile/ByteStream.h"
#include "platform/imagefile/ImageFile.h"
#include "platform/imagefile/TiffDecoder.h"
#include "platform/imagefile/tests/MemorySink.h"

namespace orvane::imagefile {
namespace {

// The bytes are filled without regard to sample boundaries, so at 16 bits the high and low bytes
// differ. At the default 37 x 21 neither side is a multiple of 8, which leaves JPEG blocks partly
// filled at the right and bottom edges.
ImageFile gradient(FileType type, ColorMode mode, int bits, std::int32_t width = 37,
                   std::int32_t height = 21) {
    ImageFile image;
    image.type = type;
    image.mode = mode;
    image.colorChannels = mode == ColorMode::Grey ? 1 : 3;
    image.bitsPerSample = bits;
    image.width = width;
    image.height = height;
    // Comes after the mode, depth and size are set, because the image is all it has to work out
    // the buffer from.
    allocateSamples(image, "gradient");
    for (std::size_t i = 0; i < image.samples.size(); ++i) {
        // Rises by one or two a byte and wraps in the cast: bytes 0 to 5 are 0, 1, 2, 4, 5, 7, and
        // byte 183 gives 256, stored as 0.
        image.samples[i] = static_cast<std::uint8_t>((i * 7) / 5);
    }
    return image;
}

struct Case {
    FileType type;
    ColorMode mode;
    int bits;
};

// Needs no state of its own; it only hands each Case to the two tests below.
class Codec : public testing::TestWithParam<Case> {};

TEST_P(Codec, DecodesFromMemoryWhatItEncodedAndRefusesEveryShortenedCopy) {
    const ImageFile image = gradient(GetParam().type, GetParam().mode, GetParam().bits);
    MemorySink sink;
    encodeImageFile(image, sink);
    const MemorySource whole("whole", sink.bytes.data(), sink.bytes.size());
    const ImageFile decoded = decodeImageFile(whole);
    EXPECT_EQ(decoded.type, image.type);
    ASSERT_EQ(decoded.width, image.width);
    ASSERT_EQ(decoded.height, image.height);
    ASSERT_EQ(decoded.samples.size(), image.samples.size());
    // JPEG is lossy, so for it only the type, the geometry and the sample count are compared.
    if (image.type != FileType::Jpeg) {
        EXPECT_TRUE(
            std::equal(image.samples.begin(), image.samples.end(), decoded.samples.begin()));
    }
    // Spreads the cuts over the file rather than trying each length: 1000 bytes give a step of 10
    // and the lengths 0, 10, up to 990. The step is at least 1, or a file under 97 bytes would
    // loop forever. The full length is never tried, since it has to decode.
    const std::size_t step = std::max<std::size_t>(1, sink.bytes.size() / 97);
    for (std::size_t length = 0; length < sink.bytes.size(); length += step) {
        const MemorySource part("part", sink.bytes.data(), length);
        EXPECT_THROW(decodeImageFile(part), ImageFileError) << length << " bytes";
    }
}

TEST_P(Codec, ReportsASinkThatRefusesToWrite) {
    const ImageFile image = gradient(GetParam().type, GetParam().mode, GetParam().bits);
    MemorySink sink;
    // Works only while every case encodes to more than 100 bytes; a smaller file would fit and
    // nothing would be thrown.
    sink.limit = 100;
    EXPECT_THROW(encodeImageFile(image, sink), FileError);
}

INSTANTIATE_TEST_SUITE_P(Types, Codec,
                         testing::Values(Case{FileType::Tiff, ColorMode::RGB, 16},
                                         Case{FileType::Png, ColorMode::Grey, 8},
                                         Case{FileType::Png, ColorMode::RGB, 16},
                                         Case{FileType::Jpeg, ColorMode::RGB, 8},
                                         Case{FileType::Jpeg, ColorMode::Grey, 8}));

TEST(TiffWriter, KeepsTheFormAndLeavesTheImageAsItWas) {
    // The encoders' horizontal differencing must not work on the image being written, and the
    // result keeps the file's compression and predictor in strips of up to 128 rows, at least
    // eight to an image, so that it can be read again band by band.
    struct Form {
        std::uint16_t compression, predictor;
    };
    // Uncompressed, LZW without and with differencing, the two Deflate codes and PackBits.
    // Predictor 2 is paired only with LZW and Deflate.
    const Form forms[] = {{1, 1}, {5, 1}, {5, 2}, {8, 2}, {32946, 2}, {32773, 1}};
    // The expected strip rows are the height divided by 8, rounded down and capped at 128: 21
    // gives 2, 157 gives 19, and 1100 gives 137, cut to 128. The grey and Lab shapes also take the
    // samples through the inversion and the sign flip and back.
    const struct {
        ColorMode mode;
        bool minIsWhite, cieLab;
        std::int32_t height;
        std::uint32_t rowsPerStrip;
    } shapes[] = {{ColorMode::RGB, false, false, 21, 2},
                  {ColorMode::Grey, true, false, 157, 19},
                  {ColorMode::Lab, false, true, 1100, 128}};
    for (const Form& form : forms) {
        for (const auto& shape : shapes) {
            for (const int bits : {8, 16}) {
                SCOPED_TRACE("compression " + std::to_string(form.compression) + " predictor " +
                             std::to_string(form.predictor) + " height " +
                             std::to_string(shape.height) + " bits " + std::to_string(bits));
                ImageFile image = gradient(FileType::Tiff, shape.mode, bits, 37, shape.height);
                image.tiff.compression = form.compression;
                image.tiff.predictor = form.predictor;
                image.tiff.minIsWhite = shape.minIsWhite;
                image.tiff.cieLab = shape.cieLab;
                // Taken before encoding, so that the same bytes can show both that the image was
                // left alone and that the file decodes to it.
                const SampleBuffer before = image.samples;
                MemorySink sink;
                encodeImageFile(image, sink);
                EXPECT_TRUE(image.samples == before);
                const MemorySource file("written", sink.bytes.data(), sink.bytes.size());
                const TiffLayout layout = TiffDecoder(file).layout();
                EXPECT_EQ(layout.compression, form.compression);
                // Compares only whether differencing is on; any layout value other than 2 counts
                // as none.
                EXPECT_EQ(layout.predictor == 2, form.predictor == 2);
                EXPECT_EQ(layout.rowsPerStrip, shape.rowsPerStrip);
                EXPECT_TRUE(decodeImageFile(file).samples == before);
            }
        }
    }
}

TEST(TiffReading, LargeFilesDecodeAcrossThreadsAndAnyDamagedBandFailsTheFile) {
    // Large enough that the bands are decoded by several readers at once.
    for (const std::uint16_t compression : {1, 5}) {
        SCOPED_TRACE("compression " + std::to_string(compression));
        // 2000 x 1200 pixels of 6 bytes are 14.4 MB of samples, in ten strips by the rule tested
        // above.
        ImageFile image = gradient(FileType::Tiff, ColorMode::RGB, 16, 2000, 1200);
        image.tiff.compression = compression;
        image.tiff.predictor = compression == 5 ? 2 : 1;
        MemorySink sink;
        encodeImageFile(image, sink);
        const MemorySource whole("whole", sink.bytes.data(), sink.bytes.size());
        EXPECT_TRUE(decodeImageFile(whole).samples == image.samples);
        // Overwritten bytes in an uncompressed strip are just other sample values, which no
        // decoder can tell from damage.
        if (compression == 1) {
            continue;
        }
        // An LZW strip in the middle or near the end overwritten: whichever reader decodes it
        // fails the file.
        for (const double at : {0.5, 0.9}) {
            const auto from = static_cast<std::ptrdiff_t>(sink.bytes.size() * at);
            // A fresh copy for each position, so that only one place is damaged at a time.
            std::vector<std::uint8_t> damaged(sink.bytes.begin(), sink.bytes.end());
            // The fill must end inside the file: at 0.9 that takes a file of at least 40960 bytes.
            std::fill(damaged.begin() + from, damaged.begin() + from + 4096, 0xFF);
            const MemorySource bad("bad", damaged.data(), damaged.size());
            EXPECT_THROW(decodeImageFile(bad), ImageFileError) << at;
        }
    }
}

TEST(MemorySources, RefuseReadsPastTheirEnd) {
    const char data[4] = {1, 2, 3, 4};
    const MemorySource source("m", data, sizeof data);
    char to[4];
    EXPECT_TRUE(source.readAt(0, to, 4));
    // Reading nothing exactly at the end is allowed.
    EXPECT_TRUE(source.readAt(4, to, 0));
    EXPECT_FALSE(source.readAt(1, to, 4));
    // Offset plus count wraps to 0 here, so a bounds check that simply added them would let this
    // read through.
    EXPECT_FALSE(source.readAt(UINT64_MAX, to, 1));
}

}  // namespace
}  // namespace orvane::imagefile
