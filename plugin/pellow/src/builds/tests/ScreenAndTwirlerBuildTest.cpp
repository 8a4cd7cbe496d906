// The application's promotion screen holds Escape back in a character hook and passes the
// other keys on; its twirlers lay out only themselves when toggled.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/dcmemory.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <memory>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/PromoScreen.h"
#include "classic/panels/Twirler.h"
#include "classic/panels/tests/ScreenTesting.h"
#include "plugin/pellow/src/builds/tests/PellowForms.h"

namespace pellow_builds_test {

using lumo::guitest::SendMouse;

class ScreenAndTwirlerBuild : public PellowForms {};

TEST_F(ScreenAndTwirlerBuild, PromotionScreenHoldsEscapeBackAndPassesOtherKeysOn) {
    panels_screen_testing::ScreenEnvironment env;
    panels_screen_testing::Texts texts("@Rinmoor2", "");
    wxBitmap background(714, 510, 24);
    {
        wxMemoryDC dc(background);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
    }
    auto screen = std::make_unique<PromoScreen>(nullptr, "ShowPLW2PromoScreen", "Pellow2",
                                                background, "First", "Closing", "");
    EXPECT_FALSE(screen->GetAcceleratorTable()->IsOk());
    int commands = 0;
    screen->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++commands; });
    struct Case {
        int key;
        bool passedOn;
    } cases[] = {{WXK_ESCAPE, false}, {WXK_RETURN, true}, {WXK_NUMPAD_ENTER, true}, {'a', true}};
    for (const Case& c : cases) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = c.key;
        event.SetEventObject(screen.get());
        screen->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(event.GetSkipped(), c.passedOn) << c.key;
    }
    EXPECT_EQ(commands, 0);
}

// A content window that counts its layouts.
class CountingPanel : public wxPanel {
public:
    explicit CountingPanel(wxWindow* parent) : wxPanel(parent) {}
    bool Layout() override {
        ++layouts;
        return wxPanel::Layout();
    }
    int layouts = 0;
};

class TwirlerBench : public PellowForms {
protected:
    void SetUp() override {
        PellowForms::SetUp();
        frame.Show();
        parent->Bind(wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent&) { ++pages; });
    }
    // A closed twirler whose content's sizer holds one child; a second child joins the
    // sizer while the content is hidden, so only a layout of the content places it.
    Twirler* MakeClosed() {
        auto* twirler = new Twirler(parent, 5, 20);
        content = new CountingPanel(twirler);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* first = new wxPanel(content, wxID_ANY, wxDefaultPosition, wxSize(80, 30));
        sizer->Add(first, 0, wxEXPAND);
        content->SetSizer(sizer);
        // The toolkit lays a sized window out by itself (wxGTK sizes a hidden window with a
        // size event); without that, only an explicit layout places the children.
        content->SetAutoLayout(false);
        content->SetMinSize(wxSize(100, 70));
        twirler->SetContent("Details", content, false, true);
        twirler->SetSize(0, 0, 240, 120);
        content->Layout();
        Click(twirler->GetButton());  // closed
        late = new wxPanel(content, wxID_ANY, wxPoint(0, 0), wxSize(80, 30));
        sizer->Add(late, 0, wxEXPAND);
        return twirler;
    }
    static void Click(wxWindow* button) {
        SendMouse(button, wxEVT_LEFT_DOWN, 3, 3);
        SendMouse(button, wxEVT_LEFT_UP, 3, 3);
    }

    lumo::guitest::TestFrame frame{wxSize(300, 400)};
    wxPanel* parent = new wxPanel(frame.frame());
    CountingPanel* content = nullptr;
    wxPanel* late = nullptr;
    int pages = 0;
};

TEST_F(TwirlerBench, OpeningLeavesTheContentItsLastLayout) {
    Twirler* twirler = MakeClosed();
    const wxSize sz = content->GetSize();
    content->layouts = 0;
    Click(twirler->GetButton());
    ASSERT_TRUE(twirler->GetState());
    EXPECT_EQ(content->GetSize(), sz);
    EXPECT_EQ(content->layouts, 0);
    EXPECT_EQ(late->GetPosition().y, 0);
    twirler->Destroy();

    UseCommonForms();
    twirler = MakeClosed();
    Click(twirler->GetButton());
    EXPECT_EQ(late->GetPosition().y, 30);  // the common twirler lays the content out
}

TEST_F(TwirlerBench, WithoutContentItStillTellsAndLaysItselfOut) {
    auto* twirler = new Twirler(parent, 6, 20);
    wxCommandEvent toggle(wxEVT_COMMAND_BUTTON_CLICKED, Twirler::kButtonId);
    twirler->GetEventHandler()->ProcessEvent(toggle);
    EXPECT_EQ(pages, 1);
}

}  // namespace pellow_builds_test
