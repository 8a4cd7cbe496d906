#pragma once

#include <wx/panel.h>

#include "classic/panels/ScrollPanel.h"
#include "plugin/keswick/widgets/ListBox.h"

class ListBoxPanel;

// The scrolled window of a ListBoxPanel: it holds the list in a vertical sizer
// and moves it up by the panel's scroll offset while it is taller than the
// window.
class ListBoxContWin : public wxPanel {
public:
    explicit ListBoxContWin(ListBoxPanel* panel);

    bool Layout() override;
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    ListBoxPanel* _panel;
};

// A ListBox inside a scroll panel with the dark scroll bar.
class ListBoxPanel : public ScrollPanel {
public:
    ListBoxPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, int count,
                 const wxString strings[], long style = 0,
                 const wxValidator& validator = wxDefaultValidator,
                 const wxString& name = "listBox");
    ListBoxPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                 const wxArrayString& strings, long style = 0,
                 const wxValidator& validator = wxDefaultValidator,
                 const wxString& name = "listBox");

    ListBox* GetListBox() const { return _listBox; }
    ListBoxContWin* GetContent() const { return _content; }

private:
    void Build(int id, const wxPoint& pos, const wxSize& size, const wxArrayString& strings,
               long style, const wxValidator& validator, const wxString& name);

    ListBoxContWin* _content = nullptr;
    ListBox* _listBox = nullptr;
};
