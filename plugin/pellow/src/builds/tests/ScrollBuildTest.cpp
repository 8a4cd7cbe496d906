// The application's scroll bars queue every scroll event, the palette's included, and its
// scroll panels size the content to its minimum width, leave it be when the bar alone
// comes or goes, and swallow the wheel.
#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "classic/controls/ScrollBarSW.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/ScrollPanel.h"
#include "plugin/pellow/src/builds/tests/PellowForms.h"

namespace pellow_builds_test {

class ScrollBuild : public PellowForms {
protected:
    void SetUp() override {
        PellowForms::SetUp();
        frame.Show();
    }
    // A 200 x 300 panel whose content needs `contentWidth` x `contentHeight`.
    ScrollPanel* MakePanel(int contentHeight, int contentWidth = 60) {
        auto* panel = new ScrollPanel(parent, ScrollPanelDark, false);
        content = new wxPanel(panel);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* child = new wxPanel(content);
        child->SetMinSize(wxSize(contentWidth, contentHeight));
        sizer->Add(child, 0, wxEXPAND);
        content->SetSizer(sizer);
        panel->SetContentWindow(content);
        panel->SetSize(0, 0, 200, 300);
        panel->UpdateVirtualSize();
        return panel;
    }

    lumo::guitest::TestFrame frame{wxSize(300, 400)};
    wxPanel* parent = new wxPanel(frame.frame());
    wxPanel* content = nullptr;
};

TEST_F(ScrollBuild, ThePalettesBarQueuesItsScrollEventsToTheParent) {
    for (const bool pellow : {true, false}) {
        SCOPED_TRACE(pellow);
        if (!pellow) {
            UseCommonForms();
        }
        auto* host = new wxPanel(parent);
        int seen = 0;
        host->Bind(wxEVT_SCROLLWIN_THUMBTRACK, [&](wxScrollWinEvent&) { ++seen; });
        auto* bar = new ScrollBarSW(host, 5, 500, 100, wxDefaultPosition, wxSize(15, 200));
        bar->ScrollToBottom();
        EXPECT_EQ(seen, pellow ? 0 : 1);  // queued: not handled inside the call
        EXPECT_TRUE(lumo::guitest::WaitFor([&] { return seen == 1; }));
        host->Destroy();
    }
}

TEST_F(ScrollBuild, TheContentsVirtualWidthIsItsMinimumWidth) {
    // Wider than the panel, so that the virtual width shows past the window's own.
    for (const int height : {100, 800}) {
        SCOPED_TRACE(height);
        ScrollPanel* panel = MakePanel(height, 260);
        EXPECT_EQ(panel->HasScrollbar(), height == 800);
        EXPECT_EQ(content->GetVirtualSize().x, 260);
        panel->Destroy();
    }
}

TEST_F(ScrollBuild, TheBarAloneShownLeavesTheContentItsWidthUntilTheNextLayout) {
    ScrollPanel* panel = MakePanel(100);
    ASSERT_FALSE(panel->HasScrollbar());
    ASSERT_EQ(content->GetSize().x, 200);
    panel->SetScrollbar(wxVERTICAL, 0, 100, 500);
    EXPECT_TRUE(panel->HasScrollbar());
    EXPECT_EQ(content->GetSize().x, 200);
    panel->SetSizes();
    EXPECT_EQ(content->GetSize().x, 200 - panel->GetScrollBar()->GetMinSize().x);
}

TEST_F(ScrollBuild, TheWheelIsSwallowedWithoutEffect) {
    ScrollPanel* panel = MakePanel(800);
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    wheel.m_linesPerAction = 3;
    EXPECT_TRUE(panel->GetEventHandler()->ProcessEvent(wheel));
    EXPECT_EQ(panel->GetScrolledBy(), 0);
    UseCommonForms();
    EXPECT_FALSE(panel->GetEventHandler()->ProcessEvent(wheel));
}

}  // namespace pellow_builds_test
