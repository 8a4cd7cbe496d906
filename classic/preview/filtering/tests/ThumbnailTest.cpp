/*
 * Tests the small preview that reads a document through a fake host, filters it and serves
 * pre-filter requests. Each test first sets up the document and parameters, then builds a
 * recording invert filter and a thumbnail on top of them. The filter's logs show which buffers and
 * rectangles it was handed. The last test adds a thread manager and an event handler, and follows
 * a job from its start, through deletion of the thumbnail, to the queued completion event.
 */
#include "classic/preview/filtering/Thumbnail.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/event.h>
#include <wx/init.h>

#include <cstring>
#include <vector>

#include "classic/host/testing/FakeHost.h"
#include "classic/params/DynamicParametersCommon.h"
#include "classic/preview/filtering/FilterThreadManager.h"
#include "classic/preview/filtering/InvertFilter.h"
#include "classic/preview/filtering/PreviewBufferFiltered.h"
#include "platform/hostapi/Types.h"

namespace thumbnail_test {

constexpr int kEventId = 1009;

// The invert filter, making its own filtered buffers, that records what it is
// asked to pre-filter and answers a chosen pre-filter request.
class CountingInvert : public InvertFilterPrev {
public:
    using InvertFilterPrev::InvertFilterPrev;

    PreviewBuffer* CreateFilterBuffer(const wxRect& rect, int scale, int mode, const wxRect& inRect,
                                      PreviewBuffer* source, FilterData* data,
                                      ColourConverter*) override {
        return new PreviewBufferFiltered(rect, scale, 0, mode, inRect, source, this, data,
                                         GetImageSize());
    }
    bool GetPreFilterRects(int, bool, wxRect** rects, int* scale, int* count,
                           bool* whole) override {
        ++requests;
        if (answer.empty()) {
            return FilterObjectPreview::GetPreFilterRects(1, true, rects, scale, count, whole);
        }
        *rects = new wxRect[answer.size()];
        std::copy(answer.begin(), answer.end(), *rects);
        *scale = answerScale;
        *count = static_cast<int>(answer.size());
        *whole = answerWhole;
        return false;
    }
    int PreFilter(PreviewBuffer* buffer, FilterData*) override {
        single.push_back(buffer);
        return 0;
    }
    int PreFilter(PreviewBuffer** buffers, int count, FilterData*, bool) override {
        for (int i = 0; i < count; ++i) {
            several.push_back(buffers[i]->GetRect());
        }
        ++severalCalls;
        return 0;
    }
    int PreFilterTile(PreviewBuffer* buffer, FilterData*, int total, int index, bool*) override {
        pieces.push_back(buffer->GetRect());
        totals.push_back(total);
        indices.push_back(index);
        return 0;
    }

    std::vector<wxRect> answer;
    int answerScale = 1;
    bool answerWhole = false;
    int requests = 0;
    std::vector<PreviewBuffer*> single;
    std::vector<wxRect> several;
    int severalCalls = 0;
    std::vector<wxRect> pieces;
    std::vector<int> totals, indices;
};

// Records the deletion announcements.
class Listener : public PreviewBufferLink {
public:
    std::vector<PreviewBuffer*> deleted;
    void BufferUpdated(PreviewBuffer* buffer, BufferUpdateEvent event) override {
        if (event == BufferDeleted) {
            deleted.push_back(buffer);
            // The listener gives up its own reference during the announcement. The stored pointers
            // are therefore for counting and must not be followed later.
            buffer->Release(this);
        }
    }
};

class ThumbnailTest : public ::testing::Test {
protected:
    // Has to run before a thumbnail is built, because building one may already read the document
    // and filter it with the stored parameters.
    void Document(int width, int height) {
        samples.resize(size_t(width) * height * 3);
        for (size_t i = 0; i < samples.size(); ++i) {
            // Neighbouring samples differ by 13 or 14 before wrapping at 256, so reading a wrong
            // channel or column changes the value.
            samples[i] = static_cast<unsigned char>(i * 13 + i / 9);
        }
        host.SetDocument(plugInModeRGBColor, width, height, 3, 1, samples);
        FilterRecord* record = host.Record();
        // The fields are in the order top, left, bottom, right, so height comes before width. The
        // 16-bit and 32-bit rectangles are set to the same area.
        record->filterRect = {0, 0, static_cast<int16>(height), static_cast<int16>(width)};
        record->bigDocumentData->filterRect32 = {0, 0, height, width};
        store.SetIntParam("slider_invert", 255, false);
        store.SetIntParam("checkbox_invert", 1, false);
    }

