#pragma once

#include <wx/image.h>

#include <memory>

#include "classic/controls/TextLayout.h"
#include "classic/panels/BaseButton.h"

// The button of the dialog button rows: a body from opaque cap pictures per
// visual mode and a label rendered once by a text layout, recoloured as the
// mode changes. The button with id 5100 (wxID_OK) is the default button: focus
// pictures, a bold label, and it answers Return and keypad Enter.
class DialogButton : public BaseButton {
public:
    enum ButtonType { DlgBtnStd = 0, DlgBtnLight = 1, DlgBtnMini = 2 };

    DialogButton(wxWindow* parent, int id, const wxString& label, const wxString& toolTip,
                 ButtonType type, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0,
                 const wxString& name = "button");

    // Selects, for the process, left caps drawn with their masks.
    static void SetLeftCapMasked(bool masked) { _leftCapMasked = masked; }

    void SetLabel(const wxString& label) override;
    bool Enable(bool enable = true) override;
    bool SetForegroundColour(const wxColour& colour) override;
    void Render(wxDC& dc) override;
    const wxBitmap& GetLabelBitmap() const { return _bitmap; }
    bool IsLabelBold() const { return _bold; }

protected:
    wxSize DoGetBestSize() const override;
    void UpdateVisualMode() override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void Recolour(const wxColour& colour);

    wxBitmap _bgL[10];
    wxImage _bgM[10];
    wxBitmap _bgR[10];
    std::unique_ptr<TextLayout> _textLayout;
    ButtonType _type;
    bool _customColour = false;
    bool _bold = false;

    static inline bool _leftCapMasked = false;

    wxDECLARE_EVENT_TABLE();
};
