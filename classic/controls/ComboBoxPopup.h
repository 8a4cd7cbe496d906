#pragma once

#include <wx/odcombo.h>

#include "classic/controls/NotebookInterface.h"

class ComboBox;

// The drop-down list of an owner-drawn combo box, whose rows the owner
// measures and draws. The row under the mouse is highlighted at once (and
// announced, when asked for); the navigation keys move the highlight over
// non-empty items, Page Up and Page Down by groups between separators; a
// release of the left button or Return chooses the highlighted row unless it
// is a separator or a disabled item. A choice is passed on to the controlled
// notebook. Item states, alternative strings (as row tool tips) and the
// fixed width count only when the owner is a ComboBox.
class ComboBoxPopup : public wxVListBoxComboPopup {
public:
    explicit ComboBoxPopup(bool sendHighlightEvents);

    void SetControlledNotebook(NotebookInterface* notebook) { _notebook = notebook; }
    NotebookInterface* ControlledNotebook() const { return _notebook; }
    // Whether a row highlighted by the mouse is announced (on by default); for
    // every list of the process.
    static void SetMotionAnnounces(bool on) { _motionAnnounces = on; }
    static bool GetMotionAnnounces() { return _motionAnnounces; }
    // Whether every list of the process announces without a live-highlight
    // option (off by default): each key step, and on every close the committed
    // item first, then a choice made by click or Return; mouse motion announces
    // nothing, and opening leaves the highlight where it was.
    static void SetAnnouncesSteps(bool on) { _announcesSteps = on; }
    // Whether every list of the process announces each highlight (off by default):
    // every mouse motion over a row while the live-highlight option is on, also over
    // the row already highlighted; each key step and the committed item at every close
    // whatever the option says; and a choice sets the control's text only when the
    // text differs.
    static void SetAnnouncesEveryHighlight(bool on) { _everyHighlight = on; }
    bool HandleKey(int keyCode, bool saturate, wchar_t keyChar = 0);
    void DismissWithEvent();
    virtual void SendHighlightEvent(int item);
    void OnDismiss() override;
    void OnPopup() override;

    bool GetState(int item) const;
    wxString GetAltString(int item) const;
    bool ShowToolTip() const;
    // The list's current row, -1 for none.
    int GetHighlight() const { return wxVListBox::GetSelection(); }

    // The list window is made with the pop-up: the keys of the closed control
    // move its highlight.
    bool LazyCreate() override { return false; }
    wxSize GetAdjustedSize(int minWidth, int prefHeight, int maxHeight) override;
    void PaintComboControl(wxDC& dc, const wxRect& rect) override;
    void OnComboKeyEvent(wxKeyEvent& event) override;
    void OnComboDoubleClick() override;

private:
    ComboBox* Owner() const;
    bool IsEmptyItem(int item) const;
    void Highlight(int item, bool announce = true);

    void OnMouseMove(wxMouseEvent& event);
    void OnMouseLeave(wxMouseEvent& event);
    void OnLeftClick(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);

    NotebookInterface* _notebook = nullptr;
    bool _choosing = false;
    int _toolTipRow = -1;
    bool _sendHighlightEvents;
    static inline bool _motionAnnounces = true;
    static inline bool _announcesSteps = false;
    static inline bool _everyHighlight = false;

    wxDECLARE_EVENT_TABLE();
};
