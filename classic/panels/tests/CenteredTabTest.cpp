// The centred tab strip's geometry, clicks, events with its notebook, and look.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>

#include <string>
#include <vector>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/CenteredNotebookPanel.h"
#include "classic/panels/CenteredTabControl.h"

namespace centered_tab_test {

using lumo::guitest::EventLog;
using lumo::guitest::PixelAt;
using lumo::guitest::RenderToBitmap;
using lumo::guitest::SendMouse;
using Strings = std::vector<std::string>;

struct Bench {
    explicit Bench(int width = 346) {
        frame.Show();
        panel->SetBackgroundColour(wxColour(0, 90, 0));
        panel->Bind(wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent& e) {
            pages.push_back("changing " + std::to_string(e.GetSelection()) + "<-" +
                            std::to_string(e.GetOldSelection()));
            if (veto) {
                e.Veto();
            }
        });
        panel->Bind(wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
            pages.push_back("changed " + std::to_string(e.GetSelection()) + "<-" +
                            std::to_string(e.GetOldSelection()));
        });
        for (const char* label : {"Noise", "Detail", "Colour"}) {
            book->AddPage(new wxPanel(book->GetNotebook()), label, false);
        }
        book->SetSize(width, 100);
        book->Layout();
    }
    CenteredTabControl* tabs() const {
        return static_cast<CenteredTabControl*>(book->GetChildren().GetFirst()->GetData());
    }
    void Click(int pressX, int releaseX) {
        SendMouse(tabs(), wxEVT_MOTION, pressX, 9);
        SendMouse(tabs(), wxEVT_LEFT_DOWN, pressX, 9);
        SendMouse(tabs(), wxEVT_MOTION, releaseX, 9);
        SendMouse(tabs(), wxEVT_LEFT_UP, releaseX, 9);
    }
    std::vector<int> Choices() const {
        std::vector<int> out;
        for (const auto& e : choices.entries()) {
            out.push_back(e.integer);
        }
        return out;
    }
    lumo::guitest::TestFrame frame{wxSize(400, 200)};
    wxPanel* panel = new wxPanel(frame.frame());
    CenteredNotebookPanel* book = new CenteredNotebookPanel(panel, 41, 0);
    EventLog choices{panel, wxEVT_COMMAND_CHOICE_SELECTED};
    Strings pages;
    bool veto = false;
};

