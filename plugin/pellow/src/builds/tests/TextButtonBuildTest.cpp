// The application's text button takes the caller's window name ("TxtBtn" without one).
#include <gtest/gtest.h>
#include <wx/panel.h>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/TextualButton.h"
#include "plugin/pellow/src/builds/tests/PellowForms.h"

namespace pellow_builds_test {

class TextButtonBuild : public PellowForms {
protected:
    // The frame is never shown, since a window's name can be read without it. The buttons belong
    // to the panel and go with it.
    lumo::guitest::TestFrame frame;
    wxPanel* panel = new wxPanel(frame.frame(), wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
};

// An explicit name wins over the default, which is a static setting of the button class.
TEST_F(TextButtonBuild, TextButtonsCarryTheCallersWindowName) {
    const auto* unnamed = new TextualButton(panel, 1, "OK", "", TextualButton::TxtBtnStd);
    const auto* named =
        new TextualButton(panel, 2, "Cancel", "", TextualButton::TxtBtnBig, "cancel");
    EXPECT_EQ(unnamed->GetName(), "TxtBtn");
    EXPECT_EQ(named->GetName(), "cancel");
    UseCommonForms();
    // A new button is built after the switch, so that it falls back on the common default name.
    EXPECT_EQ((new TextualButton(panel, 3, "OK", "", TextualButton::TxtBtnStd))->GetName(),
              "button");
}

}  // namespace pellow_builds_test
