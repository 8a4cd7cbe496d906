// The quick-save slot column: its size, hit regions, the events a release
// queues, the slot names and their checks, and the painting of a row.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include "classic/controls/testing/GuiTesting.h"
#include "plugin/keswick/sharpening_ui/QuickSaveSlotPanel.h"

namespace quick_save_slot_panel_test {

using lumo::guitest::EventLog;
using lumo::guitest::Flush;
using lumo::guitest::PixelAt;
using lumo::guitest::RenderToBitmap;
using lumo::guitest::SendMouse;

// Holds one panel under test inside a real frame, together with a log of the command events that
// reach its parent. Members are built in declaration order, so the frame and parent panel exist
// before the log and the slot panel that need them, and the log goes before the frame on the way
// out.
struct Bench {
    explicit Bench(bool showDefault = true, int slots = 5)
        : slots(new QuickSaveSlotPanel(panel, 77, slots, true, wxPoint(0, 0), wxSize(200, 90), 0,
                                       "quickSaveSlots", showDefault, "Default", "empty", "Set")) {
        // The constructor parameter hides the member of the same name, hence this->. Sizing to the
        // best size makes the panel as tall as its rows, 90 pixels for the default arguments.
        this->slots->SetSize(this->slots->GetBestSize());
    }
    lumo::guitest::TestFrame frame{wxSize(300, 200)};
    wxPanel* panel = new wxPanel(frame.frame());
    EventLog events{panel, wxEVT_COMMAND_ENTER};
    QuickSaveSlotPanel* slots;

