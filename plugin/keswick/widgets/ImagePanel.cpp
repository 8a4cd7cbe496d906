/*
 * Paints one of two bitmaps in a panel and turns left presses into button clicks for the parent.
 * SetSelected switches the state and asks for a repaint, and OnPaint hands its device context to
 * Render, which picks the bitmap from that state.
 */
#include "plugin/keswick/widgets/ImagePanel.h"

#include <wx/dcclient.h>

// clang-format off
wxBEGIN_EVENT_TABLE(ImagePanel, wxPanel)
    EVT_PAINT(ImagePanel::OnPaint)
    EVT_ERASE_BACKGROUND(ImagePanel::OnErase)
    EVT_MOUSE_EVENTS(ImagePanel::OnMouse)
    EVT_MOUSE_AUX1_DOWN(ImagePanel::OnMouse)
    EVT_MOUSE_AUX1_UP(ImagePanel::OnMouse)
    EVT_MOUSE_AUX1_DCLICK(ImagePanel::OnMouse)
    EVT_MOUSE_AUX2_DOWN(ImagePanel::OnMouse)
    EVT_MOUSE_AUX2_UP(ImagePanel::OnMouse)
    EVT_MOUSE_AUX2_DCLICK(ImagePanel::OnMouse)
    EVT_MOUSE_CAPTURE_LOST(ImagePanel::OnMouseCaptureLost)
wxEND_EVENT_TABLE()
    // clang-format on

    ImagePanel::ImagePanel(wxWindow* parent, int id, const wxBitmap& normal,
                           const wxBitmap& selected, const wxPoint& pos, const wxSize& size,
                           long style)
    : wxPanel(parent, id, pos, size, style, "panel"), _normal(normal), _selectedBitmap(selected) {
    Init(size);
}

ImagePanel::ImagePanel(wxWindow* parent, int id, const wxImage& normal, const wxImage& selected,
                       const wxPoint& pos, const wxSize& size, long style)
    : ImagePanel(parent, id, wxBitmap(normal), wxBitmap(selected), pos, size, style) {}

// A default size sets no minimum, so sizers then use the panel's own best size.
void ImagePanel::Init(const wxSize& size) {
    _selected = false;
    if (size != wxDefaultSize) {
        SetMinSize(size);
    }
}

void ImagePanel::SetSelected(bool selected) {
    if (selected == _selected) {
        return;
    }
    _selected = selected;
    Refresh(true);
}

void ImagePanel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}

void ImagePanel::Render(wxDC& dc) {
    const wxColour ground = GetBackgroundColour();
    dc.SetPen(wxPen(ground));
    dc.SetBrush(wxBrush(ground));
    const wxBitmap& bitmap = _selected ? _selectedBitmap : _normal;
    // An invalid bitmap counts as 0 by 0, which makes the second rectangle cover the whole client
    // area.
    const wxSize b = bitmap.IsOk() ? bitmap.GetSize() : wxSize(0, 0);
    const wxSize c = GetClientSize();
    // The two rectangles do not overlap: a 20x10 bitmap in a 50x30 client area gives (0, 10, 20,
    // 20) below it and (20, 0, 30, 30) beside it.
    dc.DrawRectangle(0, b.y, b.x, c.y - b.y);
    dc.DrawRectangle(b.x, 0, c.x - b.x, c.y);
    if (bitmap.IsOk()) {
        dc.DrawBitmap(bitmap, 0, 0, true);
    }
}

void ImagePanel::OnMouse(wxMouseEvent& event) {
    if (event.LeftDown() && GetParent() != nullptr) {
        wxCommandEvent click(wxEVT_COMMAND_BUTTON_CLICKED, GetId());
        click.SetEventObject(this);
        // ProcessEvent runs the parent's handler at once, before this mouse handler returns.
        GetParent()->GetEventHandler()->ProcessEvent(click);
    }
}
