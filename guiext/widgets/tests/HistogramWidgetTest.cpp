/*
 * Feeds small hand-made histograms to a HistogramWidget and checks its modes, zone shares, scaling
 * and the polygons it paints. Painting goes to a recording canvas, from which a helper takes the
 * fill colours in order, so that one colour stands for one band. Histograms come in two forms, as
 * float pixels with four channels per bin or as integer counts. The percentage text is tested by
 * itself first, because the zone label tests use the same function for their expected values.
 */
#include <cmath>
#include <string>
#include <vector>

#include "gui/Widget.h"
#include "gui/testing/RecordingCanvas.h"
#include "gui/widgets/tests/WidgetsFixture.h"
#include "guiext/widgets/HistogramWidget.h"

namespace histogram_widget_test {

using namespace widgets_testing;
using lumo::gui::CanvasColor;
using lumo::guiext::histogramPercentage;
using lumo::guiext::HistogramWidget;
using Histogram = HistogramWidget::Histogram;

// One bin per entry: red, green, blue, luminance.
Histogram::Ptr bins(const std::vector<std::vector<float>>& values) {
    // The histogram is an image one pixel high with a column per bin. Each entry must hold at
    // least four values, as the inner loop reads them without a check.
    Histogram::Ptr h = Histogram::create(static_cast<int32_t>(values.size()), 1);
    for (size_t i = 0; i < values.size(); ++i) {
        for (int c = 0; c < 4; ++c) {
            h->pixel(static_cast<int32_t>(i), 0)[c] = values[i][c];
        }
    }
    return h;
}

// The fill colours of the bands painted, in order.
std::vector<CanvasColor> bandColors(HistogramWidget& w) {
    lumo::gui::testing::RecordingCanvas canvas;
    w.paint(canvas);
    std::vector<CanvasColor> colors;
    for (const auto& call : canvas.calls) {
        // Other canvas calls, such as text or lines, are passed over, so an empty result means
        // that no band was filled.
        if (call.what == "fillPolygonImpl") {
            colors.push_back(call.colors.at(0));
        }
    }
    return colors;
}

TEST(HistogramPercentage, KeepsTheDecimalsThatCount) {
    // The zeros differ on purpose between cases: 0.03 gives "3%" but 0.12 gives "12.0%" and 0.123
    // gives "12.30%". A single common number format would fail here.
    const std::pair<double, const char*> cases[] = {
        {0.0025, "0.25%"},
        {0.005, "0.5%"},
        {0.03, "3%"},
        {0, "0%"},
        {0.1234, "12.34%"},
        {0.12, "12.0%"},
        {0.123, "12.30%"},
        {1, "100.00%"},
        // The share of an empty histogram: 0 / 0.
        {std::nan(""), "0%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(histogramPercentage(c.first), c.second) << c.first;
    }
}

class HistogramWidgetTest : public WidgetsTest {};

TEST_F(HistogramWidgetTest, ClicksCycleThroughTheEnabledModes) {
    HistogramWidget w(str("Histogram"));
    EXPECT_EQ(w.size(), Vec(100, 100));
    EXPECT_TRUE(bandColors(w).empty());
    // A new widget is in mode 4, the overlay, although the overlay is not enabled yet. Clicks
    // leave it for 0 and then go from 3 back to 0, skipping 4.
    std::vector<int> seen{w.mode()};
    for (int i = 0; i < 5; ++i) {
        w.onMouseDown(lumo::gui::MouseButtonEvent({0, 0}, 0, lumo::gui::MbRight, 1));
        seen.push_back(w.mode());
    }
    EXPECT_EQ(seen, (std::vector<int>{4, 0, 1, 2, 3, 0}));
    w.setUseRGBOverlay(true);
    // With the overlay enabled the step after 3 is 4 instead of 0.
    w.setMode(3);
    w.cycleMode();
    EXPECT_EQ(w.mode(), 4);
    w.setMode(3);
    // Disabling the mode in use moves the widget to the next enabled one: luminance, 3, gives way
    // to 4, and switching off the overlay then wraps round to 0.
    w.setUseLuminance(false, false, false, 0, 0, 0, 0);
    EXPECT_EQ(w.mode(), 4);
    w.setUseRGBOverlay(false);
    EXPECT_EQ(w.mode(), 0);
    w.setUseSingleChannels(false);
    // Nothing left to cycle to: the mode stays.
    EXPECT_EQ(w.mode(), 0);
}

TEST_F(HistogramWidgetTest, OverlayRanksTheChannelsAndMixesTheLowerBands) {
    const CanvasColor red(1, 0, 0, 1), blue(0, 0, 1, 1), magenta(1, 0, 1, 1), yellow(1, 1, 0, 1),
        grey(1, 1, 1, 1);
    struct Case {
        std::vector<float> bin;
        std::vector<CanvasColor> bands;
    };
    // Bands go from the highest channel to the lowest, each in the mix of the channels that reach
    // that height. For 0.8, 0.2, 0.5 that is red, then red with blue as magenta, then the three
    // together as grey.
    const Case cases[] = {
        {{0.8f, 0.2f, 0.5f, 0}, {red, magenta, grey}},
        {{0.5f, 0.2f, 0.8f, 0}, {blue, magenta, grey}},
        // Red and green tie: red ranks first, the yellow band covers it.
        {{0.6f, 0.6f, 0.1f, 0}, {red, yellow, grey}},
    };
    for (const Case& c : cases) {
        HistogramWidget w(str("Histogram"));
        w.setMode(HistogramWidget::RgbOverlay);
        // Two equal bins with three bands each give six fills. They are painted bin by bin, so the
        // first three belong to one bin.
        w.setHistogram(bins({c.bin, c.bin}));
        const std::vector<CanvasColor> colors = bandColors(w);
        ASSERT_EQ(colors.size(), 6u);
        EXPECT_EQ(std::vector<CanvasColor>(colors.begin(), colors.begin() + 3), c.bands);
    }
}

TEST_F(HistogramWidgetTest, ZonesCountOnlyTheirEnabledThresholds) {
    HistogramWidget w(str("Histogram"));
    // A threshold of -1 switches its zone off, which leaves zone 0 up to 0 and zone 3 from 0.995.
    w.setUseLuminance(true, true, true, 0, -1, -1, 0.995f);
    std::vector<std::vector<float>> values(256, {0, 0, 0, 1});
    w.setHistogram(bins(values));
    EXPECT_EQ(text(w.zoneLabel(0)), histogramPercentage(1.0 / 256));
    EXPECT_EQ(text(w.zoneLabel(1)), "0%");
    EXPECT_EQ(text(w.zoneLabel(2)), "0%");
    // Bin i stands at i / 255. Bins 254 (0.9961) and 255 (1) reach 0.995 while bin 253 (0.9922)
    // does not, hence two of 256 equal bins.
    EXPECT_EQ(text(w.zoneLabel(3)), histogramPercentage(2.0 / 256));
    EXPECT_EQ(w.zoneOf(0), 0);
    EXPECT_EQ(w.zoneOf(1.0 / 255), -1);
    EXPECT_EQ(w.zoneOf(254.0 / 255), 3);

    w.setMode(HistogramWidget::Luminance);
    const std::vector<CanvasColor> colors = bandColors(w);
    ASSERT_EQ(colors.size(), 256u);
    // Bins inside an enabled zone are filled in translucent red, the others in opaque black.
    EXPECT_EQ(colors[0], CanvasColor(1, 0, 0, 0.6f));
    EXPECT_EQ(colors[1], CanvasColor(0, 0, 0, 1));
    EXPECT_EQ(colors[254], CanvasColor(1, 0, 0, 0.6f));
}

TEST_F(HistogramWidgetTest, EmptyAndTinyHistograms) {
    HistogramWidget w(str("Histogram"));
    w.setUseLuminance(true, true, true, 0.1f, 0.2f, 0.8f, 0.9f);
    w.setMode(HistogramWidget::Luminance);
    // All zero: no shares, no number-less labels, no scale factor.
    w.setHistogram(bins(std::vector<std::vector<float>>(10, {0, 0, 0, 0})));
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(text(w.zoneLabel(k)), "0%") << k;
    }
    EXPECT_FLOAT_EQ(w.scaleFactor(), 1);
    // One bin and none: drawn or skipped without failing.
    w.setHistogram(bins({{0.5f, 0.5f, 0.5f, 1}}));
    EXPECT_EQ(text(w.zoneLabel(0)), "100.00%");
    EXPECT_EQ(bandColors(w).size(), 1u);
    w.setHistogram(Histogram::Ptr());
    EXPECT_TRUE(bandColors(w).empty());
    // The overload for counts must accept a list without bins, just as the other accepts a null
    // pointer.
    w.setHistogram(std::vector<std::vector<uint64_t>>{});
    EXPECT_TRUE(bandColors(w).empty());
}

TEST_F(HistogramWidgetTest, StretchedScalingPutsThe98thPercentileAt92Percent) {
    HistogramWidget w(str("Histogram"));
    std::vector<std::vector<uint64_t>> counts(50, {1, 1, 1, 1});
    // Counts are scaled by the largest, so 100 becomes 1 and each of the other 199 values becomes
    // 0.01.
    counts[7] = {100, 1, 1, 1};
    w.setHistogram(counts);
    // Of 200 values sorted, index 196 is 0.01 and the maximum 1.
    EXPECT_NEAR(w.scaleFactor(), 92, 1e-3);
    w.setScaling(HistogramWidget::Stretched);
    w.setMode(HistogramWidget::Red);
    lumo::gui::testing::RecordingCanvas canvas;
    w.paint(canvas);
    ASSERT_FALSE(canvas.calls.empty());
    const auto& band = canvas.calls.front();
    ASSERT_EQ(band.what, "fillPolygonImpl");
    // The first band is bin 0 with red at 0.01, drawn 0.01 * 92 = 0.92 of the 100 pixels high. As
    // y grows downwards, its top lies at 8.
    EXPECT_NEAR(band.points[3].y, 100 - 0.92 * 100, 1e-3);
}

}  // namespace histogram_widget_test
