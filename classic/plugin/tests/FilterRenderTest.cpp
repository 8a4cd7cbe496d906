/*
 * Drives doFilter with a simulated host and recording filters, to check how an image is cut into
 * tiles and how progress, cancelling and errors are reported. For each request doFilter calls
 * Host::Advance, which reads the wanted rectangles from the big-document record, allocates buffers
 * for them and puts their addresses and byte steps into the filter record. The filter then
 * receives each tile through ApplyFilter and only notes it. The host's callbacks find their object
 * through one static pointer set by the constructor, so the host constructed last is the one that
 * answers.
 */
#include <vector>

#include <gtest/gtest.h>
#include <wx/fileconf.h>

#include "classic/plugin/FilterRender.h"

namespace filterrender_test {

// A host that serves interleaved buffers of the asked rectangles and records
// every call.
struct Host {
    // Value-initialised, so the fields and callbacks that the constructor does not set are zero or
    // null.
    FilterRecord record{};
    BigDocumentStruct big{};
    std::vector<unsigned char> in, out;
    std::vector<std::pair<int32, int32>> progress;
    // Counts refused calls too, so it can be larger than the size of `requests`.
    int advances = 0;
    // The input and output rectangles of every request.
    std::vector<std::pair<VRect, VRect>> requests;
    // Cancelling starts once more than this many requests were made: 0 lets the first one through,
    // and a negative value never cancels.
    int abortAfter = -1;
    OSErr refuseAt = noErr;
    // Zero-based index of the call to refuse; -1 matches none, since `advances` starts at 0.
    int refuseCall = -1;
    // A negative value reports the true step of 3 bytes; 0 and above is reported as it stands.
    int32 forcedColumnBytes = -1;

