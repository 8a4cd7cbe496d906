/*
 * Tests the invert filter from its pixel routine up to whole preview buffers and its parameters. A
 * synthetic original filled with repeatable random samples feeds a filtered buffer, and the
 * expected values are worked out again from that original and compared sample by sample. Further
 * cases combine sources and filter data that do not match and require the load to fail. The
 * original has to outlive the filtered buffer, which refers to it.
 */
#include "classic/preview/filtering/InvertFilter.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "classic/params/DynamicParametersCommon.h"
#include "classic/preview/filtering/PreviewBufferFiltered.h"
#include "platform/hostapi/Types.h"

namespace invert_filter_test {

// An original whose samples are seeded values, 16-bit ones over the host's
// whole range.
class Original : public PreviewBuffer {
public:
    using PreviewBuffer::PreviewBuffer;
    // The index counts samples, not bytes, and runs over the row padding too, so callers have to
    // work with the padded row length. Two-byte samples are copied out to avoid an unaligned read.
    unsigned Sample(size_t i) const {
        if (depth == 1) {
            return data[i];
        }
        uint16_t v;
        std::memcpy(&v, data + 2 * i, 2);
        return v;
    }

protected:
    bool DoLoad() override {
        if (data == nullptr) {
            allocateBuffer();
        }
        // The generator is seeded anew on each load, so a reload gives the same samples and
        // expected values stay valid.
        std::mt19937 random(5);
        for (unsigned long i = 0; i + 1 < bufferSize - 14; i += depth) {
            // The modulus 32769 makes 32768 itself a possible 16-bit sample, and 256 does the same
            // for 255.
            const uint16_t v =
                static_cast<uint16_t>(depth == 1 ? random() % 256 : random() % 32769);
            // At depth 1 just the first byte is stored, which on a little-endian machine holds the
            // whole value, since it is below 256.
            std::memcpy(data + i, &v, depth);
        }
        return data != nullptr;
    }
    void DoParams() override {}
    void EstimateUpdateTime() override {}
};

// The filtered buffer's samples, read with its own steps.
unsigned FilteredSample(PreviewBuffer& buffer, int x, int y, int c) {
    void* at = nullptr;
    int col = 0, row = 0, plane = 0;
    // The steps come from the buffer itself, so the helper depends on neither its padding nor its
    // layout. Both the rectangle and the scale are the buffer's own, which asks for its full
    // content.
    EXPECT_TRUE(buffer.GetPtr(buffer.GetRect(), buffer.GetScaleDenominator(), &at, &col, &row,
                              &plane, false));
    const unsigned char* p = static_cast<unsigned char*>(at) + y * row + x * col + c * plane;
    if (buffer.GetDepth(false) == 1) {
        return *p;
    }
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// Writes the three parameters that the filter turns into its data; an invert value other than 0
// switches the inversion on.
void SetParameters(DynamicParametersCommon& store, long value, long invert, long style) {
    store.SetIntParam("slider_invert", value, false);
    store.SetIntParam("checkbox_invert", invert, false);
    store.SetIntParam("Style", style, false);
}

TEST(InvertFilterTest, PatternsSelectWhichPixelsAreInverted) {
    const uint8_t src[2][2][3] = {{{0, 10, 20}, {30, 40, 50}}, {{60, 70, 80}, {90, 100, 255}}};
    // Style 0 inverts every pixel, 1 every other column, 2 every other row and 3 a checkerboard,
    // in each case starting with the top left pixel.
    const struct {
        int style;
        bool inverted[2][2];  // [y][x]
    } cases[] = {{0, {{true, true}, {true, true}}},
                 {1, {{true, false}, {true, false}}},
                 {2, {{true, true}, {false, false}}},
                 {3, {{true, false}, {false, true}}}};
    for (const auto& c : cases) {
        uint8_t dst[2][2][3] = {};
        // The row steps are in bytes: 2 pixels of 3 one-byte channels make 6.
        invertTile<unsigned char>(wxRect(0, 0, 2, 2), 3, src, dst, 6, 6, 255, true, c.style);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) {
                for (int k = 0; k < 3; ++k) {
                    // Pixels outside the pattern have to be copied; the target starts as zeros, so
                    // skipping them would show.
                    const int want = c.inverted[y][x] ? 255 - src[y][x][k] : src[y][x][k];
                    EXPECT_EQ(dst[y][x][k], want) << "style " << c.style << " " << x << "," << y;
                }
            }
        }
    }
    uint8_t copy[2][2][3] = {};
    invertTile<unsigned char>(wxRect(0, 0, 2, 2), 3, src, copy, 6, 6, 255, false, 0);
    EXPECT_EQ(std::memcmp(copy, src, sizeof src), 0) << "not inverting copies";

