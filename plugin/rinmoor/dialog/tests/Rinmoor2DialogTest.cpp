/*
 * Drives the whole dialog with faked host data: the tests open it, act on it through button
 * clicks, posted events or direct calls, and read the outcome from its accessors and the Session's
 * parameters. Preferences and parameters must be in place before Open, which already restores
 * stored state and, with AutoLoad=1, leads to a measurement. RunModal performs an action while the
 * dialog's modal loop runs and returns the end code. Work on other threads is awaited with
 * WaitFor, so a check made after it sees the finished state.
 */
#include "plugin/rinmoor/dialog/Rinmoor2Dialog.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include <wx/bookctrl.h>
#include <wx/filefn.h>
#include <wx/panel.h>

#include "classic/panels/IconButtons.h"
#include "classic/preview/PreviewChildObject.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/PreviewChildRect.h"
#include "classic/preview/control/Preview.h"
#include "classic/preview/filtering/FilterThreadManager.h"
#include "classic/preview/navigator/Navigator.h"
#include "plugin/rinmoor/dialog/tests/DialogTesting.h"
#include "plugin/rinmoor/dialog/tests/FakeActionSuites.h"
#include "plugin/rinmoor/filter/ProfilePaths.h"

namespace rinmoor_dialog_test {

using namespace rinmoor_dialog_testing;

const char kNoAuto[] = "AutoLoad=0\n";
// With this preference the dialog is already measuring when RunModal performs its action. Tests
// that need an idle dialog use kNoAuto or wait for IsMeasuring to turn false.
const char kAuto[] = "AutoLoad=1\n";
const char kRects[] = "Rinmoor_2_0.Ctrl.NR.msr.Rect.";
const char kStatusParam[] = "profile_status";

wxString Status(const DynamicParametersExt& params) {
    return params.GetStringParam(kStatusParam);
}

// There is no SetUp: a test relies on the one before it having restored the shared smartLayerMode
// and the fake suites in TearDown.
class Rinmoor2DialogTest : public ::testing::Test {
protected:
    void TearDown() override {
        smartLayerMode = false;
        rinmoor_fake_actions::Reset();
    }
};

TEST_F(Rinmoor2DialogTest, EndCodes) {
    struct Case {
        int button;
        bool smart;
        bool disableBrush;
        int layer;
        int expected;
    };
    // Apply ends with 5103 only when Layer is 1, the layer is not smart and the brush is not
    // disabled; otherwise it ends with 5100. The Cancel row has Layer=1 as well, to show that the
    // preference does not alter 5101.
    const Case cases[] = {
        {Rinmoor2Dialog::ResultApply, false, false, 0, 5100},
        {Rinmoor2Dialog::ResultApply, false, false, 1, 5103},
        {Rinmoor2Dialog::ResultApply, true, false, 1, 5100},
        {Rinmoor2Dialog::ResultApply, false, true, 1, 5100},
        {Rinmoor2Dialog::ResultCancel, false, false, 1, 5101},
        {Rinmoor2Dialog::ResultBrush, false, false, 0, 5102},
    };
    for (const Case& c : cases) {
        // The smart object warning is switched off because the smart row would otherwise stop at a
        // message box during Open.
        Environment env(std::string(kNoAuto) + "Layer=" + std::to_string(c.layer) +
                        "\nshowWarningSmartObject=0\n");
        Session run;
        rinmoor_fake_actions::state.smart = c.smart;
        run.host.Record()->sSPBasic = &rinmoor_fake_actions::basic;
        if (c.disableBrush) {
            // The parameter has to be set before Open to stand for what the host hands over. It
            // forbids the brush and also turns the 5103 of a layer run into 5100.
            run.params.SetBoolParam("disable_brush", true, false);
        }
        auto dialog = run.Open();
        EXPECT_EQ(smartLayerMode, c.smart);
        EXPECT_EQ(rinmoor_fake_actions::state.acquired, 0) << "the suites are released";
        EXPECT_EQ(dialog->IsBrushAllowed(), !c.smart && !c.disableBrush);
        const int code = RunModal(*dialog, [&] { Click(*dialog, c.button); });
        EXPECT_EQ(code, c.expected) << c.button << " smart " << c.smart << " layer " << c.layer;
    }
}

TEST_F(Rinmoor2DialogTest, EscapeCancelsAndReturnApplies) {
    Environment env(kNoAuto);
    Session run;
    auto dialog = run.Open();
    // The two keys are represented by their menu commands, sent straight to the dialog's handler,
    // so the test does not depend on keyboard focus.
    wxCommandEvent escape(wxEVT_COMMAND_MENU_SELECTED, 5110);
    EXPECT_EQ(RunModal(*dialog, [&] { dialog->GetEventHandler()->ProcessEvent(escape); }), 5101);
    wxCommandEvent enter(wxEVT_COMMAND_MENU_SELECTED, 5117);
    // The same dialog runs modally a second time, so an end code left over from the Escape run
    // would show up here.
    EXPECT_EQ(RunModal(*dialog, [&] { dialog->GetEventHandler()->ProcessEvent(enter); }), 5100);
}

// OK while preview work runs closes once the work is done, with the code of
// the first press; later presses are ignored.
TEST_F(Rinmoor2DialogTest, CloseWaitsForRunningWork) {
    Environment env(kAuto);
    Session run;
    auto dialog = run.Open();
    bool pendingSeen = false;
    const int code = RunModal(*dialog, [&] {
        // A failed ASSERT inside the lambda leaves only the lambda. pendingSeen then stays false,
        // and the check after RunModal fails as well.
        ASSERT_TRUE(dialog->IsMeasuring());
        ASSERT_TRUE(dialog->GetThreadManager()->IsRunning());
        Click(*dialog, Rinmoor2Dialog::ResultApply);
        // The first click does not close the dialog but records 5100 as the pending end. The
        // Cancel that follows would make it 5101 if later presses could replace it.
        pendingSeen = dialog->GetPendingEnd() == 5100;
        Click(*dialog, Rinmoor2Dialog::ResultCancel);
    });
    EXPECT_TRUE(pendingSeen);
    EXPECT_EQ(code, 5100);
    EXPECT_TRUE(dialog->HasProfile()) << "the measurement finished before the close";
    EXPECT_FALSE(dialog->IsMeasuring());
    EXPECT_TRUE(wxFileExists(getLastProfilePath()))
        << "the profile measured while OK waited is the last profile";
}

TEST_F(Rinmoor2DialogTest, AutomaticProfileAtOpen) {
    Environment env(kAuto);
    Session run;
    auto dialog = run.Open();
    RunModal(*dialog, [&] {
        // The click waits until the measurement is over; clicked earlier, it would take the
        // pending path that CloseWaitsForRunningWork covers.
        lumo::guitest::WaitFor([&] { return !dialog->IsMeasuring(); }, 60.0);
        Click(*dialog, Rinmoor2Dialog::ResultApply);
    });
    EXPECT_TRUE(dialog->HasProfile());
    EXPECT_NE(run.params.GetProfileParam("profile"), nullptr);
    // The revision counts applied profiles: it is 0 after a normal opening, and the single
    // automatic profile makes it 1.
    EXPECT_EQ(run.params.GetIntParam("profile_rev"), 1);
    EXPECT_EQ(run.params.GetDoubleParam("profile_progress"), 1.0);
    EXPECT_EQ(Status(run.params), "Automatic profile applied");
    EXPECT_GT(dialog->GetRectList()->GetCount(), 0u) << "the chosen squares are shown";
}

// A host that refuses the pixels fails the measurement visibly, and an OK
// waiting behind it closes the dialog.
TEST_F(Rinmoor2DialogTest, RefusedPixelsFailTheMeasurement) {
    Environment env(kAuto);
    Session run;
    // The refusal must be in place before Open, because the automatic measurement asks for its
    // pixels without further action from the test.
    run.host.RefuseRequests(-1);
    auto dialog = run.Open();
    const int code = RunModal(
        *dialog, [&] { Click(*dialog, Rinmoor2Dialog::ResultApply); }, 60);
    EXPECT_EQ(code, 5100) << "the pending OK closed the dialog";
    EXPECT_FALSE(dialog->IsMeasuring());
    EXPECT_FALSE(dialog->HasProfile());
    // The failure must not leave a profile among the parameters, where it would be taken for a
    // valid result.
    EXPECT_EQ(run.params.GetProfileParam("profile"), nullptr);
    EXPECT_EQ(Status(run.params), "Failed to apply automatic profile");
}

// Completions arriving while one is handled wait for their turn: the
// measurement ends once, with one new profile.
TEST_F(Rinmoor2DialogTest, CompletionsDoNotNest) {
    Environment env(kAuto);
    Session run;
    auto dialog = run.Open();
    RunModal(*dialog, [&] {
        for (int i = 0; i < 8; ++i) {
            wxCommandEvent extra(wxEVT_COMMAND_ENTER, Rinmoor2Dialog::IdFiltered);
            // AddPendingEvent only queues, so the eight extra completions are handled by the event
            // loop during the wait, mixed with the real ones. Had each of them ended the
            // measurement, profile_rev would be above 1.
            dialog->GetEventHandler()->AddPendingEvent(extra);
        }
        lumo::guitest::WaitFor([&] { return !dialog->IsMeasuring(); }, 60.0);
        Click(*dialog, Rinmoor2Dialog::ResultCancel);
    });
    EXPECT_TRUE(dialog->HasProfile());
    EXPECT_EQ(run.params.GetIntParam("profile_rev"), 1);
}

TEST_F(Rinmoor2DialogTest, ManualRectanglesStopAtTheFeatureSetSize) {
    Environment env(kNoAuto);
    Session run(600, 400);
    auto dialog = run.Open();
    // The answerer has to exist before the rectangle that goes over the maximum, whose message box
    // would otherwise block the modal loop.
    MessageAnswerer answer(5100);
    RunModal(*dialog, [&] {
        for (int i = 0; i < Rinmoor2Dialog::kMaxRects; ++i) {
            // Squares of 32 pixels stand 36 apart, sixteen to a row. The last column ends at 15 *
            // 36 + 32 = 572, inside the 600-pixel width, and no two touch, so none can be turned
            // down for its position.
            EXPECT_NE(dialog->AddMeasureRect(wxRect((i % 16) * 36, (i / 16) * 36, 32, 32)), nullptr)
                << i;
        }
        // This one lies inside the image as well, so it is the full count that makes
        // AddMeasureRect return null.
        EXPECT_EQ(dialog->AddMeasureRect(wxRect(0, 300, 32, 32)), nullptr);
        EXPECT_EQ(answer.answered, 1) << "the refusal is explained";
        rinmoor2_FeatureSet set{};
        EXPECT_EQ(dialog->FillFeatureSet(&set), 0);
        EXPECT_EQ(set.count, Rinmoor2Dialog::kMaxRects);
        // Measuring with a completely full set checks the upper bound through the engine too, not
        // only in FillFeatureSet.
        Control(*dialog, "Rinmoor_2_0.Ctrl.NR.msr.man.Measure", wxEVT_COMMAND_BUTTON_CLICKED);
        lumo::guitest::WaitFor([&] { return !dialog->IsMeasuring(); }, 60.0);
        Click(*dialog, Rinmoor2Dialog::ResultCancel);
    });
    EXPECT_EQ(dialog->GetRectList()->GetCount(), size_t(Rinmoor2Dialog::kMaxRects));
    EXPECT_TRUE(dialog->HasProfile());
    EXPECT_EQ(Status(run.params), "Manual profile applied");
}

// The rectangle tool draws on the preview: press, drag, release; the tool
// then ends and the drawn rectangle is selected.
TEST_F(Rinmoor2DialogTest, RectangleToolDrawsFromPressToRelease) {
    Environment env(kNoAuto);
    Session run;
    auto dialog = run.Open();
    const wxString tool = "Rinmoor_2_0.Ctrl.NR.msr.man.Add";
    Control(*dialog, tool, wxEVT_COMMAND_BUTTON_CLICKED);
    ASSERT_TRUE(dialog->GetPreview()->IsInMouseModeTool());
    EXPECT_EQ(dialog->GetPreview()->GetToolName(), tool);
    // Sends one step of the gesture as the preview would: 4 is the press, 5 a drag and 6 the
    // release. The event carries the address of the lambda's own copy of the point, which is valid
    // only because ProcessEvent returns after handling; a queued event would hold a dangling
    // pointer.
    auto gesture = [&](int kind, wxPoint at) {
        wxCommandEvent event(wxEVT_COMMAND_ENTER, Rinmoor2Dialog::IdPreview);
        event.SetInt(kind);
        event.SetString(tool);
        event.SetExtraLong(1);
        event.SetClientData(&at);
        dialog->GetEventHandler()->ProcessEvent(event);
    };
    gesture(4, wxPoint(20, 30));
    gesture(5, wxPoint(50, 50));
    gesture(5, wxPoint(80, 90));
    gesture(6, wxPoint(80, 90));
    ASSERT_EQ(dialog->GetRectList()->GetCount(), 1u);
    const auto* rect = dynamic_cast<const PreviewChildRect*>(*dialog->GetRectList()->begin());
    ASSERT_NE(rect, nullptr);
    const wxRect drawn = rect->GetSelectionRect();
    EXPECT_EQ(drawn.GetTopLeft(), wxPoint(20, 30));
    // From (20, 30) to (80, 90) is 60 in each direction. The comparison is "at least", leaving
    // open whether the end pixel belongs to the rectangle.
    EXPECT_GE(drawn.width, 60);
    EXPECT_GE(drawn.height, 60);
    EXPECT_TRUE((*dialog->GetRectList()->begin())->IsSelected());
    EXPECT_FALSE(dialog->GetPreview()->IsInMouseModeTool()) << "the tool ends at the release";
}

TEST_F(Rinmoor2DialogTest, EmptyFeatureSetIsRefused) {
    Environment env(kNoAuto);
    Session run;
    auto dialog = run.Open();
    rinmoor2_FeatureSet set{};
    // A count of 5 is planted so that the 0 afterwards proves FillFeatureSet cleared it, and did
    // not merely leave it alone, when it refused with 513.
    set.count = 5;
    EXPECT_EQ(dialog->FillFeatureSet(&set), 513);
    EXPECT_EQ(set.count, 0);
}

// A re-opened smart filter brings its stored rectangles back, bounded by what
// the store holds and what a measurement takes, whatever the count says.
TEST_F(Rinmoor2DialogTest, StoredRectanglesComeBackBounded) {
    struct Case {
        long count;
        int stored;
        size_t expected;
    };
    // The rectangles sit at even indices only. A count of 3 covers 0, 1 and 2 and finds two of
    // them; a count of 2 finds only index 0. INT_MAX finds the three that exist, LONG_MAX finds
    // none, and 200 reaches all 70 stored but stops at 64. The count is thus an upper bound for
    // the indices and not a number to trust or allocate for.
    const Case cases[] = {{3, 3, 2}, {INT_MAX, 3, 3}, {LONG_MAX, 0, 0}, {200, 70, 64}, {2, 5, 1}};
    for (const Case& c : cases) {
        Environment env("showWarningSmartObject=0\nShowWarningSLImgSizeChange=0\n");
        Session run(400, 300);
        rinmoor_fake_actions::state.smart = true;
        run.host.Record()->sSPBasic = &rinmoor_fake_actions::basic;
        run.params.SetIntParam("profile_is_auto", 0, false);
        run.params.SetIntParam("Rinmoor_2_0.Ctrl.NR.msr.RectCnt", c.count, false);
        for (int i = 0; i < c.stored; ++i) {
            // Doubling the index leaves gaps, so restoring has to skip a missing rectangle and go
            // on. With at most 70 rectangles the highest index is 138, so the remainder never
            // makes two share a name.
            run.params.SetRectParam(wxString::Format("%s%d", kRects, i * 2 % 200),
                                    wxRect(i % 10 * 20, i / 10 * 20, 20, 20));
        }
        auto dialog = run.Open();
        EXPECT_EQ(dialog->GetRectList()->GetCount(), c.expected) << c.count;
        EXPECT_EQ(dialog->GetStep(), 1) << "a re-opened filter starts in the reduce step";
        // The state is 0 even for the row that restores nothing; a run that drops the stored state
        // reports -1 instead.
        EXPECT_EQ(dialog->GetRectState(), 0);
    }
}

TEST_F(Rinmoor2DialogTest, StoredRectanglesFollowTheImageSize) {
    Environment env("showWarningSmartObject=0\nShowWarningSLImgSizeChange=0\n");
    Session run(200, 150);
    rinmoor_fake_actions::state.smart = true;
    run.host.Record()->sSPBasic = &rinmoor_fake_actions::basic;
    run.params.SetIntParam("profile_is_auto", 0, false);
    run.params.SetIntParam("Rinmoor_2_0.Ctrl.NR.msr.RectCnt", 1, false);
    run.params.SetSizeParam("Rinmoor_2_0.Ctrl.NR.msr.Rect.ImgSize", wxSize(400, 300));
    // Odd numbers show the rounding: at half size, 101, 61, 41 and 33 become 50, 30, 20 and 16,
    // each cut off and not rounded up.
    run.params.SetRectParam(wxString(kRects) + "0", wxRect(101, 61, 41, 33));
    auto dialog = run.Open();
    ASSERT_EQ(dialog->GetRectList()->GetCount(), 1u);
    const auto* rect = dynamic_cast<const PreviewChildRect*>(*dialog->GetRectList()->begin());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetSelectionRect(), wxRect(50, 30, 20, 16));
    rinmoor2_FeatureSet set{};
    ASSERT_EQ(dialog->FillFeatureSet(&set), 0);
    EXPECT_EQ(set.rects[0].x, 50) << "the drawn rectangle is measured, not its margin";
    EXPECT_EQ(set.rects[0].width, 20);
}

