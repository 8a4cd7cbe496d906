// The raw pre-sharpening filter object over the application's default set: the record it
// computes, the driver each display mode takes, the strength of the selection and the
// required input rectangle.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "classic/host/PSDim.h"
#include "classic/host/testing/FakeHost.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/engine/ksw3Drivers.h"
#include "plugin/keswick/engine/ksw3RawPresharpening.h"
#include "plugin/keswick/rawpresharpening/KSW3FilterObjectRawPresharpening.h"
#include "plugin/keswick/rawpresharpening/RawPresharpeningParameterTable.h"

using namespace keswick;

namespace {

constexpr int kW = 90, kH = 70;
const wxString kRawFilterKeys = "KSW_3_0.RawPresharpening.";

using Driver = lbError (*)(const ksw3_RPSParams*, const ksw3_UIParams*, float, const lbImage*,
                           double, lbImage*);

// An 8-bit RGB document, the application's defaults and its filter.
struct RawRun {
    FakeHost host;
    TileCache cache{512000};
    DynamicParametersHostZUZ store;
    KSW3FilterObjectRawPresharpening filter{&cache, &store, wxSize(kW, kH), wxRect(0, 0, kW, kH),
                                            3};
    KSW3FilterData data{1};

    RawRun() {
        std::vector<unsigned char> samples((size_t)kW * kH * 3);
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] = (unsigned char)(((i / 3 % kW) / 7 + (i / 3 / kW) / 5) % 2 * 150 + 40 +
                                         (i * 131 % 23));
        }
        host.SetDocument(3, kW, kH, 3, 1, samples);
        FilterRecord* r = host.Record();
        rawpresharpening::initParameters(r, &store);
        PSDimSetInRect(r, wxRect(0, 0, kW, kH));
        r->inLoPlane = 0;
        r->inHiPlane = 2;
        r->advanceState();
    }
    KSW3FilterData& compute() {
        filter.CalculateFilterData(&data);
        return data;
    }
    std::unique_ptr<lbImage> input() {
        FilterRecord* r = host.Record();
        return std::unique_ptr<lbImage>(KSW3FilterObjectPreview::LbImageFromBuffer(
            {0, 0, kW, kH}, LB_CHANNELS_RGB, 1, r->inColumnBytes, r->inRowBytes, r->inPlaneBytes,
            r->inData));
    }
    // The whole image through the object's bands.
    std::vector<unsigned char> filtered() {
        compute();
        FilterRecord* r = host.Record();
        std::vector<unsigned char> out((size_t)kW * kH * 3, 0xEE);
        EXPECT_EQ(filter.ApplyFilter(1, wxRect(0, 0, kW, kH), r->inColumnBytes, r->inRowBytes,
                                     r->inPlaneBytes, r->inData, wxRect(0, 0, kW, kH), 3, kW * 3, 1,
                                     out.data(), &data),
                  0);
        return out;
    }
    // The whole image in one call of `driver` with the computed record.
    std::vector<unsigned char> direct(Driver driver) {
        std::vector<unsigned char> out((size_t)kW * kH * 3, 0xEE);
        std::unique_ptr<lbImage> in = input();
        std::unique_ptr<lbImage> o(KSW3FilterObjectPreview::LbImageFromBuffer(
            {0, 0, kW, kH}, LB_CHANNELS_RGB, 1, 3, kW * 3, 1, out.data()));
        EXPECT_EQ(driver(&data.rps, &data.ui, data.masterStrength, in.get(), 1.0, o.get()),
                  LB_ERROR_NONE);
        return out;
    }
};

}  // namespace

