#pragma once

#include <wx/image.h>

#include "classic/panels/BaseButton.h"

// The command button with a text label: a body of left cap, stretched middle
// column and right cap per visual mode, in one of six styles that fix its
// pictures, its height and its label colours.
class TextualButton : public BaseButton {
public:
    enum TxtBtnStyle {
        TxtBtnStd = 0,
        TxtBtnBig = 1,
        TxtBtnLight = 2,
        TxtBtnSWAction = 3,
        TxtBtnSWDialog = 4,
        TxtBtnBigLight = 5
    };

    // Without a `name` the window takes the process's default name.
    TextualButton(wxWindow* parent, int id, wxString label, const wxString& toolTip,
                  TxtBtnStyle style, const wxString& name = wxString());
    // The window name of buttons made without one: "button" unless the product sets its own.
    static void SetDefaultName(const wxString& name) { DefaultName() = name; }

    bool SetForegroundColour(const wxColour& colour) override;
    bool SetFont(const wxFont& font) override;
    void SetupFont();
    void Render(wxDC& dc) override;
    // The label colour for the current visual mode.
    wxColour LabelColour() const;

protected:
    wxSize DoGetBestSize() const override;
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    static wxString& DefaultName();
    void OnPaint(wxPaintEvent& event);

    wxBitmap _bgL[10];
    wxImage _bgM[10];
    wxBitmap _bgR[10];
    wxColour _textColour;
    wxColour _textHoverColour;
    wxColour _textDisabledColour;
    TxtBtnStyle _style;
    wxFont _font;

    wxDECLARE_EVENT_TABLE();
};
