// The filter object: row bands over the host's buffers, the driver by display mode, the
// first failing band's code, the required input rectangle and the cache's reset.
#include <gtest/gtest.h>

#include <vector>

#include "classic/host/PSDim.h"
#include "classic/host/testing/FakeHost.h"
#include "plugin/keswick/engine/ksw3Drivers.h"
#include "plugin/keswick/filter/KSW3FilterObjectPreview.h"

using namespace keswick;

namespace {

constexpr int kW = 90, kH = 70;

struct FilterRun {
    FakeHost host;
    TileCache cache{512000};
    KSW3FilterObjectPreview filter{&cache, nullptr, wxSize(kW, kH), wxRect(0, 0, kW, kH), 3};
    KSW3FilterData data{1};
    std::vector<unsigned char> out = std::vector<unsigned char>((size_t)kW * kH * 3, 0xEE);

    FilterRun() {
        std::vector<unsigned char> samples((size_t)kW * kH * 3);
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] = (unsigned char)((i * 37 + i / 270 * 11) & 0xFF);
        }
        host.SetDocument(3, kW, kH, 3, 1, samples);
        data.os.deviceType = ksw3_osDisplay;
        data.os.displayStrength = 0.5f;
        data.os.printWidth = data.os.printHeight = 100.0f;
        data.os.imageWidth = kW;
        data.os.imageHeight = kH;
        data.cs.focus = data.cs.structure = data.cs.diffusion = data.cs.debug = 0.5f;
        data.cs.imageWidth = kW;
        data.cs.imageHeight = kH;
        data.masterStrength = 0.5f;
    }
    // The whole image in, the rectangle `outRect` of `out` written.
    int apply(const wxRect& outRect) {
        FilterRecord* r = host.Record();
        PSDimSetInRect(r, wxRect(0, 0, kW, kH));
        r->inLoPlane = 0;
        r->inHiPlane = 2;
        r->advanceState();
        return filter.ApplyFilter(1, wxRect(0, 0, kW, kH), r->inColumnBytes, r->inRowBytes,
                                  r->inPlaneBytes, r->inData, outRect, 3, kW * 3, 1,
                                  out.data() + (size_t)outRect.y * kW * 3 + outRect.x * 3, &data);
    }
};

}  // namespace

TEST(KeswickFilterObject, BandsThroughTheDrivers) {
    EXPECT_EQ(KSW3FilterObjectPreview::BandCount(24), 16);
    EXPECT_EQ(KSW3FilterObjectPreview::BandCount(8), 8);
    FilterRun run;
    ASSERT_EQ(run.apply(wxRect(0, 0, kW, kH)), 0);
    // The same as one call of the output driver over the whole image.
    FilterRecord* r = run.host.Record();
    std::vector<unsigned char> whole((size_t)kW * kH * 3, 0);
    std::unique_ptr<lbImage> in(KSW3FilterObjectPreview::LbImageFromBuffer(
        {0, 0, kW, kH}, LB_CHANNELS_RGB, 1, r->inColumnBytes, r->inRowBytes, r->inPlaneBytes,
        r->inData));
    std::unique_ptr<lbImage> out(KSW3FilterObjectPreview::LbImageFromBuffer(
        {0, 0, kW, kH}, LB_CHANNELS_RGB, 1, 3, kW * 3, 1, whole.data()));
    ASSERT_EQ(applyFilterOS(&run.data.os, &run.data.osHistogram, &run.data.ui, 0.5, in.get(), 1.0,
                            out.get()),
              LB_ERROR_NONE);
    EXPECT_EQ(run.out, whole);
    EXPECT_EQ(run.host.Violations(), 0);

    // Nothing to write: 0 at once.
    EXPECT_EQ(run.apply(wxRect(0, 0, 0, kH)), 0);
}

// A band whose driver fails is reported: the host must not take the tile as done.
TEST(KeswickFilterObject, AFailingBandIsReported) {
    struct Case {
        const char* name;
        void (*spoil)(KSW3FilterData*);
        int expected;
    } cases[] = {
        {"unknown device", [](KSW3FilterData* d) { d->os.deviceType = 2; }, 513},
        {"mask without a selection", [](KSW3FilterData* d) { d->displayMode = 3; }, 513},
        {"overlay of colour ranges",
         [](KSW3FilterData* d) {
             d->displayMode = 2;
             d->ui.selectionType = ksw3_selectColourRanges;
         },
         0},
        {"inking", [](KSW3FilterData* d) { d->displayMode = 1; }, 0},
    };
    for (const Case& c : cases) {
        FilterRun run;
        c.spoil(&run.data);
        EXPECT_EQ(run.apply(wxRect(0, 0, kW, kH)), c.expected) << c.name;
    }
}

TEST(KeswickFilterObject, RequiredInputRectAndReset) {
    FilterRun run;
    // The margins of output sharpening (sigma 13) and of a reset creative record (focus 0,
    // the largest blur) reach past this small image: the input is all of it, never more.
    EXPECT_EQ(run.filter.GetRequiredInputRect(wxRect(10, 10, 20, 20), 1), wxRect(0, 0, kW, kH));
    EXPECT_EQ(run.filter.GetRequiredInputRect(wxRect(80, 60, 30, 30), 2), wxRect(0, 0, kW, kH));
    EXPECT_EQ(run.filter.GetMaxPrintingSize(2), 48.0f);  // index 2: viewing distance 3
    EXPECT_EQ(run.filter.GetMaxPrintingSize(-1), 180.0f);
    EXPECT_EQ(run.filter.GetPIScalingFactor(), 0.0);

    EXPECT_TRUE(run.cache.isReadOnly());
    run.cache.setReadOnly(false);
    ASSERT_EQ(run.cache.add(1, 1, {0, 0, 4, 4},
                            [] {
                                lbTile* t = nullptr;
                                const lbRect r = {0, 0, 4, 4};
                                lbCreateTileWorker(&r, LB_SAMPLE_UINT8, LB_CHANNELS_1, 1, &t);
                                return t;
                            }()),
              0);
    run.filter.Reset();
    EXPECT_EQ(run.cache.size(), 0u);
    EXPECT_FALSE(run.cache.isReadOnly());
    KSW3FilterData* made = static_cast<KSW3FilterData*>(run.filter.CreateFilterData(3));
    EXPECT_EQ(made->GetScaleDenominator(), 3);
    made->displayMode = 2;
    run.filter.CalculateFilterData(made);
    EXPECT_EQ(made->displayMode, 0);
    run.filter.CalculateFilterData(nullptr);
    delete made;
}
