#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/event.h>

#include "classic/controls/DynamicControlInterface.h"
#include "classic/controls/RightClickEvent.h"

// The base of every owner-drawn button: label or bitmap, held-down state, the
// press-and-release tracking that makes a click, the visual mode that derived
// buttons paint from, and the Bool binding of the parameter store.
//
// A click only sends wxEVT_COMMAND_BUTTON_CLICKED (with the button's id and its
// event string); whoever handles it decides whether to call SetState.
class BaseButton : public wxControl, public DynamicControlInterface {
public:
    enum VisualMode {
        ModeStandard = 0,
        ModeHover = 1,
        ModeHeldDown = 2,
        ModePressed = 3,
        ModeDisabled = 4,
        ModeFocusStandard = 5,
        ModeFocusHover = 6,
        ModeFocusHeldDown = 7,
        ModeFocusPressed = 8,
        ModeFocusDisabled = 9
    };

    // `name` is the window's name, by which a button strip finds its buttons.
    BaseButton(wxWindow* parent, int id, const wxString& label, const wxPoint& pos,
               const wxSize& size, long style, const wxString& name = "button");
    BaseButton(wxWindow* parent, int id, const wxBitmap& bitmap, const wxPoint& pos,
               const wxSize& size);
    ~BaseButton() override;

    void SetLabel(const wxString& label) override;
    wxString GetLabel() const override { return _label; }
    bool Enable(bool enable = true) override;
    bool AcceptsFocusFromKeyboard() const override { return false; }

    void SetState(bool heldDown);
    bool IsHeldDown() const { return _heldDown; }
    void SetToggle(bool toggle) { _toggle = toggle; }
    void EnableRightClicks(bool enable) { _rightClicks = enable; }
    void SetVisualFocusMode(bool focus);
    void SetVisualMode();
    void SetVisualMode(bool inside);
    bool VisualFocusMode() const { return _visualMode >= 5; }
    bool VisualStdMode() const { return _visualMode <= 2; }
    int GetVisualMode() const { return _visualMode; }
    void SetEventString(const wxString& text) { _eventString = text; }
    wxColour GetBGCol() const;

    void SetDynamicValue(const wxString& name, int type, const void* value) override;
    bool GetDynamicValue(const wxString& name, int type, void* value) override;
    void DynamicControlEnable(bool enable) override;

    // Paints the button into any device context (the paint handler's, or a
    // memory context).
    virtual void Render(wxDC& dc);

protected:
    // Called after every change of the visual mode, before the repaint request.
    virtual void UpdateVisualMode() {}
    wxSize DoGetBestSize() const override;

    static bool IsInsideMode(int mode) { return mode == 1 || mode == 3 || mode == 6 || mode == 8; }

    wxString _label;
    wxBitmap _bitmap;
    wxString _eventString;
    int _visualMode = 0;
    bool _mouseDown = false;
    bool _rightDown = false;
    bool _focusMode = false;
    bool _heldDown = false;
    bool _toggle = false;
    bool _rightClicks = false;

private:
    void Init();
    void SendClick(const wxEventType& type);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBg(wxEraseEvent&) {}
    void OnMouse(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnChildFocus(wxChildFocusEvent&) {}

    wxDECLARE_EVENT_TABLE();
};
