// The rounded tab strips: layout with spaces, clicks, the hand-over to the
// notebook, the choice events and the pieces each tab is drawn with.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include <vector>

#include "classic/controls/HorizontalRoundEdgeControl.h"
#include "classic/controls/RoundEdgeControl.h"
#include "classic/controls/testing/GuiTesting.h"

namespace round_edge_test {

using lumo::guitest::EventLog;
using lumo::guitest::PixelAt;
using lumo::guitest::RenderToBitmap;
using lumo::guitest::SendMouse;

// A notebook stand-in: takes every valid choice unless it vetoes, in which
// case it puts the strip back on its page, as the real one does.
class FakeNotebook : public NotebookInterface {
public:
    explicit FakeNotebook(NotebookControlInterface* strip) : _strip(strip) {}
    // The request is noted before the veto is looked at, so refused pages show up in the list as
    // well. On a veto the fake calls back into the strip before returning, and page still holds
    // the last accepted index at that moment.
    void NBISelectPage(int index) override {
        requests.push_back(index);
        if (veto) {
            _strip->NBCtrlISelectPage(page);
        } else {
            // The index is stored as it comes, without a range check. After SelectPage(3) on a
            // strip of three pages, page is 3 while the strip stays where it was.
            page = index;
        }
    }
    std::vector<int> requests;
    int page = -1;
    bool veto = false;

private:
    NotebookControlInterface* _strip;
};

// Members are initialised in the order they are declared, and each needs the one before it: the
// panel needs the frame and the log needs the panel. Keep that order when adding members.
struct Bench {
    Bench() { frame.Show(); }
    lumo::guitest::TestFrame frame{wxSize(400, 420)};
    wxPanel* panel = new wxPanel(frame.frame());
    EventLog choices{panel, wxEVT_COMMAND_CHOICE_SELECTED};
    // Reduces the logged events to their integers, which hold the chosen index, so that a test can
    // compare a whole sequence at once, order included.
    std::vector<int> Choices() const {
        std::vector<int> out;
        for (const auto& e : choices.entries()) {
            out.push_back(e.integer);
        }
        return out;
    }
    // The strip is a child of the panel, so its choice events travel up to the panel, where the
    // log listens.
    RoundEdgeControl* Vertical(int height, long style = wxVERTICAL) {
        return new RoundEdgeControl(panel, 12, wxDefaultPosition, wxSize(30, height), style);
    }
};

// Two different points make a press that slides away before the release; equal points make a plain
// click. The pointer is moved to the press point first, as it would be with a real mouse.
void Click(wxWindow* strip, const wxPoint& press, const wxPoint& release) {
    SendMouse(strip, wxEVT_MOTION, press.x, press.y);
    SendMouse(strip, wxEVT_LEFT_DOWN, press.x, press.y);
    SendMouse(strip, wxEVT_MOTION, release.x, release.y);
    SendMouse(strip, wxEVT_LEFT_UP, release.x, release.y);
}

wxPoint Centre(const wxRect& r) {
    return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
}

TEST(RoundEdgeControl, SpacesShareTheFreeHeightKeepingTwentyPixelsAtTheBottom) {
    Bench b;
    RoundEdgeControl* strip = b.Vertical(400);
    strip->AddPage("Alpha", false);
    strip->AddPage("Beta", false);
    strip->AddSpace();
    strip->AddPage("Gamma", false);
    const wxRect a = strip->GetTabRect(0);
    const wxRect beta = strip->GetTabRect(1);
    const wxRect c = strip->GetTabRect(3);
    EXPECT_EQ(a.GetTopLeft(), wxPoint(5, 10));
    EXPECT_EQ(a.width, 25);
    EXPECT_GT(a.height, 32);
    EXPECT_EQ(beta.y, a.y + a.height);
    // The space takes up all the free height, which pushes Gamma down until it ends 20 pixels
    // above the bottom: 400 - 20 = 380.
    EXPECT_EQ(c.y + c.height, 380);
    EXPECT_EQ(strip->GetSelection(), -1);
    // The minimum height counts only the three pages. The space and the margins at the top and
    // bottom add nothing to it.
    EXPECT_EQ(strip->GetMinSize(), wxSize(30, a.height + beta.height + c.height));
    EXPECT_EQ(strip->GetBestSize(), wxSize(30, 400));

    // Two spaces: the first takes the truncated half of the free height.
    RoundEdgeControl* two = b.Vertical(301);
    two->AddPage("Alpha", false);
    two->AddSpace();
    two->AddSpace();
    two->AddPage("Beta", false);
    const int l0 = two->GetTabRect(0).height;
    const int l3 = two->GetTabRect(3).height;
    // What is left after the bottom margin of 20, the 10 pixels above the first tab and the two
    // pages. If that were 101, the spaces would get 50 and 51, so no pixel is lost to rounding.
    const int free = 301 - 20 - 10 - l0 - l3;
    EXPECT_EQ(two->GetTabRect(1).height, free / 2);
    EXPECT_EQ(two->GetTabRect(2).height, free - free / 2);
    EXPECT_EQ(two->GetTabRect(3).y + l3, 281);

    // Pages that already fill the column leave the space nothing.
    RoundEdgeControl* full = b.Vertical(60);
    full->AddPage("Alpha", false);
    full->AddSpace();
    full->AddPage("Beta", false);
    // Of the 60 pixels, 30 remain after the margins, less than Alpha needs alone. The free height
    // would be negative, and the space must stop at 0 instead of pulling Beta upwards.
    EXPECT_EQ(full->GetTabRect(1).height, 0);
    EXPECT_EQ(full->GetTabRect(2).y, full->GetTabRect(0).GetBottom() + 1);
}

TEST(RoundEdgeControl, ClicksVetoesAndTheFirstSelection) {
    Bench b;
    RoundEdgeControl* strip = b.Vertical(400);
    FakeNotebook book(strip);
    strip->NBCtrlISetNotebook(&book);
    for (const char* label : {"Alpha", "Beta", "Gamma"}) {
        strip->NBCtrlIAddPage(label);
    }
    Click(strip, Centre(strip->GetTabRect(1)), Centre(strip->GetTabRect(1)));
    EXPECT_EQ(strip->GetSelection(), 1);
    EXPECT_EQ(book.requests, (std::vector<int>{1}));
    // The first selection, from -1 to 1, reaches the notebook but sends no choice event. This is
    // why the lists of choices below begin with the second one.
    EXPECT_TRUE(b.Choices().empty());

    // A press on one tab and a release on another chooses neither of them.
    Click(strip, Centre(strip->GetTabRect(0)), Centre(strip->GetTabRect(2)));
    Click(strip, wxPoint(2, 20), wxPoint(2, 20));  // left of the tab column
    // Presses that choose nothing must give the mouse back as well, or later clicks elsewhere
    // would still go to the strip.
    EXPECT_FALSE(strip->HasCapture());
    EXPECT_EQ(strip->GetSelection(), 1);
    EXPECT_TRUE(b.Choices().empty());

    Click(strip, Centre(strip->GetTabRect(2)), Centre(strip->GetTabRect(2)));
    EXPECT_EQ(b.Choices(), (std::vector<int>{2}));
    book.veto = true;
    Click(strip, Centre(strip->GetTabRect(0)), Centre(strip->GetTabRect(0)));
    // The refused click adds two entries: 0 when the strip moves to the new tab, then 2 when the
    // notebook sends it back to its page during the same click.
    EXPECT_EQ(b.Choices(), (std::vector<int>{2, 0, 2}));
    EXPECT_EQ(strip->GetSelection(), 2);

    // Invalid and current indices are ignored by the strip but still forwarded.
    b.choices.clear();
    book.veto = false;
    // With three pages and page 2 selected, these are an index below the range, the current one
    // and the first one past the end.
    for (int index : {-1, 2, 3}) {
        strip->SelectPage(index);
    }
    EXPECT_TRUE(b.Choices().empty());
    EXPECT_EQ(strip->GetSelection(), 2);
    EXPECT_EQ(book.requests.back(), 3);
}

TEST(RoundEdgeControl, SpacesAndHiddenPagesCannotBeChosen) {
    Bench b;
    RoundEdgeControl* strip = b.Vertical(400);
    strip->AddPage("Alpha", true);
    strip->AddSpace();
    strip->AddPage("Beta", false);
    EXPECT_TRUE(strip->IsSpace(1));
    EXPECT_EQ(strip->GetSelection(), 0);
    strip->SelectPage(1);
    EXPECT_EQ(strip->GetSelection(), 0);
    strip->UpdatePage(1, "Space", true);  // a space stays a space
    // An index past the last entry is ignored, and no entry is added for it.
    strip->UpdatePage(7, "None", true);
    EXPECT_TRUE(strip->IsSpace(1));
    const wxRect space = strip->GetTabRect(1);
    Click(strip, Centre(space), Centre(space));
    EXPECT_EQ(strip->GetSelection(), 0);

    // Passing false hides the page but keeps its entry and its rectangle, so the same spot can be
    // clicked and sampled both while it is hidden and after it is shown again.
    strip->UpdatePage(2, "Beta", false);
    const wxRect hidden = strip->GetTabRect(2);
    Click(strip, Centre(hidden), Centre(hidden));
    EXPECT_EQ(strip->GetSelection(), 0);
    wxBitmap picture = RenderToBitmap(30, 400, [&](wxDC& dc) { strip->Render(dc); });
    // The strip's plain background shows where the hidden tab would be.
    EXPECT_EQ(PixelAt(picture, 10, Centre(hidden).y), wxColour(80, 80, 80));
    strip->UpdatePage(2, "Beta", true);
    Click(strip, Centre(hidden), Centre(hidden));
    EXPECT_EQ(strip->GetSelection(), 2);
}

TEST(RoundEdgeControl, LastTabHasTheSpecialLook) {
    Bench b;
    RoundEdgeControl* strip = b.Vertical(400);
    strip->AddPage("Alpha", false);
    // Draws the strip afresh on each call, because a tab's look depends on the selection and on
    // how many entries follow it.
    auto middleOf = [&](int index) {
        wxBitmap picture = RenderToBitmap(30, 400, [&](wxDC& dc) { strip->Render(dc); });
        const wxRect r = strip->GetTabRect(index);
        return PixelAt(picture, r.x + 5, r.y + r.height / 2 + 3);
    };
    EXPECT_EQ(middleOf(0), wxColour(84, 41, 41));
    strip->AddPage("Beta", false);
    EXPECT_EQ(middleOf(0), wxColour(31, 31, 31));
    EXPECT_EQ(middleOf(1), wxColour(84, 41, 41));
    strip->AddSpace();
    // The special look belongs to the last entry, not to the last page: once a space follows Beta,
    // no page has it.
    EXPECT_EQ(middleOf(1), wxColour(31, 31, 31));
    strip->SelectPage(0);
    EXPECT_EQ(middleOf(0), wxColour(49, 49, 49));

    wxBitmap picture = RenderToBitmap(30, 400, [&](wxDC& dc) { strip->Render(dc); });
    // Row 5 lies above the first tab, which starts at 10, so these three samples read the strip's
    // own background from left to right.
    EXPECT_EQ(PixelAt(picture, 0, 5), wxColour(80, 80, 80));
    EXPECT_EQ(PixelAt(picture, 27, 5), wxColour(49, 49, 49));
    EXPECT_EQ(PixelAt(picture, 29, 5), wxColour(31, 31, 31));
}

TEST(RoundEdgeControl, WithoutTheVerticalStyleNoTabsExist) {
    Bench b;
    RoundEdgeControl* strip = b.Vertical(400, 0);
    // The page asks to be selected, yet the selection stays at -1, since the strip lays out no
    // tabs without the style.
    strip->AddPage("Alpha", true);
    EXPECT_EQ(strip->GetSelection(), -1);
    // In a vertical strip this point would be inside the first tab, which starts at (5, 10) and is
    // more than 32 pixels high.
    Click(strip, wxPoint(15, 30), wxPoint(15, 30));
    EXPECT_EQ(strip->GetSelection(), -1);
    wxBitmap picture = RenderToBitmap(30, 400, [&](wxDC& dc) { strip->Render(dc); });
    EXPECT_EQ(PixelAt(picture, 10, 30), wxColour(80, 80, 80));
}

TEST(HorizontalRoundEdgeControl, RowGeometrySelectionAndLook) {
    Bench b;
    auto* strip = new HorizontalRoundEdgeControl(b.panel, 13, wxPoint(0, 0), wxSize(300, 40), 0);
    FakeNotebook book(strip);
    strip->NBCtrlISetNotebook(&book);
    strip->AddPage("One", false);
    strip->AddPage("@", false);  // ordinary text in this strip
    EXPECT_EQ(strip->GetTabArea(), wxRect(10, 0, 280, 21));
    const wxRect one = strip->GetTabRect(0);
    const wxRect at = strip->GetTabRect(1);
    EXPECT_EQ(one.GetTopLeft(), wxPoint(10, 2));
    EXPECT_EQ(one.height, 17);
    EXPECT_EQ(at.x, one.x + one.width + 5);

    Click(strip, Centre(at), Centre(at));
    EXPECT_EQ(strip->GetSelection(), 1);
    // The selected tab grows upwards by two pixels: its top goes from 2 to 0 and its height from
    // 17 to 19, so the lower edge stays at 19.
    EXPECT_EQ(strip->GetTabRect(1), wxRect(at.x, 0, at.width, 19));
    Click(strip, Centre(one), Centre(one));
    // Only the second click is listed, because here too the first selection is silent.
    EXPECT_EQ(b.Choices(), (std::vector<int>{0}));
    EXPECT_EQ(strip->GetTabRect(1), at);
    EXPECT_EQ(strip->GetTabRect(0), wxRect(10, 0, one.width, 19));

    // A colour found nowhere else in the strip shows which pixels are taken from the parent's
    // background.
    b.panel->SetBackgroundColour(wxColour(0, 0, 90));
    wxBitmap picture = RenderToBitmap(300, 40, [&](wxDC& dc) { strip->Render(dc); });
    EXPECT_EQ(PixelAt(picture, 5, 5), wxColour(0, 0, 90));
    // Column 299 is to the right of the tab area, so these two samples read the lines that run
    // below the tabs, in the area's last two rows.
    EXPECT_EQ(PixelAt(picture, 299, 19), wxColour(227, 227, 227));
    EXPECT_EQ(PixelAt(picture, 299, 20), wxColour(201, 201, 201));
    EXPECT_EQ(PixelAt(picture, 5, 30), wxColour(233, 233, 233));
    EXPECT_EQ(PixelAt(picture, 16, 0), wxColour(246, 246, 246));  // the raised tab's top
    // The unselected tab starts at row 2, so at row 0 the parent's colour is still visible above
    // it. The next sample finds the tab itself.
    EXPECT_EQ(PixelAt(picture, at.x + 6, 0), wxColour(0, 0, 90));
    EXPECT_EQ(PixelAt(picture, at.x + 6, 2), wxColour(246, 246, 246));
}

}  // namespace round_edge_test
