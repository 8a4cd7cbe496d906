/*
 * Paints a progress bar of fixed height from two small pictures, one for the fill and one for its
 * end cap. The setters only store a value and request a repaint when it differs; OnPaint then has
 * Render draw the whole bar into a bitmap and copies that to the window.
 */
#include "classic/controls/ProgressBar.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "classic/controls/art/ProgressBar.xpm"

wxBEGIN_EVENT_TABLE(ProgressBar, wxControl) EVT_PAINT(ProgressBar::OnPaint) wxEND_EVENT_TABLE()

    namespace {
    // The pictures are loaded on first use and then shared by all bars, which keeps bitmap
    // creation out of static initialisation, before wxWidgets is ready.
    const wxImage& BarM() {
        static const wxImage image = wxBitmap(ProgressBarM_xpm).ConvertToImage();
        return image;
    }

    const wxBitmap& BarR() {
        static const wxBitmap bitmap(ProgressBarR_xpm);
        return bitmap;
    }

    // The fill picture plus the dark line in row 0.
    int BarHeight() {
        return BarM().GetHeight() + 1;
    }

}  // namespace

ProgressBar::ProgressBar(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size) {
    wxControl::Create(parent, id, pos, size, wxBORDER_NONE, wxDefaultValidator, "control");
    if (size != wxDefaultSize) {
        SetInitialSize(size);
    }
    // Fixes the height and lets the width grow freely from 10. It follows SetInitialSize, which
    // would otherwise leave the initial size as the minimum.
    SetSizeHints(10, BarHeight(), -1, BarHeight());
}

wxSize ProgressBar::DoGetBestSize() const {
    return wxSize(50, BarHeight());
}

void ProgressBar::SetProgress(double fraction) {
    if (fraction != _progress) {
        _progress = fraction;
        Refresh(true);
    }
}

void ProgressBar::SetProgress(int done, int total) {
    // The cast avoids integer division: 1 of 4 gives 0.25, not 0.
    SetProgress(total == 0 ? 0.0 : static_cast<double>(done) / total);
}

void ProgressBar::SetLabel(const wxString& text) {
    if (text != _label) {
        _label = text;
        Refresh(true);
    }
}

void ProgressBar::SetLabel(const wxString& text, const wxColour& colour) {
    if (text != _label || colour != _labelColour) {
        _label = text;
        _labelColour = colour;
        Refresh(true);
    }
}

void ProgressBar::SetColour(const wxColour& colour) {
    if (colour != _labelColour) {
        _labelColour = colour;
        Refresh(true);
    }
}

void ProgressBar::Render(wxDC& dc) {
    const wxSize size = GetSize();
    const int w = size.x;
    const int h = size.y;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(10, 10, 10)));
    dc.DrawRectangle(0, 0, w, 1);
    const wxBrush track(wxColour(34, 34, 34));
    if (_progress <= 0) {
        dc.SetBrush(track);
        dc.DrawRectangle(0, 1, w, h - 1);
    } else {
        // The cap sits to the right of the fill. At width 200 and progress 0.25 the fill takes x 0
        // to 49, the cap starts at 50 and the track follows it. At 1 the cap falls outside the
        // window.
        const int f = static_cast<int>(w * _progress);
        const int c = BarR().GetWidth();
        if (f + c < w) {
            dc.SetBrush(track);
            dc.DrawRectangle(f + c, 1, w - c - f, h - 1);
        }
        const wxImage& m = BarM();
        for (int r = 0; r < m.GetHeight(); ++r) {
            // Only the picture's first column is read; each of its pixels colours one full row of
            // the fill, one row down to spare the dark line.
            dc.SetBrush(wxBrush(wxColour(m.GetRed(0, r), m.GetGreen(0, r), m.GetBlue(0, r))));
            dc.DrawRectangle(0, r + 1, f, 1);
        }
        dc.DrawBitmap(BarR(), f, 1, false);
    }
    wxFont font = GetFont();
    if (!_labelInWindowFont) {
        font.SetPixelSize(wxSize(0, 13));
    }
    dc.SetFont(font);
    dc.SetTextForeground(_labelColour);
    wxCoord tw = 0;
    wxCoord th = 0;
    dc.GetTextExtent(_label, &tw, &th);
    dc.DrawText(_label, 11, (h - th) / 2);
}

void ProgressBar::OnPaint(wxPaintEvent&) {
    wxPaintDC window(this);
    const wxSize size = GetSize();
    // A bitmap needs a positive size. The paint DC is created before this return because a paint
    // handler must always create one.
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    wxBitmap off(size.x, size.y);
    {
        // The inner block ends the memory DC, which releases the bitmap before it is drawn to the
        // window.
        wxMemoryDC dc(off);
        Render(dc);
    }
    window.DrawBitmap(off, 0, 0);
}
