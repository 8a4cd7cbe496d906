#pragma once

#include <wx/image.h>
#include <wx/panel.h>

// A borderless bar of fixed height painted from a dark gradient strip; the base
// of the preview's control bar.
class TopPanel : public wxPanel {
public:
    TopPanel(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, const wxString& name = "panel");

    bool AcceptsFocus() const override { return false; }
    void Render(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);
    void OnErase(wxEraseEvent&) {}

    wxImage _background;

    wxDECLARE_EVENT_TABLE();
};

// The product-name artwork centred on a gradient at the top of the product's
// dialog; a click on the artwork asks the dialog for its about box (wxID_ABOUT,
// queued).
class FilterNamePanel : public wxPanel {
public:
    FilterNamePanel(wxWindow* parent, const wxString& filterName, const wxString& makerName);
    // The panel as a window of its owner's choosing: id, place, style, name and artwork.
    FilterNamePanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                    const wxString& name, const wxBitmap& artwork);

    wxWindow* GetArtwork() const { return _artwork; }
    void Render(wxDC& dc);
    // The gradient shared by every panel.
    static const wxImage& Strip();

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);

    wxWindow* _artwork = nullptr;

    wxDECLARE_EVENT_TABLE();
};
