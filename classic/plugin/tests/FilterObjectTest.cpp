/*
 * Pins down what the filter object base class works out from its image size, rectangle and mode
 * number. BareFilter answers the filtering and timing calls with zero and renders nothing, so the
 * values read back come from the base class. The filters get a null first argument and no host
 * takes part.
 */
#include <gtest/gtest.h>

#include "classic/plugin/FilterObject.h"

namespace filterobject_test {

class BareFilter : public FilterObjectPreview {
public:
    using FilterObjectPreview::FilterObjectPreview;
    int ApplyFilter(int, const wxRect&, int, int, int, void*, const wxRect&, int, int, int, void*,
                    FilterData*) override {
        return 0;
    }
    int ApplyFilter(PreviewBufferFiltered*, FilterData*) override { return 0; }
    int EstimateUpdateTime(FilterData*) override { return 0; }
};

TEST(FilterObjectTest, WholeImageWhenTheRectangleIsUnset) {
    BareFilter whole(nullptr, wxSize(800, 600), wxRect(-1, -1, -1, -1), 3);
    EXPECT_EQ(whole.GetFilterRect(), wxRect(0, 0, 800, 600));
    // One member other than -1 is enough for the rectangle to be taken as given, even with x, y
    // and height still -1.
    BareFilter partly(nullptr, wxSize(800, 600), wxRect(-1, -1, 10, -1), 3);
    EXPECT_EQ(partly.GetFilterRect(), wxRect(-1, -1, 10, -1));
}

TEST(FilterObjectTest, ModeGivesDepthChannelsAndColourMode) {
    struct Case {
        int mode, depth, channels;
        ColourMode colour;
    };
    // One filter runs through all the rows, so each SetMode must replace everything the previous
    // one set: mode 2 follows mode 13 with depth 2 and four channels, and must come back to depth
    // 1, one channel and RGB.
    const Case cases[] = {{1, 1, 1, ColourModeGray},  {3, 1, 3, ColourModeRGB},
                          {4, 1, 4, ColourModeCMYK},  {9, 1, 3, ColourModeLab},
                          {10, 2, 1, ColourModeGray}, {11, 2, 3, ColourModeRGB},
                          {12, 2, 3, ColourModeLab},  {13, 2, 4, ColourModeCMYK},
                          {2, 1, 1, ColourModeRGB},   {-1, 1, 1, ColourModeRGB}};
    BareFilter filter(nullptr, wxSize(8, 8), wxRect(0, 0, 8, 8), 3);
    for (const Case& c : cases) {
        EXPECT_EQ(filter.SetMode(c.mode), 0);
        EXPECT_EQ(filter.GetDepth(), c.depth) << c.mode;
        EXPECT_EQ(filter.GetChannelCount(), c.channels) << c.mode;
        EXPECT_EQ(filter.GetColourMode(), c.colour) << c.mode;
    }
}

TEST(FilterObjectTest, BaseDefaults) {
    BareFilter filter(nullptr, wxSize(8, 8), wxRect(0, 0, 8, 8), 11);
    EXPECT_EQ(filter.SetLayout(0), 0);
    EXPECT_EQ(filter.SetLayout(1), -1);
    EXPECT_EQ(filter.GetLayout(), 0);
    EXPECT_EQ(filter.SetBestSupportedMode(3), 0);
    // Neither the 11 from the constructor nor the 3 just asked for shows in the mode.
    EXPECT_EQ(filter.GetMode(), -1);
    EXPECT_EQ(filter.GetChannelCount(), 1);
    EXPECT_FALSE(filter.GetPreFilterRects(1, false, nullptr, nullptr, nullptr, nullptr));
    // The base adds no margin: the input needed is the output rectangle itself.
    EXPECT_EQ(filter.GetRequiredInputRect(wxRect(1, 2, 3, 4), 2), wxRect(1, 2, 3, 4));
}

}  // namespace filterobject_test
