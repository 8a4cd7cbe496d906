#pragma once

// Built with wxWidgets' GUI: include only from files compiled with it.
#include "classic/panels/MessageDialogOf.h"
#include "plugin/rinmoor/src/brush/DialogBase.h"

namespace brush {

// The brush filters' message box: the classic message box in the flat painted frame, whose
// title bar shows the window title, with a dark outline on the top, left and right of its
// content panel.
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

protected:
    void PaintPanel(wxDC& dc, const wxRect& r) override {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(53, 53, 53)));
        dc.DrawRectangle(r.x, r.y, r.width, 1);
        dc.DrawRectangle(r.x, r.y, 1, r.height);
        dc.DrawRectangle(r.x + r.width - 1, r.y, 1, r.height);
        dc.SetBrush(wxBrush(GetBackgroundColour()));
        dc.DrawRectangle(r.x + 1, r.y + 1, r.width - 2, r.height - 1);
    }
};

}  // namespace brush
