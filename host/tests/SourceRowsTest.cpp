// Plug-ins that read source rows they have already written over, through orvane-host apply:
// the host holds one copy of the image and must still serve the unchanged source.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>

#include "host/run/PixelExchange.h"
#include "host/run/SourceRows.h"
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

// Bands of one row each from a copy of the source, counting how often each is read.
class CountingBands : public SourceBands {
public:
    explicit CountingBands(const HostImage& source) : _source(source) {}
    std::int32_t bandRows() const override { return 1; }
    void readBand(std::int32_t band, HostImage& into) override {
        ++reads[band];
        std::memcpy(into.at(0, 0, 0), _source.at(0, band, 0), std::size_t(_source.rowBytes()));
    }
    std::map<std::int32_t, int> reads;

private:
    const HostImage& _source;
};

TEST(SourceRows, TilesAcrossTheSameRowsReadEachBandOnce) {
    // A 16-bit RGB document in one-row strips, filtered in tiles of 100 x 50 whose inputs
    // reach 10 pixels beyond them, row of tiles by row of tiles: every tile but the first of
    // a row reads rows that the tiles before it wrote.
    constexpr int kWidth = 300, kHeight = 100, kMargin = 10;
    HostImage document(kWidth, kHeight, 3, 2, Layout::Interleaved);
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<std::uint16_t*>(document.at(0, y, 0));
        for (int i = 0; i < kWidth * 3; ++i) {
            row[i] = static_cast<std::uint16_t>((y * 131 + i * 7) % 32768);
        }
    }
    const HostImage source = document;
    auto bands = std::make_unique<CountingBands>(source);
    CountingBands& counted = *bands;
    SourceRows rows(document, std::move(bands));
    FilterRecord record{};
    record.inHiPlane = record.outHiPlane = 2;
    PixelExchange exchange(rows, document, nullptr, record, std::int64_t(1) << 30);
    for (int top = 0; top < kHeight; top += 50) {
        for (int left = 0; left < kWidth; left += 100) {
            const int inTop = std::max(top - kMargin, 0), inLeft = std::max(left - kMargin, 0);
            record.inRect =
                Rect{int16(inTop), int16(inLeft), int16(std::min(top + 50 + kMargin, kHeight)),
                     int16(std::min(left + 100 + kMargin, kWidth))};
            record.outRect = Rect{int16(top), int16(left), int16(top + 50), int16(left + 100)};
            exchange.exchange();
            // The input is the source wherever the plug-in wrote before.
            for (int y = inTop; y < record.inRect.bottom; ++y) {
                const auto* in = reinterpret_cast<const std::uint16_t*>(
                    static_cast<const std::uint8_t*>(record.inData) +
                    std::int64_t(y - inTop) * record.inRowBytes);
                ASSERT_EQ(in[0], reinterpret_cast<const std::uint16_t*>(source.at(inLeft, y, 0))[0])
                    << "row " << y;
            }
            // The plug-in's result: every sample of its tile changed.
            for (int y = 0; y < 50; ++y) {
                auto* out = static_cast<std::uint8_t*>(record.outData) +
                            std::int64_t(y) * record.outRowBytes;
                std::memset(out, 0x11, 100 * 6);
            }
        }
    }
    exchange.commit();
    ASSERT_FALSE(counted.reads.empty());
    for (const auto& [band, reads] : counted.reads) {
        EXPECT_EQ(reads, 1) << "band " << band;
    }
}

}  // namespace
}  // namespace orvane::host::test
