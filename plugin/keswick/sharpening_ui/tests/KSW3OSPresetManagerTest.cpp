// The preset list: its rows and size, the ids it hands out, the events a press sends, the
// Update button on the selected row, and the out-of-date mark that never touches a name.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include "classic/controls/testing/GuiTesting.h"
#include "plugin/keswick/sharpening_ui/KSW3OSPresetManager.h"

namespace preset_manager_test {

using lumo::guitest::EventLog;
using lumo::guitest::Flush;
using lumo::guitest::PixelAt;
using lumo::guitest::RenderToBitmap;
using lumo::guitest::SendMouse;

// The tests drive the preset list with synthetic mouse events and check its geometry, its
// selection, the events its parent receives and the pixels it paints. Rows are 18 pixels high: the
// no-preset row comes first, preset i starts at 18 + 18 * i, and the add row follows the last
// preset. The icons and the Update button depend on the hovered row, so a test calls Move() before
// it presses one of them. Ids and positions are separate numbers: adding, deleting and marking
// work with ids, while names and rectangles are looked up by position.
struct Bench {
    Bench() { list->SetSize(300, 400); }
    lumo::guitest::TestFrame frame{wxSize(320, 420)};
    // Declaration order counts here: the panel needs the frame, and both the event log and the
    // list need the panel.
    wxPanel* panel = new wxPanel(frame.frame());
    EventLog events{panel, wxEVT_COMMAND_ENTER};
    KSW3OSPresetManager* list =
        new KSW3OSPresetManager(panel, 55, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);

