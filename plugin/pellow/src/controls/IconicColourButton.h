#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

#include <array>

#include "classic/panels/ColourButton.h"

// The colour button of Pellow's details display: the colour as a framed swatch on the
// standard 17-pixel button ground of the base's visual state, a question-mark swatch while
// the colour is not valid. Tool tip, colour setters and clicks are those of ColourButton.
class IconicColourButton : public ColourButton {
public:
    IconicColourButton(wxWindow* parent, int id, const wxColour& colour,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    IconicColourButton(wxWindow* parent, int id, stExtColourInfo* colour,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // A colour that is not valid shows the question-mark swatch and keeps the tool tip.
    void SetDynamicValue(const wxString& name, int type, const void* value) override;
    // Draws off screen first, then copies the picture to `dc` at (0, 0).
    void Render(wxDC& dc) override;

protected:
    // 36 wide, as high as the middle ground piece.
    wxSize DoGetBestSize() const override;

private:
    void InitImages(const wxSize& size);
    void Draw(wxDC& dc, const wxSize& size) const;

    bool colourKnown = true;
    wxBitmap unknownColourBitmap;
    wxBitmap frameBitmap;
    std::array<wxBitmap, 10> bgLeft;
    std::array<wxImage, 10> bgMiddle;
    std::array<wxBitmap, 10> bgRight;
};
