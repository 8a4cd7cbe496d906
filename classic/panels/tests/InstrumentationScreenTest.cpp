// The usage-statistics consent screen: line breaking and layout, the choice
// made with the mouse only, what Proceed writes, the information link, and
// when the screen is offered at all.
#include <gtest/gtest.h>
#include <wx/app.h>

#include <memory>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/InstrumentationScreen.h"
#include "classic/panels/tests/ScreenTesting.h"

namespace consent_screen_test {

using panels_screen_testing::Centre;
using panels_screen_testing::Mouse;
using panels_screen_testing::RunModal;
using panels_screen_testing::ScreenEnvironment;
using panels_screen_testing::Texts;

// Each "%*" is a slot the screen fills in, in order. The markup "&gt;" has to reach the screen as
// a plain ">", which the joined text of Info2 checks later. Info1 repeats itself so that it is
// long enough to wrap to at least three lines.
const std::string kTexts =
    Texts::Key("InstrumentationScreen.Headline", "Improve Orvane") +
    Texts::Key("InstrumentationScreen.Intro", "Welcome to version %*.") +
    Texts::Key("InstrumentationScreen.Info1",
               "With this new version you can help us to improve the Orvane by sending "
               "anonymous usage statistics to our team. With this new version you can help us "
               "to improve the Orvane by sending anonymous usage statistics to our team. With "
               "this new version you can help us.") +
    Texts::Key("InstrumentationScreen.Info2",
               "Not sure? You can always change your decision under %* &gt; %*.") +
    Texts::Key("InstrumentationScreen.Accept", "Yes, I want to help.") +
    Texts::Key("InstrumentationScreen.Deny", "No, I don't want to send my usage statistics.") +
    Texts::Key("InstrumentationScreen.LearnMore", "Learn more about usage statistics ...") +
    Texts::Key("InstrumentationScreen.Proceed", "Proceed") +
    Texts::Key("DialogButtons.Settings.Label", "SETTINGS");

// Takes the two points apart, so that a click can begin on one spot and end on another. A full
// click passes the same point twice.
void PressRelease(wxWindow* window, const wxPoint& down, const wxPoint& up) {
    Mouse(window, wxEVT_LEFT_DOWN, down);
    Mouse(window, wxEVT_LEFT_UP, up);
}

// The members are set up in the order they stand, so the environment exists before the texts and
// outlives them. Tests declare the bench before the screen they make, which means the screen is
// destroyed first.
struct Bench {
    std::unique_ptr<InstrumentationScreen> Make() {
        return std::make_unique<InstrumentationScreen>(nullptr, "Rinmoor2", "4.1");
    }
    ScreenEnvironment env;
    Texts texts{"@Rinmoor2", kTexts};
};

TEST(InstrumentationScreen, WrapsAfterSpacesOnly) {
    Bench bench;
    auto screen = bench.Make();
    const wxFont& font = screen->TextFont();
    // The limits are measured with the same font that is used for wrapping, so the cases hold
    // whatever font the machine provides.
    const auto width = [&](const wxString& text) { return TextExtent(screen.get(), text, font).x; };
    using Lines = std::vector<wxString>;
    struct Case {
        wxString text;
        int maxWidth;
        Lines lines;
    };
    // At the width of "aaa bbb" the first line is "aaa bbb " with its space, which shows that a
    // trailing space does not count against the limit. A word wider than the limit is never cut:
    // it keeps a line of its own, as the last case does even with only 5 pixels.
    const Case cases[] = {
        {"aaa bbb ccc", width("aaa bbb ccc"), {"aaa bbb ccc"}},
        {"aaa bbb ccc", width("aaa bbb"), {"aaa bbb ", "ccc"}},
        {"aaa bbb ccc", width("aaa"), {"aaa ", "bbb ", "ccc"}},
        {"unbreakablewordthatisverylong tail",
         width("tail"),
         {"unbreakablewordthatisverylong ", "tail"}},
        {"nospacesatallinthistext", 5, {"nospacesatallinthistext"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screen->wrapString(c.text, font, c.maxWidth), c.lines) << c.text;
    }
}

TEST(InstrumentationScreen, TextsAndBlocksAreLaidOutBelowEachOther) {
    Bench bench;
    auto screen = bench.Make();
    EXPECT_EQ(screen->GetSize(), wxSize(715, 584));
    EXPECT_EQ(screen->GetTitle(), "Improve Orvane");
    EXPECT_EQ(screen->Intro(), "Welcome to version 4.1.");
    wxString info2;
    // Lines keep their trailing space, so joining them without a separator gives back the whole
    // text.
    for (const wxString& line : screen->Info2Lines()) {
        info2 += line;
    }
    // The first slot takes the label of the settings button and the second the headline, so a
    // change to either text changes this sentence too.
    EXPECT_EQ(info2,
              "Not sure? You can always change your decision under SETTINGS > Improve "
              "Orvane.");
    ASSERT_GE(screen->Info1Lines().size(), 3u);
    // With no device context nothing is drawn, and the call only yields the height of one line,
    // the unit for all the positions below.
    const int h =
        screen->drawWrappedText(screen->Info1Lines(), screen->TextFont(), wxPoint(), nullptr);
    const int c1 = int(screen->Info1Lines().size());
    const int c2 = int(screen->Info2Lines().size());
    // The gap is counted from the end of the wrapped block: with 4 lines of 15 pixels, Info2 would
    // start 4 * 15 + 12 = 72 pixels below Info1.
    EXPECT_EQ(screen->Info2Pos().y, screen->Info1Pos().y + c1 * h + 12);
    EXPECT_EQ(screen->AcceptPos().y, screen->Info2Pos().y + c2 * h + 30);
    EXPECT_EQ(screen->DenyPos().y, screen->AcceptPos().y + screen->AcceptRect().height + 11);
    // The whole row takes the click, not just its text: it is 558 pixels wide from x = 100 and one
    // text line high.
    EXPECT_EQ(screen->AcceptRect(), wxRect(100, screen->AcceptPos().y, 715 - 157, h));

    // Every line of Info1 is drawn one line height below the last.
    const wxBitmap shot =
        lumo::guitest::RenderToBitmap(715, 584, [&](wxDC& dc) { screen->Render(dc); });
    // Looks through the band of each line for one pixel that differs from the background of 245,
    // 245, 245. Once one is found the inner loop no longer runs. An empty band would mean that two
    // lines were drawn on top of each other or that one was left out.
    for (int i = 0; i < c1; ++i) {
        bool inked = false;
        for (int y = screen->Info1Pos().y + i * h; y < screen->Info1Pos().y + (i + 1) * h; ++y) {
            for (int x = 100; x < 400 && !inked; ++x) {
                inked = lumo::guitest::PixelAt(shot, x, y) != wxColour(245, 245, 245);
            }
        }
        EXPECT_TRUE(inked) << i;
    }

    // A text without "%*" stays as it is.
    Texts plain("@Plain", Texts::Key("InstrumentationScreen.Info2", "Nothing to replace."));
    // The screen finds its texts under "@" and the name it is given, so "Plain" reads the texts
    // registered as "@Plain".
    InstrumentationScreen other(nullptr, "Plain", "1");
    EXPECT_EQ(other.Info2Lines(), std::vector<wxString>{"Nothing to replace."});
}

TEST(InstrumentationScreen, OnlyAChoiceAndProceedEndIt) {
    Bench bench;
    auto screen = bench.Make();
    InstrumentationScreen* s = screen.get();
    // The fallback is true, so false can only come from a stored value, and it is there before the
    // screen has been run at all.
    EXPECT_FALSE(
        bench.env.Suite().getPropertyAsBool("Instrumentation", "ShowInstrumentationScreen", true));
    const wxPoint accept = Centre(s->AcceptRect());
    const wxPoint deny = Centre(s->DenyRect());
    const wxPoint button = Centre(s->HotSpots().button);
    // A point close to the button's upper left corner, used to sample the colour of its face.
    const wxPoint face(s->HotSpots().button.x + 10, s->HotSpots().button.y + 2);
    // Draws the screen anew on each call, so the colour shows the present state without waiting
    // for a paint event.
    const auto faceColour = [&] {
        return lumo::guitest::PixelAt(
            lumo::guitest::RenderToBitmap(715, 584, [&](wxDC& dc) { s->Render(dc); }), face.x,
            face.y);
    };
    // The result is -1 when the actions leave the screen open. None of these may end it: the menu
    // command, a press on Proceed before a choice, and clicks that end somewhere other than where
    // they began.
    EXPECT_EQ(RunModal(s,
                       [&] {
                           wxCommandEvent escape(wxEVT_MENU, 2);
                           s->GetEventHandler()->ProcessEvent(escape);
                           const wxColour idle = faceColour();
                           Mouse(s, wxEVT_MOTION, button);
                           EXPECT_EQ(faceColour(), idle);  // disabled: no highlight
                           PressRelease(s, button, button);
                           // Pressing on one choice and releasing on the other selects neither,
                           // and releasing outside both selects nothing either.
                           PressRelease(s, accept, deny);
                           PressRelease(s, deny, wxPoint(5, 5));
                       }),
              -1);
    EXPECT_FALSE(s->userMadeAChoice());
    // Asks whether the key exists rather than for its value, because a stored "false" would
    // already be an answer the user never gave.
    EXPECT_FALSE(bench.env.Suite().hasProperty("Instrumentation", "AllowSending"));

    EXPECT_EQ(RunModal(s,
                       [&] {
                           PressRelease(s, deny, deny);
                           EXPECT_TRUE(s->Denied());
                           // The second choice replaces the first, so the two are never both set.
                           PressRelease(s, accept, accept);
                           EXPECT_TRUE(s->Accepted() && !s->Denied());
                           // Proceed is enabled by now, but a press that is released elsewhere
                           // still does not count.
                           PressRelease(s, button, wxPoint(5, 5));
                       }),
              -1);
    EXPECT_FALSE(bench.env.Suite().hasProperty("Instrumentation", "AllowSending"));
    // Proceed ends the screen with wxID_CANCEL even after a "yes", so a caller must read the
    // answer from the stored setting and not from the result.
    EXPECT_EQ(RunModal(s, [&] { PressRelease(s, button, button); }), wxID_CANCEL);
    EXPECT_TRUE(bench.env.Suite().getPropertyAsBool("Instrumentation", "AllowSending", false));
}

TEST(InstrumentationScreen, LinkOpensTheInformationPageAndKeepsTheChoice) {
    Bench bench;
    auto screen = bench.Make();
    InstrumentationScreen* s = screen.get();
    const wxPoint link = Centre(s->HotSpots().link);
    EXPECT_EQ(RunModal(s,
                       [&] {
                           // The choice is set by a direct call, so the click on the link is the
                           // only mouse action that could disturb it.
                           s->toggleUserChoice(false);
                           PressRelease(s, link, link);
                       }),
              -1);
    EXPECT_TRUE(s->Denied());
    EXPECT_EQ(bench.env.WaitForBrowser(),
              "https://support.corvia.com/orvane/answer/6090708?hl=en&ref_topic=3001406\n");
}

// Runs showIfRequired and answers whether it showed a screen; one that shows
// is answered "do not send" and left with Proceed.
bool Offered() {
    bool shown = false;
    // Queued before the screen is asked for, because showIfRequired does not return while a modal
    // screen is open. The call then runs inside that screen's own event loop and closes it.
    wxTheApp->CallAfter([&shown] {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* screen = dynamic_cast<InstrumentationScreen*>(window);
            // Passes over other windows, and over screens that exist but are not being run.
            if (screen != nullptr && screen->IsModal()) {
                shown = true;
                const wxPoint button = Centre(screen->HotSpots().button);
                // The choice has to come first, since Proceed ignores clicks until one is made.
                screen->toggleUserChoice(false);
                PressRelease(screen, button, button);
            }
        }
    });
    InstrumentationScreen::showIfRequired(nullptr, "Rinmoor2", "4.1");
    // If no screen appeared, the queued call is still waiting. It holds a reference to the local
    // variable, so it must run before this function returns.
    lumo::guitest::Flush();
    return shown;
}

TEST(InstrumentationScreen, IsOfferedOnceUnlessTheDeveloperSettingAsks) {
    Bench bench;
    EXPECT_TRUE(Offered());
    // The fallback is the opposite of the answer given, so false proves that the refusal was
    // written.
    EXPECT_FALSE(bench.env.Suite().getPropertyAsBool("Instrumentation", "AllowSending", true));
    EXPECT_FALSE(Offered());

    // The ordinary flag says no and the developer setting says yes, so an offer can only be due to
    // the latter.
    bench.env.WriteSuite(
        "<group name=\"Instrumentation\"><key name=\"ShowInstrumentationScreen\" "
        "type=\"bool\" value=\"0\"/></group><group name=\"INTERN\"><key "
        "name=\"AlwaysShowInstrumentationScreen\" type=\"bool\" value=\"1\"/>"
        "</group>\n");
    EXPECT_TRUE(Offered());
    // Asked twice because the first round stores an answer, which must not stop the second.
    EXPECT_TRUE(Offered());
}

}  // namespace consent_screen_test
