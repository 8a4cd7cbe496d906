#pragma once

#include "classic/host/ExtColourInfo.h"
#include "classic/panels/BaseButton.h"

// A framed colour swatch whose tool tip describes the colour in its colour
// mode (RGB, CMYK, grey or Lab) and in RGB. Bound to a Color (7) or ColorExt
// (20) parameter; a click sends the base button's clicked event.
class ColourButton : public BaseButton {
public:
    ColourButton(wxWindow* parent, int id, const wxColour& colour,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ColourButton(wxWindow* parent, int id, stExtColourInfo* info,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    void SetDynamicValue(const wxString& name, int type, const void* value) override;
    void InitToolTip();
    // The tool-tip text of a colour record.
    static wxString ToolTipOf(const stExtColourInfo& info);
    const wxColour& GetColour() const { return _colour; }
    void Render(wxDC& dc) override;

protected:
    wxSize DoGetBestSize() const override;

private:
    static stExtColourInfo RgbRecord(const wxColour& colour);
    static wxColour ColourOf(const stExtColourInfo& info);

    wxColour _colour;
    stExtColourInfo _colourInfo;
};
