#pragma once

#include <wx/image.h>

#include "classic/panels/BaseButton.h"

// The palette's light, flat text button of fixed height; a label that does not
// fit is shortened with "..." at its end.
class SWFilterButton : public BaseButton {
public:
    SWFilterButton(wxWindow* parent, int id, const wxString& label,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = 0);

    const wxString& GetShownLabel() const { return _shownLabel; }
    void Render(wxDC& dc) override;

protected:
    wxSize DoGetBestSize() const override;
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    wxString _shownLabel;
};

// The palette's bitmap button with a thin grey frame and a bitmap of its own
// for the disabled state; exactly two pixels larger than its bitmap.
class SWToolButton : public BaseButton {
public:
    SWToolButton(wxWindow* parent, int id, const wxBitmap& bitmap, const wxBitmap& disabledBitmap,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    void Render(wxDC& dc) override;

private:
    wxBitmap _disabledBitmap;
};
