#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/panel.h>

// A panel showing one of two pictures at its top left, the selected one while
// it is selected, with the background colour around it. A left press tells
// the parent a button click under the panel's id; every mouse event ends here.
class ImagePanel : public wxPanel {
public:
    ImagePanel(wxWindow* parent, int id, const wxBitmap& normal, const wxBitmap& selected,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = 0);
    ImagePanel(wxWindow* parent, int id, const wxImage& normal, const wxImage& selected,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = 0);

    void Init(const wxSize& size);
    // Repaints only when the state changes.
    void SetSelected(bool selected);
    bool GetSelected() const { return _selected; }
    // What a paint draws: the state's picture at the top left, the background
    // colour below and to the right of it.
    void Render(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);
    void OnErase(wxEraseEvent&) {}
    void OnMouse(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent&) {}

    wxBitmap _normal;
    wxBitmap _selectedBitmap;
    bool _selected = false;

    wxDECLARE_EVENT_TABLE();
};
