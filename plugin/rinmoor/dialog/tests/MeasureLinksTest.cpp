// The measuring links over the fake host: the tiles the automatic choice
// reads and in which order, how far each filled buffer moves the progress,
// and the links that are over before they start.
#include <gtest/gtest.h>

#include <vector>

#include "classic/host/PreviewBufferPS.h"
#include "classic/preview/filtering/FilterThreadManager.h"
#include "plugin/rinmoor/dialog/MeasureLinks.h"
#include "plugin/rinmoor/dialog/tests/DialogTesting.h"

namespace rinmoor_measure_links_test {

using namespace rinmoor_dialog_testing;

// Owner gives this id to its manager and binds its handler to the same id. If the two differed,
// completions would not reach OnEvent and RunUntilOver would wait in vain.
constexpr int kEventId = 1009;

// Answers the manager's completions as the dialog does and records, for each
// buffer of the link, its rectangle and the link's progress after it.
class Owner : public wxEvtHandler {
public:
    Owner() : manager(kEventId, this, static_cast<PreviewBuffer*>(nullptr)) {
        Bind(wxEVT_COMMAND_ENTER, &Owner::OnEvent, this, kEventId);
    }
    // Stop runs while this object is still a complete event handler; the manager member and the
    // base class are destroyed after it.
    ~Owner() override { manager.Stop(); }

    FilterThreadManager manager;
    // Null until the test has built the link. The link needs the manager, and therefore the Owner,
    // to exist first, so the test sets this right after construction and before it waits.
    MeasureLink* link = nullptr;
    std::vector<wxRect> rects;
    std::vector<double> progress;

    // Needs link to be set, since the condition dereferences it. A failed link ends the wait just
    // as a finished one does, so callers check the state afterwards.
    bool RunUntilOver() {
        return lumo::guitest::WaitFor([&] { return link->GetState() != MeasureLink::StateRunning; },
                                      60.0);
    }

private:
    void OnEvent(wxCommandEvent& event) {
        auto* buffer = static_cast<PreviewBuffer*>(event.GetClientData());
        // Decided before OnFiltered, which lets the link take the buffer in and go on to its next
        // one; compared afterwards, the same buffer would no longer match.
        const bool ours = link && buffer && buffer == link->GetBuffer();
        if (ours) {
            rects.push_back(link->GetBuffer()->GetRect());
        }
        manager.OnFiltered(buffer, true);
        // The progress is read after OnFiltered so that it includes this buffer, and the buffer is
        // deleted last, when the link is done with it.
        if (ours) {
            progress.push_back(link->GetProgress());
            delete buffer;
        }
    }
};

TEST(MeasureLinks, AutomaticChoiceReadsTheFilterRectangleInTilesRowByRow) {
    Environment env;
    FakeHost host;
    NoisyDocument(host, 1100, 760);
    FilterRecord* record = host.Record();
    // The order is top, left, bottom, right: x runs from 50 to 1050 and y from 30 to 730, an area
    // of 1000 x 700 that starts away from the document's corner.
    record->filterRect = {30, 50, 730, 1050};
    record->bigDocumentData->filterRect32 = {30, 50, 730, 1050};
    rinmoor2_openLibrary();
    {
        // The inner block destroys the link first, then the Owner with its manager, and both
        // before the library is closed.
        Owner owner;
        AutoChooseHelper chooser(record, &owner.manager);
        owner.link = &chooser;
        ASSERT_TRUE(owner.RunUntilOver());
        EXPECT_EQ(chooser.GetState(), MeasureLink::StateDone);
        // Tiles are at most 512 pixels a side and the last ones take the rest: 1000 = 512 + 488
        // across and 700 = 512 + 188 down.
        const std::vector<wxRect> expected = {
            {50, 30, 512, 512}, {562, 30, 488, 512}, {50, 542, 512, 188}, {562, 542, 488, 188}};
        EXPECT_EQ(owner.rects, expected);
        ASSERT_EQ(owner.progress.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            // Four tiles add 0.125 each, so the automatic choice ends at 0.5 and not at 1.
            EXPECT_DOUBLE_EQ(owner.progress[i], 0.125 * double(i + 1)) << i;
        }
        EXPECT_NE(chooser.GetFeatureSet(), nullptr);
    }
    rinmoor2_closeLibrary();
}

// Below 32 pixels either way there is nothing to choose from: the choice fails
// at once and reads nothing; 32 x 32 is one tile.
TEST(MeasureLinks, SmallFilterRectangles) {
    struct Case {
        int width, height;
        int state;
        size_t tiles;
    };
    // 31 is one pixel short, tried once per side while the other side is long enough, so each side
    // is shown to be checked by itself.
    const Case cases[] = {{31, 200, MeasureLink::StateFailed, 0},
                          {200, 31, MeasureLink::StateFailed, 0},
                          {32, 32, MeasureLink::StateDone, 1}};
    rinmoor2_openLibrary();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Environment env;
        FakeHost host;
        NoisyDocument(host, 64, 240);
        FilterRecord* record = host.Record();
        record->filterRect = {0, 0, int16(c.height), int16(c.width)};
        record->bigDocumentData->filterRect32 = {0, 0, c.height, c.width};
        Owner owner;
        AutoChooseHelper chooser(record, &owner.manager);
        owner.link = &chooser;
        // Such a link is over when its constructor returns, so its state is checked without
        // running any events.
        if (c.state == MeasureLink::StateFailed) {
            EXPECT_EQ(chooser.GetState(), MeasureLink::StateFailed);
            EXPECT_EQ(chooser.GetBuffer(), nullptr);
            EXPECT_FALSE(owner.manager.IsRunning());
            continue;
        }
        ASSERT_TRUE(owner.RunUntilOver());
        EXPECT_EQ(chooser.GetState(), c.state);
        EXPECT_EQ(owner.rects.size(), c.tiles);
    }
    rinmoor2_closeLibrary();
}