    // Declared first so that wxWidgets is started before the other members are built and shut down
    // after they are destroyed.
    wxInitializer wx;
    FakeHost host;
    std::vector<unsigned char> samples;
    DynamicParametersCommon store;
};

// Sample (x, y, c) of an interleaved 8-bit RGB buffer.
unsigned char At(PreviewBuffer* buffer, int x, int y, int c) {
    void* at = nullptr;
    int col = 0, row = 0;
    EXPECT_TRUE(buffer->GetPtr(buffer->GetRect(), buffer->GetScaleDenominator(), &at, &col, &row,
                               nullptr, false));
    return static_cast<unsigned char*>(at)[y * row + x * col + c];
}

TEST_F(ThumbnailTest, TheFilterRectangleIsReadAndFilteredAtItsScale) {
    Document(800, 600);
    CountingInvert filter(&store, wxSize(800, 600), wxRect(0, 0, 800, 600), plugInModeRGBColor);
    Thumbnail thumbnail(host.Record(), nullptr, &filter, 8, nullptr, true);
    PreviewBuffer* filtered = thumbnail.GetFilteredBuffer();
    PreviewBuffer* original = thumbnail.GetOrigBuffer();
    ASSERT_NE(filtered, nullptr);
    // At scale 8 the 800 x 600 document becomes 100 x 75.
    EXPECT_EQ(filtered->GetScaledRect(), wxRect(0, 0, 100, 75));
    ASSERT_TRUE(filtered->IsValid());
    ASSERT_TRUE(original->IsValid());
    EXPECT_TRUE(thumbnail.GetAlphaBuffer()->IsValid());
    for (int y = 0; y < 75; y += 7) {
        for (int x = 0; x < 100; x += 9) {
            for (int c = 0; c < 3; ++c) {
                // With the slider at its full 255 the inversion is complete, so a sample of 13
                // becomes 242. The steps of 7 and 9 check a spread of pixels rather than the full
                // image.
                ASSERT_EQ(At(filtered, x, y, c), 255 - At(original, x, y, c)) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(filter.single, std::vector<PreviewBuffer*>{original}) << "the one-time preparation";
    ASSERT_NE(thumbnail.GetIndicatorBuffer(), nullptr);
    EXPECT_TRUE(thumbnail.GetIndicatorBuffer()->IsThumbnail());
    EXPECT_EQ(host.Violations(), 0);

    // A parameter change must mark both the filtered and the indicator buffer as out of date.
    thumbnail.ParamChange();
    EXPECT_FALSE(filtered->IsCurrent());
    EXPECT_FALSE(thumbnail.GetIndicatorBuffer()->IsCurrent());
}

TEST_F(ThumbnailTest, PrefilterServesTheFiltersRequest) {
    Document(1001, 1000);
    CountingInvert filter(&store, wxSize(1001, 1000), wxRect(0, 0, 1001, 1000), plugInModeRGBColor);
    Thumbnail thumbnail(host.Record(), nullptr, &filter, 8, nullptr, false);
    // Construction has already logged the one-time preparation, which would otherwise be counted
    // with the request below.
    filter.single.clear();

    // The thumbnail's own scale and one rectangle: its original serves.
    filter.answer = {wxRect(0, 0, 1001, 1000)};
    filter.answerScale = 8;
    thumbnail.Prefilter();
    EXPECT_EQ(filter.single, std::vector<PreviewBuffer*>{thumbnail.GetOrigBuffer()});

    // A whole image of more than a million pixels at scale 1 goes in pieces.
    filter.answerScale = 1;
    filter.answerWhole = true;
    thumbnail.Prefilter();
    // The image has 1,001,000 pixels, just over the limit. Pieces are at most 512 a side and run
    // left to right, then down, which leaves 1001 - 512 = 489 for the last column and 1000 - 512 =
    // 488 for the last row.
    EXPECT_EQ(filter.pieces,
              (std::vector<wxRect>{wxRect(0, 0, 512, 512), wxRect(512, 0, 489, 512),
                                   wxRect(0, 512, 512, 488), wxRect(512, 512, 489, 488)}));
    EXPECT_EQ(filter.totals, (std::vector<int>{4, 4, 4, 4}));
    EXPECT_EQ(filter.indices, (std::vector<int>{0, 1, 2, 3}));

    // A million pixels exactly is one buffer.
    filter.answer = {wxRect(0, 0, 1000, 1000)};
    thumbnail.Prefilter();
    // The two earlier requests went through the other overloads, so this log holds just the one
    // rectangle of 1000 x 1000.
    EXPECT_EQ(filter.several, std::vector<wxRect>{wxRect(0, 0, 1000, 1000)});
    EXPECT_EQ(host.Violations(), 0);
}

// Completions go back to the manager.
class Owner : public wxEvtHandler {
public:
    Owner() { Bind(wxEVT_COMMAND_ENTER, &Owner::OnEvent, this, kEventId); }
    FilterThreadManager* manager = nullptr;

private:
    void OnEvent(wxCommandEvent& event) {
        // The event's client data carries the finished buffer. The manager pointer has to be set
        // before the first event is delivered.
        manager->OnFiltered(static_cast<PreviewBuffer*>(event.GetClientData()), true);
    }
};

TEST_F(ThumbnailTest, TheManagerRefreshesItFirstAndInheritsWhatItFilters) {
    Document(160, 120);
    CountingInvert filter(&store, wxSize(160, 120), wxRect(0, 0, 160, 120), plugInModeRGBColor);
    // Created on the heap so that the test can delete it while the manager still has a job
    // running.
    auto* thumbnail = new Thumbnail(host.Record(), nullptr, &filter, 4, nullptr, false);
    Owner owner;
    FilterThreadManager manager(kEventId, &owner, thumbnail);
    owner.manager = &manager;
    // The link goes both ways: the manager got the thumbnail in its constructor, and the thumbnail
    // must know the manager to tell it when it goes.
    thumbnail->SetFilterThreadManager(&manager);
    PreviewBuffer* filtered = thumbnail->GetFilteredBuffer();
    EXPECT_EQ(manager.GetThumbnailBuf(), filtered);
    Listener listener;
    filtered->Reference(&listener);
    thumbnail->GetOrigBuffer()->Reference(&listener);

    thumbnail->ParamChange();
    const int before = filter.requests;
    manager.StartFilterThread();
    EXPECT_EQ(filter.requests, before + 1) << "pre-filtered through the thumbnail";
    // No event has been processed yet, so the buffer can be valid here only if it was filtered
    // inside the call. The manager still counts as running because the completion is waiting in
    // the queue.
    EXPECT_TRUE(filtered->IsValid()) << "filtered on the main thread";
    ASSERT_TRUE(manager.IsRunning());

    // Going while the manager still holds its job: the filtered buffer and the
    // data wait for the job's end, the rest goes at once.
    delete thumbnail;
    // Both buffers announce their deletion at once, including the filtered one that is still held
    // for the job.
    EXPECT_EQ(listener.deleted.size(), 2u);
    EXPECT_EQ(manager.GetThumbnailBuf(), nullptr);
    // Delivers the queued completion to the owner, which passes it to the manager and so ends the
    // job.
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    EXPECT_FALSE(manager.IsRunning());
    EXPECT_EQ(host.Violations(), 0);
}

}  // namespace thumbnail_test