TEST(KSW3FilterObjectRawPresharpening, TheDefaultSetIsRawPresharpeningAlone) {
    RawRun run;
    const KSW3FilterData& d = run.compute();
    EXPECT_EQ(d.rps.strength, 0.5f);
    EXPECT_EQ(d.rps.edgeBalance, 0.5f);
    EXPECT_EQ(d.rps.highIsoMode, 0);
    EXPECT_EQ(d.rps.imageWidth, kW);
    EXPECT_EQ(d.rps.imageHeight, kH);
    EXPECT_EQ(d.masterStrength, 0.5f);
    EXPECT_EQ(d.displayMode, 0);
    EXPECT_EQ(d.ui.selectionType, ksw3_selectControlPoints);
    EXPECT_EQ(d.ui.pointCount, 0);
    // The creative and output parts are never computed: no device, no sliders.
    EXPECT_EQ(d.os.deviceType, 0u);
    EXPECT_EQ(d.cs.imageWidth, 0);
    EXPECT_EQ(d.cs.focus, 0.0f);
    // What reads the output part sees it zeroed: no scaling factor; the Auto distance's size
    // from the table alone, and no distance of its own (the fallback).
    EXPECT_EQ(run.filter.GetPIScalingFactor(), 0.0);
    EXPECT_FLOAT_EQ(run.filter.GetMaxPrintingSize(0), 24.0f);
    EXPECT_FLOAT_EQ(run.filter.GetMaxPrintingSize(-1), 180.0f);

    // The bands together give what one raw pre-sharpening call gives, and it sharpens.
    const std::vector<unsigned char> bands = run.filtered();
    EXPECT_EQ(bands, run.direct(&applyFilterRPS));
    std::vector<unsigned char> original((size_t)kW * kH * 3);
    FilterRecord* r = run.host.Record();
    for (int y = 0; y < kH; ++y) {
        std::memcpy(&original[(size_t)y * kW * 3],
                    static_cast<unsigned char*>(r->inData) + (ptrdiff_t)y * r->inRowBytes, kW * 3);
    }
    EXPECT_NE(bands, original);
    EXPECT_EQ(run.host.Violations(), 0);
}

// The display choice of the window's list, under the application's own key; the output-
// sharpening application's key is not looked at.
TEST(KSW3FilterObjectRawPresharpening, EachDisplayModeTakesItsDriver) {
    const struct {
        long inking;
        Driver driver;
    } cases[] = {{0, &applyFilterRPS},
                 {1, &applyFilterRPS},
                 {2, &applyFilterRPSOverlay},
                 {3, &applyFilterRPSMask},
                 {7, &applyFilterRPS}};
    for (const auto& c : cases) {
        RawRun run;
        run.store.SetIntParam(kRawFilterKeys + "Inking", c.inking, false);
        run.store.SetIntParam("KSW_3_0.OutputSharpening.Inking", 3, false);
        // A selection to show: the colour ranges.
        run.store.SetIntParam(kRawFilterKeys + "method", 1, false);
        EXPECT_EQ(run.compute().displayMode, c.inking) << c.inking;
        EXPECT_EQ(run.filtered(), run.direct(c.driver)) << c.inking;
    }
    RawRun plain, inking;
    inking.store.SetIntParam(kRawFilterKeys + "Inking", 1, false);
    EXPECT_EQ(plain.filtered(), inking.filtered());
}

TEST(KSW3FilterObjectRawPresharpening, TheBaseStrengthCountsOnlyForControlPoints) {
    const struct {
        long method;
        long effect;  // -1: not stored
        bool softProof;
        float expected;
    } cases[] = {{1, -1, false, 0.5f}, {0, -1, false, 0.2f}, {0, 1, true, 0.15f},
                 {0, 0, false, 0.5f},  {2, -1, false, 0.5f}, {1, -1, true, 0.375f}};
    for (const auto& c : cases) {
        RawRun run;
        run.store.SetIntParam(kRawFilterKeys + "method", c.method, false);
        run.store.SetIntParam(kRawFilterKeys + "BaseEffectSlider", 40, false);
        run.store.SetIntParam("KSW_3_0.OutputSharpening.MasterStrength", 10, false);
        if (c.effect >= 0) {
            run.store.SetIntParam(kRawFilterKeys + "FoldPanel.effect", c.effect, false);
        }
        if (c.softProof) {
            run.store.SetBoolParam("KSW_3_0.OutputSharpening.IsInSoftProof", true, false);
        }
        EXPECT_FLOAT_EQ(run.compute().masterStrength, c.expected)
            << c.method << " " << c.effect << " " << c.softProof;
    }
}

