// The control-point counter: how its label splits around the number, and what it paints.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include "classic/controls/testing/GuiTesting.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/pellow/src/controls/VUZUzazControlPointCounter.h"

namespace {

// Loads a translation table holding just one entry, the counter's label for en:us, in place of
// whatever was loaded before. The label is pasted into the XML as it is, so a new case must not
// contain "<" or "&".
void LoadCounterLabel(const wxString& label) {
    Translation::Cleanup();
    Translation::Create("en", "us", true);
    const wxString xml =
        "<localization><key name=\"Toolbar\"><key name=\"ControlPointsCtrl\">"
        "<key name=\"Info\"><key name=\"Label\"><language regioncode=\"en:us\">" +
        label + "</language></key></key></key></key></localization>";
    Translation::Init(xml.utf8_str().data(), "@VUZUzaz");
}

TEST(ControlPointCounter, TheLabelSplitsAroundItsPlaceholder) {
    struct Case {
        const char* label;
        const char* prefix;
        const char* suffix;
    };
    // In "Used: %d points" the text before the "%" becomes the prefix, the "%" and the character
    // after it are dropped, and the rest becomes the suffix. With no "%" at all the loaded label
    // is not used: the prefix is empty and the suffix is the built-in text.
    const Case cases[] = {
        {"Used: %d points", "Used: ", " points"},
        {"%d in use", "", " in use"},
        {"In use: %d", "In use: ", ""},
        {"In use: %x!", "In use: ", "!"},     // any character after the "%" goes with it
        {"In use %", "In use ", "In use %"},  // a trailing "%": the whole label follows
        {"No number here", "", " Control Points used."},
    };
    lumo::guitest::TestFrame frame;
    for (const Case& c : cases) {
        LoadCounterLabel(c.label);
        // The label has to be loaded first: the halves are read straight after construction, with
        // no paint or update in between.
        auto* counter = new VUZUzazControlPointCounter(frame.frame(), wxID_ANY);
        EXPECT_EQ(counter->GetPrefix(), c.prefix) << c.label;
        EXPECT_EQ(counter->GetSuffix(), c.suffix) << c.label;
        counter->Destroy();
    }
    // The translation outlives the test, so the last label is removed before other tests run.
    Translation::Cleanup();
}

TEST(ControlPointCounter, PaintsTheNumberOnItsGround) {
    // With no translation loaded the counter falls back on its built-in label, which the suffix
    // check below relies on.
    Translation::Cleanup();
    lumo::guitest::TestFrame frame;
    auto* counter = new VUZUzazControlPointCounter(frame.frame(), wxID_ANY);
    EXPECT_EQ(counter->GetSuffix(), " Control Points used.");
    EXPECT_EQ(counter->GetCount(), 0);
    EXPECT_EQ(counter->GetCountFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(counter->GetTextFont().GetWeight(), wxFONTWEIGHT_NORMAL);
    // The minimum height is twice the sum of both point sizes: fonts of 9 and 8 points would ask
    // for 34 pixels.
    EXPECT_EQ(counter->GetMinSize().y,
              2 * (counter->GetCountFont().GetPointSize() + counter->GetTextFont().GetPointSize()));
    counter->SetSize(200, 16);
    const wxBitmap picture =
        lumo::guitest::RenderToBitmap(200, 16, [&](wxDC& dc) { counter->Render(dc); });
    // Sampled near the right edge, beyond the text, so that only the ground is measured.
    EXPECT_EQ(lumo::guitest::PixelAt(picture, 190, 8), wxColour(41, 41, 41));
    // The number stands first (no lead-in), lighter than the ground.
    bool numberDrawn = false;
    // With an empty prefix the digit starts at the left edge, so one pixel in the first 8 columns
    // is enough. The limit of 70 lies well above the ground's 41, so the ground alone cannot pass.
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 16; ++y) {
            numberDrawn = numberDrawn || lumo::guitest::PixelAt(picture, x, y).Red() > 70;
        }
    }
    EXPECT_TRUE(numberDrawn);
}

}  // namespace
