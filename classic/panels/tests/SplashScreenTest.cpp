// The about screen: its key prefix and texts, the hexagon shape, where it
// paints, and how clicks, keys and the acknowledgments link end or keep it.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <fstream>
#include <functional>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/SplashScreen.h"
#include "classic/panels/tests/ScreenTesting.h"

namespace splash_test {

using lumo::guitest::SendMouse;
using panels_screen_testing::RunModal;
using panels_screen_testing::ScreenEnvironment;
using panels_screen_testing::Texts;

const std::string kTexts = Texts::Key("SplashScreen.Title", "About") +
                           Texts::Key("SplashScreen.MainText.Version", "Version: %s") +
                           Texts::Key("SplashScreen.MainText.CopyRight", "%c 2026 Corvia") +
                           Texts::Key("SplashScreen.MainText.Patents", "One%nTwo%r");

struct Pictures {
    Pictures() {
        background = Filled(500, 500, wxColour(240, 240, 240));
        product = Filled(300, 68, wxColour(10, 200, 10));
    }
    static wxBitmap Filled(int w, int h, const wxColour& colour) {
        wxBitmap bitmap(w, h, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(colour));
        dc.Clear();
        return bitmap;
    }
    wxBitmap background;
    wxBitmap product;
};

SplashScreen* Make(Pictures& pictures, const wxString& keyPrefix = "@Rinmoor2.",
                   const wxString& productCode = "Rinmoor2",
                   const char* bundle = "com.corvia.rinmoor2") {
    return new SplashScreen(nullptr, SplashScreen::SplashAbout, &pictures.background,
                            &pictures.product, wxColour(), 0, 0, 0, "2.0.1", "4.1", "x64",
                            productCode, "Rinmoor 2", bundle, "", keyPrefix, false, "", 0);
}

bool Drawn(const wxBitmap& bitmap, const wxRect& area, const wxColour& ground) {
    for (int y = area.y; y < area.GetBottom(); ++y) {
        for (int x = area.x; x < area.GetRight(); ++x) {
            if (lumo::guitest::PixelAt(bitmap, x, y) != ground) {
                return true;
            }
        }
    }
    return false;
}

TEST(SplashScreen, KeyPrefixAndTextsAreMadeFromTheCatalogue) {
    Texts texts("@Rinmoor2", kTexts);
    Pictures pictures;
    struct Case {
        const char* prefix;
        const char* code;
        const char* expected;
    };
    for (const Case c : {Case{"Rinmoor2", "X", "@Rinmoor2."}, Case{"", "Prod", "@Prod."},
                         Case{"@Rinmoor2.", "X", "@Rinmoor2."}}) {
        SplashScreen* screen = Make(pictures, c.prefix, c.code);
        EXPECT_EQ(screen->KeyPrefix(), c.expected);
        screen->Destroy();
    }
    SplashScreen* screen = Make(pictures);
    EXPECT_EQ(screen->GetTitle(), "About");
    EXPECT_EQ(screen->VersionLine(), "Version: 2.0.1 x64 (v4.1)");
    EXPECT_EQ(screen->CopyrightLine(), "(C) 2026 Corvia");
    EXPECT_EQ(screen->PatentText(), "One\nTwo\n");
    EXPECT_TRUE(screen->HasFlag(wxSTAY_ON_TOP));
    screen->Destroy();
}

TEST(SplashScreen, IsAHexagonOfFiveHundredPixels) {
    Pictures pictures;
    pictures.background = Pictures::Filled(640, 200, *wxWHITE);
    SplashScreen* screen = Make(pictures);
    EXPECT_EQ(screen->GetSize(), wxSize(500, 500));
    EXPECT_TRUE(screen->SetShape(screen->GetSize()));
    const wxRegion shape(screen->ShapeBitmap(), wxColour(255, 0, 255), 0);
    for (const wxPoint inside : {wxPoint(250, 250), wxPoint(250, 5), wxPoint(43, 250),
                                 wxPoint(457, 250), wxPoint(250, 495)}) {
        EXPECT_EQ(shape.Contains(inside), wxInRegion) << inside.x << "," << inside.y;
    }
    for (const wxPoint outside : {wxPoint(0, 0), wxPoint(499, 0), wxPoint(45, 20), wxPoint(250, 1),
                                  wxPoint(40, 250), wxPoint(470, 480)}) {
        EXPECT_EQ(shape.Contains(outside), wxOutRegion) << outside.x << "," << outside.y;
    }
    screen->Destroy();
}

TEST(SplashScreen, PaintsTheRowsBelowTheProductImage) {
    Texts texts("@Rinmoor2", kTexts);
    Pictures pictures;
    SplashScreen* screen = Make(pictures);
    EXPECT_EQ(screen->LinkRect(), wxRect(0, 0, 0, 0));
    const wxColour ground(255, 255, 255);
    pictures.background = Pictures::Filled(500, 500, ground);
    const wxBitmap shot =
        lumo::guitest::RenderToBitmap(500, 500, [&](wxDC& dc) { screen->Render(dc); });
    const wxRect link = screen->LinkRect();
    EXPECT_EQ(link.x, 106);
    EXPECT_EQ(link.y, 289);
    EXPECT_EQ(link.height, 13);
    EXPECT_GT(link.width, 40);
    bool linkColoured = false;
    for (int y = link.y; y < link.GetBottom() && !linkColoured; ++y) {
        for (int x = link.x; x < link.GetRight() && !linkColoured; ++x) {
            linkColoured = lumo::guitest::PixelAt(shot, x, y) == SplashScreen::_drawAckTextColor;
        }
    }
    EXPECT_TRUE(linkColoured);
    EXPECT_EQ(lumo::guitest::PixelAt(shot, 110, 160), wxColour(10, 200, 10));
    // Copyright 263, version 276, link 289, patents 302 and 315, nothing at 328.
    for (const int row : {263, 276, 302, 315}) {
        EXPECT_TRUE(Drawn(shot, wxRect(105, row, 200, 13), ground)) << row;
    }
    EXPECT_FALSE(Drawn(shot, wxRect(105, 328, 200, 13), ground));
    screen->Destroy();
}

TEST(SplashScreen, ClicksAndKeysEndTheModalRunWithCancel) {
    Pictures pictures;
    {
        SplashScreen* screen = Make(pictures);
        EXPECT_EQ(RunModal(screen, [screen] { SendMouse(screen, wxEVT_LEFT_DOWN, 250, 60); }),
                  wxID_CANCEL);
        screen->Destroy();
    }
    SplashScreen* screen = Make(pictures);
    const auto key = [screen](int command) {
        wxCommandEvent event(wxEVT_MENU, command);
        screen->GetEventHandler()->ProcessEvent(event);
    };
    EXPECT_EQ(RunModal(screen, [&] { key(0), key(1); }), -1);
    EXPECT_EQ(RunModal(screen, [&] { key(2); }), wxID_CANCEL);

    // A drag over the link leaves the cursor; a plain move sets the hand.
    lumo::guitest::RenderToBitmap(500, 500, [&](wxDC& dc) { screen->Render(dc); });
    const wxPoint onLink = screen->LinkRect().GetPosition() + wxPoint(3, 3);
    const wxCursor cross(wxCURSOR_CROSS);
    screen->SetCursor(cross);
    wxMouseEvent drag(wxEVT_MOTION);
    drag.SetPosition(onLink);
    drag.SetLeftDown(true);
    screen->GetEventHandler()->ProcessEvent(drag);
    EXPECT_TRUE(screen->GetCursor().IsSameAs(cross));
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(onLink);
    screen->GetEventHandler()->ProcessEvent(move);
    EXPECT_FALSE(screen->GetCursor().IsSameAs(cross));
    screen->Destroy();
}

TEST(SplashScreen, RealClickInsideTheHexagonClosesIt) {
    Pictures pictures;
    SplashScreen* screen = Make(pictures);
    // The pointer is moved over the screen until it hears the motion, then clicks.
    bool clicked = false;
    screen->Bind(wxEVT_MOTION, [&](wxMouseEvent& event) {
        if (!clicked) {
            clicked = true;
            wxUIActionSimulator().MouseClick();
        }
        event.Skip();
    });
    int nudges = 0;
    wxTimer nudge;
    nudge.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!screen->IsModal()) {
            return;
        }
        if (++nudges > 400) {  // a generous fail-safe: the test then fails
            screen->EndModal(-1);
        } else if (!clicked) {
            wxUIActionSimulator().MouseMove(screen->ClientToScreen(wxPoint(250, 100 + nudges % 2)));
        }
    });
    nudge.Start(50);
    EXPECT_EQ(screen->ShowModal(), wxID_CANCEL);
    nudge.Stop();
    screen->Destroy();
}

