#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/dynarray.h>
#include <wx/image.h>

#include "classic/controls/NotebookInterface.h"
#include "classic/controls/PageInfo.h"

// A page selector drawn as one dark segmented pill of equal-width tabs, 19
// pixels high, with a 24-pixel margin on the left and 22 on the right in which
// a groove runs out to the edges. A click (press and release on the same tab)
// selects the tab and tells the notebook; a change from a selected tab sends
// wxEVT_COMMAND_CHOICE_SELECTED with the new index.
//
// The strip has no spacers: a label "@" is an ordinary tab text here.
class CenteredTabControl : public wxControl, public NotebookControlInterface {
public:
    CenteredTabControl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                       long style);
    ~CenteredTabControl() override;

    void Init();
    void AddPage(const wxString& label, bool select);
    void SelectPage(int index);
    void NBCtrlISelectPage(int index) override;
    void NBCtrlIAddPage(const wxString& label) override { AddPage(label, false); }
    void NBCtrlISetNotebook(NotebookInterface* notebook) override { _notebook = notebook; }
    void SetupPage(PageInfo*) {}
    void CalcGeometry();

    int GetSelection() const { return _selection; }
    int GetHover() const { return _hover; }
    int GetCount() const { return int(_entries.GetCount()); }
    const wxRect& GetTabArea() const { return _tabArea; }
    wxRect GetTabRect(int index) const { return Entry(index)->GetTabRect(); }
    bool IsPressed(int t) const { return _pressed && _pressedTab == t && _hover == t; }
    // 0 normal, 1 hover, 2 down (selected or being pressed), 3 down and hover.
    int TabState(int t) const;
    wxColour GetBGCol() const;
    void Render(wxDC& dc);
    bool AcceptsFocusFromKeyboard() const override { return false; }

protected:
    wxSize DoGetBestSize() const override;
    void DoSetSize(int x, int y, int width, int height, int flags) override;

private:
    PageInfo* Entry(int index) const { return static_cast<PageInfo*>(_entries[index]); }
    void Choose(int index);
    void UpdateHover(const wxPoint& p);
    void OnMouse(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent&) { _pressed = false; }
    void OnPaint(wxPaintEvent&);
    void OnEraseBg(wxEraseEvent&) {}

    wxArrayPtrVoid _entries;
    wxRect _tabArea;
    int _selection;
    int _hover;
    int _bgHeight;
    int _pressedTab = -1;
    bool _pressed;
    NotebookInterface* _notebook;

    wxDECLARE_EVENT_TABLE();
};