TEST(MeasureLinks, ProfileLinkMeasuresEachRectangleInTurn) {
    Environment env;
    FakeHost host;
    NoisyDocument(host, 200, 160);
    rinmoor2_openLibrary();
    {
        rinmoor2_FeatureSet set{};
        set.count = 4;
        for (int i = 0; i < 4; ++i) {
            // The left edges are 10, 50, 90 and 130; with a width of 32 the rectangles stay 8
            // pixels apart and the last ends at 162, inside the 200 pixel document.
            set.rects[i] = lbRect{10 + 40 * i, 20, 32, 32};
        }
        Owner owner;
        CreateProfileHelper profiler(&set, host.Record(), &owner.manager);
        owner.link = &profiler;
        EXPECT_DOUBLE_EQ(profiler.GetProgress(), 0.9);
        // Notices of a deletion, or about a buffer not the link's, change nothing.
        PreviewBuffer* current = profiler.GetBuffer();
        ASSERT_NE(current, nullptr);
        PreviewBufferPS other(wxRect(0, 0, 8, 8), 1, 0, host.Record()->imageMode, host.Record(),
                              false);
        profiler.BufferUpdated(current, PreviewBufferLink::BufferDeleted);
        profiler.BufferUpdated(&other, PreviewBufferLink::BufferContentUpdated);
        profiler.BufferUpdated(&other, PreviewBufferLink::BufferLoadFailed);
        EXPECT_EQ(profiler.GetBuffer(), current);
        EXPECT_EQ(profiler.GetState(), MeasureLink::StateRunning);
        EXPECT_DOUBLE_EQ(profiler.GetProgress(), 0.9);
        ASSERT_TRUE(owner.RunUntilOver());
        EXPECT_EQ(profiler.GetState(), MeasureLink::StateDone);
        ASSERT_EQ(owner.rects.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(owner.rects[i], wxRect(10 + 40 * i, 20, 32, 32)) << i;
            // Four rectangles share the last tenth: 0.925, 0.95, 0.975 and 1. These fractions are
            // not exact in binary, hence the tolerance, which the steps of 0.125 above do not
            // need.
            EXPECT_NEAR(owner.progress[i], 0.9 + 0.025 * (i + 1), 1e-12) << i;
        }
        EXPECT_NE(profiler.GetProfile(), nullptr);
    }
    {
        // The count is zero, so the link is done at once without a profile: StateDone alone does
        // not promise that GetProfile returns one.
        rinmoor2_FeatureSet empty{};
        Owner owner;
        CreateProfileHelper profiler(&empty, host.Record(), &owner.manager);
        EXPECT_EQ(profiler.GetState(), MeasureLink::StateDone) << "nothing to measure";
        EXPECT_EQ(profiler.GetBuffer(), nullptr);
        EXPECT_FALSE(owner.manager.IsRunning());
        EXPECT_EQ(profiler.GetProfile(), nullptr);
    }
    rinmoor2_closeLibrary();
}

}  // namespace rinmoor_measure_links_test
