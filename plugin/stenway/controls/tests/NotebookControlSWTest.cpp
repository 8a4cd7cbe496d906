// The palette's flat tab strip and its notebook panel: the tabs' geometry, the selection and
// its events, clicks and the pixels each tab is drawn with.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/panel.h>

#include <vector>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/Notebook.h"
#include "plugin/stenway/controls/NotebookControlSW.h"
#include "plugin/stenway/controls/NotebookPanelSW.h"

namespace stenway_tabs_test {

using lumo::guitest::EventLog;
using lumo::guitest::PixelAt;
using lumo::guitest::RenderToBitmap;
using lumo::guitest::SendMouse;

// Members are built in the order they stand: the panel needs the frame as its parent, and the log
// needs the panel. The constructor's body shows the frame after all three exist.
struct Bench {
    Bench() { frame.Show(); }
    lumo::guitest::TestFrame frame{wxSize(400, 300)};
    wxPanel* panel = new wxPanel(frame.frame());
    // Listens on the parent, not on the strip: command events travel up from the control that
    // sends them, so one log serves whichever strip a test creates.
    EventLog choices{panel, wxEVT_COMMAND_CHOICE_SELECTED};
    // Reduces the log to the number each event carries, which is the index of the chosen tab, in
    // the order of sending.
    std::vector<int> Choices() const {
        std::vector<int> out;
        for (const auto& e : choices.entries()) {
            out.push_back(e.integer);
        }
        return out;
    }
    // The strip is 60 pixels high although the tabs use only 20, so tests can also look at and
    // click in the part below them. Pages are added unselected, which leaves the strip with no
    // selection.
    NotebookControlSW* Strip(int width, const std::vector<wxString>& labels) {
        auto* strip = new NotebookControlSW(panel, 31, wxPoint(0, 0), wxSize(width, 60));
        for (const wxString& label : labels) {
            strip->AddPage(label, false);
        }
        return strip;
    }
};

// Moves to each point before the button changes there, as a real pointer does, so the strip's
// hover state is up to date. Different points for press and release make a click that ends
// elsewhere.
void Click(wxWindow* strip, const wxPoint& press, const wxPoint& release) {
    SendMouse(strip, wxEVT_MOTION, press.x, press.y);
    SendMouse(strip, wxEVT_LEFT_DOWN, press.x, press.y);
    SendMouse(strip, wxEVT_MOTION, release.x, release.y);
    SendMouse(strip, wxEVT_LEFT_UP, release.x, release.y);
}

wxPoint Centre(const wxRect& r) {
    return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
}

const std::vector<wxString> kLabels = {"Sky", "Detail", "@"};

// The rectangles the strip must give its tabs: from the right end (width - 2) leftwards, each
// its text's width plus 8, the selected one from row 0, the others from row 2.
std::vector<wxRect> Expected(const NotebookControlSW* strip, int width, int selected) {
    // Filled from the last tab to the first, because each tab's left edge is the next one's right
    // edge.
    std::vector<wxRect> out(kLabels.size());
    int right = width - 2;
    for (int i = int(kLabels.size()) - 1; i >= 0; --i) {
        const int w = strip->GetTextExtent(kLabels[i]).x + 8;
        const int y = i == selected ? 0 : 2;
        // The height shrinks by as much as the top moves down, so selected and low tabs both end
        // before row 20.
        out[i] = wxRect(right - w, y, w, 20 - y);
        right -= w;
    }
    return out;
}

TEST(NotebookControlSW, TabsStandEdgeToEdgeAgainstTheRightEndAtEveryWidthAndSelection) {
    struct Case {
        int width;
        int selected;  // -1: none
    };
    // Covers no selection, each of the three tabs selected, and widths too small for the labels,
    // where the tabs keep their size and do not shrink to fit.
    const Case cases[] = {{300, -1}, {300, 0}, {300, 2}, {90, 1}, {30, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " selected " << c.selected);
        Bench b;
        NotebookControlSW* strip = b.Strip(c.width, kLabels);
        // With -1 nothing is called, so the strip is checked in the state it has just after its
        // pages were added.
        if (c.selected >= 0) {
            strip->SelectPage(c.selected);
        }
        const std::vector<wxRect> expected = Expected(strip, c.width, c.selected);
        for (int i = 0; i < strip->GetCount(); ++i) {
            EXPECT_EQ(strip->GetTabRect(i), expected[i]) << "tab " << i;
        }
        // The area takes the full 20 rows and one column less than the strip, whatever the
        // selection and the strip's own height.
        EXPECT_EQ(strip->GetTabArea(), wxRect(0, 0, c.width - 1, 20));
        if (c.width == 30) {
            EXPECT_LT(strip->GetTabRect(0).x, 0) << "wide labels run off the left end";
        }
    }
}

TEST(NotebookControlSW, BestSizeIsTheSumOfTheTabsAndTheStripHeight) {
    Bench b;
    auto* strip = new NotebookControlSW(b.panel, wxID_ANY);
    // Without tabs the width is plain zero; no margin is added for the ends.
    EXPECT_EQ(strip->GetBestSize().x, 0);
    strip->AddPage("Sky", false);
    const int sky = strip->GetTextExtent("Sky").x + 8;
    EXPECT_EQ(strip->GetBestSize(), wxSize(sky, 20));
    strip->AddPage("Detail", false);
    EXPECT_EQ(strip->GetBestSize(), wxSize(sky + strip->GetTextExtent("Detail").x + 8, 20));
    EXPECT_TRUE(strip->GetBmpLabel(1).IsOk());
}

// Nothing but the size changes between the selection and the check, so the strip has to lay its
// tabs out again on its own. Their right end goes from 298 to 218 and the selected tab stays the
// high one.
TEST(NotebookControlSW, ANewWidthMovesEveryTabBackToTheRightEnd) {
    Bench b;
    NotebookControlSW* strip = b.Strip(300, kLabels);
    strip->SelectPage(1);
    strip->SetSize(wxSize(220, 60));
    const std::vector<wxRect> expected = Expected(strip, 220, 1);
    for (int i = 0; i < strip->GetCount(); ++i) {
        EXPECT_EQ(strip->GetTabRect(i), expected[i]) << "tab " << i;
    }
}

TEST(NotebookControlSW, OnlyAChangeFromOneTabToAnotherSendsAChoice) {
    Bench b;
    NotebookControlSW* strip = b.Strip(300, kLabels);
    strip->SelectPage(0);  // the first selection
    strip->SelectPage(0);  // already selected
    strip->SelectPage(3);  // no such tab
    strip->SelectPage(-1);
    // None of the four calls above is a change between two existing tabs: there was no earlier
    // selection, the tab was the same, or the index was outside 0 to 2.
    EXPECT_TRUE(b.Choices().empty());
    strip->SelectPage(2);
    // This click goes from tab 2 to tab 1 and sends 1. The same click again finds the tab already
    // selected and sends nothing, so the log ends as 2, 1.
    Click(strip, Centre(strip->GetTabRect(1)), Centre(strip->GetTabRect(1)));
    Click(strip, Centre(strip->GetTabRect(1)), Centre(strip->GetTabRect(1)));
    EXPECT_EQ(b.Choices(), (std::vector<int>{2, 1}));
    EXPECT_EQ(strip->GetSelection(), 1);
    EXPECT_EQ(b.choices.entries().front().id, 31);
}

TEST(NotebookControlSW, ClicksThatEndElsewhereOrStartAboveALowTabSelectNothing) {
    Bench b;
    NotebookControlSW* strip = b.Strip(300, kLabels);
    strip->SelectPage(0);
    // Taken once for all cases. That holds only because no case may change the selection, which
    // would move the tabs' tops.
    const wxRect detail = strip->GetTabRect(1);
    struct Case {
        const char* what;
        wxPoint press, release;
    };
    // A choice needs both press and release on the same tab. The last case presses in row 1, while
    // an unselected tab starts at row 2, so that press belongs to no tab although its column is
    // right.
    const Case cases[] = {
        {"released over another tab", Centre(detail), Centre(strip->GetTabRect(2))},
        {"released below the strip", Centre(detail), wxPoint(detail.x + 3, 40)},
        {"pressed in the rows above a low tab", wxPoint(detail.x + 3, 1), Centre(detail)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Click(strip, c.press, c.release);
        EXPECT_EQ(strip->GetSelection(), 0);
        // A failed click must also leave nothing behind: no tab still drawn as pressed and no
        // mouse capture, which would spoil the next case.
        EXPECT_FALSE(strip->IsPressed(1));
        EXPECT_FALSE(strip->HasCapture());
    }
    EXPECT_TRUE(b.Choices().empty());
}

TEST(NotebookControlSW, DrawsFlatGreyOutlinesOverTheBorderRowsWithoutFillingTabs) {
    Bench b;
    // A colour that the strip itself never draws, so any probe that finds it shows a place the
    // strip left unpainted.
    b.panel->SetBackgroundColour(wxColour(40, 90, 160));
    NotebookControlSW* strip = b.Strip(300, kLabels);
    strip->SelectPage(0);
    const wxBitmap shot = RenderToBitmap(300, 60, [&](wxDC& dc) { strip->Render(dc); });
    const wxRect low = strip->GetTabRect(2);
    const wxRect high = strip->GetTabRect(0);
    const wxColour outline(190, 190, 190);
    struct Case {
        const char* what;
        wxPoint at;
        wxColour colour;
    };
    // The border rows are 18 and 19. A low tab's sides stop above them, the selected tab's sides
    // run through them. Column 299 is free because the last tab ends before column 298.
    const Case cases[] = {
        {"background left of the tabs", wxPoint(5, 5), wxColour(40, 90, 160)},
        {"upper border row", wxPoint(5, 18), wxColour(227, 227, 227)},
        {"lower border row", wxPoint(5, 19), wxColour(201, 201, 201)},
        {"page colour below", wxPoint(5, 40), wxColour(233, 233, 233)},
        {"top edge of a low tab", wxPoint(low.x + 3, 2), outline},
        {"above a low tab", wxPoint(low.x + 3, 1), wxColour(40, 90, 160)},
        {"left side of a low tab", wxPoint(low.x, 10), outline},
        {"a low tab's side ends above the border rows", wxPoint(low.x, 19),
         wxColour(201, 201, 201)},
        {"top edge of the selected tab", wxPoint(high.x + 3, 0), outline},
        {"the selected tab's side crosses the border rows", wxPoint(high.x, 18), outline},
        {"inside a tab, under its text", wxPoint(low.x + 2, 17), wxColour(40, 90, 160)},
        {"right of the last tab", wxPoint(299, 5), wxColour(40, 90, 160)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PixelAt(shot, c.at.x, c.at.y), c.colour) << c.what;
    }
}

TEST(NotebookPanelSW, PagesFollowTheStripAndAVetoPutsTheOldTabBack) {
    Bench b;
    auto* tabs = new NotebookPanelSW(b.panel, 44);
    std::vector<wxPanel*> pages;
    for (const wxString& label : kLabels) {
        pages.push_back(new wxPanel(b.panel, wxID_ANY, wxDefaultPosition, wxSize(100, 50)));
        // Each page is added as the selected one, so the last, index 2, must be the current page
        // afterwards.
        tabs->AddPage(pages.back(), label, true);
    }
    tabs->SetSize(wxSize(300, 200));
    tabs->Layout();
    NotebookControlSW* strip = tabs->GetStrip();
    EXPECT_EQ(tabs->GetSelectedPage(), 2);
    EXPECT_EQ(strip->GetSelection(), 2);
    EXPECT_EQ(strip->GetFont().GetPixelSize().y, 13);
    EXPECT_EQ(strip->GetSize().y, 20);
    // The notebook starts directly under the strip's 20 rows.
    EXPECT_EQ(tabs->GetNotebook()->GetPosition().y, 20);

    // A selection made on the panel has to reach both sides: the strip's tab and the page that is
    // shown.
    tabs->SelectPage(0);
    EXPECT_EQ(strip->GetSelection(), 0);
    EXPECT_TRUE(pages[0]->IsShown());
    EXPECT_FALSE(pages[2]->IsShown());

    std::vector<int> changed;
    // The handler holds this flag by reference, so changing it later turns the veto off without
    // binding again.
    bool veto = true;
    b.panel->Bind(wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGING, [&](wxBookCtrlEvent& e) {
        if (veto) {
            e.Veto();
        }
    });
    b.panel->Bind(wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGED,
                  [&](wxBookCtrlEvent& e) { changed.push_back(e.GetSelection()); });
    // The selections made so far may have sent choices of their own; only those of the next click
    // are to be counted.
    b.choices.clear();
    Click(strip, Centre(strip->GetTabRect(1)), Centre(strip->GetTabRect(1)));
    // The strip selects tab 1 and reports it before the page change is refused, and setting it
    // back to tab 0 is a change too, hence the second choice.
    EXPECT_EQ(b.Choices(), (std::vector<int>{1, 0})) << "the strip goes to the tab and back";
    EXPECT_EQ(strip->GetSelection(), 0);
    EXPECT_EQ(tabs->GetSelectedPage(), 0);
    EXPECT_TRUE(changed.empty());

    // The same click without the veto changes the page and sends one changed event with the new
    // index.
    veto = false;
    Click(strip, Centre(strip->GetTabRect(1)), Centre(strip->GetTabRect(1)));
    EXPECT_EQ(tabs->GetSelectedPage(), 1);
    EXPECT_EQ(changed, std::vector<int>{1});
    EXPECT_TRUE(pages[1]->IsShown());
}

}  // namespace stenway_tabs_test