    // At 16 bits the samples are combined by exclusive or with 32640, which is 255 * 128. For
    // 32768 this gives 65408, beyond the host's range, and the result is held at 32768.
    const uint16_t wide[4] = {0, 100, 32767, 32768};
    uint16_t out[4] = {};
    // Here a row is 4 samples of 2 bytes, hence the step of 8.
    invertTile<unsigned short>(wxRect(0, 0, 4, 1), 1, wide, out, 8, 8, 255, true, 0);
    EXPECT_EQ(out[0], 32640);
    EXPECT_EQ(out[1], 100 ^ 32640);
    EXPECT_EQ(out[2], 32767 ^ 32640);
    EXPECT_EQ(out[3], 32768) << "kept inside the host's range";
}

TEST(InvertFilterTest, APreviewBufferThroughTheFilterIsTheInverseOfItsOriginal) {
    for (int mode : {plugInModeRGBColor, plugInModeRGB48}) {
        DynamicParametersCommon store;
        SetParameters(store, 255, 1, 0);
        const wxRect rect(10, 10, 100, 50);
        InvertFilterPrev filter(&store, wxSize(200, 100), wxRect(-1, -1, -1, -1), mode);
        Original original(rect, 3, LayoutInterleaved, mode);
        FilterData* data = filter.CreateFilterData(3);
        PreviewBufferFiltered filtered(rect, 3, LayoutInterleaved, mode, rect, &original, &filter,
                                       data, wxSize(200, 100));
        // Building the filtered buffer is enough to register it with the original, before any
        // load.
        EXPECT_TRUE(original.IsReferenced());
        filtered.SetupParams();
        ASSERT_TRUE(filtered.Load()) << mode;
        // The edges are scaled outwards: the left edge 10 / 3 goes down to 3 and the right edge
        // 110 / 3 up to 37, which makes 34 columns; likewise 3 to 20 makes 17 rows.
        ASSERT_EQ(filtered.GetScaledRect(), wxRect(3, 3, 34, 17));
        for (int y = 0; y < 17; ++y) {
            for (int x = 0; x < 34; ++x) {
                for (int c = 0; c < 3; ++c) {
                    // Rows are padded to a multiple of 16 bytes: 34 * 3 = 102 becomes 112, and 204
                    // at 16 bits becomes 208. Dividing by the depth turns that into samples, 112
                    // and 104.
                    const unsigned v = original.Sample(
                        (y * (mode == plugInModeRGBColor ? 112 : 208) / original.GetDepth(false)) +
                        x * 3 + c);
                    const unsigned want =
                        mode == plugInModeRGBColor ? 255 - v : std::min(v ^ 32640u, 32768u);
                    ASSERT_EQ(FilteredSample(filtered, x, y, c), want)
                        << mode << " at " << x << "," << y << " channel " << c;
                }
            }
        }
        delete data;
    }
}

