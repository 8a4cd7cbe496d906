// The details display: the slider set it starts with, values shown on both sets and read back,
// switching sets with and without an event, enabling by state, focus walking past muted
// sliders, its buttons' parameters and its framed ground.
#include <gtest/gtest.h>

#include <wx/config.h>
#include <wx/dcmemory.h>
#include <wx/memconf.h>

#include <memory>

#include "classic/controls/Slider.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/IconButtons.h"
#include "classic/panels/RadioButtonBar.h"
#include "classic/panels/TextualButton.h"
#include "plugin/pellow/src/app/ParameterStore.h"
#include "plugin/pellow/src/controls/CPDetailsdisplay.h"
#include "plugin/pellow/src/controls/IconicColourButton.h"

namespace {

// The position in this table is the slider number used throughout the tests. The first four labels
// also make up the short set, so a number from 0 to 3 means the same quantity in both sets, and 4
// to 9 exist only in the full one.
const char* const kDetailsLabels[] = {"Brightness", "Contrast", "Saturation", "Structure", "Shadow",
                                      "Warmth",     "Red ",     "Green ",     "Blue ",     "Hue"};

// The outline is stroked by the toolkit, which may shade its pixels by a few levels.
bool NearDetailsPen(const wxColour& c) {
    // Accepts 40 with four levels either way, which keeps the pen apart from the ground (27) and
    // the edge images (16) that the paint test looks for.
    const auto near = [](int v) { return v >= 36 && v <= 44; };
    return near(c.Red()) && near(c.Green()) && near(c.Blue());
}

// Puts an in-memory store in place of the process-wide preferences for one test and hands the
// previous one back at the end. The destructor's body runs before the members are destroyed, so
// the global pointer never refers to a deleted store.
struct DetailsBench {
    DetailsBench() { previous = wxConfigBase::Set(preferences.get()); }
    ~DetailsBench() { wxConfigBase::Set(previous); }
    CPDetailsdisplay* Make() {
        wxArrayString all;
        wxArrayString bcs;
        for (int i = 0; i < 10; ++i) {
            all.Add(kDetailsLabels[i]);
            if (i < 4) {
                bcs.Add(kDetailsLabels[i]);
            }
        }
        // The display is a child of the frame, which destroys it; tests must not delete it through
        // a smart pointer of their own.
        return new CPDetailsdisplay(frame.frame(), wxNewId(), all, bcs, &store, nullptr, nullptr,
                                    &ids, wxDefaultPosition, wxSize(240, -1), 0,
                                    "lumo::Velm.Detailsdisplay", "lumo::Velm", "Detailsdisplay");
    }
    std::unique_ptr<wxMemoryConfig> preferences = std::make_unique<wxMemoryConfig>();
    wxConfigBase* previous = nullptr;
    lumo::guitest::TestFrame frame{wxSize(300, 700)};
    pellow::ParameterStore store;
    Hash_IntString ids;
};

// Only a stored 1 opens the full set: a missing key, 0 and 5 all give the short one. The sets are
// told apart by their parent windows, and IsShown reads each window's own flag, so the frame need
// not be on screen.
TEST(CPDetailsdisplay, StartsOnTheSetTheLayoutPreferenceNames) {
    struct Case {
        long stored;  // -1: no key
        bool all;
    };
    for (const Case c : {Case{-1, false}, Case{1, true}, Case{5, false}, Case{0, false}}) {
        DetailsBench bench;
        if (c.stored >= 0) {
            // Written before Make, because the set is checked straight after construction with no
            // further call to load it.
            bench.preferences->Write("CollapsedExpandedState", c.stored);
        }
        CPDetailsdisplay* display = bench.Make();
        EXPECT_EQ(display->ShowsAllSliders(), c.all) << c.stored;
        EXPECT_EQ(display->AllSliders()[0]->GetParent()->IsShown(), c.all);
        EXPECT_EQ(display->BcsSliders()[0]->GetParent()->IsShown(), !c.all);
    }
}

TEST(CPDetailsdisplay, SlidersHaveTheirRangesAndMuteBoxes) {
    DetailsBench bench;
    CPDetailsdisplay* display = bench.Make();
    // Asserted, not expected, since the loop below would index past the end of a shorter set.
    ASSERT_EQ(display->AllSliders().size(), 10u);
    ASSERT_EQ(display->BcsSliders().size(), 4u);
    for (int i = 0; i < 10; ++i) {
        const Slider* slider = display->AllSliders()[i];
        // Hue, the last of the full set, runs from -180 to 180 and the others from -100 to 100.
        // The short set ends with Structure, so its last slider keeps 100.
        EXPECT_EQ(slider->GetMax(), i == 9 ? 180 : 100) << i;
        EXPECT_EQ(slider->GetMin(), -slider->GetMax()) << i;
        // The sliders share the display's id, so an event's id alone cannot tell which slider it
        // came from.
        EXPECT_EQ(slider->GetId(), display->GetId());
        EXPECT_TRUE(slider->IsChecked());
    }
    EXPECT_EQ(display->BcsSliders()[3]->GetMax(), 100);
}

TEST(CPDetailsdisplay, ValuesReachBothSetsAndReadBackFromTheShownOne) {
    DetailsBench bench;
    CPDetailsdisplay* display = bench.Make();
    // Values are cut towards zero, not rounded: 42.9 gives 42 and -7.6 gives -7. The last argument
    // is the validity, and the numbers -1 and 10 lie just outside the ten sliders and must be
    // ignored.
    display->SetTextEditValue(5, 42.9, true);
    display->SetTextEditValue(2, -7.6, false);
    display->SetTextEditValue(0, 12.0, true);
    display->SetTextEditValue(-1, 50, true);
    display->SetTextEditValue(10, 50, true);
    EXPECT_EQ(display->AllSliders()[5]->GetValue(), 42);
    EXPECT_EQ(display->AllSliders()[2]->GetValue(), -7);
    EXPECT_EQ(display->BcsSliders()[2]->GetValue(), -7);
    EXPECT_FALSE(display->BcsSliders()[2]->IsValid());

    // Only the short set's first slider differs from the full set's, so the source shows.
    display->BcsSliders()[0]->SetValue(30, false, true);
    const wxArrayString shortTexts = display->GetTextEditValues();
    // Entry 0 is the "Global" text, so slider i is read at i + 1. Slider 2 was set as not valid
    // and reads "X" instead of -7; slider 5 has no place in the short set, yet its 42 is still
    // reported.
    ASSERT_EQ(shortTexts.size(), 11u);
    EXPECT_EQ(shortTexts[0], "Global");
    EXPECT_EQ(shortTexts[1], "30");
    EXPECT_EQ(shortTexts[3], "X");
    EXPECT_EQ(shortTexts[6], "42");
    display->ShowAllSliders(true);
    EXPECT_EQ(display->GetTextEditValues()[1], "12");
}

TEST(CPDetailsdisplay, SwitchingSetsTellsTheHandlerOnlyOnAChange) {
    DetailsBench bench;
    CPDetailsdisplay* display = bench.Make();
    std::vector<int> sent;
    display->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        EXPECT_EQ(event.GetString(), "lumo::Velm.Detailsdisplay");
        sent.push_back(event.GetInt());
    });
    // The first call changes the set and sends -1, the second finds it already shown and sends
    // nothing, and setCollapsedExpanded goes back to the short set silently. That leaves one event
    // in all.
    display->ShowAllSliders(true);
    display->ShowAllSliders(true);
    display->setCollapsedExpanded(0);
    lumo::guitest::Flush();
    EXPECT_EQ(sent, std::vector<int>{-1});
    EXPECT_FALSE(display->ShowsAllSliders());

    // The bar is moved first and the click is then made by hand. The event carries no number of
    // its own, so the 1 told to the handler cannot have come from it.
    display->GetSliderSetBar()->SetSelection(1);
    wxCommandEvent clicked(wxEVT_COMMAND_RADIOBOX_SELECTED, CPDetailsdisplay::kSliderSetBarId);
    display->GetSliderSetBar()->GetEventHandler()->ProcessEvent(clicked);
    EXPECT_EQ(sent, (std::vector<int>{-1, 1})) << "a click is told at once";
    EXPECT_TRUE(display->AllSliders()[0]->GetParent()->IsShown());
}

