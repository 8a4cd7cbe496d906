#include "plugin/stenway/controls/MessageDialog.h"

namespace stenway {

int MessageDialog::ButtonRowStyle() const {
    return brush::MessageDialog::ButtonRowStyle() | DialogButtonPanel::PaletteRow;
}

void MessageDialog::BindKeys() {
    Bind(wxEVT_CHAR_HOOK, &MessageDialog::OnCharHook, this);
}

void MessageDialog::OnCharHook(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_RETURN: {
            const wxWindow* field = GetEditField();
            for (const wxWindow* w = FindFocus(); field != nullptr && w != nullptr;
                 w = w->GetParent()) {
                if (w == field) {
                    event.Skip();
                    return;
                }
            }
            const int kind = GetKind();
            const bool yes = kind == KindYesNo || kind == KindYesNoNotAgain || kind == KindInput;
            EndModal(yes ? wxID_YES : wxID_OK);
            return;
        }
        case WXK_ESCAPE:
            EndModal(wxID_CANCEL);
            return;
        default:
            event.Skip();
    }
}

}  // namespace stenway