    // The callbacks are plain functions without a context argument, so they need this pointer. A
    // test with several hosts must be done rendering with one before it constructs the next.
    static Host*& current() {
        static Host* host = nullptr;
        return host;
    }
    Host(int width, int height) {
        current() = this;
        record.bigDocumentData = &big;
        big.PluginUsing32BitCoordinates = 1;
        big.imageSize32 = VPoint{height, width};
        big.filterRect32 = VRect{0, 0, height, width};
        // The same geometry in 16 bits; the sizes used here stay below 32768, so the casts keep
        // their values.
        record.filterRect = Rect{0, 0, int16(height), int16(width)};
        record.imageSize = Point{int16(height), int16(width)};
        record.imageMode = 3;
        record.advanceState = &Advance;
        record.abortProc = &Abort;
        record.progressProc = &Progress;
    }
    static OSErr Advance() {
        Host& h = *current();
        // The old count is compared, and a refused call returns before it touches the buffers or
        // the list of requests.
        if (h.advances++ == h.refuseCall) {
            return h.refuseAt;
        }
        const VRect i = h.big.inRect32, o = h.big.outRect32;
        h.requests.emplace_back(i, o);
        // Refilling may move the storage, so pointers from an earlier request are stale from here
        // on and the record gets new ones below.
        h.in.assign(size_t(i.right - i.left) * (i.bottom - i.top) * 3, 7);
        h.out.assign(size_t(o.right - o.left) * (o.bottom - o.top) * 3, 0);
        h.record.inData = h.in.data();
        h.record.outData = h.out.data();
        h.record.inRowBytes = (i.right - i.left) * 3;
        h.record.outRowBytes = (o.right - o.left) * 3;
        h.record.inColumnBytes = h.forcedColumnBytes >= 0 ? h.forcedColumnBytes : 3;
        h.record.outColumnBytes = 3;
        h.record.inPlaneBytes = h.record.outPlaneBytes = 1;
        return noErr;
    }
    static Boolean Abort() {
        Host& h = *current();
        return h.abortAfter >= 0 && h.advances > h.abortAfter;
    }
    static void Progress(int32 done, int32 total) { current()->progress.emplace_back(done, total); }
};

// Notes the output rectangle of each tile and returns `answer`; a value other than 0 ends the
// rendering and becomes its result.
class RecordingFilter : public FilterObject {
public:
    using FilterObject::FilterObject;
    std::vector<wxRect> tiles;
    int answer = 0;
    int ApplyFilter(int, const wxRect&, int, int, int, void*, const wxRect& out, int, int, int,
                    void*, FilterData*) override {
        tiles.push_back(out);
        return answer;
    }
    int ApplyFilter(PreviewBufferFiltered*, FilterData*) override { return 0; }
    int EstimateUpdateTime(FilterData*) override { return 0; }
};

// 1000 pixels need two tiles of at most 768, and these are made 500 and 500 instead of 768 and
// 232.
TEST(FilterRenderTest, EvensOutTheTiles) {
    Host host(1000, 1000);
    RecordingFilter filter(nullptr, wxSize(1000, 1000), wxRect(0, 0, 1000, 1000), 3);
    int16 result = 0;
    doFilter(&host.record, &filter, wxSize(768, 768), &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(filter.tiles,
              (std::vector<wxRect>{wxRect(0, 0, 500, 500), wxRect(500, 0, 500, 500),
                                   wxRect(0, 500, 500, 500), wxRect(500, 500, 500, 500)}));
    // Five reports for four tiles: the count starts at 0 of 4 and ends at 4 of 4.
    const std::vector<std::pair<int32, int32>> progress{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}};
    EXPECT_EQ(host.progress, progress);
}

// 1537 pixels need three columns of at most 768. A third of the width, rounded up, is 513; two
// columns take 1026 pixels and the last keeps the remaining 511.
TEST(FilterRenderTest, LastColumnIsCutByTheRectangle) {
    Host host(1537, 10);
    RecordingFilter filter(nullptr, wxSize(1537, 10), wxRect(0, 0, 1537, 10), 3);
    int16 result = 0;
    doFilter(&host.record, &filter, wxSize(768, 768), &result);
    ASSERT_EQ(filter.tiles.size(), 3u);
    EXPECT_EQ(filter.tiles[1], wxRect(513, 0, 513, 10));
    EXPECT_EQ(filter.tiles[2], wxRect(1026, 0, 511, 10));
}

TEST(FilterRenderTest, StopsAndReports) {
    struct Case {
        const char* what;
        int abortAfter;
        int refuseCall;
        OSErr refusal;
        int filterAnswer;
        int32 columnBytes;
        int16 expectedResult;
        size_t expectedTiles;
    };
    // A 500 pixel wide tile has rows of 1500 bytes, so a column step of 4 would need 2000 and is
    // turned down before the filter runs, while a step of 0 is accepted. The codes of the host and
    // of the filter come back unchanged.
    const Case cases[] = {
        {"abort after the first tile", 0, -1, noErr, 0, -1, userCanceledErr, 1},
        {"the host refuses the second tile", -1, 1, memFullErr, 0, -1, memFullErr, 1},
        {"a tile fails to filter", -1, -1, noErr, -108, -1, -108, 1},
        {"column steps beyond the row", -1, -1, noErr, 0, 4, filterBadParameters, 0},
        {"unset column steps", -1, -1, noErr, 0, 0, 0, 4},
    };
    for (const Case& c : cases) {
        // Host and filter both accumulate what they see, so each case needs new ones.
        Host host(1000, 1000);
        host.abortAfter = c.abortAfter;
        host.refuseCall = c.refuseCall;
        host.refuseAt = c.refusal;
        host.forcedColumnBytes = c.columnBytes;
        RecordingFilter filter(nullptr, wxSize(1000, 1000), wxRect(0, 0, 1000, 1000), 3);
        filter.answer = c.filterAnswer;
        int16 result = 0;
        doFilter(&host.record, &filter, wxSize(768, 768), &result);
        EXPECT_EQ(result, c.expectedResult) << c.what;
        EXPECT_EQ(filter.tiles.size(), c.expectedTiles) << c.what;
    }
}

// A filter whose tiles may run side by side: records each tile with where its samples
// were said to lie.
class SideBySideFilter : public RecordingFilter {
public:
    using RecordingFilter::RecordingFilter;
    struct Seen {
        wxRect in, out;
        const void* inData;
        void* outData;
    };
    std::vector<Seen> seen;
    // Makes doFilter ask the host for a whole row of tiles at once instead of tile by tile.
    bool FiltersTilesSideBySide() override { return true; }
    int ApplyFilter(int scale, const wxRect& in, int inColumn, int inRow, int inPlane, void* inData,
                    const wxRect& out, int outColumn, int outRow, int outPlane, void* outData,
                    FilterData* data) override {
        seen.push_back(Seen{in, out, inData, outData});
        // The qualified name calls the base version directly; an unqualified call would come back
        // to this method without end.
        return RecordingFilter::ApplyFilter(scale, in, inColumn, inRow, inPlane, inData, out,
                                            outColumn, outRow, outPlane, outData, data);
    }
    // Wants five more pixels on each side, cut to the image: the tile at (0, 0) of 500 by 500 asks
    // for (-5, -5) to (505, 505) and gets (0, 0) to (505, 505).
    wxRect GetRequiredInputRect(const wxRect& out, int) override {
        return wxRect(out.x - 5, out.y - 5, out.width + 10, out.height + 10)
            .Intersect(wxRect(0, 0, 1000, 1000));
    }
};

TEST(FilterRenderTest, SideBySideTilesComeInOneRequestPerRow) {
    Host host(1000, 1000);
    SideBySideFilter filter(nullptr, wxSize(1000, 1000), wxRect(0, 0, 1000, 1000), 3);
    int16 result = 0;
    doFilter(&host.record, &filter, wxSize(768, 768), &result);
    EXPECT_EQ(result, 0);
    // Top, left, bottom, right of each row's input and output.
    auto edges = [](const VRect& r) {
        return std::vector<int32>{r.top, r.left, r.bottom, r.right};
    };
    // Four tiles but two requests. The rows overlap in their input by the margins, 495 to 505, but
    // not in their output.
    ASSERT_EQ(host.requests.size(), 2u);
    EXPECT_EQ(edges(host.requests[0].first), (std::vector<int32>{0, 0, 505, 1000}));
    EXPECT_EQ(edges(host.requests[0].second), (std::vector<int32>{0, 0, 500, 1000}));
    EXPECT_EQ(edges(host.requests[1].first), (std::vector<int32>{495, 0, 1000, 1000}));
    EXPECT_EQ(edges(host.requests[1].second), (std::vector<int32>{500, 0, 1000, 1000}));
    ASSERT_EQ(filter.seen.size(), 4u);
    // The second tile of the second row starts 500 columns (minus its margin) into the row's
    // input and 500 columns into its output.
    const SideBySideFilter::Seen& last = filter.seen[3];
    EXPECT_EQ(last.out, wxRect(500, 500, 500, 500));
    EXPECT_EQ(last.in, wxRect(495, 495, 505, 505));
    EXPECT_EQ(static_cast<const unsigned char*>(last.inData) - host.in.data(), 495 * 3);
    EXPECT_EQ(static_cast<unsigned char*>(last.outData) - host.out.data(), 500 * 3);
    const std::vector<std::pair<int32, int32>> progress{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}};
    // Progress counts tiles, not requests, so it matches that of the tile by tile rendering.
    EXPECT_EQ(host.progress, progress);

