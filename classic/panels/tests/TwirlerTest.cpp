// The twirler: opening and closing by its header (with the page event that
// lets parents lay out again), by code (without), the two arrangements, the
// header's geometry, and two twirlers sharing the header id.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>

#include <vector>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/Twirler.h"

namespace twirler_test {

using lumo::guitest::SendMouse;

struct Bench {
    Bench() {
        frame.Show();
        parent->Bind(wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
            events.push_back({e.GetId(), e.GetSelection(), e.GetOldSelection()});
        });
        parent->Bind(wxEVT_COMMAND_BUTTON_CLICKED, [this](wxCommandEvent&) { ++clicks; });
    }
    Twirler* Make(int id, bool framed, bool open, bool below = true) {
        auto* twirler = new Twirler(parent, id, 20);
        content = new wxPanel(twirler);
        content->SetMinSize(wxSize(100, 60));
        if (framed) {
            alternative = new wxPanel(twirler);
            alternative->SetMinSize(wxSize(100, 10));
            twirler->SetContent("Details", content, alternative, true, open, below);
        } else {
            twirler->SetContent("Details", content, true, open);
        }
        twirler->SetSize(0, 0, 240, 120);
        return twirler;
    }
    static void Click(wxWindow* button) {
        SendMouse(button, wxEVT_LEFT_DOWN, 3, 3);
        SendMouse(button, wxEVT_LEFT_UP, 3, 3);
    }
    struct Event {
        int id, selection, old;
    };

    lumo::guitest::TestFrame frame{wxSize(300, 400)};
    wxPanel* parent = new wxPanel(frame.frame());
    wxPanel* content = nullptr;
    wxPanel* alternative = nullptr;
    std::vector<Event> events;
    int clicks = 0;
};

TEST(Twirler, HeaderClickClosesAndOpensWithOnePageEventEach) {
    Bench bench;
    Twirler* twirler = bench.Make(71, true, true);
    EXPECT_TRUE(twirler->GetState());
    EXPECT_FALSE(bench.alternative->IsShown());
    Bench::Click(twirler->GetButton());
    EXPECT_FALSE(twirler->GetState());
    EXPECT_TRUE(bench.alternative->IsShown());
    EXPECT_FALSE(twirler->GetButton()->IsHeldDown());
    ASSERT_EQ(bench.events.size(), 1u);
    EXPECT_EQ(bench.events[0].id, 71);
    EXPECT_EQ(bench.events[0].selection, 0);
    EXPECT_EQ(bench.events[0].old, 1);
    Bench::Click(twirler->GetButton());
    EXPECT_TRUE(twirler->GetState());
    EXPECT_FALSE(bench.alternative->IsShown());
    EXPECT_TRUE(twirler->GetButton()->IsHeldDown());
    ASSERT_EQ(bench.events.size(), 2u);
    EXPECT_EQ(bench.events[1].selection, 0);
    // The header's own clicks stay in the twirler.
    EXPECT_EQ(bench.clicks, 0);
}

TEST(Twirler, SetStateSendsNothing) {
    Bench bench;
    Twirler* twirler = bench.Make(71, false, true);
    twirler->SetState(false);
    EXPECT_FALSE(twirler->GetState());
    EXPECT_FALSE(twirler->GetButton()->IsHeldDown());
    twirler->SetState(true);
    EXPECT_TRUE(twirler->GetState());
    EXPECT_TRUE(bench.events.empty());

    auto* empty = new Twirler(bench.parent, 72, 5, 7);
    empty->SetState(true);
    EXPECT_FALSE(empty->GetState());
    EXPECT_EQ(empty->GetButton(), nullptr);
}

TEST(Twirler, ContentAboveOrBelowTheHeaderBar) {
    Bench bench;
    Twirler* above = bench.Make(71, true, true, false);
    above->Layout();
    EXPECT_LT(bench.content->GetPosition().y, above->GetButton()->GetPosition().y);
    Twirler* below = bench.Make(72, true, true, true);
    below->Layout();
    EXPECT_GT(bench.content->GetPosition().y, below->GetButton()->GetPosition().y);
    // The framed header stretches between its two grooves.
    EXPECT_EQ(below->GetButton()->GetPosition().x, 20);
    EXPECT_EQ(below->GetButton()->GetSize().x, 240 - 40);
    // Fitted to its content once.
    EXPECT_EQ(below->GetMinSize(), below->GetSizer()->GetMinSize());
}

TEST(Twirler, HeaderGeometryOfBothLooks) {
    Bench bench;
    auto* arrow = new TwirlerButton(bench.parent, 5, "Details", false, false);
    arrow->SetSize(200, 20);
    int tw = 0;
    int th = 0;
    arrow->GetTextExtent("Details", &tw, &th);
    const wxRect text = arrow->GetTextRect();
    EXPECT_EQ(text.GetRight(), 199);
    EXPECT_EQ(text.width, tw);
    const wxRect square = arrow->GetIconRect();
    EXPECT_EQ(square.width % 2, 1);
    EXPECT_EQ(square.width, square.height);
    EXPECT_EQ(square.GetRight() + 1 + 4, text.x);

    auto* icon = new TwirlerButton(bench.parent, 6, "Details", false, true);
    icon->SetSize(200, 20);
    EXPECT_EQ(icon->GetIconRect(), wxRect(189, 0, 11, 11));
    EXPECT_EQ(icon->GetLineRect().x, tw);
    EXPECT_EQ(icon->GetLineRect().width, 200 - 11 - tw);
}

TEST(Twirler, EachTwirlerAnswersOnlyItsOwnHeader) {
    Bench bench;
    Twirler* first = bench.Make(81, false, true);
    wxPanel* firstContent = bench.content;
    Twirler* second = bench.Make(82, false, true);
    Bench::Click(second->GetButton());
    EXPECT_TRUE(first->GetState());
    EXPECT_TRUE(firstContent->IsShown());
    EXPECT_FALSE(second->GetState());
    ASSERT_EQ(bench.events.size(), 1u);
    EXPECT_EQ(bench.events[0].id, 82);
}

}  // namespace twirler_test
