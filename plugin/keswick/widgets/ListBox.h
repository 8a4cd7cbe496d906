#pragma once

#include <wx/arrstr.h>
#include <wx/control.h>
#include <wx/font.h>

#include <vector>

#include "classic/controls/DynamicControlInterface.h"

// The applications' own-drawn list of text rows on a dark ground, always with
// multiple selection: a plain click selects the clicked row alone, a Control
// (Command) click toggles one row, a Shift click selects the range from the
// last plain or Control click. Every left press posts
// wxEVT_COMMAND_LISTBOX_SELECTED; the parent then reads the selected rows.
// The integer parameter "selectedIndex" selects a row (-1 clears).
class ListBox : public wxControl, public DynamicControlInterface {
public:
    ListBox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, int count,
            const wxString strings[], long style = 0,
            const wxValidator& validator = wxDefaultValidator, const wxString& name = "listBox");
    ListBox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
            const wxArrayString& strings, long style = 0,
            const wxValidator& validator = wxDefaultValidator, const wxString& name = "listBox");
    ~ListBox() override;

    void CalcGeometry();
    void SetupFont();
    void Clear();
    int Append(const wxString& text);
    int GetCount() const { return int(_items.size()); }
    wxString GetString(int n) const {
        return n >= 0 && n < GetCount() ? _items[size_t(n)].text : wxString();
    }
    bool IsSelected(int n) const;
    void SetSelection(int n);
    void Select(int n) { SetSelection(n); }
    void Deselect(int n);
    int GetSelections(wxArrayInt& selections) const;
    const wxRect& GetRowRect(int n) const { return _rowRects[n]; }
    int GetAnchorRow() const { return _anchorRow; }

    wxSize GetMinSize() const override { return DoGetBestSize(); }

    // Paints the list as it shows on `dc`.
    void Render(wxDC& dc) const;

    void SetDynamicValue(const wxString& name, int type, const void* value) override;
    bool GetDynamicValue(const wxString& name, int type, void* value) override;
    void DynamicControlEnable(bool enable) override;

protected:
    wxSize DoGetBestSize() const override;

private:
    struct Item {
        wxString text;
        bool selected = false;
    };

    void Build(const wxArrayString& strings);
    int LineHeight(const wxString& sample) const;
    void OnMouse(wxMouseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBg(wxEraseEvent&) {}

    std::vector<Item> _items;
    std::vector<wxRect> _rowRects;
    wxFont _font;
    wxColour _background;
    int _anchorRow = -1;

    wxDECLARE_EVENT_TABLE();
};