TEST(InvertFilterTest, TheBaseMakesTheFilteredBufferOfAFilterWithoutItsOwn) {
    DynamicParametersCommon store;
    SetParameters(store, 255, 1, 0);
    const wxRect rect(0, 0, 16, 8);
    InvertFilterPrev filter(&store, wxSize(16, 8), wxRect(-1, -1, -1, -1), plugInModeRGBColor);
    Original original(rect, 1, LayoutInterleaved, plugInModeRGBColor);
    FilterData* data = filter.CreateFilterData(1);
    std::unique_ptr<PreviewBuffer> made(
        filter.CreateFilterBuffer(rect, 1, plugInModeRGBColor, rect, &original, data, nullptr));
    auto* filtered = dynamic_cast<PreviewBufferFiltered*>(made.get());
    ASSERT_NE(filtered, nullptr);
    EXPECT_EQ(filtered->GetOrigBuffer(), &original);
    EXPECT_EQ(filtered->GetFilterObject(), &filter);
    EXPECT_EQ(filtered->GetImageSize(), wxSize(16, 8));
    filtered->SetupParams();
    ASSERT_TRUE(filtered->Load());
    // A row of 16 * 3 = 48 bytes needs no padding, so the sample lies at 3 * 48 + 5 * 3 + 1 = 160.
    EXPECT_EQ(FilteredSample(*filtered, 5, 3, 1), 255 - original.Sample(3 * 48 + 5 * 3 + 1));
    // The buffer goes first because it still refers to the filter data deleted next.
    made.reset();
    delete data;
}

TEST(InvertFilterTest, WhatTheFilterCannotServeFailsTheLoad) {
    DynamicParametersCommon store;
    SetParameters(store, 255, 1, 0);
    const wxRect rect(0, 0, 8, 4);
    InvertFilterPrev filter(&store, wxSize(8, 4), rect, plugInModeRGBColor);
    Original original(rect, 1, LayoutInterleaved, plugInModeRGBColor);
    Original planar(rect, 1, LayoutPlanar, plugInModeRGBColor);
    Original grey(rect, 1, LayoutInterleaved, plugInModeGrayScale);
    // An object of the base class only, so it lacks the fields that the invert filter needs.
    FilterData foreign;
    InvertFilterData data;
    // Each case departs in one respect from a setup that would load, so a failure can be traced to
    // that one mismatch.
    const struct {
        const char* what;
        PreviewBuffer* source;
        FilterData* data;
        wxRect sourceRect;
    } cases[] = {
        {"filter data of another class", &original, &foreign, rect},
        {"no original", nullptr, &data, rect},
        {"original smaller than the output", &original, &data, wxRect(0, 0, 4, 4)},
        {"original in another layout", &planar, &data, rect},
        {"original in another mode", &grey, &data, rect},
    };
    for (const auto& c : cases) {
        PreviewBufferFiltered filtered(rect, 1, LayoutInterleaved, plugInModeRGBColor, c.sourceRect,
                                       c.source, &filter, c.data, wxSize(8, 4));
        filtered.SetupParams();
        // The load has to report the failure itself; the check after it makes sure that no content
        // is passed off as valid.
        EXPECT_FALSE(filtered.Load()) << c.what;
        EXPECT_FALSE(filtered.IsValid()) << c.what;
    }
}

TEST(InvertFilterTest, FilterDataComesFromTheParameters) {
    DynamicParametersCommon store;
    SetParameters(store, 77, 1, 3);
    InvertFilterPrev filter(&store, wxSize(8, 4), wxRect(0, 0, 8, 4), plugInModeRGBColor);
    InvertFilterData data;
    filter.CalculateFilterData(&data);
    EXPECT_EQ(data._value, 77);
    EXPECT_TRUE(data._invert);
    EXPECT_EQ(data._style, 3);
    EXPECT_EQ(filter.EstimateUpdateTime(&data), 1);

    InvertFilterPrev bare(nullptr, wxSize(8, 4), wxRect(0, 0, 8, 4), plugInModeRGBColor);
    // The data still holds 77 and true from the first filter, so this shows that a filter without
    // a parameter store resets the fields rather than leaving them alone.
    bare.CalculateFilterData(&data);
    EXPECT_EQ(data._value, 0);
    EXPECT_FALSE(data._invert);
    FilterData* made = filter.CreateFilterData(4);
    // The object comes back as a base pointer, so its run-time class is checked, and then that it
    // remembers the scale it was made for.
    EXPECT_TRUE(made->IsKindOf(wxCLASSINFO(InvertFilterData)));
    EXPECT_EQ(made->GetScaleDenominator(), 4);
    delete made;
}

}  // namespace invert_filter_test
