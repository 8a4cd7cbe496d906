#pragma once

#include <wx/bitmap.h>

#include "classic/panels/DialogBase.h"

class TextCtrl;

// The classic framework's own message box: an attention sign, a wrapped
// message, an optional edit field and a row of buttons of one of seven kinds.
// ShowModal answers 5100 OK, 5101 Cancel, 5103 Yes, 5104 No, or 5113 for OK or
// Yes with the do-not-show-again box ticked.
class MessageDialog : public DialogBase {
public:
    enum Kind {
        KindOK = 0,
        KindOKNotAgain = 1,
        KindOKCancel = 2,
        KindOKCancelNotAgain = 3,
        KindYesNo = 4,
        KindYesNoNotAgain = 5,
        KindInput = 6
    };

    MessageDialog() = default;
    MessageDialog(wxWindow* parent, const wxString& title, const wxString& message, int kind);
    bool Create(wxWindow* parent, const wxString& title, const wxString& message, int kind);

    void SetEditText(const wxString& text);
    wxString GetEditText() const;
    TextCtrl* GetEditField() const { return _editField; }

    // A modal text prompt; the field's text goes back into `value` whatever the result.
    static int ShowInputBox(wxWindow* parent, const wxString& title, const wxString& message,
                            wxString& value);

    void DrawClientArea(wxDC& dc, const wxRect& clientRect) override;

private:
    void OnButton(wxCommandEvent& event);
    void OnKey(wxCommandEvent& event);
    void OnNavigationKey(wxNavigationKeyEvent& event);

    TextCtrl* _editField = nullptr;
    int _kind = 0;
    wxBitmap _icon;

    wxDECLARE_EVENT_TABLE();
};
