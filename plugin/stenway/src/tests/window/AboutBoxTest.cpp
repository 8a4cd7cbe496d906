// The palette's about box: its texts and the suite's version, the areas that open pages,
// its keys and its size.
#include <filesystem>

#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/stenway/src/AboutBox.h"
#include "plugin/stenway/src/PaletteConfiguration.h"
#include "plugin/stenway/src/tests/window/PaletteWindowTesting.h"

namespace {

using namespace palette_testing;

// The %s placeholder becomes the palette's own version with the suite's in brackets, and it is
// replaced wherever it occurs. An empty suite version still leaves "(v)".
TEST(AboutBoxText, TheVersionLineCarriesTheSuitesVersion) {
    EXPECT_EQ(AboutBox::MainText("Version %s%n%c 2011 Corvia%r", "1.2"),
              "Version 2.1.28 x64 (v1.2)\n\n(C) 2011 Corvia\n");
    EXPECT_EQ(AboutBox::MainText("%s and %s", ""), "2.1.28 x64 (v) and 2.1.28 x64 (v)");
}

// The machine's file goes before the user's, so 1.2 wins over 9. A Version key of another type or
// without a value is passed over and the search goes on into the next Installer group, which gives
// 4.0. Group names are case-sensitive, and an unterminated file gives an empty version.
TEST(AboutBoxText, TheSuitesVersionComesFromItsInstallerGroup) {
    const std::string key = "<key name=\"Version\" type=\"string\" value=\"1.2\"/>";
    struct Case {
        std::string machine, user, version;
    } cases[] = {
        {"", "<c><group name=\"Installer\">" + key + "</group></c>", "1.2"},
        {"<c><group name=\"Installer\">" + key + "</group></c>",
         "<c><group name=\"Installer\"><key name=\"Version\" type=\"string\" value=\"9\"/>"
         "</group></c>",
         "1.2"},
        {"",
         "<c><group name=\"Installer\"><key name=\"Version\" type=\"int\" value=\"3\"/>"
         "<key name=\"Version\" type=\"string\"/></group>"
         "<group name=\"Installer\"><key name=\"Version\" type=\"string\" value=\"4.0\"/>"
         "</group></c>",
         "4.0"},
        {"", "<c><group name=\"installer\">" + key + "</group></c>", ""},
        {"", "<c><group name=\"Installer\">" + key, ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        orvane_testing::TestFolder machine("machine"), user("user");
        for (const auto& [folder, text] : {std::pair{&machine, c.machine}, {&user, c.user}}) {
            // An empty text stands for a file that does not exist, so neither the folder nor the
            // file is made.
            if (!text.empty()) {
                std::filesystem::create_directories(folder->file("Corvia/Orvane"));
                folder->write("Corvia/Orvane/Orvane.cfg", text);
            }
        }
        EXPECT_EQ(ReadSuiteVersion(machine.path() + "/", user.path() + "/"), c.version)
            << c.machine << " | " << c.user;
    }
}

// The opener is a static member shared by all about boxes. The fixture replaces it so that a click
// records the address instead of opening it. TearDown has to replace it again, because the
// recording lambda holds a pointer to a fixture that is about to be destroyed.
class PaletteAbout : public StenwayWindow {
protected:
    void SetUp() override {
        StenwayWindow::SetUp();
        AboutBox::openAddress = [this](const wxString& address) { opened.push_back(address); };
    }
    void TearDown() override {
        AboutBox::openAddress = [](const wxString&) {};
        StenwayWindow::TearDown();
    }
    std::vector<wxString> opened;
};

// The points sit on the edges of the areas: x 259 still opens the page and 260 does not, while y
// 69 opens the home page and 70 does not.
TEST_F(PaletteAbout, TheAreasOfThePictureAndTheLinkOpenTheirPages) {
    AboutBox about(nullptr, nullptr);
    const wxRect link = about.GetLink()->GetRect();
    // The link's place depends on the text layout, so its middle is taken from the live control.
    const wxPoint linkMiddle(link.x + link.width / 2, link.y + link.height / 2);
    struct Case {
        wxPoint at;
        const char* opens;  // "page", "home", "ack" or nothing
    } cases[] = {{{10, 10}, "page"}, {{259, 69}, "page"}, {{260, 10}, ""},    {{390, 69}, "home"},
                 {{445, 10}, ""},    {{390, 70}, ""},     {linkMiddle, "ack"}};
    for (const Case& c : cases) {
        opened.clear();
        lumo::guitest::SendMouse(&about, wxEVT_LEFT_DOWN, c.at.x, c.at.y);
        // The order of the checks matters: "page" is the catch-all, so the home and file addresses
        // have to be recognised first.
        const std::string what = opened.empty()                    ? ""
                                 : opened[0].Contains("get=home")  ? "home"
                                 : opened[0].StartsWith("file://") ? "ack"
                                                                   : "page";
        EXPECT_EQ(what, c.opens) << c.at.x << "," << c.at.y;
    }
    // The expected language is asked from Translation, so the check holds whatever language the
    // test runs in.
    EXPECT_TRUE(AboutBox::WebPageAddress(1).EndsWith(
        "/welcome/stenway.php?lc=" + Translation::GetWebLanguage() + "&version=2.1.28&os=mac"));
    EXPECT_TRUE(
        AboutBox::AcknowledgmentPageAddress().EndsWith("/Contents/Resources/acknowledgments.html"));
}

TEST_F(PaletteAbout, EscapeAndSpaceEndItOtherKeysAreSwallowed) {
    for (int closing : {int(WXK_ESCAPE), int(WXK_SPACE)}) {
        AboutBox about(nullptr, nullptr);
        bool stillOpen = false;
        // ShowModal blocks, so the key presses are queued beforehand and run inside its event
        // loop. The other keys come first, and stillOpen records that none of them ended the box
        // before the closing key is sent.
        about.CallAfter([&] {
            for (int key : {int(WXK_RETURN), int(WXK_TAB), int('A'), int('5')}) {
                wxKeyEvent press(wxEVT_CHAR_HOOK);
                press.m_keyCode = key;
                about.GetEventHandler()->ProcessEvent(press);
            }
            stillOpen = about.IsModal();
            wxKeyEvent press(wxEVT_CHAR_HOOK);
            press.m_keyCode = closing;
            about.GetEventHandler()->ProcessEvent(press);
        });
        EXPECT_EQ(about.ShowModal(), wxID_OK);
        EXPECT_TRUE(stillOpen);
    }
}

TEST_F(PaletteAbout, TheTextStaysWithinItsWidthAndTheBoxFitsThePicture) {
    AboutBox about(nullptr, nullptr);
    EXPECT_LE(about.GetMainText()->GetSize().x, 400);
    EXPECT_GE(about.GetClientSize().x, 447 + 2);
    EXPECT_LE(about.GetSize().x, 1280);
    EXPECT_LE(about.GetSize().y, 800);
    // The Close button ends it as Cancel.
    PressInNextModal(wxID_CANCEL);
    // Both closing keys give wxID_OK, but the button gives wxID_CANCEL. The press has to be
    // arranged before this call, which returns only when the box has ended.
    EXPECT_EQ(about.ShowModal(), wxID_CANCEL);
}

}  // namespace
