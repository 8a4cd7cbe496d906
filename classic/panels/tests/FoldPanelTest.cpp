// The fold panel: its sizes as sections open and close, the events it relays
// to its owner, sections found by their windows, the palette separators, the
// parameter binding, the space painted below the stack, scrolling, and a panel
// without sections.
#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <string>
#include <vector>

#include "classic/controls/ParamType.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/FoldPanel.h"
#include "classic/panels/FoldPanelButton.h"

namespace fold_panel_test {

using lumo::guitest::PixelAt;
using lumo::guitest::RenderToBitmap;
using lumo::guitest::SendMouse;

// Stands in for the dialog that owns a fold panel: it holds the panel in a sizer and logs the
// events the panel passes on.
struct Bench {
    Bench() {
        frame.Show();
        owner->SetSizer(new wxBoxSizer(wxVERTICAL));
        owner->Bind(wxEVT_COMMAND_BUTTON_CLICKED,
                    [this](wxCommandEvent& e) { Record("button", e); });
        owner->Bind(wxEVT_COMMAND_CHECKBOX_CLICKED,
                    [this](wxCommandEvent& e) { Record("check", e); });
    }
    void Record(const char* what, wxCommandEvent& e) {
        // The events must carry the panel's id and not that of the header that was clicked,
        // because the owner knows just the panel.
        EXPECT_EQ(e.GetId(), 90);
        events.push_back(std::string(what) + " " + std::to_string(e.GetInt()) + " '" +
                         e.GetString().ToStdString() + "'");
        // Taken while the event is handled, to show whether the panel had its new size before the
        // owner was told.
        minHeights.push_back(panel ? panel->GetMinSize().y : -1);
    }
    FoldPanel* Make(FoldPanelType type, bool fit) {
        panel = new FoldPanel();
        panel->Create(owner, 90, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
                      "panel", type, fit);
        // With proportion 0 the sizer gives the panel its minimum height, so a change of that
        // minimum becomes visible in the panel's size after a layout.
        owner->GetSizer()->Add(panel, 0, wxEXPAND);
        return panel;
    }
    wxPanel* Content(int height) {
        // Make has to be called first: the content is created inside the panel's content window,
        // and panel is null until then.
        auto* content = new wxPanel(panel->GetContWin());
        content->SetMinSize(wxSize(100, height));
        return content;
    }
    void Click(wxWindow* window, int x) {
        SendMouse(window, wxEVT_LEFT_DOWN, x, 10);
        SendMouse(window, wxEVT_LEFT_UP, x, 10);
    }

