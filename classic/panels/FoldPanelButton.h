#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/image.h>

#include <memory>

#include "classic/panels/FoldPanelType.h"

class TextLayout;

// The header bar of one fold panel section: a disclosure arrow and the title,
// optionally a check box that switches the section's effect and a reset
// button. A click on a foldable bar shows or hides the associated window and
// then sends wxEVT_COMMAND_BUTTON_CLICKED (empty string); the check box sends
// wxEVT_COMMAND_CHECKBOX_CLICKED with the new state and "effect." + the
// section name, the reset button wxEVT_COMMAND_BUTTON_CLICKED with "reset." +
// the name. All are processed at once and travel up to the parents.
// Without an associated window the header only keeps its own state and
// reports the section closed.
class FoldPanelButton : public wxControl {
public:
    FoldPanelButton();
    FoldPanelButton(wxWindow* parent, int id, const wxString& label, wxWindow* associatedWin,
                    bool foldable, FoldPanelType type, wxImage* image, bool hasCheckBox,
                    bool hasReset, wxString checkBoxToolTip, wxString resetToolTip,
                    wxString effectName);
    ~FoldPanelButton() override;

    void SetLabel(const wxString& label) override;
    wxString GetLabel() const override { return _label; }
    bool AcceptsFocus() const override { return false; }
    // Selects, for the process, headers that keep every mouse event they do not use
    // (other buttons, double clicks, a press while captured) and pass on only wheel
    // turns; by default the unused events go on to the toolkit.
    static void SetKeepsUnusedMouse(bool on) { _keepsUnusedMouse = on; }
    void Toggle();
    void SetState(int state);
    void SetCBState(bool checked);
    bool GetCBState() const { return _checked; }
    bool GetState() const;
    wxWindow* GetAssociatedWin() const { return _associatedWin; }
    void CalcGeometry();

    const wxRect& GetArrowRect() const { return _arrowRect; }
    const wxRect& GetCheckBoxRect() const { return _checkBoxRect; }
    const wxRect& GetResetRect() const { return _resetRect; }
    // Paints the header on `dc`; `update` is the area asked for.
    void Render(wxDC& dc, const wxRect& update);

protected:
    wxSize DoGetBestSize() const override;
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    enum Picture { BoxEmpty, BoxEmptyHover, BoxChecked, BoxCheckedHover, Reset, ResetHover };

    void RenderLabel();
    void DrawArrow(wxDC& dc);
    void DrawLabel(wxDC& dc, const wxRect& update);
    void SendCommand(wxEventType type, int value, const wxString& text);
    void UpdateHover(bool& hover, const wxRect& rect, const wxString& tip, const wxPoint& p);

    void OnPaint(wxPaintEvent&);
    void OnEraseBg(wxEraseEvent&) {}
    void OnMouse(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent&) { _mouseDown = false; }

    std::unique_ptr<TextLayout> _textLayout;
    wxBitmap _labelBitmap;
    wxString _label;
    std::unique_ptr<wxImage> _image;
    bool _mouseDown = false;
    static inline bool _keepsUnusedMouse = false;
    wxRect _arrowRect;
    int _state = 0;
    wxWindow* _associatedWin = nullptr;
    bool _foldable = false;
    bool _hasCheckBox = false;
    bool _hasReset = false;
    wxBitmap _cbBitmaps[6];
    wxRect _checkBoxRect{-1, -1, -1, -1};
    wxRect _resetRect{-1, -1, -1, -1};
    bool _checked = true;
    bool _checkBoxHover = false;
    bool _resetHover = false;
    wxString _checkBoxToolTip;
    wxString _resetToolTip;
    wxString _effectName;
    FoldPanelType _type = FoldPanelDark;

    wxDECLARE_DYNAMIC_CLASS(FoldPanelButton);
    wxDECLARE_EVENT_TABLE();
};