TEST(CenteredTabControl, TabsShareTheAreaBetweenTheMargins) {
    struct Case {
        int width;
        std::vector<wxRect> tabs;
    };
    const Case cases[] = {
        {346, {wxRect(24, 0, 100, 19), wxRect(124, 0, 100, 19), wxRect(224, 0, 100, 19)}},
        {347, {wxRect(24, 0, 100, 19), wxRect(124, 0, 100, 19), wxRect(224, 0, 101, 19)}},
        // Narrower than the margins: an empty area, no negative widths.
        {30, {wxRect(24, 0, 0, 19), wxRect(24, 0, 0, 19), wxRect(24, 0, 0, 19)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Bench b(c.width);
        CenteredTabControl* tabs = b.tabs();
        EXPECT_EQ(tabs->GetRect(), wxRect(0, 0, c.width, 19));
        EXPECT_EQ(tabs->GetTabArea().width, c.width > 46 ? c.width - 46 : 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(tabs->GetTabRect(i), c.tabs[i]) << i;
        }
        EXPECT_EQ(b.book->GetNotebook()->GetRect(), wxRect(0, 19, c.width, 81));
    }
}

TEST(CenteredTabControl, ClicksSelectAndTellTheNotebook) {
    Bench b;
    CenteredTabControl* tabs = b.tabs();
    EXPECT_EQ(tabs->GetId(), 41);
    EXPECT_EQ(b.book->GetNotebook()->GetId(), 41);
    EXPECT_EQ(tabs->GetSelection(), -1);

    // The first choice has no previous one: no events at all.
    b.Click(150, 150);
    EXPECT_EQ(tabs->GetSelection(), 1);
    EXPECT_EQ(b.book->GetNotebook()->GetSelectedPage(), 1);
    EXPECT_TRUE(b.Choices().empty());
    EXPECT_TRUE(b.pages.empty());

    // Clicking the selected tab changes nothing; a drag to another tab selects nothing.
    b.Click(150, 150);
    b.Click(30, 300);
    EXPECT_TRUE(b.Choices().empty());
    EXPECT_EQ(tabs->GetSelection(), 1);

    b.Click(300, 300);
    EXPECT_EQ(b.Choices(), (std::vector<int>{2}));
    EXPECT_EQ(b.pages, (Strings{"changing 2<-1", "changed 2<-1"}));
    EXPECT_EQ(b.book->GetNotebook()->GetSelectedPage(), 2);

    // A vetoed change puts the strip back, with one more choice event.
    b.veto = true;
    b.choices.clear();
    b.pages.clear();
    b.Click(30, 30);
    EXPECT_EQ(b.Choices(), (std::vector<int>{0, 2}));
    EXPECT_EQ(b.pages, (Strings{"changing 0<-2"}));
    EXPECT_EQ(tabs->GetSelection(), 2);
    EXPECT_EQ(b.book->GetNotebook()->GetSelectedPage(), 2);

    // From code, through the panel; invalid indices are ignored.
    b.veto = false;
    b.choices.clear();
    b.book->SelectPage(0);
    b.book->SelectPage(3);
    b.book->SelectPage(-1);
    EXPECT_EQ(b.Choices(), (std::vector<int>{0}));
    EXPECT_EQ(tabs->GetSelection(), 0);
}

TEST(CenteredTabControl, PressedTabIsDownOnlyWhileThePointerIsOnIt) {
    Bench b;
    CenteredTabControl* tabs = b.tabs();
    SendMouse(tabs, wxEVT_MOTION, 150, 9);
    EXPECT_EQ(tabs->TabState(1), 1);
    SendMouse(tabs, wxEVT_LEFT_DOWN, 150, 9);
    EXPECT_EQ(tabs->TabState(1), 3);
    SendMouse(tabs, wxEVT_MOTION, 250, 9);
    EXPECT_EQ(tabs->TabState(1), 0);
    EXPECT_EQ(tabs->TabState(2), 1);
    SendMouse(tabs, wxEVT_MOTION, 150, 9);
    EXPECT_EQ(tabs->TabState(1), 3);
    SendMouse(tabs, wxEVT_MOTION, 10, 9);  // in the margin
    EXPECT_EQ(tabs->GetHover(), -1);
    wxMouseCaptureLostEvent lost(tabs->GetId());
    tabs->GetEventHandler()->ProcessEvent(lost);
    SendMouse(tabs, wxEVT_MOTION, 150, 9);
    SendMouse(tabs, wxEVT_LEFT_UP, 150, 9);  // no press in progress any more
    EXPECT_EQ(tabs->GetSelection(), -1);
    SendMouse(tabs, wxEVT_LEAVE_WINDOW, 150, 9);
    EXPECT_EQ(tabs->GetHover(), -1);
}

TEST(CenteredTabControl, AtSignIsAnOrdinaryTab) {
    Bench b;
    CenteredTabControl* tabs = b.tabs();
    tabs->AddPage("@", true);
    EXPECT_EQ(tabs->GetCount(), 4);
    EXPECT_EQ(tabs->GetSelection(), 3);
    EXPECT_EQ(tabs->GetTabRect(3), wxRect(249, 0, 75, 19));
    wxBitmap picture = RenderToBitmap(346, 19, [&](wxDC& dc) { tabs->Render(dc); });
    EXPECT_EQ(PixelAt(picture, 300, 1), wxColour(47, 47, 47));
}

TEST(CenteredTabControl, PaintsMarginsGroovesCapsAndBodies) {
    Bench b;
    CenteredTabControl* tabs = b.tabs();
    tabs->SelectPage(1);
    wxBitmap picture = RenderToBitmap(346, 19, [&](wxDC& dc) { tabs->Render(dc); });
    const wxColour ground(0, 90, 0);
    EXPECT_EQ(PixelAt(picture, 20, 2), ground);
    EXPECT_EQ(PixelAt(picture, 330, 2), ground);
    EXPECT_EQ(PixelAt(picture, 0, 9), wxColour(10, 10, 10));
    EXPECT_EQ(PixelAt(picture, 18, 10), wxColour(71, 71, 71));
    EXPECT_EQ(PixelAt(picture, 345, 9), wxColour(10, 10, 10));
    // The pill's outer corners take the panel's colour.
    EXPECT_EQ(PixelAt(picture, 24, 0), ground);
    EXPECT_EQ(PixelAt(picture, 323, 18), ground);
    EXPECT_EQ(PixelAt(picture, 60, 0), wxColour(22, 22, 22));
    // Raised normal tab, sunken selected tab.
    EXPECT_EQ(PixelAt(picture, 60, 1), wxColour(88, 88, 88));
    EXPECT_EQ(PixelAt(picture, 60, 17), wxColour(42, 42, 42));
    EXPECT_EQ(PixelAt(picture, 200, 1), wxColour(47, 47, 47));
    EXPECT_EQ(PixelAt(picture, 200, 17), wxColour(62, 62, 62));
}

TEST(CenteredTabControl, WithoutEntriesOnlyMarginsAndGroovesArePainted) {
    lumo::guitest::TestFrame frame;
    frame.Show();
    auto* tabs = new CenteredTabControl(frame.frame(), 5, wxDefaultPosition, wxSize(100, 19), 0);
    tabs->SetBackgroundColour(wxColour(0, 0, 90));
    tabs->CalcGeometry();
    wxBitmap picture = RenderToBitmap(100, 19, [&](wxDC& dc) { tabs->Render(dc); });
    EXPECT_EQ(PixelAt(picture, 10, 2), wxColour(0, 0, 90));
    EXPECT_EQ(PixelAt(picture, 10, 9), wxColour(10, 10, 10));
    // The tab area itself is left untouched.
    EXPECT_EQ(PixelAt(picture, 50, 5), wxColour(255, 0, 255));
}

}  // namespace centered_tab_test