TEST_F(Rinmoor2DialogTest, NormalRunDropsStoredState) {
    Environment env(kNoAuto);
    Session run;
    run.params.SetIntParam("profile_rev", 5, false);
    run.params.SetIntParam("Rinmoor_2_0.Ctrl.NR.msr.RectCnt", 2, false);
    run.params.SetRectParam(wxString(kRects) + "0", wxRect(0, 0, 20, 20));
    // Index 9 lies outside the stored count of 2, so a removal that trusted the count would leave
    // it behind for a later run.
    run.params.SetRectParam(wxString(kRects) + "9", wxRect(0, 0, 20, 20));
    // Both methods start from values other than the expected 0, so the checks at the end fail if
    // the opening leaves them as they were.
    run.params.SetIntParam("Rinmoor_2_0.Ctrl.NR.msr.method", 7, false);
    run.params.SetIntParam("Rinmoor_2_0.Ctrl.NR.rmv.method", -1, false);
    auto dialog = run.Open();
    EXPECT_EQ(run.params.GetIntParam("profile_rev"), 0);
    EXPECT_EQ(dialog->GetRectState(), -1);
    EXPECT_TRUE(dialog->GetRectList()->IsEmpty());
    long value = 0;
    EXPECT_FALSE(run.params.GetIntParam("Rinmoor_2_0.Ctrl.NR.msr.RectCnt", &value));
    wxRect stale;
    EXPECT_FALSE(run.params.GetRectParam(wxString(kRects) + "9", &stale))
        << "a stale rectangle past the count goes too";
    EXPECT_EQ(run.params.GetIntParam("Rinmoor_2_0.Ctrl.NR.msr.method"), 0);
    EXPECT_EQ(run.params.GetIntParam("Rinmoor_2_0.Ctrl.NR.rmv.method"), 0);
}

