/*
 * Shows a caption and a smaller text with an optional shadow on a coloured or image background,
 * with an optional logo that acts as a button. The constructors only store the settings; the first
 * paint with a usable size creates _picture through MakePicture, and UpdateBitmap draws everything
 * into it. Later paints just copy that picture, so a change to a setting must call UpdateBitmap
 * and then Refresh, as SetCaption does. The mouse handler uses the same logo position as the
 * drawing.
 */
#include "classic/controls/ShadowLabel.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include "classic/controls/ArialFont.h"

wxBEGIN_EVENT_TABLE(ShadowLabel, wxPanel) EVT_PAINT(ShadowLabel::OnPaint)
    EVT_MOUSE_EVENTS(ShadowLabel::OnMouse) EVT_MOUSE_CAPTURE_LOST(ShadowLabel::OnMouseCaptureLost)
        wxEND_EVENT_TABLE()

            ShadowLabel::ShadowLabel(wxWindow* parent, int id, const wxString& caption,
                                     const wxString& optionalText, const wxColour& background,
                                     const wxColour& text, const wxColour& shadow,
                                     const wxPoint& shadowOffset, bool flag)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
              "panel") {
    Init(caption, optionalText, text, shadow, shadowOffset, flag);
    // UpdateBitmap looks at this colour first and turns to a background image only if the colour
    // is not valid.
    _backgroundColour = background;
}

ShadowLabel::ShadowLabel(wxWindow* parent, int id, const wxString& caption,
                         const wxString& optionalText, wxImage& image, const wxColour& text,
                         const wxColour& shadow, const wxPoint& shadowOffset, const wxSize& size,
                         bool flag)
    : wxPanel(parent, id, wxDefaultPosition, size, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel") {
    Init(caption, optionalText, text, shadow, shadowOffset, flag);
    _backgroundImage = image;
}

ShadowLabel::ShadowLabel(wxWindow* parent, int id, const wxString& caption,
                         const wxString& optionalText, const wxImage& image, const wxBitmap& logo,
                         const wxColour& text, const wxColour& shadow, const wxPoint& shadowOffset,
                         const wxSize& size, bool flag)
    : wxPanel(parent, id, wxDefaultPosition, size, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel") {
    Init(caption, optionalText, text, shadow, shadowOffset, flag);
    _backgroundImage = image;
    _logo = logo;
}

void ShadowLabel::Init(const wxString& caption, const wxString& optionalText, const wxColour& text,
                       const wxColour& shadow, const wxPoint& shadowOffset, bool flag) {
    _caption = caption;
    _optionalText = optionalText;
    _textColour = text;
    _shadowColour = shadow;
    _shadowOffset = shadowOffset;
    _flag = flag;
}

void ShadowLabel::SetCaption(const wxString& caption) {
    _caption = caption;
    // Does nothing before the first paint; MakePicture then draws with the caption stored here.
    UpdateBitmap();
    Refresh(true);
}

void ShadowLabel::SetBorderStyle(int style, const wxColour& top, const wxColour& bottom,
                                 const wxColour& left, const wxColour& fourth) {
    // A combination of wxLEFT, wxTOP and wxBOTTOM; an edge whose flag is not set is drawn in the
    // background colour.
    _borderStyle = style;
    _borderTop = top;
    _borderBottom = bottom;
    _borderLeft = left;
    _borderFourth = fourth;
    UpdateBitmap();
    Refresh(true);
}

