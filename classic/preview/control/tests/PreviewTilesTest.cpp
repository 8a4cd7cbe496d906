/*
 * Checks how a preview cuts its view into base buffers and display tiles, and what it keeps, drops
 * or leaves to worker threads when the view moves or the scale changes. The first three tests
 * build a document on the host, make a preview of it and compare rectangles in image pixels or
 * object addresses. The last one adds a filter that blocks worker threads, a manager that runs the
 * jobs and a handler that reports each finished job back to that manager. Its shared state is the
 * filter's mutex, which guards both the gate and the set of deleted buffers.
 */
#include <gtest/gtest.h>
#include <wx/app.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "classic/plugin/FilterObject.h"
#include "classic/preview/PreviewBuffer.h"
#include "classic/preview/control/tests/PreviewTesting.h"
#include "classic/preview/filtering/FilterThreadManager.h"
#include "classic/preview/filtering/PreviewBufferFiltered.h"
#include "classic/preview/filtering/Thumbnail.h"

namespace preview_tiles_test {

using preview_testing::MakeDocument;
using preview_testing::MakePreview;
using preview_testing::Options;

std::vector<wxRect> RectsOf(const BufferList& list) {
    std::vector<wxRect> rects;
    for (PreviewBuffer* buffer : list) {
        rects.push_back(buffer->GetRect());
    }
    return rects;
}

std::vector<wxRect> RectsOf(const TileList& list) {
    std::vector<wxRect> rects;
    for (PreviewTile* tile : list) {
        rects.push_back(*tile->GetRect());
    }
    return rects;
}

bool Has(const std::vector<wxRect>& rects, const wxRect& rect) {
    return std::find(rects.begin(), rects.end(), rect) != rects.end();
}

class PreviewTilesTest : public ::testing::Test {
protected:
    lumo::guitest::TestFrame frame{wxSize(900, 900)};
    FakeHost host;
};

TEST_F(PreviewTilesTest, AtHalfScaleBaseTilesAre512AndEachIsOneDisplayTile) {
    MakeDocument(host, 1000, 700);
    Options o;
    o.size = wxSize(600, 400);
    o.den = 2;
    auto preview = MakePreview(frame.frame(), host, o);
    // 600 x 400 display pixels at 1:2 could show 1200 x 800 image pixels, more than the document
    // has, so the whole image is visible.
    ASSERT_EQ(preview->GetVisibleRect(), wxRect(0, 0, 1000, 700));
    const std::vector<wxRect> buffers = RectsOf(preview->GetOrigBuffers());
    // Two columns (512 + 488 = 1000) by two rows (512 + 188 = 700); the edge buffers are cut to
    // the image instead of reaching past it.
    ASSERT_EQ(buffers.size(), 4u);
    EXPECT_TRUE(Has(buffers, wxRect(0, 0, 512, 512)));
    EXPECT_TRUE(Has(buffers, wxRect(512, 0, 488, 512)));  // 512 .. 999
    EXPECT_TRUE(Has(buffers, wxRect(0, 512, 512, 188)));
    EXPECT_TRUE(Has(buffers, wxRect(512, 512, 488, 188)));
    EXPECT_TRUE(preview->GetFilteredBuffers().IsEmpty()) << "no filter";
    const std::vector<wxRect> tiles = RectsOf(preview->GetTiles());
    ASSERT_EQ(tiles.size(), 4u);
    for (const wxRect& rect : buffers) {
        EXPECT_TRUE(Has(tiles, rect));
    }
    for (PreviewBuffer* buffer : preview->GetOrigBuffers()) {
        EXPECT_TRUE(buffer->IsReferenced());
    }
}

TEST_F(PreviewTilesTest, AtThreeToOneEachBaseTileIsCutIntoThreeByThree) {
    MakeDocument(host, 600, 600);
    Options o;
    o.size = wxSize(800, 800);
    o.num = 3;
    auto preview = MakePreview(frame.frame(), host, o);
    // 800 / 3 is 266.67, so the view rounds up to take in the partly shown column and row 266.
    ASSERT_EQ(preview->GetVisibleRect(), wxRect(0, 0, 267, 267));
    const std::vector<wxRect> tiles = RectsOf(preview->GetTiles());
    const int starts[] = {0, 85, 170};
    // A base tile of 256 does not divide by three: 85 + 85 + 86 = 256, with the last piece taking
    // the spare pixel.
    const int widths[] = {85, 85, 86};
    for (int k = 0; k < 3; ++k) {
        for (int l = 0; l < 3; ++l) {
            EXPECT_TRUE(Has(tiles, wxRect(starts[l], starts[k], widths[l], widths[k])))
                << l << "," << k;
        }
    }
    // Only the parts of the neighbouring base tiles that meet the view.
    EXPECT_TRUE(Has(tiles, wxRect(256, 0, 85, 85)));
    // The view ends at pixel 266, so of the next base tile only the piece 256 .. 340 meets it and
    // the one from 341 does not. That makes four pieces per axis, 16 in all.
    EXPECT_FALSE(Has(tiles, wxRect(341, 0, 85, 85)));
    EXPECT_EQ(tiles.size(), 16u);
    for (PreviewTile* tile : preview->GetTiles()) {
        EXPECT_LE(tile->GetScaledWidth(), 258);
    }
}

TEST_F(PreviewTilesTest, ASmallPanKeepsEverythingALargeOneDropsWhatFellOut) {
    MakeDocument(host, 3000, 2000);
    Options o;
    o.size = wxSize(300, 300);
    auto preview = MakePreview(frame.frame(), host, o);
    preview->CalcVisibleRect(wxRealPoint(1000, 1000), wxALIGN_CENTER);
    preview->CreateTiles(false);
    const std::set<PreviewTile*> tiles(preview->GetTiles().begin(), preview->GetTiles().end());
    const std::set<PreviewBuffer*> buffers(preview->GetOrigBuffers().begin(),
                                           preview->GetOrigBuffers().end());

    // A shift of 4 columns and 3 rows: tiles may be added at the edges, but the old ones must
    // survive as the same objects, so addresses are compared here.
    preview->CalcVisibleRect(wxRealPoint(1004, 997), wxALIGN_CENTER);
    preview->CreateTiles(false);
    const std::set<PreviewTile*> tilesAfter(preview->GetTiles().begin(), preview->GetTiles().end());
    const std::set<PreviewBuffer*> buffersAfter(preview->GetOrigBuffers().begin(),
                                                preview->GetOrigBuffers().end());
    EXPECT_TRUE(std::includes(tilesAfter.begin(), tilesAfter.end(), tiles.begin(), tiles.end()));
    EXPECT_EQ(buffersAfter, buffers) << "no buffer made or dropped";

    // Far away: what fell out went (compared by area, as freed addresses come back).
    const std::vector<wxRect> oldTiles = RectsOf(preview->GetTiles());
    // These are taken after the small pan, just before the jump, so they describe the state the
    // far view replaces.
    const std::vector<wxRect> oldBuffers = RectsOf(preview->GetOrigBuffers());
    preview->CalcVisibleRect(wxRealPoint(2500, 1700), wxALIGN_CENTER);
    preview->CreateTiles(false);
    for (PreviewTile* tile : preview->GetTiles()) {
        EXPECT_FALSE(Has(oldTiles, *tile->GetRect()));
        EXPECT_TRUE(tile->GetRect()->Intersects(preview->GetVisibleRect()));
    }
    for (PreviewBuffer* buffer : preview->GetOrigBuffers()) {
        EXPECT_FALSE(Has(oldBuffers, buffer->GetRect())) << "the buffers nothing uses went";
        EXPECT_TRUE(buffer->IsReferenced());
    }
}

// A filter whose first preview job waits until the test lets it go; its
// buffers record their deletion.
class GateFilter : public FilterObjectPreview {
public:
    explicit GateFilter(const wxSize& size)
        : FilterObjectPreview(nullptr, size, wxRect(0, 0, size.x, size.y), plugInModeRGBColor) {}
    int ApplyFilter(int, const wxRect&, int, int, int, void*, const wxRect&, int, int, int, void*,
                    FilterData*) override {
        return 0;
    }
    int ApplyFilter(PreviewBufferFiltered* buffer, FilterData*) override {
        // The gate is opened from the main thread, so a wait here on that thread would never end.
        if (wxThread::IsMain()) {
            return 0;  // the thumbnail, filtered at once
        }
        std::unique_lock<std::mutex> lock(mutex);
        // Only the first buffer to arrive is recorded, yet each worker call waits below until the
        // gate opens.
        if (gated == nullptr) {
            gated = buffer;
        }
        changed.notify_all();
        // Waiting releases the mutex, so Gated(), Open() and the buffers' destructor can take it
        // while jobs are held here. The predicate also covers a job that arrives after Open(): it
        // goes straight through.
        changed.wait(lock, [this] { return open; });
        return 0;
    }
    int EstimateUpdateTime(FilterData*) override { return 5; }
    FilterData* CreateFilterData(int scale) override { return new FilterData(scale); }
    PreviewBuffer* CreateFilterBuffer(const wxRect& rect, int scale, int mode, const wxRect& inRect,
                                      PreviewBuffer* source, FilterData* data,
                                      ColourConverter*) override;

