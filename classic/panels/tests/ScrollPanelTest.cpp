// The scroll panel: where content, footer and bar go for short, stretched and
// tall content, scrolling through the drawn bar, the scroll-bar calls it
// answers, page changes inside the content and a panel without content.
#include <glib.h>
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "classic/controls/ScrollBar.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/ScrollPanel.h"

namespace scroll_panel_test {

struct Bench {
    Bench() { frame.Show(); }
    // A panel of 200 x 300 whose content needs `contentHeight` and whose footer 40.
    ScrollPanel* Make(int contentHeight, bool expand, bool footer = true) {
        auto* panel = new ScrollPanel(parent, ScrollPanelDark, expand);
        content = new wxPanel(panel);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        child = new wxPanel(content);
        child->SetMinSize(wxSize(10, contentHeight));
        sizer->Add(child, 0, wxEXPAND);
        content->SetSizer(sizer);
        panel->SetContentWindow(content);
        if (footer) {
            foot = new wxPanel(parent);
            foot->SetMinSize(wxSize(10, 40));
            panel->SetFooterWindow(foot);
        }
        panel->SetSize(0, 0, 200, 300);
        panel->UpdateVirtualSize();
        return panel;
    }
    lumo::guitest::TestFrame frame{wxSize(300, 400)};
    wxPanel* parent = new wxPanel(frame.frame());
    wxPanel* content = nullptr;
    wxPanel* child = nullptr;
    wxPanel* foot = nullptr;
};

TEST(ScrollPanel, ShortContentSitsOnTopWithTheFooterUnderIt) {
    Bench bench;
    ScrollPanel* panel = bench.Make(100, false);
    EXPECT_FALSE(panel->HasScrollbar());
    EXPECT_EQ(bench.content->GetSize(), wxSize(200, 100));
    EXPECT_EQ(bench.content->GetVirtualSize().y, 100);
    EXPECT_EQ(bench.foot->GetParent(), panel);
    EXPECT_EQ(bench.foot->GetRect(), wxRect(0, 100, 200, 40));
    EXPECT_EQ(panel->GetTargetRect(), wxRect(0, 0, 200, 100));
    // Nothing to scroll: the bar's ends do nothing.
    panel->ScrollToBottom();
    lumo::guitest::Flush();
    EXPECT_EQ(bench.child->GetPosition().y, 0);
}

TEST(ScrollPanel, ExpandedContentFillsTheHeightAboveTheFooter) {
    Bench bench;
    ScrollPanel* panel = bench.Make(100, true);
    EXPECT_FALSE(panel->HasScrollbar());
    EXPECT_EQ(bench.content->GetSize(), wxSize(200, 260));
    EXPECT_EQ(bench.content->GetVirtualSize().y, 260);
    EXPECT_EQ(bench.foot->GetRect(), wxRect(0, 260, 200, 40));
}

TEST(ScrollPanel, TallContentScrollsWithTheBar) {
    Bench bench;
    ScrollPanel* panel = bench.Make(500, false);
    ASSERT_TRUE(panel->HasScrollbar());
    ScrollBar* bar = panel->GetScrollBar();
    EXPECT_EQ(bar->GetRect(), wxRect(182, 0, 18, 260));
    EXPECT_EQ(bench.content->GetSize(), wxSize(182, 260));
    EXPECT_EQ(bench.content->GetVirtualSize(), wxSize(182, 500));
    EXPECT_EQ(bench.foot->GetRect(), wxRect(0, 260, 200, 40));
    EXPECT_EQ(panel->GetScrollRange(wxVERTICAL), 500);
    EXPECT_EQ(panel->GetScrollThumb(wxVERTICAL), 260);

    panel->ScrollToBottom();
    lumo::guitest::Flush();
    EXPECT_EQ(panel->GetScrollPos(wxVERTICAL), 240);
    EXPECT_EQ(panel->GetScrollPos(wxHORIZONTAL), 240);
    EXPECT_EQ(bench.child->GetPosition().y, -240);
    // Horizontal calls change nothing.
    panel->SetScrollPos(wxHORIZONTAL, 10);
    panel->SetScrollbar(wxHORIZONTAL, 0, 10, 1000);
    EXPECT_EQ(panel->GetScrollPos(wxVERTICAL), 240);
    EXPECT_EQ(panel->GetScrollRange(wxVERTICAL), 500);
    panel->ScrollToTop();
    lumo::guitest::Flush();
    EXPECT_EQ(bench.child->GetPosition().y, 0);

    // A taller panel needs no bar: it goes and the content widens again.
    panel->SetSize(0, 0, 200, 700);
    panel->UpdateVirtualSize();
    EXPECT_FALSE(panel->HasScrollbar());
    EXPECT_EQ(bench.content->GetSize(), wxSize(200, 500));
    EXPECT_EQ(bench.child->GetPosition().y, 0);
}

TEST(ScrollPanel, PageChangeInsideRecomputesAndTravelsOn) {
    Bench bench;
    ScrollPanel* panel = bench.Make(100, false, false);
    int seen = 0;
    bench.parent->Bind(wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGED, [&](wxBookCtrlEvent&) { ++seen; });
    bench.child->SetMinSize(wxSize(10, 900));
    wxBookCtrlEvent changed(wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGED, 5, 1, 0);
    bench.child->GetEventHandler()->ProcessEvent(changed);
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(panel->HasScrollbar());
    EXPECT_EQ(bench.content->GetVirtualSize().y, 900);
}

// Criticals that the toolkit logs while the counter lives.
struct ToolkitCriticals {
    ToolkitCriticals() {
        handler = g_log_set_handler(
            "Gtk", GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
            [](const gchar*, GLogLevelFlags, const gchar*, gpointer seen) {
                ++*static_cast<int*>(seen);
            },
            &count);
    }
    ~ToolkitCriticals() { g_log_remove_handler("Gtk", handler); }
    int count = 0;
    guint handler = 0;
};

// A panel narrower than its bar, as the first layout of a dialog makes it, and one
// shorter than its footer: every window gets a size of at least zero.
TEST(ScrollPanel, APanelSmallerThanItsBarOrFooterGivesNoNegativeSize) {
    Bench bench;
    ToolkitCriticals criticals;
    ScrollPanel* panel = bench.Make(500, false);
    ASSERT_TRUE(panel->HasScrollbar());
    panel->SetSize(0, 0, 10, 300);
    panel->UpdateVirtualSize();
    EXPECT_EQ(bench.content->GetSize().x, 0);
    panel->SetSize(0, 0, 200, 20);
    panel->UpdateVirtualSize();
    EXPECT_GE(bench.content->GetSize().y, 0);
    lumo::guitest::Flush();
    EXPECT_EQ(criticals.count, 0);
}

TEST(ScrollPanel, WithoutContentNothingIsLaidOut) {
    Bench bench;
    auto* panel = new ScrollPanel(bench.parent, ScrollPanelPalette, false);
    panel->SetSize(0, 0, 120, 200);
    panel->UpdateVirtualSize();
    EXPECT_TRUE(panel->Layout());
    EXPECT_FALSE(panel->SetSizes());
    panel->ScrollToBottom();
    EXPECT_EQ(panel->GetScrollBarWidth(), 14);
    EXPECT_EQ(panel->GetScrollBarMinHeight(), 38);
    EXPECT_EQ(panel->GetMinContentSize(), wxSize(0, 0));
}

}  // namespace scroll_panel_test
