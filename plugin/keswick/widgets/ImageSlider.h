#pragma once

#include <wx/image.h>

#include "classic/controls/Slider.h"

// The icon slider with a picture for its shaft, stretched to the shaft's
// rectangle on each paint.
class ImageSlider : public Slider {
public:
    ImageSlider(wxWindow* parent, int id, wxBitmap* shaft, int value, int minValue, int maxValue,
                const wxPoint& pos, const wxSize& size, const wxString& label, const wxBitmap& icon,
                const wxString& unit, bool enforcePlus, int thumbSize);

    wxSize GetShaftSize() const override;
    const wxImage& GetShaftImage() const { return _shaft; }

protected:
    void DrawShaft(wxDC& dc) override;

private:
    wxImage _shaft;
};
