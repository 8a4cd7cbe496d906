/*
 * Drives the dialog with the menu, preview and control events it receives in use, then checks its
 * control points, measuring rectangles, preview tool, navigator and stored parameters. Menu and
 * PreviewEvent hand an event straight to the dialog's handler, and tests call Flush where the
 * outcome depends on queued events. Except for the Escape test, which needs the modal loop, the
 * tests work on a dialog that is built but not run. The fixture gives each test its own
 * environment, session and dialog, so no points or tools carry over.
 */
#include <gtest/gtest.h>

#include <wx/bookctrl.h>

#include "classic/panels/FoldPanel.h"
#include "classic/panels/FoldPanelButton.h"
#include "classic/panels/IconButtons.h"
#include "classic/params/ControlPoint.h"
#include "classic/preview/ChannelMode.h"
#include "classic/preview/PreviewChildEvent.h"
#include "classic/preview/PreviewChildObject.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/control/Preview.h"
#include "classic/preview/navigator/Navigator.h"
#include "plugin/rinmoor/dialog/tests/DialogTesting.h"

namespace rinmoor_keys_test {

using namespace rinmoor_dialog_testing;

// The common prefix of the names used here: with ".Add.100" or ".Add.0" it names a tool, and with
// ".Cnt", ".InkCP" or a point's number a stored parameter.
const char kVelm[] = "Rinmoor_2_0.Ctrl.NR.rmv.Velm";

void Menu(Rinmoor2Dialog& dialog, int id) {
    wxCommandEvent event(wxEVT_COMMAND_MENU_SELECTED, id);
    event.SetEventObject(&dialog);
    dialog.GetEventHandler()->ProcessEvent(event);
}

// The kind tells the dialog how to read the rest: 1 is a zoom change, 3 a selection rectangle, 4
// to 6 the course of a tool up to its release, 7 a duplicate, 8 a move and 9 a loupe centre. The
// data may point to a caller's local variable because ProcessEvent returns only after handling,
// and for kind 7 the dialog writes its answer back through it.
void PreviewEvent(Rinmoor2Dialog& dialog, int kind, long extra, void* data,
                  const wxString& name = wxString()) {
    wxCommandEvent event(wxEVT_COMMAND_ENTER, Rinmoor2Dialog::IdPreview);
    event.SetInt(kind);
    event.SetExtraLong(extra);
    event.SetClientData(data);
    event.SetString(name);
    dialog.GetEventHandler()->ProcessEvent(event);
}

class Rinmoor2DialogKeysTest : public ::testing::Test {
protected:
    // The order of these three members matters: the session needs the environment's folders and
    // preferences, and the dialog holds pointers into the session. Destruction runs in reverse, so
    // the dialog goes first.
    Environment env{"AutoLoad=0\nShowWarningDelCP=0\n"};
    Session run;
    std::unique_ptr<Rinmoor2Dialog> dialog = run.Open();
};

// Escape first leaves a tool of the preview; only the next one cancels.
TEST_F(Rinmoor2DialogKeysTest, EscapeLeavesThePreviewToolBeforeItCancels) {
    bool stayedOpen = false, toolLeft = false;
    const int code = RunModal(*dialog, [&] {
        wxCommandEvent pick(wxEVT_COMMAND_BUTTON_CLICKED, wxID_ANY);
        dialog->HandleRemove(pick, "Rinmoor_2_0.Ctrl.NR.rmv", "matrix.1.Pick");
        // A failed ASSERT leaves just this lambda, not the test; the dialog would then stay open
        // until RunModal's guard ends it with -1.
        ASSERT_TRUE(dialog->GetPreview()->IsInMouseModeTool());
        Menu(*dialog, 5110);
        // Taken between the two Escape commands, while the loop runs, because after RunModal
        // returns the dialog is closed in either case.
        stayedOpen = dialog->IsModal() && dialog->GetPendingEnd() == 0;
        toolLeft = !dialog->GetPreview()->IsInMouseModeTool();
        Menu(*dialog, 5110);
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(toolLeft);
    // The second Escape finds no tool to leave and ends the dialog with its cancel code.
    EXPECT_EQ(code, 5101);
}

// The control-point keys: select all, duplicate, and the add tool armed.
TEST_F(Rinmoor2DialogKeysTest, ControlPointKeys) {
    const wxString tool = wxString(kVelm) + ".Add.100";
    for (int x : {20, 60}) {
        wxPoint at(x, 40);
        // Kind 4 followed by kind 6 at the same place, both with the tool's name and the flag for
        // a position over the image, adds one control point.
        PreviewEvent(*dialog, 4, 1, &at, tool);
        PreviewEvent(*dialog, 6, 1, &at, tool);
    }
    lumo::guitest::Flush();
    Menu(*dialog, 1014);
    int selected = 0;
    for (PreviewChildObject* object : *dialog->GetCPList()) {
        // IsSelected adds 0 or 1, so the sum is the number of selected points.
        selected += object->IsSelected();
    }
    EXPECT_EQ(selected, 2) << "select all";
    Menu(*dialog, 1013);
    lumo::guitest::Flush();
    // Both points are still selected from the step before, so duplicating turns two into four.
    EXPECT_EQ(dialog->GetCPList()->GetCount(), 4u) << "duplicate";
    Menu(*dialog, 1016);
    // The two add commands arm the same kind of tool and differ in the number that ends its name,
    // 0 here and 100 below.
    EXPECT_EQ(dialog->GetPreview()->GetToolName(), wxString(kVelm) + ".Add.0");
    Menu(*dialog, 1015);
    EXPECT_EQ(dialog->GetPreview()->GetToolName(), tool);
}

// Delete in the reduce step deletes control points only on their page and
// only once a profile exists; in the measure step it deletes rectangles.
TEST_F(Rinmoor2DialogKeysTest, DeleteInTheReduceStepWithoutAProfileKeepsThePoints) {
    const wxString tool = wxString(kVelm) + ".Add.100";
    wxPoint at(30, 30);
    PreviewEvent(*dialog, 4, 1, &at, tool);
    PreviewEvent(*dialog, 6, 1, &at, tool);
    lumo::guitest::Flush();
    // Page 1 is the reduce step. The event tells the dialog of a page change as the notebook
    // would.
    Control(*dialog, "Rinmoor_2_0.Ctrl.NR.stp", wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGED, 1);
    // The premise of the test: with a profile the delete command could act on the points, and the
    // count below would prove nothing.
    ASSERT_FALSE(dialog->HasProfile());
    Menu(*dialog, 5107);
    EXPECT_EQ(dialog->GetCPList()->GetCount(), 1u);
}

// A selection rectangle with bit 1 records what it selects; a move event then
// moves exactly those by the offset from where they stood.
TEST_F(Rinmoor2DialogKeysTest, SelectionDragMovesTheRecordedObjects) {
    PreviewChildObject* first = dialog->AddMeasureRect(wxRect(10, 10, 30, 30));
    PreviewChildObject* second = dialog->AddMeasureRect(wxRect(120, 90, 30, 30));
    const wxPoint firstAt = first->GetPos(), secondAt = second->GetPos();
    // The area covers the first rectangle, which spans 10 to 40 both ways, and misses the second
    // at (120, 90).
    wxRect area(0, 0, 60, 60);
    // The value 2 is bit 1 alone, so the objects selected now and their positions are recorded for
    // the moves that follow.
    PreviewEvent(*dialog, 3, 2, &area);
    EXPECT_TRUE(first->IsSelected());
    EXPECT_FALSE(second->IsSelected());
    wxPoint offset(7, 5);
    PreviewEvent(*dialog, 8, 0, &offset);
    // The second offset replaces the first: the object ends 12 and 9 from its start, not 19 and 14
    // as it would if the moves added up.
    offset = wxPoint(12, 9);
    PreviewEvent(*dialog, 8, 0, &offset);
    EXPECT_EQ(first->GetPos(), firstAt + wxPoint(12, 9)) << "offsets count from the start";
    EXPECT_EQ(second->GetPos(), secondAt);
    wxRect none(0, 0, 60, 60);
    PreviewEvent(*dialog, 3, 1, &none);
    EXPECT_TRUE(first->IsSelected()) << "flags 1 change nothing";
}

// A control point duplicated through the preview is stored as the last point.
TEST_F(Rinmoor2DialogKeysTest, PreviewDuplicateOfAPointIsStored) {
    const wxString tool = wxString(kVelm) + ".Add.100";
    wxPoint at(30, 30);
    PreviewEvent(*dialog, 4, 1, &at, tool);
    PreviewEvent(*dialog, 6, 1, &at, tool);
    lumo::guitest::Flush();
    PreviewChildObject* object = *dialog->GetCPList()->begin();
    // The address of the pointer is passed, not the object: the dialog reads from it which point
    // to duplicate and leaves the new point there.
    PreviewEvent(*dialog, 7, 0, &object);
    lumo::guitest::Flush();
    ASSERT_EQ(dialog->GetCPList()->GetCount(), 2u);
    ASSERT_NE(object, *dialog->GetCPList()->begin()) << "the pointer names the duplicate";
    // Points are numbered from 0, so the duplicate is number 1 while the stored count is 2, and it
    // is found under the name ending in ".1".
    EXPECT_EQ(dynamic_cast<ControlPoint*>(object)->GetNr(), 1);
    long count = 0;
    EXPECT_TRUE(run.params.GetIntParam(wxString(kVelm) + ".Cnt", &count));
    EXPECT_EQ(count, 2);
    ControlPoint* stored = nullptr;
    EXPECT_TRUE(run.params.GetControlPointParam(wxString(kVelm) + ".1", &stored) && stored);
}

// While a point's size indicator shows, the preview shows that point's mask;
// hiding it brings the former channel view back.
TEST_F(Rinmoor2DialogKeysTest, SizeIndicatorShowsThePointsMask) {
    const wxString tool = wxString(kVelm) + ".Add.100";
    for (int x : {30, 90}) {
        wxPoint at(x, 30);
        PreviewEvent(*dialog, 4, 1, &at, tool);
        PreviewEvent(*dialog, 6, 1, &at, tool);
    }
    lumo::guitest::Flush();
    PreviewChildObject* second = nullptr;
    // Leaves the last point of the list, number 1, so that the index stored below cannot be
    // confused with a default of 0.
    for (PreviewChildObject* object : *dialog->GetCPList()) {
        second = object;
    }
    // Kept so that the last check compares with the view that was really in use, whichever that
    // was.
    const ChannelMode before = dialog->GetPreview()->GetChannelMode();
    auto notify = [&](PreviewChildEvent::EventType type) {
        PreviewChildEvent event(type);
        dialog->PreviewObjectUpdate(dialog->GetCPList(), &event, second, wxRect());
        lumo::guitest::Flush();
    };
    notify(PreviewChildEvent::EventSizeIndicatorShow);
    EXPECT_EQ(dialog->GetPreview()->GetChannelMode(), ChannelModeAux0);
    // Starts at a value that neither check expects, so a parameter that was not written cannot
    // pass for 1 or -1.
    long ink = -2;
    EXPECT_TRUE(run.params.GetIntParam(wxString(kVelm) + ".InkCP", &ink));
    EXPECT_EQ(ink, 1);
    notify(PreviewChildEvent::EventSizeIndicatorHide);
    EXPECT_EQ(dialog->GetPreview()->GetChannelMode(), before);
    EXPECT_TRUE(run.params.GetIntParam(wxString(kVelm) + ".InkCP", &ink));
    // With the indicator hidden no point is chosen, which is stored as -1 because 0 is a valid
    // point number.
    EXPECT_EQ(ink, -1);
}

// The zoom decides the navigator's face: the loupe at 100 %, the whole image
// otherwise; the title of the view section says which.
TEST_F(Rinmoor2DialogKeysTest, ZoomModeSetsTheNavigatorsFace) {
    ASSERT_NE(dialog->GetNavigator(), nullptr);
    int scale[2] = {1, 1};
    struct Case {
        long zoom;
        bool loupe;
    };
    // The loupe is entered and left more than once, and zoom 2 shows that the value 1 alone
    // selects it, not just any value other than 0.
    const Case cases[] = {{1, true}, {0, false}, {1, true}, {2, false}};
    FoldPanelButton* header = dialog->GetViewPanel()->FindHeader(nullptr);
    ASSERT_NE(header, nullptr);
    for (const Case& c : cases) {
        PreviewEvent(*dialog, 1, c.zoom, scale);
        EXPECT_EQ(dialog->GetNavigator()->IsInLoupeMode(), c.loupe) << c.zoom;
        EXPECT_EQ(header->GetLabel(),
                  Translation::GetString(c.loupe ? Rinmoor2Dialog::kLoupeTitle
                                                 : Rinmoor2Dialog::kNavigatorTitle))
            << "the view section's title follows the face, zoom " << c.zoom;
    }
    wxPoint centre(40, 30);
    // The last case above left the navigator showing the whole image, so the loupe is brought back
    // before its centre is set.
    PreviewEvent(*dialog, 1, 1, scale);
    PreviewEvent(*dialog, 9, 1, &centre);
    EXPECT_EQ(dialog->GetNavigator()->GetLoupeCenter(), centre);
    wxPoint ignored(5, 5);
    // With the flag 0 the position does not apply, and the centre set before has to stay.
    PreviewEvent(*dialog, 9, 0, &ignored);
    EXPECT_EQ(dialog->GetNavigator()->GetLoupeCenter(), centre) << "a centre that does not apply";
}

// The pin button arms a tool whose release pins the loupe where it ends over
// the image; beside the image, or pressed again, it lets the loupe follow.
TEST_F(Rinmoor2DialogKeysTest, PinToolPinsTheLoupeWhereItIsReleased) {
    const wxString tool = "Rinmoor_2_0.Ctrl.View.Pin";
    Navigator* navigator = dialog->GetNavigator();
    Preview* preview = dialog->GetPreview();
    int scale[2] = {0, 0};
    // The loupe has to be showing before the pin button is tried.
    PreviewEvent(*dialog, 1, 1, scale);
    ASSERT_TRUE(navigator->IsInLoupeMode());
    const int pinId = dialog->FindControlId(tool);
    ASSERT_NE(pinId, wxID_NONE);
    // Presses the pin button by sending its click to the navigator, not to the dialog, with the
    // button itself as the sender.
    const auto pin = [&] {
        wxCommandEvent event(wxEVT_COMMAND_BUTTON_CLICKED, pinId);
        event.SetEventObject(navigator->GetPinButton());
        navigator->GetEventHandler()->ProcessEvent(event);
    };
    wxPoint at(60, 40);

    pin();
    EXPECT_TRUE(navigator->IsInPinMode());
    EXPECT_TRUE(preview->IsInMouseModeTool());
    // The flag 0 marks a release beside the image: the tool ends all the same, but nothing is
    // pinned.
    PreviewEvent(*dialog, 6, 0, &at, tool);
    EXPECT_FALSE(navigator->IsInPinMode());
    EXPECT_FALSE(navigator->IsPinned()) << "released beside the image";
    EXPECT_FALSE(preview->IsInMouseModeTool());

    pin();
    // An event of kind 5 comes before the release and must leave the tool armed; the kind 6 after
    // it pins the loupe at that point.
    PreviewEvent(*dialog, 5, 1, &at, tool);
    EXPECT_TRUE(navigator->IsInPinMode()) << "only the release ends the tool";
    PreviewEvent(*dialog, 6, 1, &at, tool);
    EXPECT_TRUE(navigator->IsPinned());
    EXPECT_EQ(navigator->GetLoupeCenter(), at);
    EXPECT_FALSE(preview->IsInMouseModeTool());

    // Pinned: the button only unpins.
    pin();
    // The loupe is still pinned from the release above, so this press frees it and does not arm
    // the tool again.
    EXPECT_FALSE(navigator->IsPinned());
    EXPECT_FALSE(navigator->IsInPinMode());
    EXPECT_FALSE(preview->IsInMouseModeTool());

    // Armed: the button ends the tool.
    pin();
    pin();
    // Of the two presses the first arms the tool and the second disarms it; with no release in
    // between, nothing gets pinned.
    EXPECT_FALSE(navigator->IsInPinMode());
    EXPECT_FALSE(navigator->IsPinned());
    EXPECT_FALSE(preview->IsInMouseModeTool());
}

}  // namespace rinmoor_keys_test