    // A row the host cannot give at once for want of memory comes tile by tile.
    Host tight(1000, 1000);
    // Refuses the first request, the one for the whole first row.
    tight.refuseCall = 0;
    tight.refuseAt = memFullErr;
    SideBySideFilter oneByOne(nullptr, wxSize(1000, 1000), wxRect(0, 0, 1000, 1000), 3);
    doFilter(&tight.record, &oneByOne, wxSize(768, 768), &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(oneByOne.seen.size(), 4u);
    ASSERT_EQ(tight.requests.size(), 3u);  // two tiles, then the second row at once
    // The refused request is not recorded, so index 1 is the second tile of the first row.
    EXPECT_EQ(edges(tight.requests[1].second), (std::vector<int32>{0, 500, 500, 1000}));

    // Cancelling after the first tile leaves the rest of its row unfiltered.
    Host aborting(1000, 1000);
    aborting.abortAfter = 0;
    SideBySideFilter stopped(nullptr, wxSize(1000, 1000), wxRect(0, 0, 1000, 1000), 3);
    doFilter(&aborting.record, &stopped, wxSize(768, 768), &result);
    EXPECT_EQ(result, userCanceledErr);
    // Both tiles of the row were already loaded by the one request, so the stop must come from a
    // check between tiles.
    EXPECT_EQ(stopped.seen.size(), 1u);
}

TEST(FilterRenderTest, EmptyRectangleRendersNothing) {
    Host host(100, 100);
    // Top and bottom are both 10: the rectangle is 40 wide but has no height, which counts as
    // success without asking the host for anything.
    host.big.filterRect32 = VRect{10, 10, 10, 50};
    RecordingFilter filter(nullptr, wxSize(100, 100), wxRect(10, 10, 40, 0), 3);
    int16 result = 0;
    doFilter(&host.record, &filter, wxSize(768, 768), &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(host.advances, 0);
}

TEST(FilterRenderTest, UnusableTileSizeOrNoAdvanceState) {
    Host host(100, 100);
    RecordingFilter filter(nullptr, wxSize(100, 100), wxRect(0, 0, 100, 100), 3);
    int16 result = 0;
    // GetFilterTileSize answers 0 by 0 for sizes out of range, and this is where such a size is
    // turned down.
    doFilter(&host.record, &filter, wxSize(0, 0), &result);
    EXPECT_EQ(result, filterBadParameters);
    host.record.advanceState = nullptr;
    // Cleared so that the code left by the first call cannot satisfy the second check.
    result = 0;
    doFilter(&host.record, &filter, wxSize(768, 768), &result);
    EXPECT_EQ(result, filterBadParameters);
    EXPECT_TRUE(filter.tiles.empty());
}

TEST(FilterRenderTest, TileSizeFromThePreferences) {
    struct Case {
        long width, height;
        wxSize expected;
    };
    // A side of 0 or less gives 1024 by 1024, a side above 32767 gives 0 by 0, and a side from 1
    // to 63 is raised to 64 by itself. 65536 + 512 would turn into a plausible 512 if it were cut
    // to 16 bits before the check.
    const Case cases[] = {{768, 768, wxSize(768, 768)},  {0, 512, wxSize(1024, 1024)},
                          {1, 32767, wxSize(64, 32767)}, {65536 + 512, 512, wxSize(0, 0)},
                          {32768, 100, wxSize(0, 0)},    {-5, 100, wxSize(1024, 1024)},
                          {1, 1, wxSize(64, 64)},        {3, 63, wxSize(64, 64)},
                          {64, 65, wxSize(64, 65)}};
    for (const Case& c : cases) {
        // Style 0 asks for neither a local nor a global file, so the test sees only the entries
        // written here.
        wxFileConfig preferences("test", "", "", "", 0);
        preferences.Write("FilterTileWidth", c.width);
        preferences.Write("FilterTileHeight", c.height);
        EXPECT_EQ(GetFilterTileSize(&preferences), c.expected) << c.width << " x " << c.height;
    }
    // Missing entries mean 768, unlike a stored 0, which gives 1024.
    wxFileConfig empty("test", "", "", "", 0);
    EXPECT_EQ(GetFilterTileSize(&empty), wxSize(768, 768));
}

}  // namespace filterrender_test