TEST(CPDetailsdisplay, EnablingFollowsTheGlobalOrSelectiveState) {
    DetailsBench bench;
    CPDetailsdisplay* display = bench.Make();
    EXPECT_FALSE(display->GetColourButton()->IsEnabled()) << "global at start";
    // The result is not the state asked for: Enable(false) returns true in the global state, where
    // the sliders stay usable, and Enable(true) returns false in the selective state below.
    EXPECT_TRUE(display->Enable(false));
    EXPECT_TRUE(display->GetSliderSetBar()->IsEnabled());
    EXPECT_TRUE(display->AllSliders()[7]->IsEnabled());
    EXPECT_TRUE(display->GetResetButton()->IsEnabled());
    EXPECT_FALSE(display->GetEyedropperButton()->IsEnabled());

    // In the selective state Enable(false) does reach the bar, the sliders and the reset button,
    // and Enable(true) also frees the colour and eyedropper buttons, which the global state keeps
    // disabled.
    display->setGlobalSelectiveState(false);
    EXPECT_FALSE(display->isGlobalState());
    display->Enable(false);
    EXPECT_FALSE(display->GetSliderSetBar()->IsEnabled());
    EXPECT_FALSE(display->BcsSliders()[1]->IsEnabled());
    EXPECT_FALSE(display->GetResetButton()->IsEnabled());
    EXPECT_FALSE(display->Enable(true));
    EXPECT_TRUE(display->GetColourButton()->IsEnabled());
    EXPECT_TRUE(display->GetEyedropperButton()->IsEnabled());
}