// The selection is read under the application's section: its colour-range count and its
// control points, not the output-sharpening application's.
TEST(KSW3FilterObjectRawPresharpening, TheSelectionIsReadUnderItsOwnSection) {
    RawRun run;
    run.store.SetIntParam(kRawFilterKeys + "method", 1, false);
    run.store.SetIntParam(kRawFilterKeys + "ColorRangesPanel.NrOfColours", 2, false);
    run.store.SetIntParam("KSW_3_0.OutputSharpening.ColorRangesPanel.NrOfColours", 5, false);
    EXPECT_EQ(run.compute().ui.selectionType, ksw3_selectColourRanges);
    EXPECT_EQ(run.data.ui.pointCount, 2);
    EXPECT_FLOAT_EQ(run.data.ui.points[1].opacity, 0.5f);

    RawRun points;
    const auto handle = [](const char* field) { return kRawFilterKeys + "Handle[0]." + field; };
    points.store.SetIntParam(kRawFilterKeys + "HandleCount", 1, false);
    points.store.SetPointParam(handle("pos"), wxPoint(30, 20), false);
    points.store.SetIntParam(handle("EffectActive"), 1, false);
    points.store.SetIntParam(handle("opacity"), 100, false);
    points.store.SetDoubleParam(handle("size"), 0.25, false);
    points.store.SetIntParam("KSW_3_0.OutputSharpening.HandleCount", 3, false);
    const KSW3FilterData& d = points.compute();
    ASSERT_EQ(d.ui.pointCount, 1);
    EXPECT_EQ(d.ui.points[0].x, 30);
    EXPECT_EQ(d.ui.points[0].y, 20);
    EXPECT_FLOAT_EQ(d.ui.points[0].size, 0.25f);
    EXPECT_FLOAT_EQ(d.ui.points[0].opacity, 0.5f);
}

TEST(KSW3FilterObjectRawPresharpening, TheInputRectangleHasTheRawMarginWithinTheImage) {
    RawRun run;
    // Inside the image: the margin of the raw filter, at the zoom's scale.
    for (int zoom : {1, 2, 3}) {
        const wxRect out(30, 24, 20, 16);
        const wxRect got = run.filter.GetRequiredInputRect(out, zoom);
        const KSW3FilterData& d = run.compute();
        const lbRect scaled = {out.x / zoom, out.y / zoom, (out.width + zoom - 1) / zoom,
                               (out.height + zoom - 1) / zoom};
        lbRect needed{};
        ASSERT_EQ(ksw3_rpsGetRequiredRect4Filter(&d.rps, &scaled, &needed, 1.0 / zoom),
                  LB_ERROR_NONE);
        const wxRect expected =
            wxRect(needed.x * zoom, needed.y * zoom, needed.width * zoom, needed.height * zoom)
                .Intersect(wxRect(0, 0, kW, kH));
        EXPECT_EQ(got, expected) << zoom;
        EXPECT_TRUE(got.Contains(out)) << zoom;
        EXPECT_NE(got, out) << zoom;
    }
    // At the edge the rectangle stops at the image.
    EXPECT_EQ(run.filter.GetRequiredInputRect(wxRect(0, 0, kW, kH), 1), wxRect(0, 0, kW, kH));
    // An amount out of range has no margin: the rectangle scaled down and up, cut to the image.
    run.store.SetIntParam(kRawFilterKeys + "StrengthSlider", 150, false);
    EXPECT_EQ(run.filter.GetRequiredInputRect(wxRect(31, 25, 21, 15), 2), wxRect(30, 24, 22, 16));
    EXPECT_EQ(run.filter.GetRequiredInputRect(wxRect(80, 60, 30, 30), 1), wxRect(80, 60, 10, 10));
}
