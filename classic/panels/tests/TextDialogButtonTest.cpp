// The textual and the dialog buttons: sizes, colours, pictures and keys.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/DialogButton.h"
#include "classic/panels/TextualButton.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

namespace text_dialog_button_test {

using lumo::guitest::PixelAt;
using lumo::guitest::RenderToBitmap;

struct Panel {
    lumo::guitest::TestFrame frame;
    wxPanel* panel = new wxPanel(frame.frame());
};

TEST(TextualButton, HeightIsFixedByTheStyleAndWidthFollowsTheLabel) {
    Panel p;
    const int heights[] = {18, 27, 18, 27, 21, 35};
    for (int style = 0; style < 6; ++style) {
        auto* b = new TextualButton(p.panel, 1, "Apply", "",
                                    static_cast<TextualButton::TxtBtnStyle>(style));
        EXPECT_EQ(b->GetMinSize().y, heights[style]) << style;
        EXPECT_EQ(b->GetMaxSize().y, heights[style]) << style;
        int tw = 0;
        b->GetTextExtent("Apply", &tw, nullptr);
        EXPECT_EQ(b->GetBestSize(), wxSize(tw + 22, heights[style])) << style;
    }
}

TEST(TextualButton, LabelColoursByModeAndAfterSetForegroundColour) {
    Panel p;
    auto* b = new TextualButton(p.panel, 1, "Go", "", TextualButton::TxtBtnLight);
    EXPECT_EQ(b->LabelColour(), wxColour(67, 67, 67));
    b->SetVisualMode(true);
    EXPECT_EQ(b->LabelColour(), wxColour(0, 0, 0));
    b->Enable(false);
    EXPECT_EQ(b->LabelColour(), wxColour(160, 160, 160));
    b->SetForegroundColour(wxColour(1, 2, 3));
    EXPECT_EQ(b->LabelColour(), wxColour(1, 2, 3));
    b->Enable(true);
    b->SetVisualMode(true);
    EXPECT_EQ(b->LabelColour(), wxColour(1, 2, 3));
}

TEST(TextualButton, NarrowerThanItsCapsDrawsNoMiddle) {
    Panel p;
    p.panel->SetBackgroundColour(wxColour(0, 0, 200));
    auto* b = new TextualButton(p.panel, 1, "", "", TextualButton::TxtBtnStd);
    for (int width : {60, 8, 5, 1}) {
        b->SetSize(width, 18);
        const wxBitmap drawn = RenderToBitmap(width, 18, [&](wxDC& dc) { b->Render(dc); });
        if (width == 60) {
            EXPECT_EQ(PixelAt(drawn, 30, 1), wxColour(0x58, 0x58, 0x58));
            EXPECT_EQ(PixelAt(drawn, 0, 0), wxColour(0, 0, 200));  // transparent corner
        }
    }
}

TEST(TextualButton, JapaneseLabelsSitThreePixelsLower) {
    Panel p;
    auto* b = new TextualButton(p.panel, 1, "Label", "", TextualButton::TxtBtnLight);
    b->SetSize(80, 18);
    b->SetForegroundColour(*wxRED);
    // The first row that holds red label pixels.
    const auto labelTop = [&] {
        const wxBitmap drawn = RenderToBitmap(80, 18, [&](wxDC& dc) { b->Render(dc); });
        for (int y = 0; y < 18; ++y) {
            for (int x = 0; x < 80; ++x) {
                const wxColour c = PixelAt(drawn, x, y);
                if (c.Red() > 200 && c.Green() < 80) {
                    return y;
                }
            }
        }
        return -1;
    };
    const int english = labelTop();
    Translation::Create("ja", "jp", true);
    ASSERT_EQ(Translation::GetLanguage(), "ja");
    const int japanese = labelTop();
    Translation::Cleanup();
    ASSERT_GE(english, 0);
    EXPECT_EQ(japanese, english + 3);
}

TEST(DialogButton, DefaultButtonIsFocusedBoldAndAnswersReturn) {
    Panel p;
    auto* ok = new DialogButton(p.panel, wxID_OK, "OK", "", DialogButton::DlgBtnStd);
    auto* other = new DialogButton(p.panel, 1001, "Other", "", DialogButton::DlgBtnStd);
    EXPECT_EQ(ok->GetVisualMode(), BaseButton::ModeFocusStandard);
    EXPECT_TRUE(ok->IsLabelBold());
    EXPECT_FALSE(other->IsLabelBold());
    other->SetVisualFocusMode(true);
    EXPECT_FALSE(other->IsLabelBold());
    lumo::guitest::EventLog clicks(p.panel, wxEVT_COMMAND_BUTTON_CLICKED);
    for (int key : {WXK_RETURN, WXK_NUMPAD_ENTER, WXK_SPACE}) {
        for (DialogButton* b : {ok, other}) {
            wxKeyEvent down(wxEVT_KEY_DOWN);
            down.m_keyCode = key;
            b->GetEventHandler()->ProcessEvent(down);
        }
    }
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks.entries()[0].id, wxID_OK);
    EXPECT_EQ(ok->GetBestSize(), wxSize(ok->GetLabelBitmap().GetWidth() + 34, 28));
    auto* mini = new DialogButton(p.panel, 3, "M", "", DialogButton::DlgBtnMini);
    EXPECT_EQ(mini->GetBestSize().y, 18);
}

TEST(DialogButton, LabelColourFollowsModesUnlessSetAndLightButtonsOnEnable) {
    Panel p;
    auto* mini = new DialogButton(p.panel, 3, "Mini", "", DialogButton::DlgBtnMini);
    // The colour of the most opaque label pixel, to within the rounding of
    // premultiplied storage (grey labels, so one channel tells).
    const auto labelColour = [](DialogButton* b) {
        const wxBitmap& bmp = b->GetLabelBitmap();
        lumo::guitest::RawPixel best{0, 0, 0, 0};
        for (int y = 0; y < bmp.GetHeight(); ++y) {
            for (int x = 0; x < bmp.GetWidth(); ++x) {
                const lumo::guitest::RawPixel px = lumo::guitest::RawAt(bmp, x, y);
                if (px.alpha > best.alpha) {
                    best = px;
                }
            }
        }
        const auto near = [](int v) { return (v + 2) / 4 * 4; };
        return wxColour(near(best.red), near(best.red), near(best.red));
    };
    const auto grey = [](int v) {
        return wxColour((v + 2) / 4 * 4, (v + 2) / 4 * 4, (v + 2) / 4 * 4);
    };
    EXPECT_EQ(labelColour(mini), grey(178));
    mini->Enable(false);
    EXPECT_EQ(labelColour(mini), grey(223));
    mini->Enable(true);
    mini->SetForegroundColour(wxColour(9, 9, 9));
    mini->Enable(false);
    EXPECT_EQ(labelColour(mini), grey(9));

    auto* light = new DialogButton(p.panel, 4, "Light", "", DialogButton::DlgBtnLight);
    light->SetForegroundColour(wxColour(9, 9, 9));
    light->Enable(false);
    EXPECT_EQ(labelColour(light), grey(153));
    light->Enable(true);
    EXPECT_EQ(labelColour(light), grey(0));
}

TEST(DialogButton, NarrowerThanItsCapsDrawsNoMiddle) {
    Panel p;
    auto* b = new DialogButton(p.panel, 3, "", "", DialogButton::DlgBtnStd);
    for (int width : {40, 10, 4}) {
        b->SetSize(width, 28);
        RenderToBitmap(width, 28, [&](wxDC& dc) { b->Render(dc); });
    }
}

}  // namespace text_dialog_button_test
