#pragma once

#include <wx/control.h>
#include <wx/image.h>

// A thin etched, dotted or image-profiled line between groups of controls.
class Separator : public wxControl {
public:
    enum SeparatorStyle {
        StyleDark = 0,
        StyleLight = 1,
        StyleDotted = 2,
        StyleBright = 3,
        StyleImage = 4
    };

    Separator() = default;
    Separator(wxWindow* parent, int id, wxOrientation orientation, SeparatorStyle style,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long flags = 0, const wxString& name = "separator");
    // Always StyleImage: with `colour` equal to wxNullColour the image's first
    // row (vertical) gives the look and its size the thickness; otherwise the
    // colour is the background and the thickness comes from `size`.
    Separator(wxWindow* parent, int id, SeparatorStyle style, wxOrientation orientation,
              const wxPoint& pos, const wxSize& size, wxColour colour, wxImage& image,
              const wxString& name = "separator");

    bool AcceptsFocus() const override { return false; }
    wxColour GetBGCol() const;
    void Render(wxDC& dc);

private:
    void SetThickness(int thickness, const wxSize& size);
    void OnPaint(wxPaintEvent& event);

    wxOrientation _orientation = wxHORIZONTAL;
    SeparatorStyle _style = StyleDark;
    wxImage _image;

    wxDECLARE_EVENT_TABLE();
};
