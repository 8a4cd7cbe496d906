// The row, strip and tile encoders: what they write decodes to what they were given, and a
// sink that refuses bytes, a row too many or a strip or tile left out fails the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/imagefile/ByteStream.h"
#include "platform/imagefile/ImageFile.h"
#include "platform/imagefile/JpegEncoder.h"
#include "platform/imagefile/TiffEncoder.h"

namespace orvane::imagefile {
namespace encoder_test {

// Keeps what is written in memory and refuses everything once `limit` bytes would be passed.
class LimitedSink : public ByteSink {
public:
    const std::string& name() const override { return _name; }
    std::uint64_t size() const override { return bytes.size(); }
    bool write(const void* data, std::size_t count) override {
        // Appending goes through the positioned write, so the limit holds for both.
        return writeAt(bytes.size(), data, count);
    }
    bool writeAt(std::uint64_t offset, const void* data, std::size_t count) override {
        // A write ending exactly at the limit is accepted. A refused one changes nothing and is
        // not remembered, so a later, smaller write can still succeed.
        if (offset + count > limit) {
            return false;
        }
        // Grows but never shrinks: with 10 bytes held, 2 bytes at offset 4 keep the size at 10,
        // while 4 bytes at offset 20 make it 24 with zeros in the gap.
        bytes.resize(std::max<std::size_t>(bytes.size(), offset + count));
        std::memcpy(bytes.data() + offset, data, count);
        return true;
    }
    bool readAt(std::uint64_t offset, void* to, std::size_t count) const override {
        // The source is made anew for each read, since a write may have moved the bytes.
        return MemorySource(_name, bytes.data(), bytes.size()).readAt(offset, to, count);
    }
    FileError failure(const std::string& detail) const override {
        return FileError(_name + ": cannot be written: disk full (" + detail + ")");
    }

    std::vector<std::uint8_t> bytes;
    std::size_t limit = SIZE_MAX;

private:
    std::string _name = "sink";
};

std::vector<std::uint8_t> pattern(std::size_t bytes) {
    std::vector<std::uint8_t> out(bytes);
    for (std::size_t i = 0; i < bytes; ++i) {
        // Repeats only every 251 bytes, so the 120-byte rows of the test image all differ: row 0
        // starts with 0, row 1 with 173. Strips or tiles put in the wrong place therefore show up.
        out[i] = static_cast<std::uint8_t>(i * 37 % 251);
    }
    return out;
}

// A side of 0 asks for strips. Samples per pixel and depth stay at the defaults, which the tests
// count on being three bytes a pixel.
TiffEncoding rgb(std::uint32_t tileSide) {
    TiffEncoding e;
    e.width = 40;
    e.height = 24;
    e.compression = 5;
    e.tileWidth = e.tileHeight = tileSide;
    return e;
}

TEST(TiffEncoder, StripsAndTilesDecodeToWhatWasWritten) {
    const std::vector<std::uint8_t> image = pattern(40 * 24 * 3);
    for (const std::uint32_t tileSide : {0u, 16u}) {
        LimitedSink sink;
        TiffEncoder encoder(sink, rgb(tileSide));
        if (tileSide == 0) {
            for (std::uint32_t y = 0; y < 24; ++y) {
                // Each strip is one row of 40 x 3 = 120 bytes.
                encoder.writeStrip(y, image.data() + y * 120);
            }
        } else {
            std::vector<std::uint8_t> tile(encoder.tileBytes());
            for (std::uint32_t ty = 0; ty < 24; ty += 16) {
                for (std::uint32_t tx = 0; tx < 40; tx += 16) {
                    // The buffer is reused, so without this an edge tile would carry pixels of the
                    // tile before it in its padding.
                    std::fill(tile.begin(), tile.end(), 0);
                    for (std::uint32_t y = ty; y < std::min(ty + 16, 24u); ++y) {
                        // The tile at 32 has only 8 image columns left, and the tiles at row 16
                        // only 8 rows.
                        const std::uint32_t columns = std::min(16u, 40 - tx);
                        // Tile rows are 48 bytes apart, image rows 120. For the tile at 32, 16,
                        // row 17 copies 24 bytes from 2136 to 48.
                        std::memcpy(tile.data() + (y - ty) * 48, image.data() + y * 120 + tx * 3,
                                    columns * 3);
                    }
                    encoder.writeTile(tx, ty, tile.data());
                }
            }
        }
        encoder.finish();
        const ImageFile read = readTiff(MemorySource("sink", sink.bytes.data(), sink.bytes.size()));
        EXPECT_EQ(read.width, 40);
        EXPECT_EQ(read.height, 24);
        EXPECT_EQ(std::vector<std::uint8_t>(read.samples.begin(), read.samples.end()), image)
            << "tile side " << tileSide;
    }
}

TEST(TiffEncoder, FailsTheFileForARefusedWriteOrAMissingStrip) {
    const std::vector<std::uint8_t> row = pattern(120);
    {
        LimitedSink sink;
        sink.limit = 2000;
        TiffEncoding e = rgb(0);
        // Uncompressed, the 24 rows take 2880 bytes and must pass the limit of 2000; compressed
        // they might fit.
        e.compression = 1;
        TiffEncoder encoder(sink, e);
        EXPECT_THROW(
            {
                for (std::uint32_t y = 0; y < 24; ++y) {
                    encoder.writeStrip(y, row.data());
                }
                encoder.finish();
            },
            FileError);
    }
    {
        LimitedSink sink;
        TiffEncoder encoder(sink, rgb(16));
        const std::vector<std::uint8_t> tile(encoder.tileBytes());
        encoder.writeTile(0, 0, tile.data());
        // Column 8 is not on the 16-pixel tile grid.
        EXPECT_THROW(encoder.writeTile(8, 0, tile.data()), FileError);
        // Only one of the six tiles has been written.
        EXPECT_THROW(encoder.finish(), FileError);
    }
    LimitedSink sink;
    TiffEncoding halfTiles = rgb(8);
    // TIFF tile sides must be multiples of 16, and the constructor already refuses 8.
    EXPECT_THROW(TiffEncoder(sink, halfTiles), ImageFileError);
}

TEST(JpegEncoder, WritesEveryRowAndFailsARefusedWriteOrAShortImage) {
    const std::vector<std::uint8_t> row = pattern(64 * 3);
    {
        LimitedSink sink;
        JpegEncoder encoder(sink, 64, 16, 3, 80);
        while (encoder.nextRow() < 16) {
            encoder.writeRow(row.data());
        }
        // The seventeenth row is refused, yet the sixteen before it can still be finished into a
        // readable file.
        EXPECT_THROW(encoder.writeRow(row.data()), ImageFileError);
        encoder.finish();
        const ImageFile read = readJpeg(MemorySource("sink", sink.bytes.data(), sink.bytes.size()));
        EXPECT_EQ(read.width, 64);
        EXPECT_EQ(read.height, 16);
    }
    {
        LimitedSink sink;
        JpegEncoder encoder(sink, 64, 16, 3, 80);
        encoder.writeRow(row.data());
        EXPECT_THROW(encoder.finish(), ImageFileError);
    }
    LimitedSink sink;
    sink.limit = 100;
    // Encoder output may be buffered, so the refusal can surface in the constructor, a row or the
    // finish; all of them stand inside the check.
    EXPECT_THROW(
        {
            JpegEncoder encoder(sink, 64, 16, 3, 80);
            while (encoder.nextRow() < 16) {
                encoder.writeRow(row.data());
            }
            encoder.finish();
        },
        FileError);
}

}  // namespace encoder_test
}  // namespace orvane::imagefile