// A bundle "Rinmoor 2.plugin" with the product's identifier, loaded into the
// process as the product's would be.
void LoadBundle(const ScreenEnvironment& env) {
    const std::string bundle = env.folder.file("Rinmoor 2.plugin");
    std::system(
        ("mkdir -p '" + bundle + "/Contents/MacOS' '" + bundle + "/Contents/Resources'").c_str());
    std::ofstream(bundle + "/Contents/Info.plist")
        << "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
           "<string>com.corvia.rinmoor2</string></dict></plist>\n";
    std::ofstream(bundle + "/Contents/Resources/acknowledgments.html") << "<html></html>\n";
    const std::string object = bundle + "/Contents/MacOS/Rinmoor 2";
    std::system(
        ("cp \"$(ldconfig -p | sed -n 's/.*libz.so.1 .*=> //p' | head -1)\" '" + object + "'")
            .c_str());
    ASSERT_NE(dlopen(object.c_str(), RTLD_NOW | RTLD_LOCAL), nullptr) << dlerror();
}

TEST(SplashScreen, LinkOpensTheEncodedAcknowledgmentsPageAndStaysOpen) {
    ScreenEnvironment env;
    LoadBundle(env);
    Pictures pictures;
    SplashScreen* screen = Make(pictures);
    const wxString expected = "file://" + wxString::FromUTF8(env.folder.path().c_str()) +
                              "/Rinmoor%202.plugin/Contents/Resources/acknowledgments.html";
    EXPECT_EQ(screen->AcknowledgmentURL(), expected);

    lumo::guitest::RenderToBitmap(500, 500, [&](wxDC& dc) { screen->Render(dc); });
    const wxPoint onLink = screen->LinkRect().GetPosition() + wxPoint(3, 3);
    EXPECT_EQ(RunModal(screen, [&] { SendMouse(screen, wxEVT_LEFT_DOWN, onLink.x, onLink.y); }),
              -1);
    // A file address reaches the launcher as its path, in one argument.
    EXPECT_EQ(env.WaitForBrowser(),
              env.folder.file("Rinmoor 2.plugin/Contents/Resources/acknowledgments.html\n"));
    EXPECT_EQ(RunModal(screen, [&] { SendMouse(screen, wxEVT_LEFT_DOWN, 20, 250); }), wxID_CANCEL);
    screen->Destroy();
}

}  // namespace splash_test