TEST(CPDetailsdisplay, FocusWalksRoundAndPassesMutedSliders) {
    DetailsBench bench;
    CPDetailsdisplay* display = bench.Make();
    // Keyboard focus needs a window that is on screen, so this test shows the frame; focusedAfter
    // then flushes the events before asking who has the focus.
    ASSERT_TRUE(bench.frame.Show());
    const auto& all = display->AllSliders();
    const auto& bcs = display->BcsSliders();
    const auto focusedAfter = [&](wxWindow* from, bool next) {
        if (next) {
            display->moveFocusToNextSlider(from);
        } else {
            display->moveFocusToPrevSlider(from);
        }
        lumo::guitest::Flush();
        return wxWindow::FindFocus();
    };
    EXPECT_EQ(focusedAfter(bcs[3], true), bcs[0]) << "short set round";
    EXPECT_EQ(focusedAfter(bcs[0], false), bcs[3]);
    display->ShowAllSliders(true);
    lumo::guitest::Flush();
    EXPECT_EQ(focusedAfter(all[9], true), all[0]);
    EXPECT_EQ(focusedAfter(all[0], false), all[9]);
    // With 6 and 7 switched off, the step from 5 must land on 8 and the step back from 8 on 5, so
    // a whole run of muted sliders is passed at once.
    all[6]->SetState(false);
    all[7]->SetState(false);
    EXPECT_EQ(focusedAfter(all[5], true), all[8]);
    EXPECT_EQ(focusedAfter(all[8], false), all[5]);
    // The full set is showing by now, so a slider of the hidden short set still counts as one.
    EXPECT_TRUE(display->isSlider(bcs[2]));
    EXPECT_FALSE(display->isSlider(display->GetResetButton()));
}

TEST(CPDetailsdisplay, ButtonsAreMappedAndTheirParametersMade) {
    DetailsBench bench;
    CPDetailsdisplay* display = bench.Make();
    const wxString colour = "lumo::Velm.Detailsdisplay.colorpicker";
    const wxString eyedropper = "lumo::Velm.Detailsdisplay.eyedropper";
    EXPECT_EQ(bench.ids[display->GetColourButton()->GetId()], colour);
    EXPECT_EQ(bench.ids[display->GetEyedropperButton()->GetId()], eyedropper);
    EXPECT_EQ(bench.ids[display->GetResetButton()->GetId()],
              "lumo::Velm.Detailsdisplay.BtnClearControlPoints");
    // Only the three buttons are entered in the map. The display's own id is not among them; the
    // area that holds the display maps that one.
    EXPECT_EQ(bench.ids.size(), 3u);
    wxColour stored;
    // Nothing was stored beforehand, so pure red and 0 are the values the display itself gives to
    // parameters it has to make.
    ASSERT_TRUE(bench.store.GetColorParam(colour, &stored));
    EXPECT_EQ(stored, wxColour(255, 0, 0));
    EXPECT_EQ(bench.store.GetParamControl(colour), display->GetColourButton());
    EXPECT_EQ(bench.store.GetIntParam(eyedropper), 0);
    EXPECT_EQ(bench.store.GetParamControl(eyedropper), display->GetEyedropperButton());
    EXPECT_EQ(display->GetResetButton()->GetName(), "BtnClearControlPoints");
}

TEST(CPDetailsdisplay, PaintsAFramedGround) {
    DetailsBench bench;
    CPDetailsdisplay* display = bench.Make();
    using lumo::guitest::PixelAt;
    // One size is wide enough for the edge images and the other, 2 pixels, is below the 3 they
    // need, so there the plain pen must show along the top.
    for (const wxSize size : {wxSize(20, 12), wxSize(2, 12)}) {
        wxBitmap bitmap(size.x, size.y, 24);
        {
            // The device context lives in its own block so that it lets go of the bitmap before
            // the pixels are read.
            wxMemoryDC dc(bitmap);
            display->Render(dc, size);
        }
        EXPECT_TRUE(NearDetailsPen(PixelAt(bitmap, 0, 0))) << "corner keeps the pen";
        if (size.x >= 3) {
            EXPECT_EQ(PixelAt(bitmap, 5, 0), wxColour(16, 16, 16));
            EXPECT_EQ(PixelAt(bitmap, 5, 6), wxColour(27, 27, 27));
        } else {
            EXPECT_TRUE(NearDetailsPen(PixelAt(bitmap, 1, 0))) << "no edge images";
        }
    }
}

}  // namespace