// A view built on its own: the given width, 186 high, over the given record,
// in the given parent and under the given name; it becomes the dialog's
// navigator, so its pin button, in loupe mode, reaches the dialog's view
// handler.
TEST_F(Rinmoor2DialogTest, CreateViewBuildsTheDialogsNavigator) {
    Environment env(kNoAuto);
    Session run;
    auto dialog = run.Open();
    FakeHost other;
    // A document of 96x64 lets the filter rectangle show which record the navigator reads: this
    // one or the Session's.
    NoisyDocument(other, 96, 64);
    // No delete is needed: a wx window destroys its children, so the dialog takes the panel along
    // and the panel takes the view.
    auto* parent = new wxPanel(dialog.get());
    Navigator* view =
        dialog->CreateView(parent, 250, other.Record(), run.filter.get(), "Rinmoor_2_0.Ctrl.View");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(dialog->GetNavigator(), view);
    EXPECT_EQ(view->GetParent(), parent);
    EXPECT_EQ(view->GetSize(), wxSize(250, 186));
    EXPECT_EQ(view->GetName(), "Rinmoor_2_0.Ctrl.View");
    EXPECT_EQ(view->GetInnerPreview()->GetFilterRect(), wxRect(0, 0, 96, 64)) << "the given record";

    const int pin = view->GetPinButton()->GetId();
    // CreateView must also enter the view's controls in the dialog's name table, under the view's
    // name plus a suffix, because that is how the dialog tells by id which control sent a command.
    const auto name = dialog->GetControlNames().find(pin);
    ASSERT_NE(name, dialog->GetControlNames().end());
    EXPECT_EQ(name->second, "Rinmoor_2_0.Ctrl.View.Pin");
    view->SetMode(true, false);
    wxCommandEvent click(wxEVT_COMMAND_BUTTON_CLICKED, pin);
    // A hand-made event has no sender, so the button is filled in as in a real click.
    click.SetEventObject(view->GetPinButton());
    // The event starts at the button, and command events travel up through the parents, so it
    // reaches the dialog by the same way as a real click.
    view->GetPinButton()->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(view->IsInPinMode()) << "the pin button arms the pin tool of this navigator";
}

