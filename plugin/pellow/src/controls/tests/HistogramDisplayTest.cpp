// The histogram display: counting, the scale, the readings and their texts, the record of
// the parameter store, the named readings and the mode switch.
#include <gtest/gtest.h>

#include <wx/image.h>

#include "classic/controls/ParamType.h"
#include "classic/controls/testing/GuiTesting.h"
#include "plugin/pellow/src/app/HistogramParam.h"
#include "plugin/pellow/src/controls/HistogramDisplay.h"

namespace {

using lumo::guitest::PixelAt;

// Feeds counts to a live HistogramDisplay on a test frame and checks that its numbers, texts and
// painted view agree. Counts arrive through AddValue, an image or a _lumoHistogram record, and the
// total, the scale and the percentages follow from them. Mouse presses go straight to the event
// handler and change the mode, after which the tests read pixels from the display's own cache
// bitmap. Each test builds its own bench, so neither counts nor mode carry over from one to the
// next.
struct HistogramBench {
    HistogramBench() {
        display = new HistogramDisplay(frame.frame(), wxID_ANY, wxPoint(0, 0), wxSize(276, 100), 10,
                                       5, 10, 2);
        display->SetBackgroundColour(wxColour(30, 30, 30));
        display->SetSize(276, 100);
    }
    // Only the height varies, since the tests place presses relative to the baseline. ProcessEvent
    // runs the handlers before it returns, so the mode can be read directly afterwards.
    void Click(int y) {
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        event.SetEventObject(display);
        event.m_x = 100;
        event.m_y = y;
        display->GetEventHandler()->ProcessEvent(event);
    }
    lumo::guitest::TestFrame frame{wxSize(320, 200)};
    HistogramDisplay* display;
};

TEST(HistogramDisplay, PercentagesReadNicely) {
    struct Case {
        double percent;
        const char* text;
    };
    // At most two decimals survive and trailing zeros go: 12.004 rounds to 12.00 and reads 12%.
    // The zeros of a whole number stay, as 100 shows.
    const Case cases[] = {{12.34, "12.34%"}, {12.3, "12.3%"}, {12.0, "12%"}, {12.004, "12%"},
                          {0.0, "0%"},       {100.0, "100%"}, {0.5, "0.5%"}};
    for (const Case& c : cases) {
        EXPECT_EQ(HistogramDisplay::GetNicePercentage(c.percent), c.text) << c.percent;
    }
}

TEST(HistogramDisplay, CountingPixelsAndBins) {
    HistogramBench bench;
    HistogramDisplay& d = *bench.display;
    // The luminance bin is the mean of the three colours, cut to a whole number: 256 / 3 gives 85.
    // The mean is inside the table even though red itself is not, so the pixel still enters the
    // total.
    d.AddValue(256, 0, 0, 1);
    EXPECT_EQ(d.GetBin(0, 85), 1u);
    EXPECT_EQ(d.GetBin(2, 0), 1u);
    EXPECT_EQ(d.GetBin(3, 0), 1u);
    EXPECT_EQ(d.GetBin(1, 255), 0u) << "red 256 lies outside the table";
    EXPECT_EQ(d.GetTotal(), 1u);
    d.AddValue(300, 300, 300, 5);
    EXPECT_EQ(d.GetTotal(), 1u) << "a luminance outside the table counts nothing";
    // Indexes one step outside 0 to 255 at either end; these calls must leave the tables alone.
    d.AddValue(-1, 5);
    d.SetValues(256, 1, 2, 3, 4);
    d.SetValues(-1, 2, 1.0, 1.0, 1.0, 1.0);

    // An image: 3 pixels of black, one of white; the scale is the largest bin.
    wxImage image(2, 2);
    image.SetRGB(wxRect(0, 0, 2, 2), 0, 0, 0);
    image.SetRGB(1, 1, 255, 255, 255);
    // The image replaces the counts made above: the total becomes 4, not 5.
    d.CalculateHistogram(image);
    EXPECT_EQ(d.GetTotal(), 4u);
    EXPECT_EQ(d.GetScale(), 3u);
    EXPECT_DOUBLE_EQ(d.GetPercentage(HistogramDisplay::Shadows), 75.0);
    EXPECT_DOUBLE_EQ(d.GetPercentage(HistogramDisplay::Highlights), 25.0);
    EXPECT_EQ(d.GetReadingText(HistogramDisplay::Shadows), "75%");

    // Clearing the bin that set the scale recomputes it from the tables.
    d.ClearValues(0);
    // Bin 0 is emptied in all the tables at once, which leaves the white pixel alone.
    EXPECT_EQ(d.GetTotal(), 1u);
    EXPECT_EQ(d.GetBin(1, 0), 0u);
    EXPECT_EQ(d.GetScale(), 0u) << "92 % of the 98th percentile, nearly all bins empty";
}

TEST(HistogramDisplay, ARecordFillsTheTablesInStepsOf8192) {
    HistogramBench bench;
    HistogramDisplay& d = *bench.display;
    std::vector<double> luminance(512, 0.0), red(512, 0.0);
    // Luminance adds up to 1 over all 512 entries; red also adds up to 1, but within its first
    // half, so its bins are twice as high.
    for (int i = 0; i < 512; ++i) {
        luminance[i] = 1.0 / 512;
        red[i] = i < 256 ? 2.0 / 512 : 0.0;
    }
    // The record holds bare pointers into the two vectors, which must outlive the call. A null
    // channel leaves its table at zero.
    _lumoHistogram record{2, 512, {luminance.data(), red.data(), nullptr, nullptr}, nullptr};
    d.SetDynamicValue("any", HistogramParam::kType, &record);
    EXPECT_EQ(d.GetBin(0, 0), 32u) << "two entries a bin: 2/512 of 8192";
    EXPECT_EQ(d.GetBin(1, 0), 64u);
    EXPECT_EQ(d.GetBin(1, 200), 0u);
    EXPECT_EQ(d.GetBin(2, 0), 0u);
    EXPECT_EQ(d.GetTotal(), 8192u);
    // The 98th percentile of the 1024 bins is 64 (the red half): 92 % of it.
    EXPECT_EQ(d.GetScale(), 58u);
    // Each luminance bin holds 32 of 8192, or 1/256 of the total, so the shadows cover seven bins.
    EXPECT_NEAR(d.GetPercentage(HistogramDisplay::Shadows), 100.0 * 7 / 256, 1e-9);

    // The colour view paints only red above the baseline.
    bench.Click(10);
    EXPECT_EQ(d.GetMode(), HistogramDisplay::ModeChannels);
    const wxBitmap& cache = d.GetCache();
    bool onlyRed = true, someRed = false;
    for (int x = 10; x < 266; ++x) {
        for (int y = 0; y < 60; ++y) {
            const wxColour c = PixelAt(cache, x, y);
            // Red, grey (where all three meet) or the ground: never a green or blue tint.
            const bool fits = c.Green() == c.Blue() && c.Green() <= c.Red();
            EXPECT_TRUE(fits) << x << "," << y << " " << c;
            onlyRed = onlyRed && fits;
            // Leaves the inner loop only, so a wrong tint is reported once per column.
            if (!fits) {
                break;
            }
            someRed = someRed || (c.Red() > 100 && c.Green() < 40);
        }
    }
    EXPECT_TRUE(onlyRed);
    EXPECT_TRUE(someRed);

    // Ignored: no record, an empty one, unknown names and types.
    _lumoHistogram empty{3, 0, {nullptr, nullptr, nullptr, nullptr}, nullptr};
    d.SetDynamicValue("any", HistogramParam::kType, &empty);
    d.SetDynamicValue("any", HistogramParam::kType, nullptr);
    // The 64 of the earlier record shows that neither call emptied the tables first.
    EXPECT_EQ(d.GetBin(1, 0), 64u);
}

TEST(HistogramDisplay, ReadingsAreNamedValues) {
    HistogramBench bench;
    HistogramDisplay& d = *bench.display;
    const double share = 12.3;
    // Setting goes by the last part of the name and ignores case.
    d.SetDynamicValue("F.histogram.redintegral", ParamTypeDouble, &share);
    EXPECT_DOUBLE_EQ(d.GetPercentage(HistogramDisplay::Highlights), 12.3);
    EXPECT_EQ(d.GetReadingText(HistogramDisplay::Highlights), "12.3%");
    d.SetDynamicValue("F.histogram.BlueIntegral", ParamTypeString, "a lot");
    EXPECT_EQ(d.GetReadingText(HistogramDisplay::NearHighlights), "a lot");
    EXPECT_DOUBLE_EQ(d.GetPercentage(HistogramDisplay::NearHighlights), 0.0);
    // Any numeric reading rebuilds the texts, so the string set before gives way to the stored 0.
    d.SetDynamicValue("GreenIntegral", ParamTypeDouble, &share);
    EXPECT_EQ(d.GetReadingText(HistogramDisplay::NearHighlights), "0%") << "texts renewed";
    d.SetDynamicValue("F.Purple", ParamTypeDouble, &share);
    // The type does not match the reading, so 12.3 has to survive for the read below.
    d.SetDynamicValue("RedIntegral", ParamTypeInt, &share);

    double read = -1;
    EXPECT_TRUE(d.GetDynamicValue("REDINTEGRAL", ParamTypeDouble, &read));
    EXPECT_DOUBLE_EQ(read, 12.3);
    read = -1;
    // Unlike setting, reading wants the bare name; a dotted one fails and leaves the output as it
    // was.
    EXPECT_FALSE(d.GetDynamicValue("F.histogram.RedIntegral", ParamTypeDouble, &read))
        << "a name that holds no reading is no success";
    EXPECT_EQ(read, -1);
    EXPECT_FALSE(d.GetDynamicValue("RedIntegral", ParamTypeInt, &read));
}

TEST(HistogramDisplay, APressOnThePlotSwitchesTheView) {
    HistogramBench bench;
    HistogramDisplay& d = *bench.display;
    // Baseline: 100 - 2 - 30 = 68.
    bench.Click(69);
    EXPECT_EQ(d.GetMode(), HistogramDisplay::ModeLuminance);
    // The baseline row itself still belongs to the plot; one row lower does not.
    bench.Click(68);
    EXPECT_EQ(d.GetMode(), HistogramDisplay::ModeChannels);
    bench.Click(5);
    EXPECT_EQ(d.GetMode(), HistogramDisplay::ModeLuminance);

    // A new display: ground, axis and the long red mark of the shadows, no curve.
    const wxBitmap& cache = d.GetCache();
    EXPECT_EQ(PixelAt(cache, 100, 30), wxColour(30, 30, 30));
    EXPECT_EQ(PixelAt(cache, 100, 68), wxColour(48, 48, 48));
    // Value 3 on a scale of 256 across 256 pixels, plus the left margin of 10, gives x 13.
    const int markX = static_cast<int>(3 * 256.0 / 256 + 10);
    EXPECT_EQ(PixelAt(cache, markX, 80), wxColour(255, 0, 0));
    EXPECT_EQ(PixelAt(cache, static_cast<int>(13 + 10), 78), wxColour(0, 255, 0));
}

}  // namespace