    lumo::guitest::TestFrame frame{wxSize(320, 500)};
    wxPanel* owner = new wxPanel(frame.frame());
    FoldPanel* panel = nullptr;
    std::vector<std::string> events;
    std::vector<int> minHeights;
};

using Strings = std::vector<std::string>;

TEST(FoldPanel, FittedPanelFollowsItsSectionsAndTellsTheOwnerAfterwards) {
    Bench bench;
    FoldPanel* panel = bench.Make(FoldPanelDark, true);
    wxPanel* first = bench.Content(80);
    panel->AddContent("First", first, true, 4, nullptr, nullptr, false);
    wxPanel* second = bench.Content(50);
    panel->AddContent("Second", second, true, 4, nullptr, nullptr, false);
    bench.owner->Layout();
    panel->UpdateVirtualSize();
    // Two 21-pixel headers and two frames of content plus 8 pixels of margin.
    const int open = 21 + 88 + 21 + 58;
    EXPECT_EQ(panel->GetMinSize().y, open);
    // 108 is the content's width of 100 with a margin of 4 on each side.
    EXPECT_EQ(panel->GetMinSize().x, 108 + 18);
    EXPECT_TRUE(panel->GetState(first));
    EXPECT_TRUE(panel->GetState());

    FoldPanelButton* header = panel->FindHeader(second);
    ASSERT_NE(header, nullptr);
    bench.Click(header, 100);
    EXPECT_FALSE(panel->GetState(second));
    // Closing takes away the framed content of 50 + 8 pixels and keeps the header: 188 - 58 = 130.
    EXPECT_EQ(panel->GetMinSize().y, open - 58);
    EXPECT_EQ(bench.events, Strings{"button 0 ''"});
    // The minimum height was already 130 when the owner's handler ran, so a handler may lay out
    // its window at once.
    EXPECT_EQ(bench.minHeights, std::vector<int>{open - 58});
    EXPECT_EQ(panel->GetSize().y, open - 58);

    panel->SetState(first, false);
    // Both sections are closed now, which leaves the two headers of 21 pixels.
    EXPECT_EQ(panel->GetMinSize().y, 42);
    // The state it already has: the owner is told all the same.
    panel->SetState(first, false);
    EXPECT_EQ(bench.events.size(), 3u);
    // The owner window is not a section of this panel, so the call is ignored: no event, and the
    // state reads as closed.
    panel->SetState(bench.owner, true);
    EXPECT_EQ(bench.events.size(), 3u);
    EXPECT_FALSE(panel->GetState(bench.owner));
}

TEST(FoldPanel, RelaysResetAndCheckBoxUnderItsId) {
    Bench bench;
    FoldPanel* panel = bench.Make(FoldPanelDark, false);
    wxPanel* content = bench.Content(60);
    panel->AddContent("Noise", content, true, 0, 0, 0, 0, nullptr, nullptr, false, true, true,
                      "on/off", "reset", "Luma");
    FoldPanelButton* header = panel->FindHeader(content);
    // The width fixes the hot spots: the reset button starts at 260 - 22 = 238, so the click at
    // 243 hits it and the one at 25 hits the check box.
    header->SetSize(260, 21);
    bench.Click(header, 25);
    bench.Click(header, 243);
    EXPECT_EQ(bench.events, (Strings{"check 0 'effect.Luma'", "button 0 'reset.Luma'"}));
    // Neither hot spot folds the section.
    EXPECT_TRUE(panel->GetState(content));
    EXPECT_FALSE(header->GetCBState());

    // The binding sets the last check box without an event.
    bench.events.clear();
    const long one = 1;
    panel->SetDynamicValue("x", ParamTypeInt, &one);
    EXPECT_TRUE(header->GetCBState());
    const long zero = 0;
    const bool flag = true;
    panel->SetDynamicValue("x", ParamTypeBool, &flag);
    EXPECT_TRUE(header->GetCBState());
    // The binding name makes no difference to the check box: 0 clears it under this name, as 1 set
    // it under "x".
    panel->SetDynamicValue("UpdateVirtualSize", ParamTypeInt, &zero);
    EXPECT_FALSE(header->GetCBState());
    // The panel offers no value to read, so the call returns false and must leave the 5 alone.
    long out = 5;
    EXPECT_FALSE(panel->GetDynamicValue("x", ParamTypeInt, &out));
    EXPECT_EQ(out, 5);
    EXPECT_TRUE(bench.events.empty());

    // An unfoldable header sends nothing.
    wxPanel* fixed = bench.Content(30);
    panel->AddContent("Fixed", fixed, false, 0, nullptr, nullptr, false);
    bench.Click(panel->FindHeader(fixed), 100);
    EXPECT_TRUE(bench.events.empty());
    EXPECT_TRUE(panel->GetState(fixed));
}

TEST(FoldPanel, PaletteSeparatesLaterSectionsAndHiddenHeadersStillFold) {
    Bench bench;
    FoldPanel* panel = bench.Make(FoldPanelPalette, true);
    panel->AddContent("One", bench.Content(20), true, 0, nullptr, nullptr, false);
    wxPanel* hidden = bench.Content(20);
    // The last argument hides the header. Its section then cannot be folded by a click, but the
    // panel can still do it from code.
    panel->AddContent("Two", hidden, true, 0, nullptr, nullptr, true);
    int separators = 0;
    wxWindowList::compatibility_iterator first = panel->GetContWin()->GetChildren().GetFirst();
    for (wxWindow* child : panel->GetContWin()->GetChildren()) {
        if (child->GetName() == "separator") {
            ++separators;
        }
    }
    // Two sections give one separator. It stands between them, as the check that the first child
    // is not a separator shows.
    EXPECT_EQ(separators, 1);
    EXPECT_NE(first->GetData()->GetName(), "separator");
    EXPECT_FALSE(panel->FindHeader(hidden)->IsShown());
    EXPECT_TRUE(panel->GetState(hidden));
    // Without a window argument the call reaches the section added last, here the one with the
    // hidden header.
    panel->SetState(false);
    EXPECT_FALSE(panel->GetState(hidden));
    // Nothing is compared here; renaming by window and without one just has to work with a hidden
    // header too.
    panel->SetLabel(hidden, "Renamed");
    panel->SetLabel("Again");
}

TEST(FoldPanel, PaintsTheDarkSpaceBelowTheStack) {
    Bench bench;
    FoldPanel* panel = bench.Make(FoldPanelDark, false);
    panel->AddContent("One", bench.Content(20), false, 0, nullptr, nullptr, false);
    panel->SetSize(0, 0, 260, 200);
    panel->UpdateVirtualSize();
    const int stack = panel->GetContWin()->GetSize().y;
    // 21 for the header and 20 for the content. The rows probed below are counted from this
    // height, so the test stops if it differs.
    ASSERT_EQ(stack, 41);
    struct Case {
        // The number of pixel rows left between the end of the stack and the bottom of the panel.
        int spare;
        std::vector<wxColour> rows;
    };
    // The space is drawn like another bar: a light top row, a fill and a darker last row. When a
    // single row is left, the top row is the one painted.
    const Case cases[] = {
        {3, {wxColour(72, 72, 72), wxColour(53, 53, 53), wxColour(41, 41, 41)}},
        {1, {wxColour(72, 72, 72)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spare);
        panel->SetSize(0, 0, 260, stack + c.spare);
        const int cw = panel->GetContWin()->GetSize().x;
        wxBitmap bitmap =
            RenderToBitmap(260, stack + c.spare, [&](wxDC& dc) { panel->Render(dc); });
        for (int i = 0; i < c.spare; ++i) {
            EXPECT_EQ(PixelAt(bitmap, 10, stack + i), c.rows[i]) << i;
            // The right edge line runs on through the spare rows, in the last column of the
            // content window.
            EXPECT_EQ(PixelAt(bitmap, cw - 1, stack + i), wxColour(62, 62, 62));
        }
        // Magenta stands for a pixel Render did not touch: the row above the spare space belongs
        // to the stack and must be left to it.
        EXPECT_EQ(PixelAt(bitmap, 10, stack - 1), wxColour(255, 0, 255));
    }
}

TEST(FoldPanel, ScrollsTheStackInsideItsContentWindow) {
    Bench bench;
    FoldPanel* panel = bench.Make(FoldPanelDark, false);
    wxPanel* content = bench.Content(400);
    panel->AddContent("Tall", content, true, 0, nullptr, nullptr, false);
    panel->SetSize(0, 0, 260, 200);
    panel->UpdateVirtualSize();
    // The stack is 21 + 400 = 421 high in a panel of 200, so it has to scroll.
    ASSERT_TRUE(panel->HasScrollbar());
    FoldPanelButton* header = panel->FindHeader(content);
    EXPECT_EQ(header->GetPosition().y, 0);
    panel->ScrollToBottom();
    lumo::guitest::Flush();
    // The content window itself stays put and its children move. At the bottom the header is at
    // 200 - 421 = -221.
    EXPECT_EQ(panel->GetContWin()->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(header->GetPosition().y, -(421 - 200));
    // A new layout while scrolled must keep the offset; placing the sections from 0 again would
    // make the stack jump.
    panel->GetContWin()->Layout();
    EXPECT_EQ(header->GetPosition().y, -(421 - 200));
    panel->ScrollToTop();
    lumo::guitest::Flush();
    EXPECT_EQ(header->GetPosition().y, 0);
}

TEST(FoldPanel, WithoutSectionsNothingHappens) {
    Bench bench;
    FoldPanel* panel = bench.Make(FoldPanelLight, false);
    panel->SetLabel("nothing");
    panel->SetState(true);
    // A null window matches no section, for setting as well as for asking.
    panel->SetState(nullptr, true);
    const long one = 1;
    panel->SetDynamicValue("UpdateVirtualSize", ParamTypeInt, &one);
    EXPECT_FALSE(panel->GetState());
    EXPECT_FALSE(panel->GetState(nullptr));
    EXPECT_TRUE(bench.events.empty());
    panel->SetSize(0, 0, 100, 100);
    wxBitmap bitmap = RenderToBitmap(100, 100, [&](wxDC& dc) { panel->Render(dc); });
    // With no sections there is no stack to continue, so Render leaves the bitmap as it was.
    EXPECT_EQ(PixelAt(bitmap, 50, 50), wxColour(255, 0, 255));
}

}  // namespace fold_panel_test
