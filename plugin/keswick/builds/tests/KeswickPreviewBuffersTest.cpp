// The applications' preview buffers: 16-bit samples span 0 to 65535 and reduce to 8 bits
// as floor(v / 257) in pixel reads, display copies and masks, scaled and unscaled.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "classic/host/PreviewBufferPS.h"
#include "classic/host/testing/FakeHost.h"
#include "classic/preview/PreviewBuffer.h"
#include "plugin/keswick/builds/KeswickPreviewBuffers.h"

namespace {

// The application's range for one test; the host's again afterwards.
class ApplicationRange {
public:
    // The range is process-wide state: Reduce16to8 is given a bare value and no range, so whatever
    // was set last decides its result. The destructor sets Host outright and not the range that
    // stood before, so an object of this class nested in another would leave the outer scope on
    // the host's range.
    ApplicationRange() { keswick::UseApplicationSampleRange(); }
    ~ApplicationRange() { SetSixteenBitRange(SixteenBitRange::Host); }
};

// A 16-bit RGB buffer of one row holding the given pixels.
class RowBuffer : public PreviewBuffer {
public:
    explicit RowBuffer(std::vector<uint16_t> rgb)
        : PreviewBuffer(wxRect(0, 0, (int)rgb.size() / 3, 1), 1, LayoutInterleaved,
                        plugInModeRGB48),
          samples(std::move(rgb)) {}

protected:
    // Storage is allocated on the first load and reused by a later one. A failed allocation leaves
    // data null and is reported as false, before the copy loop would write through it.
    bool DoLoad() override {
        if (data == nullptr) {
            allocateBuffer();
        }
        if (data == nullptr) {
            return false;
        }
        for (size_t i = 0; i < samples.size(); ++i) {
            // Sample i belongs to pixel i / 3 and channel i % 3, so sample 4 lands at colBytes +
            // planeBytes. With a single row no rowBytes term is needed. memcpy moves both bytes
            // without assuming that the address is aligned.
            std::memcpy(data + (i / 3) * colBytes + (i % 3) * planeBytes, &samples[i], 2);
        }
        return true;
    }
    void DoParams() override {}
    void EstimateUpdateTime() override { updateTime = 1; }

private:
    std::vector<uint16_t> samples;
};

}  // namespace

TEST(KeswickPreviewBuffers, EverySixteenBitValueReducesAsAFloorOf257) {
    ApplicationRange range;
    // The counter must be wider than 16 bits: a uint16_t would wrap from 65535 to 0 and the loop
    // would not end.
    for (unsigned v = 0; v <= 65535; ++v) {
        ASSERT_EQ(Reduce16to8(v), v / 257) << v;
    }
    const struct {
        // Each entry holds both ends of a band 257 values wide, so an error of one at either edge
        // shows: 254 * 257 = 65278, and 65534 is the last value before 255.
        unsigned low, high, shown;
    } bands[] = {{0, 256, 0}, {257, 513, 1}, {514, 770, 2}, {65278, 65534, 254}};
    for (const auto& b : bands) {
        EXPECT_EQ(Reduce16to8(b.low), b.shown);
        EXPECT_EQ(Reduce16to8(b.high), b.shown);
    }
    // 32768 / 257 is about 127.5, so this value tells the floor (127) from rounding to nearest
    // (128).
    EXPECT_EQ(Reduce16to8(32768), 127);
    EXPECT_EQ(Reduce16to8(65535), 255);
}

TEST(KeswickPreviewBuffers, PixelsShowAndReadBackOnTheFullRange) {
    const std::vector<uint16_t> pixels = {65535, 32768, 0, 257, 256, 65534};
    const unsigned char shown[2][3] = {{255, 127, 0}, {1, 0, 254}};
    {
        // The inner scope ends the application's range before the host buffer below is made and
        // read.
        ApplicationRange range;
        RowBuffer buffer(pixels);
        ASSERT_TRUE(buffer.Load());
        wxImage image(2, 1);
        buffer.CopyToImage(&image, wxRect(0, 0, 2, 1), 1, 1, ChannelModeAll);
        for (int x = 0; x < 2; ++x) {
            // The 9s are no expected result, so the check that values[3] is 0 proves the fourth
            // slot was written and not just left alone.
            unsigned short values[4] = {9, 9, 9, 9};
            ASSERT_TRUE(buffer.GetPixelNative(wxPoint(x, 0), values, false));
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(image.GetData()[x * 3 + c], shown[x][c]) << x << " " << c;
                EXPECT_EQ(values[c], shown[x][c]) << x << " " << c;
            }
            EXPECT_EQ(values[3], 0);
        }
    }
    // The host's range is what every other product keeps: 32768 is full intensity.
    RowBuffer host(pixels);
    ASSERT_TRUE(host.Load());
    unsigned short values[4];
    ASSERT_TRUE(host.GetPixelNative(wxPoint(0, 0), values, false));
    EXPECT_EQ(values[1], 255);
}

// A 16-bit layer's transparency plane becomes the 8-bit mask: in a scaled load and in an
// unscaled one, which box-averages 2 x 2 blocks first.
TEST(KeswickPreviewBuffers, TransparencyMasksOnTheFullRange) {
    ApplicationRange range;
    FakeHost host;
    constexpr int w = 4, h = 2;
    const uint16_t alpha[h][w] = {{65535, 0, 65535, 514}, {65535, 0, 65535, 514}};
    std::vector<unsigned char> samples((size_t)w * h * 4 * 2, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Four interleaved planes of two bytes each: the transparency of pixel (1, 0) starts
            // at byte (1 * 4 + 3) * 2 = 14. The colour planes stay zero.
            std::memcpy(&samples[((size_t)(y * w + x) * 4 + 3) * 2], &alpha[y][x], 2);
        }
    }
    host.SetDocument(plugInModeRGB48, w, h, 4, 2, samples);
    FilterRecord* record = host.Record();
    record->filterCase = filterCaseEditableTransparencyNoSelection;
    record->inTransparencyMask = 1;
    record->inLayerPlanes = 3;

    // GetPtr takes its rectangle at full size, so a stored pixel's position is multiplied by the
    // scale denominator: at 2, stored pixel (1, 0) is asked for at (2, 0). The result is read as
    // one byte because the mask is 8-bit even though the layer is 16-bit.
    const auto stored = [](PreviewBuffer& b, int x, int y) {
        void* at = nullptr;
        int col = 0, row = 0, plane = 0;
        const int s = b.GetScaleDenominator();
        EXPECT_TRUE(b.GetPtr(wxRect(x * s, y * s, 1, 1), s, &at, &col, &row, &plane, false));
        return (unsigned)*static_cast<unsigned char*>(at);
    };
    PreviewBufferPS scaled(wxRect(0, 0, w, h), 1, record, false);
    ASSERT_TRUE(scaled.Load());
    const unsigned expected[w] = {255, 0, 255, 2};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            EXPECT_EQ(stored(scaled, x, y), expected[x]) << x << "," << y;
        }
    }
    PreviewBufferPS unscaled(wxRect(0, 0, w, h), 2, record, true);
    ASSERT_TRUE(unscaled.Load());
    // The block holds 65535 and 0 twice each, a mean of 32767.5 cut to 32767, and 32767 / 257
    // gives 127. Its neighbour averages 65535 and 514 to 33024, just above 128 * 257 = 32896.
    EXPECT_EQ(stored(unscaled, 0, 0), 127u);  // mean 32767
    EXPECT_EQ(stored(unscaled, 1, 0), 128u);  // mean 33024
}
