/*
 * Draws a thin line, horizontal or vertical, as two shaded strips, a dotted line or the stretched
 * columns of an image. The constructors settle the style and pin the thickness through
 * SetThickness, so that a sizer can stretch the control only along its length. Painting goes
 * through Render, which picks the drawing by style and fills the current size.
 */
#include "classic/controls/Separator.h"

#include <wx/dcclient.h>

#include "classic/controls/Background.h"

wxBEGIN_EVENT_TABLE(Separator, wxControl) EVT_PAINT(Separator::OnPaint) wxEND_EVENT_TABLE()

    namespace {
    struct Look {
        wxColour first, second;
    };

    // Gives the colours of the two strips. The default stands for StyleDark; dotted and image
    // separators are sorted out before the calls.
    Look LookOf(Separator::SeparatorStyle style) {
        switch (style) {
            case Separator::StyleLight:
                return {wxColour(200, 200, 200), wxColour(233, 233, 233)};
            case Separator::StyleBright:
                return {wxColour(215, 215, 215), wxColour(255, 255, 255)};
            default:
                return {wxColour(10, 10, 10), wxColour(71, 71, 71)};
        }
    }

}  // namespace

Separator::Separator(wxWindow* parent, int id, wxOrientation orientation, SeparatorStyle style,
                     const wxPoint& pos, const wxSize& size, long flags, const wxString& name)
    : _orientation(orientation), _style(style) {
    wxControl::Create(parent, id, pos, size, flags | wxBORDER_NONE, wxDefaultValidator, name);
    // Two strips of one pixel each; the dotted line needs just one.
    int thickness = 2;
    if (style == StyleDotted) {
        thickness = 1;
    } else if (style != StyleImage) {
        SetBackgroundColour(LookOf(style).first);
    }
    SetThickness(thickness, size);
}

Separator::Separator(wxWindow* parent, int id, SeparatorStyle, wxOrientation orientation,
                     const wxPoint& pos, const wxSize& size, wxColour colour, wxImage& image,
                     const wxString& name)
    : _orientation(orientation), _style(StyleImage) {
    wxControl::Create(parent, id, pos, size, wxBORDER_NONE, wxDefaultValidator, name);
    // Thickness is measured across the line, so it is the height when horizontal and the width
    // when vertical.
    int thickness = orientation == wxHORIZONTAL ? size.y : size.x;
    if (colour == wxNullColour) {
        _image = image;
        thickness = orientation == wxHORIZONTAL ? image.GetHeight() : image.GetWidth();
    } else {
        SetBackgroundColour(colour);
    }
    SetThickness(thickness, size);
}

// The initial size comes first: wxWidgets makes it the minimum, which the
// thickness hints then replace.
void Separator::SetThickness(int t, const wxSize& size) {
    if (size != wxDefaultSize) {
        SetInitialSize(size);
    }
    // Equal minimum and maximum fix the thickness, while the length may grow from 1 without limit
    // (-1).
    if (_orientation == wxHORIZONTAL) {
        SetSizeHints(1, t, -1, t);
    } else {
        SetSizeHints(t, 1, t, -1);
    }
}

wxColour Separator::GetBGCol() const {
    return ExplicitBackground(GetParent(), this);
}

void Separator::Render(wxDC& dc) {
    const wxSize size = GetSize();
    const bool horizontal = _orientation == wxHORIZONTAL;
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (_style == StyleDotted) {
        dc.SetBrush(wxBrush(GetBGCol()));
        dc.SetPen(wxPen(wxColour(71, 71, 71), 1, wxPENSTYLE_DOT));
        dc.DrawLine(0, 0, horizontal ? size.x : 0, horizontal ? 0 : size.y);
        return;
    }
    // With a plain colour there is no image, and the control's background colour is all that
    // shows.
    if (_style == StyleImage) {
        if (!horizontal && _image.IsOk()) {
            // Each pixel of the first row becomes a strip over the full height, so an image 3 wide
            // gives three vertical stripes.
            for (int i = 0; i < _image.GetWidth(); ++i) {
                dc.SetBrush(wxBrush(
                    wxColour(_image.GetRed(i, 0), _image.GetGreen(i, 0), _image.GetBlue(i, 0))));
                dc.DrawRectangle(i, 0, 1, size.y);
            }
        }
        return;
    }
    const Look look = LookOf(_style);
    dc.SetBrush(wxBrush(look.first));
    dc.DrawRectangle(0, 0, horizontal ? size.x : 1, horizontal ? 1 : size.y);
    dc.SetBrush(wxBrush(look.second));
    dc.DrawRectangle(horizontal ? 0 : 1, horizontal ? 1 : 0, horizontal ? size.x : 1,
                     horizontal ? 1 : size.y);
}

void Separator::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}
