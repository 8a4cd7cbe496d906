// The details display's colour button: its size, its swatch on the button ground, and the
// values that change it.
#include <gtest/gtest.h>

#include <wx/tooltip.h>

#include "classic/controls/ParamType.h"
#include "classic/controls/testing/GuiTesting.h"
#include "plugin/pellow/src/controls/IconicColourButton.h"

namespace {

wxBitmap PaintButton(IconicColourButton* button) {
    const wxSize size = button->GetSize();
    return lumo::guitest::RenderToBitmap(size.x, size.y, [&](wxDC& dc) { button->Render(dc); });
}

TEST(IconicColourButton, SizeAndToolTip) {
    lumo::guitest::TestFrame frame;
    auto* button = new IconicColourButton(frame.frame(), wxID_ANY, wxColour(212, 19, 81));
    EXPECT_EQ(button->GetBestSize(), wxSize(36, 17));
    EXPECT_EQ(button->GetSize(), wxSize(36, 17));
    ASSERT_NE(button->GetToolTip(), nullptr);
    EXPECT_EQ(button->GetToolTip()->GetTip(), "R212 G19 B81");

    stExtColourInfo gray{{128, 128, 128, 0}, {128, 0, 0, 0}, 2};
    auto* grey =
        new IconicColourButton(frame.frame(), wxID_ANY, &gray, wxDefaultPosition, wxSize(50, 20));
    EXPECT_EQ(grey->GetSize(), wxSize(50, 20));
    EXPECT_EQ(grey->GetToolTip()->GetTip(), "Gray 50%");
    EXPECT_EQ(grey->GetColour(), wxColour(128, 128, 128));
}

TEST(IconicColourButton, TheSwatchSitsInTheMiddleOfTheGround) {
    lumo::guitest::TestFrame frame;
    auto* button = new IconicColourButton(frame.frame(), wxID_ANY, wxColour(212, 19, 81),
                                          wxDefaultPosition, wxSize(60, 17));
    const wxBitmap picture = PaintButton(button);
    // The frame's corner at (16, 3); the colour shows through its interior (17, 4, 27, 9),
    // whose top and left rows carry a faint shade.
    EXPECT_EQ(lumo::guitest::PixelAt(picture, 16, 3), wxColour(16, 16, 16));
    EXPECT_EQ(lumo::guitest::PixelAt(picture, 30, 8), wxColour(212, 19, 81));
    EXPECT_EQ(lumo::guitest::PixelAt(picture, 43, 12), wxColour(212, 19, 81));
    EXPECT_EQ(lumo::guitest::PixelAt(picture, 44, 8), wxColour(103, 103, 103));
    // The ground: the middle piece's colour between the two ends.
    EXPECT_EQ(lumo::guitest::PixelAt(picture, 8, 12), wxColour(60, 60, 60));

    // A value of another type only renews the tool tip.
    const double ignored = 3.0;
    button->SetDynamicValue("x", ParamTypeDouble, &ignored);
    EXPECT_EQ(lumo::guitest::PixelAt(PaintButton(button), 30, 8), wxColour(212, 19, 81));

    const wxColour blue(10, 20, 200);
    button->SetDynamicValue("x", ParamTypeColor, &blue);
    EXPECT_EQ(lumo::guitest::PixelAt(PaintButton(button), 30, 8), blue);
    EXPECT_EQ(button->GetToolTip()->GetTip(), "R10 G20 B200");

    // Not a valid colour: the question-mark swatch in place of the frame.
    const wxColour invalid;
    button->SetDynamicValue("x", ParamTypeColor, &invalid);
    EXPECT_EQ(lumo::guitest::PixelAt(PaintButton(button), 20, 8), wxColour(128, 128, 128));
    EXPECT_EQ(button->GetToolTip()->GetTip(), "R10 G20 B200");
    button->SetDynamicValue("x", ParamTypeColor, &blue);
    EXPECT_EQ(lumo::guitest::PixelAt(PaintButton(button), 30, 8), blue);
}

}  // namespace
