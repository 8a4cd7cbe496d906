// The promotion screen: the key it stores when made, how the first body text
// is split, and which presses and releases open the page or close it.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <memory>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/PromoScreen.h"
#include "classic/panels/tests/ScreenTesting.h"

namespace promo_screen_test {

using panels_screen_testing::Centre;
using panels_screen_testing::Mouse;
using panels_screen_testing::RunModal;
using panels_screen_testing::ScreenEnvironment;

// Keep the bench alive longer than the screen made from it. The tests declare it first, so the
// screen is destroyed before the environment.
struct Bench {
    Bench() {
        // The size matches the one the screen is expected to take. The bitmap is cleared because
        // its pixels are undefined after creation, and the drawing context releases it at the end
        // of the constructor.
        background = wxBitmap(714, 510, 24);
        wxMemoryDC dc(background);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
    }
    std::unique_ptr<PromoScreen> Make(const wxString& first = "Sharper - and cleaner",
                                      const wxString& key = "ShowMLW2PromoScreen") {
        // The last argument is not the page that the link opens; the release test below expects
        // another address.
        return std::make_unique<PromoScreen>(nullptr, key, "Rinmoor2", background, first,
                                             "Closing words", "http://unused.example");
    }
    ScreenEnvironment env;
    wxBitmap background;
};

TEST(PromoScreen, MakingItStoresTheKeyAndShowIfRequiredShowsNothing) {
    Bench bench;
    // This must come before the screen is made, since making one stores the key and would hide
    // whether this call had stored it.
    PromoScreen::showIfRequired(nullptr, "ShowMLW2PromoScreen", "Rinmoor2", bench.background, "a",
                                "b", "c");
    EXPECT_FALSE(bench.env.Suite().hasProperty("Startup", "ShowMLW2PromoScreen"));
    auto screen = bench.Make();
    EXPECT_EQ(screen->GetSize(), wxSize(714, 510));
    const auto suite = bench.env.Suite();
    EXPECT_TRUE(suite.hasProperty("Startup", "ShowMLW2PromoScreen"));
    // The fallback is true, so a result of false can only come from the stored value.
    EXPECT_FALSE(suite.getPropertyAsBool("Startup", "ShowMLW2PromoScreen", true));

    Bench empty;
    // With an empty key nothing is stored, so not even the group comes into being.
    auto unnamed = empty.Make("x", "");
    EXPECT_EQ(empty.env.Suite().getGroupIndex("Startup"), -1);
}

TEST(PromoScreen, WideFirstTextsSplitAtTheirLastSeparator) {
    // Thirty wide letters, so that a few words are too wide for one line while a short text with
    // dashes still fits.
    const wxString word(wxUniChar('m'), 30);
    struct Case {
        wxString text;
        wxString first;
        wxString second;
    };
    // A dash between spaces, short or long, takes precedence over a plain space, even one further
    // right, and the separator itself is dropped. Without a dash the last space is used. Text with
    // neither stays on one line, however wide.
    const Case cases[] = {
        {"Short - text - here", "Short - text - here", ""},
        {word + " - " + word + " - " + word + " " + word, word + " - " + word, word + " " + word},
        {word + L" \u2013 " + word + " " + word + " " + word, word, word + " " + word + " " + word},
        {word + " " + word + " " + word + " " + word, word + " " + word + " " + word, word},
        {word + word + word + word, word + word + word + word, ""},
    };
    for (const Case& c : cases) {
        Bench bench;
        auto screen = bench.Make(c.text);
        EXPECT_EQ(screen->FirstLine(), c.first) << c.text;
        EXPECT_EQ(screen->SecondLine(), c.second) << c.text;
        if (c.second.empty()) {
            // The last line always sits at 387. A second line therefore pushes the first one up,
            // by at least 15 pixels, instead of moving down itself.
            EXPECT_EQ(screen->FirstLineOrigin().y, 387);
        } else {
            EXPECT_LT(screen->FirstLineOrigin().y, 373);
            EXPECT_EQ(screen->SecondLineOrigin().y, 387);
        }
    }
}

TEST(PromoScreen, OnlyAReleaseOverWhatWasPressedActs) {
    Bench bench;
    auto screen = bench.Make();
    PromoScreen* s = screen.get();
    const wxPoint link = Centre(s->HotSpots().link);
    const wxPoint button = Centre(s->HotSpots().button);
    const auto key = [s](int command) {
        wxCommandEvent event(wxEVT_MENU, command);
        s->GetEventHandler()->ProcessEvent(event);
    };
    // A result of -1 stands for a screen that did not close itself. None of these three menu
    // commands may close it.
    EXPECT_EQ(RunModal(s, [&] { key(0), key(1), key(2); }), -1);
    EXPECT_EQ(RunModal(s,
                       [&] {
                           Mouse(s, wxEVT_LEFT_DOWN, link);
                           Mouse(s, wxEVT_MOTION, wxPoint(300, 100));
                           Mouse(s, wxEVT_LEFT_UP, wxPoint(300, 100));
                       }),
              -1);
    // A release elsewhere must forget the press, or a later release over the link could act on it.
    EXPECT_FALSE(s->HotSpots().linkPressed || s->HotSpots().buttonPressed);
    EXPECT_EQ(RunModal(s,
                       [&] {
                           Mouse(s, wxEVT_LEFT_DOWN, link);
                           Mouse(s, wxEVT_LEFT_UP, button);
                       }),
              -1);
    // Checked before the link is properly clicked, which is the one step here that opens the page.
    EXPECT_FALSE(bench.env.BrowserCalled());
    EXPECT_EQ(RunModal(s,
                       [&] {
                           Mouse(s, wxEVT_LEFT_DOWN, button);
                           Mouse(s, wxEVT_LEFT_UP, button);
                       }),
              wxID_CANCEL);
    EXPECT_FALSE(bench.env.BrowserCalled());
    EXPECT_EQ(RunModal(s,
                       [&] {
                           Mouse(s, wxEVT_LEFT_DOWN, link);
                           Mouse(s, wxEVT_LEFT_UP, link);
                       }),
              wxID_CANCEL);
    // The link also closes the screen with the cancel code, so only the opened page tells it from
    // the button. The trailing newline is part of what the environment reports.
    EXPECT_EQ(bench.env.WaitForBrowser(), "http://www.corvia.com/orvane\n");
}

TEST(PromoScreen, ButtonAndLinkLookFollowThePointer) {
    Bench bench;
    auto screen = bench.Make();
    const wxRect button = screen->HotSpots().button;
    // Renders again at each call, so every picture shows the state at that moment.
    const auto shot = [&] {
        return lumo::guitest::RenderToBitmap(714, 510, [&](wxDC& dc) { screen->Render(dc); });
    };
    // Close to the button's top edge rather than its centre, to sample the plain face colour.
    const wxPoint face(button.x + 10, button.y + 2);
    EXPECT_EQ(lumo::guitest::PixelAt(shot(), face.x, face.y), wxColour(66, 127, 237));
    PromoScreen* s = screen.get();
    RunModal(s, [&] {
        Mouse(s, wxEVT_MOTION, Centre(button));
        EXPECT_TRUE(s->HotSpots().buttonHover);
        EXPECT_EQ(lumo::guitest::PixelAt(shot(), face.x, face.y), wxColour(66, 133, 244));
        Mouse(s, wxEVT_LEFT_DOWN, Centre(button));
        EXPECT_EQ(lumo::guitest::PixelAt(shot(), face.x, face.y), wxColour(44, 86, 177));
        // The mouse button is still down here, and the hover moves from the button to the link all
        // the same.
        Mouse(s, wxEVT_MOTION, Centre(s->HotSpots().link));
        EXPECT_TRUE(s->HotSpots().linkHover);
        EXPECT_FALSE(s->HotSpots().buttonHover);
        Mouse(s, wxEVT_LEFT_UP, wxPoint(300, 100));
        // Releasing away from both must give up the mouse capture, or the screen would go on
        // receiving all mouse input.
        EXPECT_FALSE(s->HasCapture());
    });
}

}  // namespace promo_screen_test
