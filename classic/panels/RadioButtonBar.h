#pragma once

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/control.h>

#include <vector>

#include "classic/controls/DynamicControlInterface.h"

// What the two one-of-n selectors share: the chosen and the pressed index, the
// radio-box event (wxEVT_COMMAND_RADIOBOX_SELECTED with the index) and the Int
// binding. A click needs the press and the release on the same item.
class RadioSelector : public wxControl, public DynamicControlInterface {
public:
    ~RadioSelector() override;

    int GetSelection() const { return _selection; }
    // Chooses without an event; indices outside and the current one are ignored.
    void SetSelection(int index);
    // Chooses and sends the event with the resulting selection.
    void Select(int index);
    void SetDownBtn(int index, bool refresh);
    virtual wxRect ItemRect(int index) const = 0;
    wxColour GetBGCol() const;
    bool AcceptsFocusFromKeyboard() const override { return false; }
    bool GetDynamicValue(const wxString& name, int type, void* value) override;

protected:
    explicit RadioSelector(int count) : _count(count) {}
    void Create(wxWindow* parent, int id);
    void SendSelected(wxEvtHandler* handler, int index);
    void RefreshItem(int index);

    int _count;
    int _selection = 0;
    int _downBtn = -1;
    bool _mouseDown = false;

private:
    void OnErase(wxEraseEvent&) {}
    void OnMouseCaptureLost(wxMouseCaptureLostEvent&) { _mouseDown = false; }
    // Kept here unless the selector lets it travel on to the parents.
    void OnChildFocus(wxChildFocusEvent& event) { event.Skip(PassesChildFocusOn()); }
    virtual bool PassesChildFocusOn() const { return false; }

    wxDECLARE_EVENT_TABLE();
};

// A horizontal bar of touching image buttons of which one is chosen.
class RadioButtonBar : public RadioSelector {
public:
    RadioButtonBar(wxWindow* parent, int id, int count, wxBitmap* icons, wxBitmap* selIcons,
                   const wxArrayString& toolTips);

    void SetHoverBtn(int index);
    int GetBtnFromPos(const wxPoint& p) const;
    wxRect ItemRect(int index) const override;
    int ButtonState(int index) const;
    void Render(wxDC& dc);

    void SetDynamicValue(const wxString& name, int type, const void* value) override;
    void DynamicControlEnable(bool enable) override { Enable(enable); }

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);

    std::vector<wxBitmap> _icons;
    std::vector<wxBitmap> _selIcons;
    int _hoverBtn = -1;
    wxArrayString _toolTips;

    wxDECLARE_EVENT_TABLE();
};

// A row of classic radio items, each a small disc and a label.
class RadioButtonGroup : public RadioSelector {
public:
    RadioButtonGroup(wxWindow* parent, int id, int count, wxArrayString labels,
                     const wxArrayString& extraStrings);

    int GetBtnFromPos(const wxPoint& p) const;
    wxRect ItemRect(int index) const override;
    void SetupFont();
    void Render(wxDC& dc);

    void SetDynamicValue(const wxString& name, int type, const void* value) override;
    void DynamicControlEnable(bool enable) override;
    // Whether every group of the process answers presses and releases also
    // while disabled (off by default).
    static void SetClicksWhileDisabled(bool on) { _clicksWhileDisabled = on; }
    // Selects, for the process, groups whose labels are 14 pixels high (not 13)
    // and whose child-focus events travel on to the parents.
    static void SetTallLabelsAndPassedFocus(bool on) { _tallLabelsAndPassedFocus = on; }

private:
    static inline bool _clicksWhileDisabled = false;
    static inline bool _tallLabelsAndPassedFocus = false;

    bool PassesChildFocusOn() const override { return _tallLabelsAndPassedFocus; }

    int ItemX(int index) const;
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);

    wxFont _font;
    wxBitmap _radioOff;
    wxBitmap _radioOn;
    wxBitmap _radioOffDisabled;
    wxBitmap _radioOnDisabled;
    wxArrayString _labels;
    wxArrayString _extraStrings;

    wxDECLARE_EVENT_TABLE();
};
