#include "classic/preview/filtering/PreviewBufferRinmoor2.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <cstring>
#include <vector>

#include "classic/plugin/FilterObject.h"
#include "platform/hostapi/Types.h"

namespace preview_buffer_rinmoor2_test {

// Stands in for the noise filter, which the buffer knows by its class name.
class NoiseStandIn : public FilterObjectPreview {
public:
    NoiseStandIn() : FilterObjectPreview(nullptr, wxSize(16, 16), wxRect(0, 0, 16, 16), 3) {}
    int ApplyFilter(int, const wxRect&, int, int, int, void*, const wxRect&, int, int, int, void*,
                    FilterData*) override {
        return 0;
    }
    // Fills a grey buffer with 40.
    int ApplyFilter(PreviewBufferFiltered* buffer, FilterData*) override {
        // GetPtr supplies the start address and the row stride. The single memset relies on one
        // byte per sample and on rows lying one after another, so stride times height covers the
        // whole rectangle. A non-zero return reports that no pointer could be had.
        void* at = nullptr;
        int row = 0;
        const wxRect rect = buffer->GetRect();
        if (!buffer->GetPtr(rect, 1, &at, nullptr, &row, nullptr, false)) {
            return 1;
        }
        std::memset(at, 40, static_cast<size_t>(row) * rect.height);
        return 0;
    }
    int EstimateUpdateTime(FilterData*) override { return 1; }
    wxClassInfo* GetClassInfo() const override { return &ms_classInfo; }
    static wxClassInfo ms_classInfo;
};

// The class info is spelled out by hand because the wxWidgets macro would take the runtime name
// from the C++ class name. The name given here is what the buffer compares. The null constructor
// pointer means wxWidgets cannot create the class by name.
wxClassInfo NoiseStandIn::ms_classInfo(wxT("Rinmoor2Filter"), &FilterObjectPreview::ms_classInfo,
                                       nullptr, sizeof(NoiseStandIn), nullptr);

// Another filter: the buffer shows its samples as usual.
class OtherFilter : public NoiseStandIn {
public:
    // Everything but the reported class is inherited, so a difference in what the buffer shows can
    // come only from the class name.
    wxClassInfo* GetClassInfo() const override { return &FilterObjectPreview::ms_classInfo; }
};

// A float tile of one or three channels placed at (x, y) in scaled pixels,
// sample (i, j) of channel c holding `value(i, j, c)`.
lbTile* FloatTile(int x, int y, int width, int height, lbChannelDetails channels,
                  float (*value)(int, int, int)) {
    lbTile* tile = nullptr;
    const lbRect rect{x, y, width, height};
    EXPECT_EQ(lbCreateTile(&rect, LB_SAMPLE_FLOAT32, channels, LB_BITMAP_PLANAR, &tile),
              LB_ERROR_NONE);
    for (int c = 0; c < lbGetChannelCount(channels); ++c) {
        for (int j = 0; j < height; ++j) {
            for (int i = 0; i < width; ++i) {
                const float v = value(i, j, c);
                // The three strides are added up for the address, so no assumption is made about
                // row padding. Copying the bytes of the float also avoids relying on the alignment
                // of that address.
                std::memcpy(tile->data + c * tile->channelStride + j * tile->rowStride +
                                i * tile->pixelStride,
                            &v, sizeof v);
            }
        }
    }
    return tile;
}

// A weight whose grey value is 10 x column + row + 100 x channel.
float Ramp(int i, int j, int c) {
    // The added 0.5 puts each value in the middle of its grey step, so float rounding cannot tip
    // the truncating conversion to a neighbour. Column 3, row 2, channel 0 gives 32.5 / 255, which
    // becomes grey 32.
    return (10.0f * i + j + 100.0f * c + 0.5f) / 255.0f;
}

// The image holds three bytes per pixel, and a mask must come out neutral, so all three are
// compared before one stands for the pixel.
unsigned char Grey(const wxImage& image, int x, int y) {
    const unsigned char* p = image.GetData() + (y * image.GetWidth() + x) * 3;
    EXPECT_EQ(p[0], p[1]);
    EXPECT_EQ(p[0], p[2]);
    return p[0];
}

TEST(PreviewBufferRinmoor2Test, WeightsBecomeGreyBytes) {
    const struct {
        float weight;
        unsigned char grey;
    } cases[] = {{0.0f, 0}, {0.5f, 127}, {1.0f, 255}, {0.999f, 254}, {-2.0f, 0}, {7.0f, 255}};
    for (const auto& c : cases) {
        EXPECT_EQ(floatToUInt8(c.weight), c.grey) << c.weight;
    }
}

TEST(PreviewBufferRinmoor2Test, TheMaskChannelIsDrawnAtTheDisplayScale) {
    const struct {
        const char* what;
        int scale;
        wxRect rect;
        int num, den;
        int width, height;
        int (*column)(int x);
        int (*row)(int y);
    } cases[] = {
        {"2:1 at 1", 1, wxRect(2, 1, 3, 2), 2, 1, 6, 4, [](int x) { return 2 + x / 2; },
         [](int y) { return 1 + y / 2; }},
        {"1:1 at 1", 1, wxRect(0, 0, 8, 8), 1, 1, 8, 8, [](int x) { return x; },
         [](int y) { return y; }},
        {"1:4 at 2", 2, wxRect(0, 0, 16, 16), 1, 4, 4, 4, [](int x) { return 2 * x; },
         [](int y) { return 2 * y; }},
        {"1:1 at 2", 2, wxRect(2, 2, 6, 4), 1, 1, 6, 4, [](int x) { return 1 + x / 2; },
         [](int y) { return 1 + y / 2; }},
    };
    for (const auto& c : cases) {
        // The tile covers the same 16 x 16 area at every scale, so at scale 2 it has 8 samples a
        // side.
        const int side = 16 / c.scale;
        lbTile* tile = FloatTile(0, 0, side, side, LB_CHANNELS_YCBCR, Ramp);
        wxImage image(c.width, c.height);
        copyChannelToImage(tile, wxRect(0, 0, 16, 16), 1, c.scale, &image, c.rect, c.num, c.den);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                ASSERT_EQ(Grey(image, x, y), floatToUInt8(Ramp(c.column(x), c.row(y), 1)))
                    << c.what << " at " << x << "," << y;
            }
        }
        lbDestroyTile(tile);
    }
}