    void Fill(std::initializer_list<int> ids) {
        for (int id : ids) {
            list->AddPreset(id, wxString::Format("Preset %d", id));
        }
    }
    void Move(const wxPoint& p) { SendMouse(list, wxEVT_MOTION, p.x, p.y, false, false); }
    void Press(const wxPoint& p) {
        SendMouse(list, wxEVT_LEFT_DOWN, p.x, p.y);
        Flush();
    }
    // The point is worked out from the current rectangle on each call, so it stays right after
    // presets are added.
    wxPoint NameCentre(int position) const {
        const wxRect r = list->GetNameRect(position);
        return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
    }
    wxBitmap Paint() {
        return RenderToBitmap(300, 400, [&](wxDC& dc) { list->Render(dc); });
    }
};

TEST(KSW3OSPresetManager, RowsFollowTheNumberOfPresets) {
    Bench bench;
    // With no presets there are two rows, no-preset and add, giving 2 * 18 = 36.
    EXPECT_EQ(bench.list->GetBestSize(), wxSize(10, 36));
    EXPECT_EQ(bench.list->GetMinSize(), wxSize(10, 36));
    EXPECT_EQ(bench.list->GetSelectedID(), -1);
    EXPECT_EQ(bench.list->GetHoveredID(), -1);
    // The icons are 11 pixels square: the add icon sits half an icon in, centred in the row
    // below the no-preset row.
    EXPECT_EQ(bench.list->GetAddRect().GetTopLeft(), wxPoint(5, 18 + (18 - 11) / 2));

    bench.Fill({1, 2, 3});
    // Three presets make five rows, 5 * 18 = 90. The add row is the fifth and starts at 72; its
    // icon sits (18 - 11) / 2 = 3 pixels lower, at 75.
    EXPECT_EQ(bench.list->GetBestSize(), wxSize(10, 90));
    EXPECT_EQ(bench.list->GetAddRect().GetTopLeft(), wxPoint(5, 72 + (18 - 11) / 2));
    for (int i = 0; i < 3; ++i) {
        const wxRect name = bench.list->GetNameRect(i);
        EXPECT_EQ(name.x, 22) << i;
        EXPECT_GE(name.y, 18 + 18 * i) << i;
        // GetBottom() is the last row of pixels inside the rectangle, hence 17 and not 18. For i =
        // 1 the name must lie within 36 to 53.
        EXPECT_LE(name.GetBottom(), 18 + 18 * i + 17) << i;
    }
}

TEST(KSW3OSPresetManager, AddSelectsDeleteClearsAndFreeIdsFillGaps) {
    Bench bench;
    EXPECT_EQ(bench.list->GetFreePresetID(), 1);
    EXPECT_EQ(bench.list->AddPreset(1, "a"), 0);
    EXPECT_EQ(bench.list->AddPreset(2, "b"), 1);
    EXPECT_EQ(bench.list->AddPreset(3, "c"), 2);
    EXPECT_EQ(bench.list->GetSelectedID(), 3);
    EXPECT_EQ(bench.list->GetFreePresetID(), 4);

    // DeletePreset() takes an id and returns the position it had. The selection is cleared
    // although 3, not the deleted 2, was selected.
    EXPECT_EQ(bench.list->DeletePreset(2), 1);
    EXPECT_EQ(bench.list->GetSelectedID(), -1);
    // Ids 1 and 3 remain, so the lowest unused one is the gap at 2.
    EXPECT_EQ(bench.list->GetFreePresetID(), 2);
    EXPECT_EQ(bench.list->GetPresetName(1), "c");
    EXPECT_EQ(bench.list->DeletePreset(1), 0);
    EXPECT_EQ(bench.list->GetFreePresetID(), 1);  // only 3 is left

    bench.list->AddPreset(7, "d");
    // An unknown id returns -1 and removes nothing, yet it still clears the selection that adding
    // 7 had made.
    EXPECT_EQ(bench.list->DeletePreset(42), -1);
    EXPECT_EQ(bench.list->GetSelectedID(), -1);
    EXPECT_EQ(bench.list->GetPresetCount(), 2);
}

TEST(KSW3OSPresetManager, PressesSendTheirActions) {
    Bench bench;
    // Ids 4 and 9 match neither position 0 nor 1, so a mix-up of id and position would show.
    bench.Fill({4, 9});
    // A name, also the selected one's, sends "use" with its id.
    for (int position : {0, 0, 1}) {
        bench.events.clear();
        bench.Press(bench.NameCentre(position));
        ASSERT_EQ(bench.events.size(), 1u);
        EXPECT_EQ(bench.events.entries()[0].text, "use");
        EXPECT_EQ(bench.events.entries()[0].integer, bench.list->GetPresetID(position));
        EXPECT_EQ(bench.events.entries()[0].id, 55);
        EXPECT_EQ(bench.list->GetSelectedID(), bench.list->GetPresetID(position));
    }

    // The remove icon of the hovered row sends "delete" with that row's id.
    bench.events.clear();
    bench.Move(bench.NameCentre(0));
    EXPECT_EQ(bench.list->GetHoveredID(), 4);
    const wxRect remove = bench.list->GetRemoveRect();
    EXPECT_EQ(remove, wxRect(5, 18 + 3, 11, 11));
    bench.Press(wxPoint(remove.x + 5, remove.y + 5));
    ASSERT_EQ(bench.events.size(), 1u);
    EXPECT_EQ(bench.events.entries()[0].text, "delete");
    EXPECT_EQ(bench.events.entries()[0].integer, 4);
    // A rectangle of all -1 means that no remove icon is present; the press has taken it away.
    EXPECT_EQ(bench.list->GetRemoveRect(), wxRect(-1, -1, -1, -1));

    // The add row needs the pointer over it first.
    bench.events.clear();
    // Twenty pixels right of the icon's corner is past the 11-pixel icon, so this tests the row's
    // label and not only the icon.
    const wxPoint add(bench.list->GetAddRect().x + 20, bench.list->GetAddRect().y + 4);
    bench.Press(add);
    EXPECT_EQ(bench.events.size(), 0u);
    bench.Move(add);
    // The add row is hovered as -2, distinct from -1 for nothing, and its event carries the same
    // number.
    EXPECT_EQ(bench.list->GetHoveredID(), -2);
    bench.Press(add);
    ASSERT_EQ(bench.events.size(), 1u);
    EXPECT_EQ(bench.events.entries()[0].text, "add");
    EXPECT_EQ(bench.events.entries()[0].integer, -2);

    // The no-preset row clears the selection; empty space sends nothing.
    bench.events.clear();
    bench.Press(wxPoint(40, 5));
    EXPECT_EQ(bench.list->GetSelectedID(), -1);
    bench.Press(wxPoint(290, 390));
    // The log was cleared before both presses, so this also shows that choosing the no-preset row
    // is silent.
    EXPECT_EQ(bench.events.size(), 0u);
}

TEST(KSW3OSPresetManager, TheAddRowGoesAtTwentyPresets) {
    Bench bench;
    for (int id = 1; id <= 20; ++id) {
        bench.list->AddPreset(id, "p");
    }
    const wxPoint add(bench.list->GetAddRect().x + 20, bench.list->GetAddRect().y + 4);
    // This is the same move and press that sends "add" in a shorter list, so the silence comes
    // from the number of presets.
    bench.Move(add);
    bench.Press(add);
    EXPECT_EQ(bench.events.size(), 0u);
    // Nothing of the add label is drawn below the last row.
    const wxBitmap painted = bench.Paint();
    for (int x = 0; x < 150; ++x) {
        // The no-preset row and 20 presets fill rows 0 to 20. An add row would be row 21, y from
        // 378 to 395, still inside the 400-pixel bitmap.
        for (int y = 18 * 21; y < 18 * 22; ++y) {
            ASSERT_EQ(PixelAt(painted, x, y), wxColour(41, 41, 41)) << x << "," << y;
        }
    }
}

TEST(KSW3OSPresetManager, TheUpdateButtonShowsOnTheSelectedRowOnly) {
    Bench bench;
    bench.Fill({1, 2});  // 2 is selected
    bench.Move(bench.NameCentre(0));
    EXPECT_FALSE(bench.list->IsUpdateShown());
    // Hovering alone is not enough, as the move over the unselected row showed; the row must be
    // hovered and selected.
    bench.Move(bench.NameCentre(1));
    ASSERT_TRUE(bench.list->IsUpdateShown());
    const wxRect update = bench.list->GetUpdateRect();
    EXPECT_EQ(update.x, 300 - 75);
    EXPECT_EQ(update.y, 36);
    EXPECT_EQ(update.height, 18);

    bench.Move(wxPoint(update.x + 3, update.y + 9));
    bench.Press(wxPoint(update.x + 3, update.y + 9));
    // The event is sent on the button going down. The pressed state lasts until the release, and
    // the button stays shown through both.
    ASSERT_EQ(bench.events.size(), 1u);
    EXPECT_EQ(bench.events.entries()[0].text, "update");
    EXPECT_EQ(bench.events.entries()[0].integer, 2);
    EXPECT_TRUE(bench.list->IsUpdateShown());
    EXPECT_TRUE(bench.list->IsUpdatePressed());
    SendMouse(bench.list, wxEVT_LEFT_UP, update.x + 3, update.y + 9, false, false);
    EXPECT_FALSE(bench.list->IsUpdatePressed());
    EXPECT_TRUE(bench.list->IsUpdateShown());

    SendMouse(bench.list, wxEVT_LEAVE_WINDOW, 400, 400, false, false);
    EXPECT_FALSE(bench.list->IsUpdateShown());
    EXPECT_EQ(bench.list->GetHoveredID(), -1);
}

TEST(KSW3OSPresetManager, TheOutOfDateMarkIsAFlagAndNamesStayWhole) {
    Bench bench;
    EXPECT_EQ(bench.list->SetPresetOutofDate(), -1);  // nothing selected, nothing marked
    bench.list->AddPreset(1, "Matte * 300dpi");
    bench.list->AddPreset(2, "Glossy");
    EXPECT_EQ(bench.list->SetPresetOutofDate(), 2);
    // Marking twice still shows a single star, because the star is added for display and not
    // appended to the name.
    EXPECT_EQ(bench.list->SetPresetOutofDate(), 2);
    // GetShownName() and GetPresetName() take a position, IsOutofDate() an id: position 1 holds id
    // 2.
    EXPECT_EQ(bench.list->GetShownName(1), "Glossy*");
    EXPECT_EQ(bench.list->GetPresetName(1), "Glossy");
    EXPECT_TRUE(bench.list->IsOutofDate(2));

    // Choosing another preset takes the mark off the one left.
    bench.Press(bench.NameCentre(0));
    EXPECT_FALSE(bench.list->IsOutofDate(2));
    EXPECT_EQ(bench.list->GetShownName(1), "Glossy");

    // A name holding a "*" of its own keeps it through marking, using and adding.
    EXPECT_EQ(bench.list->SetPresetOutofDate(), 1);
    EXPECT_EQ(bench.list->GetShownName(0), "Matte * 300dpi*");
    // Using the preset that is already selected takes its mark off too.
    bench.Press(bench.NameCentre(0));
    EXPECT_EQ(bench.list->GetShownName(0), "Matte * 300dpi");
    bench.list->SetPresetOutofDate();
    // Adding selects the new preset, which removes the mark from preset 1. The star in "Canvas*"
    // belongs to the name, so RemoveOutofDate(3) leaves it there.
    bench.list->AddPreset(3, "Canvas*");
    EXPECT_EQ(bench.list->GetPresetName(0), "Matte * 300dpi");
    EXPECT_FALSE(bench.list->IsOutofDate(1));
    EXPECT_EQ(bench.list->GetShownName(2), "Canvas*");
    bench.list->RemoveOutofDate(3);
    EXPECT_EQ(bench.list->GetPresetName(2), "Canvas*");
}

TEST(KSW3OSPresetManager, PaintsTheSelectionInOrangeOnTheDarkGround) {
    Bench bench;
    auto hasColour = [](const wxBitmap& bitmap, const wxRect& area, const wxColour& colour) {
        for (int y = area.y; y < area.GetBottom(); ++y) {
            for (int x = area.x; x < area.GetRight(); ++x) {
                // The match is exact, so a blended pixel at the edge of a letter does not count.
                if (PixelAt(bitmap, x, y) == colour) {
                    return true;
                }
            }
        }
        return false;
    };
    const wxColour orange(252, 163, 19);
    wxBitmap painted = bench.Paint();
    EXPECT_EQ(PixelAt(painted, 280, 10), wxColour(41, 41, 41));
    // With nothing selected, the no-preset row is the one painted as selected.
    EXPECT_TRUE(hasColour(painted, wxRect(22, 0, 200, 18), orange));

    bench.Fill({1, 2});
    painted = bench.Paint();
    EXPECT_FALSE(hasColour(painted, wxRect(0, 0, 250, 18), orange));  // no "no preset" row text
    EXPECT_FALSE(hasColour(painted, bench.list->GetNameRect(0), orange));
    // Fill() leaves the last preset added selected, so only position 1 is orange.
    EXPECT_TRUE(hasColour(painted, bench.list->GetNameRect(1), orange));
}

TEST(KSW3OSPresetManager, LeavesTheWheelToTheScrollingParent) {
    Bench bench;
    bench.Fill({1});
    bench.Move(bench.NameCentre(0));
    ASSERT_TRUE(bench.list->IsUpdateShown());
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetEventObject(bench.list);
    bench.list->GetEventHandler()->ProcessEvent(wheel);
    // A skipped event is one wxWidgets goes on passing along, which lets the parent scroll. The
    // list still reacts by hiding its Update button.
    EXPECT_TRUE(wheel.GetSkipped());
    EXPECT_FALSE(bench.list->IsUpdateShown());
}

}  // namespace preset_manager_test