TEST_F(Rinmoor2DialogTest, StepSwitchShowsTheOverlayOfTheStep) {
    Environment env(kNoAuto);
    Session run;
    auto dialog = run.Open();
    const wxString step = "Rinmoor_2_0.Ctrl.NR.stp";
    ASSERT_NE(dialog->FindControlId(step), wxID_NONE);
    Control(*dialog, step, wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGED, 1);
    EXPECT_EQ(dialog->GetStep(), 1);
    // The unknown page is sent while step 1 is active; from step 0, a wrong fallback to the first
    // page would go unnoticed.
    Control(*dialog, step, wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGED, 7);
    EXPECT_EQ(dialog->GetStep(), 1) << "an unknown page changes nothing";
    Control(*dialog, step, wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGED, 0);
    EXPECT_EQ(dialog->GetStep(), 0);
}

TEST_F(Rinmoor2DialogTest, BrokenAndMissingProfiles) {
    Environment env(kNoAuto);
    Session run;
    auto dialog = run.Open();
    const std::string broken = env.folder.file("broken.rinmoor");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before LoadProfile opens the file.
    std::ofstream(broken) << "not a profile";
    MessageAnswerer answer(5100);
    RunModal(*dialog, [&] {
        dialog->LoadProfile(-1, broken);
        EXPECT_EQ(answer.answered, 1);
        dialog->LoadProfile(-1, env.folder.file("missing.rinmoor"));
        EXPECT_EQ(answer.answered, 2);
        // With -1 the path names the file, and a failure is reported to the user. With -2 the last
        // profile is meant and no path is needed; its absence is normal on a first run, so the
        // number of messages stays at 2.
        dialog->LoadProfile(-2, wxString());
        EXPECT_EQ(answer.answered, 2) << "a missing last profile is passed over quietly";
        Click(*dialog, Rinmoor2Dialog::ResultCancel);
    });
    EXPECT_FALSE(dialog->HasProfile());
    EXPECT_EQ(run.params.GetProfileParam("profile"), nullptr);
}

