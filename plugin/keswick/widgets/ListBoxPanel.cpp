/*
 * Puts a ListBox into a scroll panel by way of a content window that shifts the list by the scroll
 * offset. Both panel constructors create the scroll panel and then call Build, which nests content
 * window, sizer and list and derives the sizes. Resizing the content window runs its Layout.
 */
#include "plugin/keswick/widgets/ListBoxPanel.h"

#include <wx/sizer.h>

ListBoxContWin::ListBoxContWin(ListBoxPanel* panel)
    : wxPanel(panel, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
              "panel"),
      _panel(panel) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetSizer(new wxBoxSizer(wxVERTICAL));
}

void ListBoxContWin::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    wxPanel::DoSetSize(x, y, width, height, sizeFlags);
    Layout();
}

bool ListBoxContWin::Layout() {
    wxSizer* sizer = GetSizer();
    if (sizer == nullptr) {
        return true;
    }
    const wxSize size = GetSize();
    // With a minimum height of 200 in a window of 100, scrolled by 30, the list starts at y -30;
    // when it fits, the offset is ignored and it starts at 0.
    const int top = size.y < sizer->GetMinSize().y ? -_panel->GetScrolledBy() : 0;
    sizer->SetDimension(wxPoint(0, top), size);
    return true;
}

void ListBoxContWin::ScrollWindow(int dx, int dy, const wxRect*) {
    // The given rectangle is dropped, so the whole window scrolls.
    wxPanel::ScrollWindow(dx, dy, nullptr);
}

ListBoxPanel::ListBoxPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                           int count, const wxString strings[], long style,
                           const wxValidator& validator, const wxString& name)
    : ScrollPanel() {
    // The scroll panel takes no caller id; the list gets it in Build, so its selection events
    // carry that id.
    ScrollPanel::Create(parent, -1, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxBORDER_NONE, "listbox", ScrollPanelDark, true);
    wxArrayString items;
    for (int i = 0; i < count; ++i) {
        items.Add(strings[i]);
    }
    Build(id, pos, size, items, style, validator, name);
}

ListBoxPanel::ListBoxPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                           const wxArrayString& strings, long style, const wxValidator& validator,
                           const wxString& name)
    : ScrollPanel() {
    ScrollPanel::Create(parent, -1, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxBORDER_NONE, "listbox", ScrollPanelDark, true);
    Build(id, pos, size, strings, style, validator, name);
}

void ListBoxPanel::Build(int id, const wxPoint& pos, const wxSize& size,
                         const wxArrayString& strings, long style, const wxValidator& validator,
                         const wxString& name) {
    _content = new ListBoxContWin(this);
    SetContentWindow(_content);
    _listBox = new ListBox(_content, id, pos, size, strings, style, validator, name);
    wxSizer* sizer = _content->GetSizer();
    sizer->Add(_listBox, 1, wxEXPAND);
    // Measured after the list is added, since the sizer's minimum comes from it. The scroll bar
    // needs its own width beside the list, and the virtual size keeps the full height for
    // scrolling.
    const wxSize min = sizer->GetMinSize();
    SetMinSize(wxSize(min.x + GetScrollBarWidth(), GetScrollBarMinHeight()));
    _content->SetVirtualSize(min);
}