    wxBitmap Paint() {
        return RenderToBitmap(200, slots->GetSize().y, [&](wxDC& dc) { slots->Render(dc); });
    }
    // A left release at a point (the pointer was pressed there too).
    void Release(int x, int y) {
        // The release is preceded by a press at the same point, and Flush runs before the test
        // looks at the log because the action is queued.
        SendMouse(slots, wxEVT_LEFT_DOWN, x, y);
        SendMouse(slots, wxEVT_LEFT_UP, x, y, false, false);
        Flush();
    }
    // Left edge of the set button: the bitmap ends 12 pixels from the right of the 200-pixel row,
    // so a 32-pixel bitmap would start at 156.
    int ButtonX() const { return 200 - 12 - slots->SetButtonBitmap().GetWidth(); }
};

TEST(QuickSaveSlotPanel, BestSizeCountsRowsAndTheDefaultSlot) {
    for (bool showDefault : {true, false}) {
        Bench bench(showDefault);
        // Each row is 15 pixels high: five slots plus the default row give 90, five slots alone
        // 75.
        const wxSize expected(200, showDefault ? 90 : 75);
        EXPECT_EQ(bench.slots->GetBestSize(), expected) << showDefault;
        EXPECT_EQ(bench.slots->GetMinSize(), expected);
        EXPECT_EQ(bench.slots->GetMaxSize(), expected);
        EXPECT_FALSE(bench.slots->AcceptsFocusFromKeyboard());
    }
    Bench bench;
    // Changing the count and hiding the default row must both reach the best size: two rows of 15
    // give 30.
    bench.slots->SetSlotCount(2);
    bench.slots->DisplayDefaultSlot(false);
    EXPECT_EQ(bench.slots->GetBestSize(), wxSize(200, 30));
}

TEST(QuickSaveSlotPanel, HitTestFindsRowsAndSetButtons) {
    for (bool showDefault : {true, false}) {
        Bench bench(showDefault);
        // The paint has to come first, since the set buttons can't be hit before it.
        bench.Paint();
        // The default row, when shown, takes the first 15 pixels and pushes slot 1 down by one
        // row.
        const int top = showDefault ? 15 : 0;
        const int button = bench.ButtonX() + 2;
        struct Case {
            int x, y, hit, slot;
        } cases[] = {
            {30, top + 2, QuickSaveSlotPanel::HitSlot, 1},
            {button, top + 5, QuickSaveSlotPanel::HitSetButton, 1},
            {button, top + 15 * 4 + 5, QuickSaveSlotPanel::HitSetButton, 5},
            {button, top + 15 * 4, QuickSaveSlotPanel::HitSlot, 5},  // above the button
            {30, top + 15 * 5 + 1, QuickSaveSlotPanel::HitNothing, -1},
            {-1, top + 2, QuickSaveSlotPanel::HitNothing, -1},
        };
        // The default row has no set button: a point in the button column still reports the row
        // itself, as slot 0.
        if (showDefault) {
            int slot = -1;
            EXPECT_EQ(bench.slots->HitTest(wxPoint(button, 5), slot),
                      QuickSaveSlotPanel::HitDefaultSlot);
            EXPECT_EQ(slot, 0);
        }
        for (const Case& c : cases) {
            int slot = -1;
            EXPECT_EQ(bench.slots->HitTest(wxPoint(c.x, c.y), slot), c.hit)
                << showDefault << " " << c.x << "," << c.y;
            // The slot number is compared only for a hit, so a miss is free to leave any value in
            // it.
            if (c.hit != QuickSaveSlotPanel::HitNothing) {
                EXPECT_EQ(slot, c.slot);
            }
        }
    }
}

TEST(QuickSaveSlotPanel, ReleasesQueueTheirActionAndOnlyUseSlotsArePushed) {
    Bench bench;
    // Before the first paint there are no set buttons and the mouse is ignored.
    bench.Release(30, 20);
    EXPECT_EQ(bench.events.size(), 0u);
    EXPECT_EQ(bench.slots->GetHoveredSlot(), -1);

    bench.Paint();
    // With the default row shown, y / 15 gives the slot: 5 is slot 0, 50 is slot 3, 35 is slot 2,
    // and 95 falls past the last row, which ends at 90.
    bench.Release(30, 5);
    bench.Release(30, 15 * 3 + 5);
    bench.Release(bench.ButtonX() + 3, 15 * 2 + 5);
    bench.Release(30, 15 * 6 + 5);  // below every row
    // ASSERT rather than EXPECT, because the loop below indexes three entries and must not run on
    // a shorter log.
    ASSERT_EQ(bench.events.size(), 3u);
    const struct {
        const char* text;
        int value;
    } expected[] = {{"QSS_UseDefaultSlot", 0}, {"QSS_UseCustomSlot", 3}, {"QSS_SetCustomSlot", 2}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bench.events.entries()[i].text, expected[i].text);
        EXPECT_EQ(bench.events.entries()[i].integer, expected[i].value);
        EXPECT_EQ(bench.events.entries()[i].id, 77);
    }
    // The set button left slot 3 pushed.
    EXPECT_EQ(bench.slots->GetPushedSlot(), 3);
    // The last release, below every row, did not clear the hover; it still names the row of the
    // set button used before it.
    EXPECT_EQ(bench.slots->GetHoveredSlot(), 2);

    // Only leaving the window resets the hover to -1.
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    bench.slots->GetEventHandler()->ProcessEvent(leave);
    EXPECT_EQ(bench.slots->GetHoveredSlot(), -1);
}

