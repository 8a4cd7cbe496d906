#pragma once

// Built with wxWidgets' GUI: include only from files compiled with it.
#include "plugin/stenway/controls/DialogBase.h"

namespace stenway {

// The palette's notice: a message beside the warning sign, a line under it and one OK button,
// in the palette's frame without title-strip buttons. The caller passes the final text;
// ShowModal answers 5100.
class MessageDialogSW : public DialogBase {
public:
    MessageDialogSW() = default;
    // `style` is accepted and changes nothing.
    MessageDialogSW(wxWindow* parent, const wxString& message, int style);

    bool Create(wxWindow* parent, const wxString& message);
    void DrawClientArea(wxDC& dc, const wxRect& rect) override;

private:
    void OnButton(wxCommandEvent& event) { EndModal(event.GetId()); }

    wxBitmap _icon;
};

}  // namespace stenway
