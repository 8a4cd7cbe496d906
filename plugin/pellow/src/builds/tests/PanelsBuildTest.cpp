// The application's fold headers, which keep the mouse events they do not use and pass
// on wheel turns; notebooks and page selectors destroyed through their interfaces;
// choice-book captions in the panel's font; and the consent screen, which holds Escape
// back in a character hook.
#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <memory>

#include "classic/controls/ComboBox.h"
#include "classic/controls/NotebookInterface.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/ChoicebookPanel.h"
#include "classic/panels/FoldPanelButton.h"
#include "classic/panels/InstrumentationScreen.h"
#include "classic/panels/Notebook.h"
#include "classic/panels/tests/ScreenTesting.h"
#include "plugin/pellow/src/builds/tests/PellowForms.h"

namespace pellow_builds_test {

class PanelsBuild : public PellowForms {
protected:
    lumo::guitest::TestFrame frame{wxSize(400, 300)};
    wxPanel* panel = new wxPanel(frame.frame(), wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
};

namespace {

// Whether a mouse event of `type` at (x, y) is taken by the window (not left to the
// toolkit).
bool TakesMouse(wxWindow* window, wxEventType type, int x = 100, int y = 10) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetEventObject(window);
    return window->GetEventHandler()->ProcessEvent(event) && !event.GetSkipped();
}

}  // namespace

TEST_F(PanelsBuild, FoldHeaderKeepsUnusedMouseEventsAndPassesOnTheWheel) {
    ASSERT_TRUE(frame.Show());
    auto* section = new wxPanel(panel);
    auto* header = new FoldPanelButton(panel, 61, "Details", section, true, FoldPanelDark, nullptr,
                                       true, true, "Switch", "Reset", "Noise");
    header->SetSize(200, 21);
    const wxEventType kept[] = {wxEVT_RIGHT_DOWN,   wxEVT_RIGHT_UP,  wxEVT_MIDDLE_DOWN,
                                wxEVT_LEFT_DCLICK,  wxEVT_AUX1_DOWN, wxEVT_AUX2_UP,
                                wxEVT_ENTER_WINDOW, wxEVT_LEFT_UP};  // up without capture
    for (wxEventType type : kept) {
        EXPECT_TRUE(TakesMouse(header, type)) << type;
    }
    EXPECT_FALSE(TakesMouse(header, wxEVT_MOUSEWHEEL));

    // A press is passed on; a second one while the header holds the mouse is kept.
    EXPECT_FALSE(TakesMouse(header, wxEVT_LEFT_DOWN));
    EXPECT_TRUE(TakesMouse(header, wxEVT_LEFT_DOWN));
    EXPECT_TRUE(TakesMouse(header, wxEVT_LEFT_UP));
    EXPECT_TRUE(header->GetState()) << "the release opened the section";

    FoldPanelButton::SetKeepsUnusedMouse(false);
    EXPECT_FALSE(TakesMouse(header, wxEVT_RIGHT_DOWN)) << "the common header passes it on";
}

TEST_F(PanelsBuild, NotebookAndSelectorDieWholeThroughTheirInterfaces) {
    auto* selector = new ComboBox(panel, 7, "", 0, nullptr, ComboBox::SchemeDark, true,
                                  wxDefaultPosition, wxDefaultSize, "choice");
    auto* notebook = new Notebook(panel, selector, 7);
    notebook->AddPage(new wxPanel(notebook), "One", true);
    ASSERT_EQ(panel->GetChildren().size(), 2u);
    delete static_cast<NotebookInterface*>(notebook);
    EXPECT_EQ(panel->GetChildren().size(), 1u);
    delete static_cast<NotebookControlInterface*>(selector);
    EXPECT_TRUE(panel->GetChildren().empty());
}

TEST_F(PanelsBuild, ChoicebookCaptionKeepsThePanelsFont) {
    wxFont font = panel->GetFont();
    font.SetPixelSize(wxSize(0, 22));
    panel->SetFont(font);
    auto* titled = new ChoicebookPanel(panel, 8, "Presets");
    auto* caption = dynamic_cast<wxStaticText*>(wxWindow::FindWindowByName("staticText", titled));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetFont().GetPixelSize().y, titled->GetFont().GetPixelSize().y);
    EXPECT_EQ(caption->GetFont().GetPixelSize().y, 22);
    EXPECT_EQ(caption->GetForegroundColour(), wxColour(130, 130, 130));

    auto* untitled = new ChoicebookPanel(panel, 9, "");
    EXPECT_EQ(wxWindow::FindWindowByName("staticText", untitled), nullptr);
}

TEST_F(PanelsBuild, ConsentScreenHoldsEscapeBackAndPassesOtherKeysOn) {
    panels_screen_testing::ScreenEnvironment env;
    panels_screen_testing::Texts texts("@Rinmoor2", "");
    auto screen = std::make_unique<InstrumentationScreen>(nullptr, "Rinmoor2", "4.1");
    EXPECT_FALSE(screen->GetAcceleratorTable()->IsOk());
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
}

}  // namespace pellow_builds_test
