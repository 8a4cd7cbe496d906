/*
 * Lays out a holder as nested box sizers: fixed strips above and below a row that takes the
 * remaining height. Content is reparented first, because a sizer's windows must be children of the
 * window it serves.
 */
#include "classic/panels/InsetLayout.h"

#include <wx/sizer.h>

void SetInsetSizer(wxWindow* holder, wxWindow* content, int top, int left, int right, int bottom) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(0, top, 0, wxEXPAND, 0);
    column->Add(row, 1, wxEXPAND, 0);
    column->Add(0, bottom, 0, wxEXPAND, 0);
    row->Add(left, 0, 0, wxEXPAND, 0);
    if (content) {
        content->Reparent(holder);
        row->Add(content, 1, wxEXPAND, 0);
    }
    row->Add(right, 0, 0, wxEXPAND, 0);
    holder->SetSizer(column);
}

wxColour ImagePixel(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}