    void Open() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
    PreviewBuffer* Gated() {
        std::lock_guard<std::mutex> lock(mutex);
        return gated;
    }

    // Guards gated, open and deleted; it is public because the buffers' destructor and the test
    // lock it themselves.
    std::mutex mutex;
    std::set<PreviewBuffer*> deleted;

private:
    std::condition_variable changed;
    PreviewBuffer* gated = nullptr;
    bool open = false;
};

// Takes the gate as its filter and keeps a second pointer to it for the destructor, so the filter
// has to outlive every buffer it creates.
class CountedFiltered : public PreviewBufferFiltered {
public:
    CountedFiltered(GateFilter* gate, const wxRect& rect, int scale, int mode, const wxRect& inRect,
                    PreviewBuffer* source, FilterData* data)
        : PreviewBufferFiltered(rect, scale, 0, mode, inRect, source, gate, data,
                                gate->GetImageSize()),
          gate(gate) {}
    ~CountedFiltered() override {
        std::lock_guard<std::mutex> lock(gate->mutex);
        gate->deleted.insert(this);
    }

private:
    GateFilter* gate;
};

PreviewBuffer* GateFilter::CreateFilterBuffer(const wxRect& rect, int scale, int mode,
                                              const wxRect& inRect, PreviewBuffer* source,
                                              FilterData* data, ColourConverter*) {
    return new CountedFiltered(this, rect, scale, mode, inRect, source, data);
}

// The dialog's part: answers each completion of the manager.
class Owner : public wxEvtHandler {
public:
    static constexpr int kId = 4321;
    // Binds by id, so only events sent with kId, the id the manager is given, reach OnEvent().
    Owner() { Bind(wxEVT_COMMAND_ENTER, &Owner::OnEvent, this, kId); }
    // Set after construction, since the manager's constructor needs the owner's address first; it
    // must be set before an event arrives.
    FilterThreadManager* manager = nullptr;

private:
    void OnEvent(wxCommandEvent& event) {
        manager->OnFiltered(static_cast<PreviewBuffer*>(event.GetClientData()), true);
    }
};

TEST_F(PreviewTilesTest, ABufferBeingFilteredOutlivesAScaleChangeAndGoesWithItsJob) {
    MakeDocument(host, 600, 400);
    // Locals are destroyed in reverse order: preview, thumbnail, manager and owner all go before
    // the filter, whose mutex the buffers' destructor uses.
    GateFilter filter(wxSize(600, 400));
    Owner owner;
    FilterThreadManager manager(Owner::kId, &owner, static_cast<PreviewBuffer*>(nullptr));
    owner.manager = &manager;
    // Its filtered buffer stands in, so the tiles leave their own to the threads.
    Thumbnail thumbnail(host.Record(), nullptr, &filter, 8, &manager, false);
    Options o;
    o.size = wxSize(300, 300);
    o.mode = Preview::MODE_FILTERED;
    o.filter = &filter;
    o.manager = &manager;
    o.thumbnail = &thumbnail;
    auto preview = MakePreview(frame.frame(), host, o);
    ASSERT_FALSE(preview->GetFilteredBuffers().IsEmpty());
    // From here on one worker is known to be inside ApplyFilter(), so the scale change below meets
    // a buffer in use.
    ASSERT_TRUE(lumo::guitest::WaitFor([&] { return filter.Gated() != nullptr; }, 60.0));
    PreviewBuffer* gated = filter.Gated();

    preview->SetScaleFactor(1, 2, 1.0);
    // The held buffer still exists, so its address cannot have been reused for a new one.
    for (PreviewBuffer* buffer : preview->GetFilteredBuffers()) {
        EXPECT_NE(buffer, gated) << "the rebuilt view has new buffers";
    }
    {
        std::lock_guard<std::mutex> lock(filter.mutex);
        EXPECT_EQ(filter.deleted.count(gated), 0u) << "a thread still works on it";
        EXPECT_FALSE(filter.deleted.empty()) << "the idle ones went at once";
    }
    filter.Open();
    const bool ended = lumo::guitest::WaitFor(
        [&] {
            std::lock_guard<std::mutex> lock(filter.mutex);
            return filter.deleted.count(gated) == 1;
        },
        60.0);
    EXPECT_TRUE(ended) << "the manager deletes it when its job ends";
    EXPECT_TRUE(lumo::guitest::WaitFor([&] { return !manager.IsRunning(); }, 60.0));
    preview.reset();
    EXPECT_EQ(host.Violations(), 0);
}

}  // namespace preview_tiles_test
