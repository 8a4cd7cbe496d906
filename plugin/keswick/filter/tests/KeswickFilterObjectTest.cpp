// The filter object: row bands over the host's buffers, the driver by display mode, the
// first failing band's code, the required input rectangle, the cache's reset and the
// preview buffers.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "classic/host/PSDim.h"
#include "classic/host/testing/FakeHost.h"
#include "common/libs/stdlib-classic/thread/ThreadPool.h"
#include "plugin/keswick/engine/ksw3Drivers.h"
#include "plugin/keswick/filter/KSW3FilterObjectPreview.h"
#include "plugin/keswick/filter/KSW3PreviewBuffer.h"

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
        request();
        return filterInto(outRect);
    }
    // The host's buffers of the whole image (asked on the host's thread).
    void request() {
        FilterRecord* r = host.Record();
        PSDimSetInRect(r, wxRect(0, 0, kW, kH));
        r->inLoPlane = 0;
        r->inHiPlane = 2;
        r->advanceState();
    }
    int filterInto(const wxRect& outRect) {
        FilterRecord* r = host.Record();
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

// The bands run on the task pool: the result does not depend on how many workers it has,
// and a call from inside one of its tasks finishes even when that task holds its only worker.
TEST(KeswickFilterObject, BandsOnThePoolGiveTheSameBytesForAnyWorkerCount) {
    FilterRun reference;
    ASSERT_EQ(reference.apply(wxRect(0, 0, kW, kH)), 0);
    for (int workers : {1, 2, 3, 8}) {
        lumo::thread::ThreadPool pool(workers, lumo::thread::PRIORITY_MEDIUM);
        FilterRun run;
        run.filter.SetThreadPool(&pool);
        ASSERT_EQ(run.apply(wxRect(0, 0, kW, kH)), 0) << workers;
        EXPECT_EQ(run.out, reference.out) << workers << " workers";
    }
    lumo::thread::ThreadPool single(1, lumo::thread::PRIORITY_MEDIUM);
    FilterRun nested;
    nested.filter.SetThreadPool(&single);
    nested.request();
    int result = -1;
    auto task = single.addTask([&] { result = nested.filterInto(wxRect(0, 0, kW, kH)); }, 0, false,
                               "nested");
    ASSERT_TRUE(single.waitTask(task, 60.0));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(nested.out, reference.out);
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

namespace {

// The unfiltered preview of the whole image at a scale: each stored sample is a pattern
// of its position.
class PatternBuffer : public PreviewBuffer {
public:
    PatternBuffer(int scale)
        : PreviewBuffer(wxRect(0, 0, kW, kH), scale, LayoutInterleaved, plugInModeRGBColor) {}

protected:
    bool DoLoad() override {
        if (data == nullptr) {
            allocateBuffer();
        }
        if (data == nullptr) {
            return false;
        }
        for (int y = 0; y < scaledRect.height; ++y) {
            for (int x = 0; x < scaledRect.width; ++x) {
                for (int c = 0; c < 3; ++c) {
                    data[y * rowBytes + x * colBytes + c] =
                        (unsigned char)((x * 29 + y * 13 + c * 71 + (x / 4) * (y / 3) * 17) & 0xFF);
                }
            }
        }
        return true;
    }
    void DoParams() override {}
    void EstimateUpdateTime() override { updateTime = 1; }
};

}  // namespace

// A preview tile is the filter's own buffer; loading it runs the bands over the source's
// memory at the buffer's scale, which gives the driver's result for the reduced image.
TEST(KeswickFilterObject, PreviewBuffersFilterAtTheirScale) {
    const wxClassInfo* info = wxClassInfo::FindClass("KSW3PreviewBuffer");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(PreviewBufferFiltered)));
    std::unique_ptr<wxObject> empty(info->CreateObject());
    ASSERT_NE(dynamic_cast<KSW3PreviewBuffer*>(empty.get()), nullptr);
    FilterRun run;
    EXPECT_EQ(run.filter.ApplyFilter(static_cast<KSW3PreviewBuffer*>(empty.get()), &run.data), 0);

    for (int scale : {1, 2, 3}) {
        auto owned = std::make_unique<PatternBuffer>(scale);  // outlives the filtered buffer
        PatternBuffer* source = owned.get();
        const wxRect tile(12, 9, 60, 48);
        std::unique_ptr<PreviewBuffer> made(run.filter.CreateFilterBuffer(
            tile, scale, plugInModeRGBColor, source->GetRect(), source, &run.data, nullptr));
        auto* buffer = dynamic_cast<KSW3PreviewBuffer*>(made.get());
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(buffer->GetFilterObject(), &run.filter);
        EXPECT_EQ(buffer->GetImageSize(), wxSize(kW, kH));
        EXPECT_EQ(buffer->GetLayout(), 0);
        ASSERT_TRUE(buffer->Load()) << scale;

        void* in = nullptr;
        int inCol = 0, inRow = 0, inPlane = 0;
        ASSERT_TRUE(source->GetPtr(source->GetRect(), scale, &in, &inCol, &inRow, &inPlane, false));
        const wxRect s = source->GetScaledRect(), t = buffer->GetScaledRect();
        std::vector<unsigned char> expected((size_t)t.width * t.height * 3, 0);
        std::unique_ptr<lbImage> input(KSW3FilterObjectPreview::LbImageFromBuffer(
            {s.x, s.y, s.width, s.height}, LB_CHANNELS_RGB, 1, inCol, inRow, inPlane, in));
        std::unique_ptr<lbImage> output(KSW3FilterObjectPreview::LbImageFromBuffer(
            {t.x, t.y, t.width, t.height}, LB_CHANNELS_RGB, 1, 3, t.width * 3, 1, expected.data()));
        ASSERT_EQ(applyFilterOS(&run.data.os, &run.data.osHistogram, &run.data.ui, 0.5, input.get(),
                                1.0 / scale, output.get()),
                  LB_ERROR_NONE);
        void* out = nullptr;
        int col = 0, row = 0, plane = 0;
        ASSERT_TRUE(buffer->GetPtr(tile, scale, &out, &col, &row, &plane, false));
        int differing = 0;
        for (int y = 0; y < t.height; ++y) {
            for (int x = 0; x < t.width * 3; ++x) {
                differing += static_cast<unsigned char*>(out)[y * row + x] !=
                             expected[(size_t)y * t.width * 3 + x];
            }
        }
        EXPECT_EQ(differing, 0) << scale;
    }

    // A preview in another mode keeps a copy in the image's; without a source the bands get
    // an empty input.
    std::unique_ptr<PreviewBuffer> cmyk(run.filter.CreateFilterBuffer(
        wxRect(0, 0, 8, 8), 1, plugInModeCMYKColor, wxRect(), nullptr, &run.data, nullptr));
    EXPECT_EQ(cmyk->GetImageMode(false), plugInModeCMYKColor);
    EXPECT_EQ(cmyk->GetImageMode(true), plugInModeRGBColor);
    std::unique_ptr<PreviewBuffer> alone(run.filter.CreateFilterBuffer(
        wxRect(0, 0, 8, 8), 1, plugInModeRGBColor, wxRect(), nullptr, &run.data, nullptr));
    EXPECT_EQ(alone->GetImageMode(true), plugInModeRGBColor);
    EXPECT_FALSE(alone->Load()) << "nothing to filter from";
}