TEST(PreviewBufferRinmoor2Test, ReadsStayInsideATileSmallerThanTheBuffer) {
    // The mask covers only the scaled pixels (2, 2) to (5, 5) of a 16 x 16 buffer.
    lbTile* tile = FloatTile(2, 2, 4, 4, LB_CHANNELS_1, Ramp);
    wxImage image(16, 16);
    copyChannelToImage(tile, wxRect(0, 0, 16, 16), 0, 1, &image, wxRect(0, 0, 16, 16), 1, 1);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Outside the mask the nearest edge sample is repeated: x = 0 reads column 0 and x =
            // 15 reads column 3, so the far corner shows grey 33.
            const int i = std::min(std::max(x - 2, 0), 3);
            const int j = std::min(std::max(y - 2, 0), 3);
            ASSERT_EQ(Grey(image, x, y), floatToUInt8(Ramp(i, j, 0))) << x << "," << y;
        }
    }
    lbDestroyTile(tile);
}

TEST(PreviewBufferRinmoor2Test, WhatCannotBeDrawnLeavesTheImage) {
    lbTile* single = FloatTile(0, 0, 8, 8, LB_CHANNELS_1, Ramp);
    lbTile* bytes = nullptr;
    const lbRect rect{0, 0, 8, 8};
    ASSERT_EQ(lbCreateTile(&rect, LB_SAMPLE_UINT8, LB_CHANNELS_1, LB_BITMAP_PLANAR, &bytes),
              LB_ERROR_NONE);
    const struct {
        const char* what;
        lbTile* tile;
        int channel;
        wxRect rect;
    } cases[] = {
        {"no tile", nullptr, 0, wxRect(0, 0, 8, 8)},
        {"channel 2 of one", single, 2, wxRect(0, 0, 8, 8)},
        {"one pixel beyond", single, 0, wxRect(0, 0, 9, 8)},
        {"not float", bytes, 0, wxRect(0, 0, 8, 8)},
    };
    for (const auto& c : cases) {
        wxImage image(c.rect.width, c.rect.height);
        // The fill of 99 is the marker for an untouched image. Ramp begins at grey 0, so a drawn
        // first pixel of the float tile would differ from it.
        std::memset(image.GetData(), 99, c.rect.width * c.rect.height * 3);
        copyChannelToImage(c.tile, wxRect(0, 0, 8, 8), c.channel, 1, &image, c.rect, 1, 1);
        EXPECT_EQ(image.GetData()[0], 99) << c.what;
    }
    lbDestroyTile(single);
    lbDestroyTile(bytes);
}

// A grey original, never loaded: only its references count here.
class Flat : public PreviewBuffer {
public:
    Flat() : PreviewBuffer(wxRect(0, 0, 16, 16), 1, LayoutInterleaved, plugInModeGrayScale) {}

protected:
    bool DoLoad() override { return false; }
    void DoParams() override {}
    void EstimateUpdateTime() override {}
};

TEST(PreviewBufferRinmoor2Test, AuxiliaryModesShowTheMaskOnlyForTheNoiseFilter) {
    NoiseStandIn noise;
    OtherFilter other;
    Flat original;
    for (FilterObjectPreview* filter :
         {static_cast<FilterObjectPreview*>(&noise), static_cast<FilterObjectPreview*>(&other)}) {
        auto* buffer = new PreviewBufferRinmoor2(wxRect(0, 0, 16, 16), 1, LayoutInterleaved,
                                                 plugInModeGrayScale, wxRect(0, 0, 16, 16),
                                                 &original, filter, nullptr, wxSize(16, 16));
        EXPECT_EQ(buffer->blendingMask, nullptr);
        ASSERT_TRUE(buffer->Load());
        // The mask is set after Load, and its grey at (3, 2) is 32, which cannot be confused with
        // the 40 that the filter wrote.
        buffer->blendingMask = FloatTile(0, 0, 16, 16, LB_CHANNELS_1, Ramp);
        buffer->inputTile = FloatTile(0, 0, 4, 4, LB_CHANNELS_YCBCR, Ramp);
        for (ChannelMode mode : {ChannelModeAux0, ChannelModeAll}) {
            wxImage image(16, 16);
            buffer->CopyToImage(&image, wxRect(0, 0, 16, 16), 1, 1, mode);
            const bool mask = filter == &noise && mode == ChannelModeAux0;
            EXPECT_EQ(Grey(image, 3, 2), mask ? floatToUInt8(Ramp(3, 2, 0)) : 40)
                << (filter == &noise) << " " << mode;
        }
        delete buffer;  // frees its tiles
    }
    // Both buffers were built on this original, so their deletion must have given back the
    // references they took.
    EXPECT_FALSE(original.IsReferenced());
}

}  // namespace preview_buffer_rinmoor2_test
