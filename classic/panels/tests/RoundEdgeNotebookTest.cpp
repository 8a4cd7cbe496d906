// The round-edge notebook: pages framed in their areas, the frame's bands and
// the strip each panel style puts beside the pages.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/panel.h>

#include "classic/controls/HorizontalRoundEdgeControl.h"
#include "classic/controls/RoundEdgeControl.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/NotebookArea.h"
#include "classic/panels/RoundEdgeNotebook.h"

namespace round_edge_notebook_test {

using lumo::guitest::PixelAt;
using lumo::guitest::RenderToBitmap;

TEST(NotebookArea, PaintsTopLeftAndBottomBandsAroundTheInterior) {
    lumo::guitest::TestFrame frame;
    frame.Show();
    auto* area = new NotebookArea(frame.frame(), new wxPanel(frame.frame()), 8, 8, 8, 8);
    area->SetSize(100, 50);
    wxBitmap picture = RenderToBitmap(100, 50, [&](wxDC& dc) { area->Render(dc); });
    const wxColour interior(219, 219, 219);
    struct Probe {
        int x, y;
        wxColour colour;
    };
    const Probe probes[] = {
        {0, 0, wxColour(140, 138, 139)},  // top-left corner
        {7, 0, wxColour(164, 164, 164)},
        {99, 0, wxColour(164, 164, 164)},
        {99, 7, wxColour(218, 218, 218)},
        {0, 8, wxColour(163, 168, 169)},
        {0, 45, wxColour(163, 168, 169)},
        {6, 20, wxColour(218, 218, 218)},
        {0, 49, wxColour(144, 144, 144)},  // bottom-left corner
        {7, 49, wxColour(177, 177, 177)},
        {99, 46, wxColour(218, 218, 218)},
        {7, 8, interior},
        {99, 45, interior},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(PixelAt(picture, p.x, p.y), p.colour) << p.x << "," << p.y;
    }
    EXPECT_EQ(area->GetBackgroundColour(), interior);
}

TEST(NotebookArea, ResizingRepaintsTheBandOfTheBottomEdge) {
    struct Case {
        wxSize old;
        int width, height;
        wxRect band;
    };
    const Case cases[] = {
        {wxSize(100, 50), 100, 80, wxRect(0, 46, 100, 4)},
        {wxSize(100, 80), 90, 50, wxRect(0, 46, 90, 4)},
        {wxSize(100, 80), 120, 50, wxRect(0, 46, 100, 4)},
        {wxSize(100, 50), 140, 50, wxRect()},
        {wxSize(100, 50), 100, 0, wxRect()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NotebookArea::BottomBand(c.old, c.width, c.height), c.band)
            << c.old.x << "x" << c.old.y << " to " << c.width << "x" << c.height;
    }
}

TEST(RoundEdgeNotebookPanel, StyleChoosesTheStripAndPagesLiveInAreas) {
    lumo::guitest::TestFrame frame(wxSize(400, 300));
    frame.Show();
    auto* above = new RoundEdgeNotebookPanel(frame.frame(), 61, 0);
    auto* left = new RoundEdgeNotebookPanel(frame.frame(), 62, wxBK_LEFT);
    wxWindow* aboveStrip = above->GetChildren().GetFirst()->GetData();
    wxWindow* leftStrip = left->GetChildren().GetFirst()->GetData();
    EXPECT_NE(dynamic_cast<HorizontalRoundEdgeControl*>(aboveStrip), nullptr);
    EXPECT_NE(dynamic_cast<RoundEdgeControl*>(leftStrip), nullptr);
    EXPECT_EQ(above->GetNotebook()->GetId(), 61);
    EXPECT_NE(aboveStrip->GetId(), 61);

    auto* page = new wxPanel(frame.frame());
    page->SetMinSize(wxSize(50, 40));
    above->AddPage(page, "General", true);
    wxWindow* area = page->GetParent();
    EXPECT_NE(dynamic_cast<NotebookArea*>(area), nullptr);
    EXPECT_EQ(area->GetParent(), above->GetNotebook());
    EXPECT_EQ(static_cast<TabSelector*>(aboveStrip)->GetSelection(), 0);
    above->SetSize(300, 200);
    above->Layout();
    above->GetNotebook()->Layout();
    area->Layout();
    EXPECT_EQ(page->GetPosition(), wxPoint(8, 8));
    EXPECT_EQ(page->GetSize().x, area->GetSize().x - 16);
}

}  // namespace round_edge_notebook_test
