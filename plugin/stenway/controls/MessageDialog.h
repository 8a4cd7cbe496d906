#pragma once

// Built with wxWidgets' GUI: include only from files compiled with it.
#include "plugin/rinmoor/src/brush/MessageDialog.h"

namespace stenway {

// The palette's questions, warnings and text prompt: the brush filters' message box with the
// palette's button row, watching the keys itself. Return ends with Yes (5103) for questions
// and the prompt, with OK (5100) otherwise, and is left to the prompt's field while it has
// the focus; Escape ends every kind with Cancel (5101).
class MessageDialog : public brush::MessageDialog {
public:
    MessageDialog(wxWindow* parent, const wxString& title, const wxString& message, int kind) {
        Create(parent, title, message, kind);
    }

    static int ShowInputBox(wxWindow* parent, const wxString& title, const wxString& message,
                            wxString& value) {
        return ShowInputBoxOf<MessageDialog>(parent, title, message, value);
    }

    void OnCharHook(wxKeyEvent& event);

protected:
    int ButtonRowStyle() const override;
    void BindKeys() override;
};

}  // namespace stenway