void ShadowLabel::UpdateBitmap() {
    if (!_picture.IsOk()) {
        return;
    }
    wxMemoryDC dc(_picture);
    if (!dc.IsOk()) {
        return;
    }
    const wxSize size = GetClientSize();
    const int w = size.x;
    const int h = size.y;
    if (!_backgroundColour.IsOk()) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        // Row y takes its colour from the first pixel of image row y, so the image has to be
        // exactly as high as the label. Its width does not matter.
        if (_backgroundImage.IsOk() && _backgroundImage.GetHeight() == h) {
            for (int y = 0; y < h; ++y) {
                dc.SetBrush(
                    wxBrush(wxColour(_backgroundImage.GetRed(0, y), _backgroundImage.GetGreen(0, y),
                                     _backgroundImage.GetBlue(0, y))));
                dc.DrawRectangle(0, y, w, 1);
            }
        }
    } else {
        const wxBrush background(_backgroundColour);
        dc.SetBrush(background);
        dc.SetPen(wxPen(_backgroundColour));
        dc.DrawRectangle(1, 1, w - 2, h - 2);
        // The edges are drawn after the inner area, which leaves them free. Top and bottom follow
        // the left edge and so own the corners.
        dc.SetPen(wxPen((_borderStyle & wxLEFT) ? _borderLeft : _backgroundColour));
        dc.DrawRectangle(0, 0, 1, h);
        dc.SetPen(wxPen((_borderStyle & wxTOP) ? _borderTop : _backgroundColour));
        dc.DrawRectangle(0, 0, w, 1);
        dc.SetPen(wxPen((_borderStyle & wxBOTTOM) ? _borderBottom : _backgroundColour));
        dc.DrawRectangle(0, h - 1, w, 1);
    }
    int r = 0;
    if (_logo.IsOk()) {
        // Width kept free at the right for the logo and its margin. With a logo 40 wide and a
        // space of 10, r is 50, and in a label 200 wide the logo starts at x = 150.
        r = _logo.GetWidth() + _logoSpace;
        dc.DrawBitmap(_logo, w - r, (h - _logo.GetHeight()) / 2, true);
    }
    wxFont font = ArialFont(GetFont(), 15);
    // The font must be set before the caption is measured.
    dc.SetFont(font);
    wxCoord tw = 0;
    dc.GetTextExtent(_caption, &tw, nullptr);
    _captionSize = 15;
    // The text starts at x = 20, so 25 leaves 5 pixels before the logo or the edge. With w = 200
    // and r = 50, a caption 125 wide keeps size 15 and one of 126 drops to 12. It is not measured
    // again after that.
    if (tw + 25 + r > w) {
        _captionSize = 12;
        font.SetPixelSize(wxSize(0, 12));
    }
    const wxFont small = ArialFont(GetFont(), 11);
    // The optional text sits above the caption: a height of 60 gives y2 = 22 and y1 = 34, or 35
    // with the smaller caption font, which is moved down by one pixel.
    const int y1 = 3 * h / 5 - 2 + (_captionSize == 12 ? 1 : 0);
    const int y2 = 2 * h / 3 - 18;
    dc.SetBackgroundMode(wxTRANSPARENT);
    const auto texts = [&](const wxColour& colour, int dx, int dy) {
        dc.SetTextForeground(colour);
        dc.SetFont(font);
        dc.DrawText(_caption, 20 + dx, y1 + dy);
        dc.SetFont(small);
        dc.DrawText(_optionalText, 20 + dx, y2 + dy);
    };
    // The shadow goes first so that the real text covers it; without an offset it would be hidden
    // entirely and is left out.
    if (_shadowOffset != wxPoint(0, 0)) {
        texts(_shadowColour, _shadowOffset.x, _shadowOffset.y);
    }
    texts(_textColour, 0, 0);
    // Releases the bitmap, so that OnPaint can draw it.
    dc.SelectObject(wxNullBitmap);
}

void ShadowLabel::MakePicture() {
    if (_picture.IsOk()) {
        return;
    }
    const wxSize size = GetClientSize();
    // A label without an area gets no picture yet; a later paint tries again.
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    _picture = wxBitmap(size.x, size.y, 24);
    UpdateBitmap();
}

void ShadowLabel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    MakePicture();
    if (_picture.IsOk()) {
        dc.DrawBitmap(_picture, 0, 0, true);
    }
}

// Must follow the logo placement in UpdateBitmap, or clicks would miss the drawn logo. The area
// reaches 3 pixels further on each side, so a logo of 40 by 20 reacts on 46 by 26.
wxRect ShadowLabel::LogoClickArea() const {
    const wxSize size = GetClientSize();
    wxRect area(size.x - _logo.GetWidth() - _logoSpace, (size.y - _logo.GetHeight()) / 2,
                _logo.GetWidth(), _logo.GetHeight());
    area.Inflate(3);
    return area;
}

void ShadowLabel::OnMouse(wxMouseEvent& event) {
    // Without a logo there is nothing to click, and the events pass on untouched.
    if (!_logo.IsOk()) {
        event.Skip();
        return;
    }
    if (event.GetEventType() == wxEVT_LEFT_DOWN) {
        if (!HasCapture()) {
            // The capture brings the release here even if the pointer has left the label, so the
            // press always gets its end.
            CaptureMouse();
        }
        _pressed = true;
        _downPos = event.GetPosition();
        return;
    }
    if (event.GetEventType() == wxEVT_LEFT_UP) {
        if (HasCapture()) {
            ReleaseMouse();
        }
        _pressed = false;
        const wxRect area = LogoClickArea();
        // Counts as a click only if both press and release hit the logo, so sliding off before
        // letting go cancels it.
        if (area.Contains(_downPos) && area.Contains(event.GetPosition())) {
            // Looks to the receiver like a click on a button with the id wxID_ABOUT. It is queued,
            // so its handler runs after this one has returned, and as a command event it can
            // travel up to the parent windows.
            GetEventHandler()->AddPendingEvent(
                wxCommandEvent(wxEVT_COMMAND_BUTTON_CLICKED, wxID_ABOUT));
        }
        return;
    }
    event.Skip();
}

// wxWidgets expects any window that captures the mouse to handle the loss of the capture.
void ShadowLabel::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {
    _pressed = false;
}
