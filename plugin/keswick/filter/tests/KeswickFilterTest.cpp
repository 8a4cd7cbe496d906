// The filter data record and the whole-image analysis read through the fake host's
// filter record.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "classic/host/testing/FakeHost.h"
#include "plugin/keswick/engine/ksw3LocalContrast.h"
#include "plugin/keswick/engine/ksw3OutputSharpening.h"
#include "plugin/keswick/filter/HostAnalysis.h"
#include "plugin/keswick/filter/KSW3FilterData.h"

using namespace keswick;

namespace {

// A document of `channels` interleaved 8-bit samples with a fixed-seed pattern, and the
// filter rectangle set as the host would.
void document(FakeHost& host, int16 mode, int width, int height, int channels, int depth = 1) {
    std::vector<unsigned char> samples((size_t)width * height * channels * depth);
    std::mt19937 random(107);
    for (unsigned char& s : samples) {
        s = (unsigned char)(random() & 0xFF);
    }
    host.SetDocument(mode, width, height, channels, depth, samples);
    FilterRecord* r = host.Record();
    r->filterRect = {0, 0, (int16)height, (int16)width};
    r->bigDocumentData->filterRect32 = {0, 0, height, width};
}

}  // namespace

TEST(KeswickFilterData, InitialValuesAndClass) {
    KSW3FilterData data(4);
    EXPECT_EQ(data.GetScaleDenominator(), 4);
    EXPECT_EQ(data.displayMode, 0);
    EXPECT_EQ(data.cs.pointCount + data.ui.pointCount, 0);
    EXPECT_EQ(data.masterStrength, 0.0f);
    EXPECT_EQ(data.lsc.tileInfo, nullptr);
    for (int i = 0; i < ksw3_maxPoints; ++i) {
        ASSERT_EQ(data.cs.points[i].colourCb, -1.0f);
        ASSERT_EQ(data.ui.points[i].colourCr, -1.0f);
        ASSERT_EQ(data.cs.points[i].focus, 0.0f);
    }
    data.cs.points[3].colourY = 0.2f;
    data.masterStrength = 0.5f;
    data.Init();
    EXPECT_EQ(data.cs.points[3].colourY, -1.0f);
    EXPECT_EQ(data.masterStrength, 0.0f);

    const wxClassInfo* info = wxClassInfo::FindClass("KSW3FilterData");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(FilterData)));
    std::unique_ptr<wxObject> made(info->CreateObject());
    auto* created = dynamic_cast<KSW3FilterData*>(made.get());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetScaleDenominator(), 1);
}

// 1030 x 600 pixels: 3 x 2 blocks, each requested from the host once; the statistics
// equal those of the whole image converted in one piece.
TEST(KeswickHostAnalysis, BlocksFeedBothStatistics) {
    FakeHost host;
    document(host, 3, 1030, 600, 3);
    ksw3_CSLSCParams lsc = {};
    ksw3_OSHistogram histogram;
    ASSERT_EQ(findLSCParamsAndOSHistogram(&lsc, &histogram, host.Record()), LB_ERROR_NONE);
    EXPECT_EQ(host.AdvanceCalls(), 6);
    EXPECT_EQ(host.Violations(), 0);
    EXPECT_EQ(histogram.width, 1030);
    EXPECT_EQ(histogram.height, 600);
    uint64_t pairs = 0;
    for (uint32_t b : histogram.bins) {
        pairs += b;
    }
    EXPECT_EQ(pairs, (uint64_t)(1030 - 3) * 600);  // a pair per neighbour within a block row
    ASSERT_NE(lsc.tileInfo, nullptr);
    EXPECT_EQ(lsc.histograms, nullptr);
    EXPECT_EQ(lsc.transferFunctionsSize,
              lbLSCTransferFunctionsSize(static_cast<const lbLSCTileInfo*>(lsc.tileInfo)));

    // The whole rectangle as one tile gives the same local-contrast functions.
    lbTile* whole = nullptr;
    const lbRect all = {0, 0, 1030, 600};
    ASSERT_EQ(doCreateYCbCrTile(&all, &whole, host.Record()), LB_ERROR_NONE);
    ksw3_CSLSCParams once = {};
    ASSERT_EQ(ksw3_csInitializeLSCParams(1030, 600, &once), LB_ERROR_NONE);
    ASSERT_EQ(ksw3_csAddToLSCParams(whole, &once), LB_ERROR_NONE);
    ASSERT_EQ(ksw3_csProcessLSCParams(&once), LB_ERROR_NONE);
    EXPECT_EQ(std::memcmp(once.transferFunctions, lsc.transferFunctions,
                          (size_t)lsc.transferFunctionsSize),
              0);
    lbDestroyTile(whole);
    ksw3_csCleanupLSCParams(&once);
    ksw3_csCleanupLSCParams(&lsc);

    ksw3_OSHistogram alone;
    ASSERT_EQ(findOSHistogram(&alone, host.Record()), LB_ERROR_NONE);
    EXPECT_EQ(std::memcmp(&alone, &histogram, sizeof alone), 0);
}

TEST(KeswickHostAnalysis, ModesAndEmptyRectangles) {
    struct Case {
        int16 mode;
        int channels, depth;
        lbError expected;
    } cases[] = {{1, 1, 1, 0},  {10, 1, 2, 0}, {11, 3, 2, 0}, {4, 4, 1, 0},
                 {13, 4, 2, 0}, {9, 3, 1, 0},  {2, 1, 1, 34}};
    for (const Case& c : cases) {
        FakeHost host;
        document(host, c.mode, 37, 21, c.channels, c.depth);
        lbTile* tile = nullptr;
        const lbRect rect = {3, 2, 30, 17};
        EXPECT_EQ(doCreateYCbCrTile(&rect, &tile, host.Record()), c.expected) << c.mode;
        if (tile) {
            EXPECT_EQ(tile->rect.width, 30);
            EXPECT_EQ(tile->sampleType, LB_SAMPLE_FLOAT32);
            lbDestroyTile(tile);
        }
        ksw3_CSLSCParams lsc = {};
        ksw3_OSHistogram histogram;
        EXPECT_EQ(findLSCParamsAndOSHistogram(&lsc, &histogram, host.Record()), c.expected)
            << c.mode;
        EXPECT_EQ(lsc.transferFunctions == nullptr, c.expected != 0) << c.mode;
        ksw3_csCleanupLSCParams(&lsc);
    }
    // No rows: no block is read; the statistics are initialised and processed.
    FakeHost host;
    document(host, 3, 40, 30, 3);
    host.Record()->bigDocumentData->filterRect32 = {0, 0, 0, 40};
    ksw3_CSLSCParams lsc = {};
    ksw3_OSHistogram histogram;
    EXPECT_EQ(findLSCParamsAndOSHistogram(&lsc, &histogram, host.Record()), 513);
    EXPECT_EQ(host.AdvanceCalls(), 0);
    EXPECT_EQ(histogram.height, 0);
    EXPECT_EQ(histogram.bins[0], 0u);
    // A host that refuses the request: the scan ends with an error, nothing kept.
    document(host, 3, 40, 30, 3);
    host.RefuseRequests(-1);
    EXPECT_NE(findLSCParamsAndOSHistogram(&lsc, &histogram, host.Record()), 0);
    EXPECT_EQ(lsc.tileInfo, nullptr);
}