TEST(QuickSaveSlotPanel, NamesOutsideTheSlotsAreRefusedAndNamesAreChecked) {
    Bench bench(true, 3);
    bench.slots->SetSlotName(1, "Portrait");
    bench.slots->SetSlotName(3, "Landscape");
    // Slot 0 is the default row and has no custom name; 4 is the first number past the three
    // slots. Refused writes must also leave the neighbours' names intact, which is checked
    // afterwards.
    for (int slot : {-1, 0, 4, 1000}) {
        bench.slots->SetSlotName(slot, "Lost");
        EXPECT_EQ(bench.slots->GetSlotName(slot), "") << slot;
    }
    EXPECT_EQ(bench.slots->GetSlotName(1), "Portrait");
    EXPECT_EQ(bench.slots->GetSlotName(2), "");
    EXPECT_EQ(bench.slots->GetSlotName(3), "Landscape");

    // A slot may keep its own name, but not take another slot's name or the default and empty-slot
    // texts given to the constructor.
    struct Case {
        const char* name;
        int slot;
        bool valid;
    } cases[] = {
        {"Portrait", 1, true}, {"Portrait", 2, false}, {"Landscape", 1, false},
        {"Default", 2, false}, {"empty", 2, false},    {"", 2, true},
        {"portrait", 2, true},  // case counts
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bench.slots->ValidateSlotName(c.name, c.slot), c.valid) << c.name << c.slot;
    }

    // Shrinking must discard the names beyond the new count, not just hide them, or "Landscape"
    // would come back when the count grows again.
    bench.slots->SetSlotCount(1);
    EXPECT_EQ(bench.slots->GetSlotName(3), "");
    bench.slots->SetSlotCount(3);
    EXPECT_EQ(bench.slots->GetSlotName(1), "Portrait");
    EXPECT_EQ(bench.slots->GetSlotName(3), "") << "a regrown slot starts empty";
}

// The rightmost pixel in a row's label area that differs from the row fill.
int LastInkColumn(const wxBitmap& bitmap, int top, int right) {
    // Background of an idle row; whatever differs from it counts as ink, so this helper suits only
    // rows that are neither hovered nor pressed.
    const wxColour fill(41, 41, 41);
    for (int x = right - 1; x >= 0; --x) {
        // Checks lines top + 1 to top + 13. The last line of a row, top + 14, has the darker
        // divider colour and would otherwise count as ink in every column.
        for (int y = top + 1; y < top + 14; ++y) {
            if (PixelAt(bitmap, x, y) != fill) {
                return x;
            }
        }
    }
    return -1;
}

TEST(QuickSaveSlotPanel, RowsPaintTheirStatesAndLongNamesStopBeforeTheButton) {
    Bench bench(false, 3);
    bench.slots->SetSlotName(1, "A preset whose name is far too long for its row");
    bench.slots->SetSlotName(2, "Short");
    wxBitmap idle = bench.Paint();
    const int x = bench.ButtonX();
    const int b = bench.slots->SetButtonBitmap().GetWidth();
    EXPECT_GE(b, 32);
    EXPECT_EQ(PixelAt(idle, 5, 0), wxColour(41, 41, 41));
    EXPECT_EQ(PixelAt(idle, 5, 14), wxColour(34, 34, 34));
    EXPECT_EQ(PixelAt(idle, 5, 7), wxColour(41, 41, 41));

    // The shortened name ends within 23 + (W - b - 38), short of the button.
    const int longEnd = LastInkColumn(idle, 0, x);
    // With a 32-pixel button the limit is 153, three pixels short of the button at 156, and the
    // lower bound below is 113.
    EXPECT_LT(longEnd, 23 + 200 - b - 38);
    EXPECT_GT(longEnd, 23 + 200 - b - 38 - 40) << "the name is cut, not dropped";
    // A short name ends well inside; the empty slot 3 shows the empty-slot text.
    EXPECT_LT(LastInkColumn(idle, 15, x), 80);
    EXPECT_GT(LastInkColumn(idle, 30, x), 23);

    // Hovering slot 2 with the button down paints its fill 34, 34, 34.
    SendMouse(bench.slots, wxEVT_LEFT_DOWN, 30, 20);
    wxBitmap pressed = bench.Paint();
    EXPECT_EQ(PixelAt(pressed, 5, 15 + 7), wxColour(34, 34, 34));
    EXPECT_EQ(PixelAt(pressed, 5, 15), wxColour(36, 36, 36));
    EXPECT_EQ(PixelAt(pressed, 5, 7), wxColour(41, 41, 41)) << "other rows keep state 2";
}

}  // namespace quick_save_slot_panel_test
