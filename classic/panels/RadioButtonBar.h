#pragma once

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/control.h>

#include <vector>

#include "classic/controls/DynamicControlInterface.h"

// A horizontal bar of touching image buttons of which one is chosen; a click
// (press and release on the same button) sends wxEVT_COMMAND_RADIOBOX_SELECTED.
class RadioButtonBar : public wxControl, public DynamicControlInterface {
public:
    RadioButtonBar(wxWindow* parent, int id, int count, wxBitmap* icons, wxBitmap* selIcons,
                   const wxArrayString& toolTips);
    ~RadioButtonBar() override;

    int GetSelection() const { return _selection; }
    void SetSelection(int index);
    void Select(int index);
    void SetHoverBtn(int index);
    void SetDownBtn(int index, bool refresh);
    int GetBtnFromPos(const wxPoint& p) const;
    wxRect ButtonRect(int index) const;
    int ButtonState(int index) const;
    wxColour GetBGCol() const;
    bool AcceptsFocusFromKeyboard() const override { return false; }
    void Render(wxDC& dc);

    void SetDynamicValue(const wxString& name, int type, const void* value) override;
    bool GetDynamicValue(const wxString& name, int type, void* value) override;
    void DynamicControlEnable(bool enable) override { Enable(enable); }

private:
    void OnPaint(wxPaintEvent& event);
    void OnErase(wxEraseEvent&) {}
    void OnMouse(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent&) { _mouseDown = false; }
    void OnChildFocus(wxChildFocusEvent&) {}

    int _count;
    std::vector<wxBitmap> _icons;
    std::vector<wxBitmap> _selIcons;
    int _selection = 0;
    int _downBtn = -1;
    int _hoverBtn = -1;
    bool _mouseDown = false;
    wxArrayString _toolTips;

    wxDECLARE_EVENT_TABLE();
};

// A row of classic radio items, each a small disc and a label.
class RadioButtonGroup : public wxControl, public DynamicControlInterface {
public:
    RadioButtonGroup(wxWindow* parent, int id, int count, wxArrayString labels,
                     const wxArrayString& extraStrings);
    ~RadioButtonGroup() override;

    int GetSelection() const { return _selection; }
    void SetSelection(int index);
    void Select(int index);
    void SetDownBtn(int index, bool refresh);
    int GetBtnFromPos(const wxPoint& p) const;
    wxRect ItemRect(int index) const;
    wxColour GetBGCol() const;
    void SetupFont();
    bool AcceptsFocusFromKeyboard() const override { return false; }
    void Render(wxDC& dc);

    void SetDynamicValue(const wxString& name, int type, const void* value) override;
    bool GetDynamicValue(const wxString& name, int type, void* value) override;
    void DynamicControlEnable(bool enable) override;

private:
    int ItemX(int index) const;
    void OnPaint(wxPaintEvent& event);
    void OnErase(wxEraseEvent&) {}
    void OnMouse(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent&) { _mouseDown = false; }
    void OnChildFocus(wxChildFocusEvent&) {}

    wxFont _font;
    int _count;
    wxBitmap _radioOff;
    wxBitmap _radioOn;
    wxBitmap _radioOffDisabled;
    wxBitmap _radioOnDisabled;
    wxArrayString _labels;
    int _selection = 0;
    int _downBtn = -1;
    bool _mouseDown = false;
    wxArrayString _extraStrings;

    wxDECLARE_EVENT_TABLE();
};
