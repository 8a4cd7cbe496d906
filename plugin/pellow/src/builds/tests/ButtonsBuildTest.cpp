// The application's buttons and check box: window names, the big icon button's
// faces by size, the icon button's disabled picture, alpha planes multiplied in
// with rounding, and check box labels drawn in the control's own font.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include "classic/controls/BitmapHelper.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/CheckBox.h"
#include "classic/panels/IconButtons.h"
#include "plugin/pellow/src/builds/tests/PellowForms.h"

namespace pellow_builds_test {

using lumo::guitest::PixelAt;
using lumo::guitest::RenderToBitmap;

namespace {

// The header reads 10 wide, 8 high, two colours, one character a pixel. Blue sits in the four
// corners and white everywhere else, so a sample at a corner and one beside it tell a keyed-out
// corner from the icon's body.
const char* const kIcon[] = {"10 8 2 1",   "a c #0000FF", "b c #FFFFFF", "abbbbbbbba",
                             "bbbbbbbbbb", "bbbbbbbbbb",  "bbbbbbbbbb",  "bbbbbbbbbb",
                             "bbbbbbbbbb", "bbbbbbbbbb",  "abbbbbbbba"};
// As large as kIcon, but 4 x 3 is the size of the coloured pictures below, so the size of a button
// shows which picture it was taken from. The 0x80 grey is the 128 the tests compare with.
const char* const kDisabled[] = {"10 8 1 1",   "a c #808080", "aaaaaaaaaa", "aaaaaaaaaa",
                                 "aaaaaaaaaa", "aaaaaaaaaa",  "aaaaaaaaaa", "aaaaaaaaaa",
                                 "aaaaaaaaaa", "aaaaaaaaaa"};
// These four are one flat colour each, so reading pixel (0, 0) is enough to tell which picture a
// mode returned.
const char* const kRed[] = {"4 3 1 1", "a c #FF0000", "aaaa", "aaaa", "aaaa"};
const char* const kGreen[] = {"4 3 1 1", "a c #00FF00", "aaaa", "aaaa", "aaaa"};
const char* const kBlue[] = {"4 3 1 1", "a c #0000FF", "aaaa", "aaaa", "aaaa"};
const char* const kWhite[] = {"4 3 1 1", "a c #FFFFFF", "aaaa", "aaaa", "aaaa"};

}  // namespace

// The tests build their controls as children of one panel on a test frame, then read names, sizes
// and pixels back without the frame having to be shown.
class ButtonsBuild : public PellowForms {
protected:
    // Must stay declared above the panel: members are initialised in order of declaration, and the
    // panel's initialiser calls frame.frame().
    lumo::guitest::TestFrame frame;
    // The parent window owns the panel, and the panel owns the controls put on it, so neither is
    // deleted by hand here.
    wxPanel* panel = new wxPanel(frame.frame(), wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
};

TEST_F(ButtonsBuild, ButtonsTakeTheWindowNameTheyAreGiven) {
    auto* named = new BaseButton(panel, 1, "OK", wxDefaultPosition, wxDefaultSize, 0, "OK");
    // The last argument is left out, so the name checked below is the constructor's default and
    // not the label "Go".
    auto* plain = new BaseButton(panel, 2, "Go", wxDefaultPosition, wxDefaultSize, 0);
    EXPECT_EQ(named->GetName(), "OK");
    EXPECT_EQ(plain->GetName(), "button");
    EXPECT_EQ(panel->FindWindow("OK"), named);
}

TEST_F(ButtonsBuild, BigIconButtonFaceFollowsTheSizeIdentifier) {
    // With identifier 0 the small flag picks 27 or 19 rows; with 1 the height is 39 whatever the
    // flag says; 7 gives 0 and does not fall back to 27. The width is 12 throughout, the icon's 10
    // pixels and one on each side.
    struct Case {
        bool small;
        int identifier;
        int height;
    } cases[] = {{false, 0, 27}, {true, 0, 19}, {false, 1, 39}, {true, 1, 39}, {false, 7, 0}};
    for (const Case& c : cases) {
        auto* button =
            new BigIconicButton(panel, wxID_ANY, kIcon, nullptr, "tip", c.small,
                                static_cast<BigIconicButton::SpecialSizeIdentifier>(c.identifier));
        // Minimum and maximum are checked against the same size because the two together keep a
        // sizer from stretching or squeezing the face.
        EXPECT_EQ(button->GetMinSize(), wxSize(12, c.height)) << c.small << " " << c.identifier;
        EXPECT_EQ(button->GetMaxSize(), wxSize(12, c.height)) << c.small << " " << c.identifier;
        EXPECT_EQ(button->GetToolTipText(), "tip");
        button->Destroy();
    }
}

TEST_F(ButtonsBuild, TallFaceIsPaintedAndTheIconCentred) {
    auto* button =
        new BigIconicButton(panel, wxID_ANY, kIcon, nullptr, "", false, BigIconicButton::Size39);
    // The colour is set after the button is built, so a colour merely copied at construction would
    // fail the corner checks below.
    panel->SetBackgroundColour(wxColour(200, 0, 200));
    const wxBitmap drawn = RenderToBitmap(12, 39, [&](wxDC& dc) { button->Render(dc); });
    // The frame's dark line along the bottom, the icon's white 1 pixel in from the left
    // and (39 - 8) / 2 = 15 rows down, and the corners in the panel's colour.
    EXPECT_EQ(PixelAt(drawn, 6, 38), wxColour(0x19, 0x19, 0x19));
    // With the icon at (1, 15), this is its pixel (0, 0), blue in the picture; the next check, one
    // pixel to the right, is its first white one.
    EXPECT_NE(PixelAt(drawn, 1, 15), *wxBLUE) << "the icon's keyed-out corner";
    EXPECT_EQ(PixelAt(drawn, 2, 15), *wxWHITE);
    // The icon covers rows 15 to 22, so row 30 is face alone; the panel's colour showing there
    // would mean the face was not painted at full height.
    EXPECT_NE(PixelAt(drawn, 2, 30), wxColour(200, 0, 200)) << "the face under the icon";
    EXPECT_EQ(PixelAt(drawn, 0, 0), wxColour(200, 0, 200));
    EXPECT_EQ(PixelAt(drawn, 11, 38), wxColour(200, 0, 200));
}

TEST_F(ButtonsBuild, BigIconButtonDisabledIconFallsBackToTheIcon) {
    auto* with =
        new BigIconicButton(panel, 1, kIcon, kDisabled, "", false, BigIconicButton::NoSpecialSize);
    auto* without =
        new BigIconicButton(panel, 2, kIcon, nullptr, "", false, BigIconicButton::Size39);
    // Modes run from 0 to 9 in two sets of five, with the disabled look at 4 and 9. The remaining
    // modes share one picture, as this button has no hover or pressed faces.
    for (int mode : {1, 2, 3, 5, 6, 7, 8}) {
        // IsSameAs compares the shared data behind the two bitmaps, not their pixels, so an
        // equal-looking copy would fail.
        EXPECT_TRUE(with->IconOfMode(mode).IsSameAs(with->IconOfMode(0))) << mode;
    }
    for (int mode : {4, 9}) {
        EXPECT_FALSE(with->IconOfMode(mode).IsSameAs(with->IconOfMode(0))) << mode;
        EXPECT_EQ(PixelAt(with->IconOfMode(mode), 0, 0), wxColour(128, 128, 128)) << mode;
        // Without a disabled picture the button must hand back the normal bitmap itself, not an
        // empty one.
        EXPECT_TRUE(without->IconOfMode(mode).IsSameAs(without->IconOfMode(0))) << mode;
    }
}

TEST_F(ButtonsBuild, IconButtonPicturesForEveryMode) {
    // Pictures: normal red, hover green, down blue, down hover white; the disabled one
    // differs by size so that it can be told apart.
    struct Case {
        bool down, downHover, disabled;
        // The pressed hover look falls back in steps: the downHover picture if there is one, else
        // down, else hover. The third case has neither of the first two, so green is expected.
        const char* pressedShows;   // mode 3 and 8
        const char* disabledShows;  // mode 4 and 9
    } cases[] = {
        {true, true, true, "downHover", "disabled"},
        {true, false, true, "down", "disabled"},
        {false, false, true, "hover", "disabled"},
        {true, true, false, "downHover", "normal"},
    };
    for (const Case& c : cases) {
        auto* button = new IconicButton(panel, wxID_ANY, kRed, kGreen, c.down ? kBlue : nullptr,
                                        c.downHover ? kWhite : nullptr,
                                        c.disabled ? kDisabled : nullptr, "tip");
        const auto colourOf = [&](int mode) { return PixelAt(button->PictureOfMode(mode), 0, 0); };
        // The names in the cases are looked up with at(), which throws on a name missing from this
        // map, so a mistyped case cannot pass unnoticed.
        const std::map<std::string, wxColour> looks = {{"normal", *wxRED},
                                                       {"hover", *wxGREEN},
                                                       {"down", *wxBLUE},
                                                       {"downHover", *wxWHITE},
                                                       {"disabled", wxColour(128, 128, 128)}};
        for (int mode : {3, 8}) {
            EXPECT_EQ(colourOf(mode), looks.at(c.pressedShows)) << c.pressedShows << mode;
        }
        for (int mode : {4, 9}) {
            EXPECT_EQ(colourOf(mode), looks.at(c.disabledShows)) << c.disabledShows << mode;
        }
        // The disabled picture is 10 x 8, so a button sized by its largest picture would fail
        // here.
        EXPECT_EQ(button->GetMaxSize(), wxSize(4, 3)) << "the normal picture's size";
        button->Destroy();
    }
    const wxBitmap pictures[5] = {wxBitmap(kRed), wxBitmap(kGreen), wxBitmap(kBlue),
                                  wxBitmap(kWhite), wxBitmap(kDisabled)};
    auto* fromBitmaps = new IconicButton(panel, wxID_ANY, pictures[0], pictures[1], pictures[2],
                                         pictures[3], pictures[4], "tip");
    for (int mode = 0; mode < 10; ++mode) {
        // Bitmap copies share their data, so IsSameAs holds when the button keeps what it was
        // given. Mode 7, for example, must return pictures[7 % 5], the down picture.
        EXPECT_TRUE(fromBitmaps->PictureOfMode(mode).IsSameAs(pictures[mode % 5])) << mode;
    }
}

TEST_F(ButtonsBuild, AlphaPlaneMultipliesColourWithRounding) {
    // One row of pixels of colours 255, 100 and 1, each under the mask bytes below,
    // read back premultiplied.
    struct Case {
        // The common form drops the fraction of colour * mask / 255 and the rounded form goes to
        // the nearest whole. 1 * 128 / 255 is 0.502, so 0 against 1; 100 * 128 / 255 is 50.2, so
        // 50 in both.
        int colour, mask, common, rounded;
    } cases[] = {{255, 255, 255, 255}, {100, 255, 100, 100}, {255, 0, 0, 0}, {100, 0, 0, 0},
                 {255, 128, 128, 128}, {100, 128, 50, 50},   {1, 128, 0, 1}, {2, 64, 0, 1}};
    for (bool rounded : {false, true}) {
        // The rounding is a switch on the helper and not an argument of InitBmpAlpha, so it has to
        // be set before the planes are applied.
        BitmapHelper::SetRoundedAlphaMasks(rounded);
        for (const Case& c : cases) {
            wxBitmap bitmap(1, 1, 32);
            BitmapHelper::ForEachPixel(bitmap, [&](int, int, auto& it) {
                // Alpha comes first in the pixel, then red and green. Those two get the same
                // colour so that one expected value serves for both.
                BitmapHelper::StorePixel(
                    it, BitmapHelper::Pixel{255, uint8_t(c.colour), uint8_t(c.colour), 7});
            });
            const unsigned char mask = static_cast<unsigned char>(c.mask);
            BitmapHelper::InitBmpAlpha(&bitmap, &mask, wxRect(0, 0, 1, 1), 1);
            BitmapHelper::ForEachPixel(bitmap, [&](int, int, auto& it) {
                const BitmapHelper::Pixel p = BitmapHelper::LoadPixel(it);
                // The mask replaces the alpha of 255 stored above, and the colour is scaled by the
                // same mask, which keeps it within its alpha.
                EXPECT_EQ(p.alpha, c.mask);
                EXPECT_EQ(p.red, rounded ? c.rounded : c.common) << c.colour << " " << c.mask;
                EXPECT_EQ(p.green, p.red);
            });
        }
    }
}

TEST_F(ButtonsBuild, AlphaPlaneLeftOutMakesOnlyTheRectangleOpaque) {
    wxBitmap bitmap(4, 3, 32);
    BitmapHelper::ForEachPixel(bitmap, [](int, int, auto& it) {
        BitmapHelper::StorePixel(it, BitmapHelper::Pixel{60, 30, 20, 10});
    });
    BitmapHelper::InitBmpAlpha(&bitmap, nullptr, wxRect(1, 1, 2, 1), 4);
    BitmapHelper::ForEachPixel(bitmap, [](int x, int y, auto& it) {
        // The rectangle starts at (1, 1) and is 2 wide and 1 high, so two of the twelve pixels
        // turn opaque and the others keep their alpha of 60.
        const bool inside = y == 1 && (x == 1 || x == 2);
        const BitmapHelper::Pixel p = BitmapHelper::LoadPixel(it);
        EXPECT_EQ(p.alpha, inside ? 255 : 60) << x << "," << y;
        // Red stays at about 30 on both sides of the rectangle's edge. Rescaling it to the new
        // alpha would give 30 * 255 / 60, about 128.
        EXPECT_NEAR(p.red, 30, 1) << x << "," << y;
    });
}

TEST_F(ButtonsBuild, CheckBoxLabelIsDrawnInItsOwnFont) {
    // The rows the label's ink covers, drawn with a 30-pixel font: in the application's
    // form the label is as tall as the font it is measured in.
    panel->SetBackgroundColour(*wxBLACK);
    const auto inkRows = [&](bool own) {
        // Set before the box is built, so that construction, measuring and drawing all run under
        // the same setting.
        CheckBox::SetLabelInOwnFont(own);
        auto* box = new CheckBox(panel, wxID_ANY, "Hg");
        wxFont font = box->GetFont();
        font.SetPixelSize(wxSize(0, 30));
        box->SetFont(font);
        box->SetLabelColour(*wxWHITE);
        // The geometry has to be worked out again after the font change, or the best size read
        // next could still be that of the old font.
        box->CalcGeometry();
        const wxSize best = box->GetBestSize();
        box->SetSize(best);
        const wxBitmap drawn = RenderToBitmap(best.x, best.y, [&](wxDC& dc) { box->Render(dc); });
        const wxRect label = box->GetLabelRect();
        int rows = 0;
        for (int y = 0; y < best.y; ++y) {
            // Starting at the label's left edge keeps the tick box out of the count; its own
            // bright pixels would add rows that are not text.
            for (int x = label.x; x < best.x; ++x) {
                if (PixelAt(drawn, x, y).Red() > 128) {
                    ++rows;
                    // One bright pixel settles a row, so the result is a count of rows and not of
                    // pixels.
                    break;
                }
            }
        }
        // Holds in both forms: the box is measured with the 30-pixel font even when the label is
        // drawn in another one.
        EXPECT_GE(best.y, 30);
        box->Destroy();
        return rows;
    };
    const int common = inkRows(false);
    const int own = inkRows(true);
    // The gap between 14 and 20 separates the two fonts without depending on the exact glyph
    // shapes. "Hg" reaches from a capital's top to a descender, yet covers fewer rows than the
    // full 30.
    EXPECT_LE(common, 14);
    EXPECT_GE(own, 20);
}

}  // namespace pellow_builds_test
