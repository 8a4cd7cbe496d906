/*
 * Gives a slider a picture as its shaft, kept as an image and scaled to the shaft rectangle when
 * painting.
 */
#include "plugin/keswick/widgets/ImageSlider.h"

#include <wx/dc.h>

ImageSlider::ImageSlider(wxWindow* parent, int id, wxBitmap* shaft, int value, int minValue,
                         int maxValue, const wxPoint& pos, const wxSize& size,
                         const wxString& label, const wxBitmap& icon, const wxString& unit,
                         bool enforcePlus, int thumbSize) {
    if (shaft != nullptr && shaft->IsOk()) {
        // The slider keeps its own image, so the caller's bitmap is needed only during
        // construction.
        _shaft = shaft->ConvertToImage();
    }
    Create(parent, id, minValue, value, maxValue, pos, size, label, icon, unit, StyleIcon,
           enforcePlus, thumbSize);
}

wxSize ImageSlider::GetShaftSize() const {
    // Just the height comes from the picture; after a paint it is the scaled height.
    return wxSize(1, _shaft.IsOk() ? _shaft.GetHeight() : 0);
}

// Each paint scales the picture the previous paint left, as the control
// always has.
void ImageSlider::DrawShaft(wxDC& dc) {
    const wxRect& s = GetShaftRect();
    if (!_shaft.IsOk() || s.width < 1 || s.height < 1) {
        return;
    }
    _shaft = _shaft.Scale(s.width, s.height, wxIMAGE_QUALITY_NORMAL);
    dc.DrawBitmap(wxBitmap(_shaft), s.x, s.y, false);
}