// A measured profile saved under a name and loaded again comes back whole,
// and the file goes to the front of the recent list.
TEST_F(Rinmoor2DialogTest, SavedProfileLoadsAgain) {
    Environment env(kAuto);
    Session run;
    auto dialog = run.Open();
    const std::string file = env.folder.file("profiles/saved.rinmoor");
    RunModal(*dialog, [&] {
        // There is nothing to save before the measurement has delivered its profile.
        lumo::guitest::WaitFor([&] { return !dialog->IsMeasuring(); }, 60.0);
        dialog->SaveProfile(file);
        // Resetting drops the measured profile first, so the one found at the end can only have
        // come from the file.
        Control(*dialog, "Rinmoor_2_0.Ctrl.NR.msr.Rst", wxEVT_COMMAND_BUTTON_CLICKED);
        EXPECT_FALSE(dialog->HasProfile());
        dialog->LoadProfile(-1, file);
        Click(*dialog, Rinmoor2Dialog::ResultCancel);
    });
    EXPECT_TRUE(dialog->HasProfile());
    ASSERT_FALSE(dialog->GetRecentProfiles().IsEmpty());
    EXPECT_EQ(dialog->GetRecentProfiles()[0], file);
    EXPECT_EQ(run.params.GetIntParam("profile_rev"), 1) << "reset to 0, then one load";
}

// Closing the dialog while its preview and measurement work runs tears the
// windows down before what they use.
TEST_F(Rinmoor2DialogTest, CloseWhileFiltering) {
    Environment env(kAuto);
    Session run;
    // Each round handles events once more than the round before, 0, 1 and 2 times, so the dialog
    // goes away at different points of the running work. The Session is shared, so its filter and
    // parameters must survive each of these ends.
    for (int round = 0; round < 3; ++round) {
        auto dialog = run.Open();
        // Show is used and not RunModal, so that the test itself decides when the dialog is
        // destroyed.
        dialog->Show();
        lumo::guitest::WaitFor([&] { return dialog->GetThreadManager()->IsRunning(); }, 10.0);
        for (int flush = 0; flush < round; ++flush) {
            lumo::guitest::Flush();
        }
        dialog.reset();
    }
    // Events still queued after the last dialog has gone are handled here, so a late one aimed at
    // a destroyed window fails in this test and not in the next.
    lumo::guitest::Flush();
}

}  // namespace rinmoor_dialog_test
