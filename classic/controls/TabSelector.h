#pragma once

#include <wx/control.h>

#include "classic/controls/NotebookInterface.h"

// What the drawn tab strips share: the selected and the hovered entry, the
// click (press and release on the same entry, the mouse captured in between),
// the hand-over to the notebook and the choice event. A change from one valid
// selection to another sends wxEVT_COMMAND_CHOICE_SELECTED with the new index
// through the strip's own handler; the first selection sends nothing.
class TabSelector : public wxControl, public NotebookControlInterface {
public:
    ~TabSelector() override;

    void NBCtrlISelectPage(int index) override;
    void NBCtrlISetNotebook(NotebookInterface* notebook) override { _notebook = notebook; }
    // Shows the choice, then tells the notebook (which may put it back).
    void SelectPage(int index);
    int GetSelection() const { return _selection; }
    int GetHover() const { return _hover; }
    bool IsPressed(int index) const {
        return _pressed && _pressedIndex == index && _hover == index;
    }
    const wxRect& GetTabArea() const { return _tabArea; }

    virtual int GetCount() const = 0;
    virtual wxRect GetTabRect(int index) const = 0;

protected:
    TabSelector() = default;
    // Whether the entry is a tab that can be hit and selected.
    virtual bool IsTab(int index) const = 0;
    // Repaints after the selection moved; `old` is -1 when there was none.
    virtual void SelectionMoved(int old) = 0;
    // Whether hover changes repaint the tab area.
    virtual bool ShowsHover() const = 0;

    wxRect _tabArea;
    int _selection = -1;
    int _hover = -1;
    int _pressedIndex = -1;
    bool _pressed = false;
    NotebookInterface* _notebook = nullptr;

private:
    void UpdateHover(const wxPoint& p);
    void OnMouse(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent&) { _pressed = false; }
    void OnEraseBg(wxEraseEvent&) {}

    wxDECLARE_EVENT_TABLE();
};
