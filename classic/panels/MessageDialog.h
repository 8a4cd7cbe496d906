#pragma once

#include "classic/panels/DialogBase.h"
#include "classic/panels/MessageDialogOf.h"

// The classic products' message box, in the native child frame.
class MessageDialog : public MessageDialogOf<DialogBase> {
public:
    MessageDialog() = default;
    MessageDialog(wxWindow* parent, const wxString& title, const wxString& message, int kind) {
        Create(parent, title, message, kind);
    }

    // A modal text prompt; the field's text goes back into `value` whatever the result.
    static int ShowInputBox(wxWindow* parent, const wxString& title, const wxString& message,
                            wxString& value) {
        return ShowInputBoxOf<MessageDialog>(parent, title, message, value);
    }
};
