/*
 * Builds a message box or a one-line text prompt from a kind number and turns buttons and keys
 * into modal results. Create chooses the button items by kind, lays out the text, then wraps and
 * fits the window. The kind is kept because painting and key handling branch on it later. The
 * attention sign is painted rather than being a control, so the layout reserves an empty space for
 * it. ShowInputBox wraps the whole life of a prompt in one call.
 */
#include "classic/panels/MessageDialog.h"

#include <wx/accel.h>
#include <wx/dc.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>

#include "classic/controls/BitmapHelper.h"
#include "classic/controls/TextCtrl.h"
#include "classic/panels/DialogButtonPanel.h"
#include "classic/panels/art/Attention.xpm"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

wxBEGIN_EVENT_TABLE(MessageDialog, DialogBase)
    EVT_BUTTON(DialogButtonPanel::kNotAgainResult, MessageDialog::OnButton)
        EVT_BUTTON(wxID_YES, MessageDialog::OnButton) EVT_BUTTON(wxID_NO, MessageDialog::OnButton)
            EVT_MENU(1, MessageDialog::OnKey) EVT_MENU(2, MessageDialog::OnKey)
                EVT_MENU(0, MessageDialog::OnKey) EVT_NAVIGATION_KEY(MessageDialog::OnNavigationKey)
                    wxEND_EVENT_TABLE()

                        MessageDialog::MessageDialog(wxWindow* parent, const wxString& title,
                                                     const wxString& message, int kind) {
    Create(parent, title, message, kind);
}

bool MessageDialog::Create(wxWindow* parent, const wxString& title, const wxString& message,
                           int kind) {
    // Stored before the base window is created, as DrawClientArea and OnKey depend on it.
    _kind = kind;
    _editField = nullptr;
    if (!DialogBase::Create(parent, wxID_ANY, wxNullBitmap, title, TypeChild)) {
        return false;
    }
    SetBackgroundColour(wxColour(233, 233, 233));
    BitmapHelper::InitAlphaBmpGrey(&_icon, Attention_xpm, 1.0);
    auto* label = new wxStaticText(this, wxID_ANY, message);
    label->SetForegroundColour(wxColour(1, 1, 1));
    label->SetFont(GetFont());
    const bool input = kind == KindInput;
    if (input) {
        _editField = new TextCtrl(this, wxID_ANY, "", 0, wxDefaultPosition, wxDefaultSize, 0);
    }

    using Item = DialogButtonPanelItem;
    // In a prompt, OK carries wxID_YES, so a click passes through OnButton and ends with that id,
    // while Return in the field ends with wxID_OK. Both results mean confirmation.
    Item ok(Item::OK, input ? wxID_YES : wxID_OK,
            Translation::GetString("@CommonCtrl.DialogButtons.OK.Label"), "", true);
    Item cancel(Item::Cancel, wxID_CANCEL,
                Translation::GetString("@CommonCtrl.DialogButtons.Cancel.Label"), "", true);
    Item yes(Item::Yes, wxID_YES, Translation::GetString("@CommonCtrl.DialogButtons.Yes.Label"), "",
             true);
    Item no(Item::No, wxID_NO, Translation::GetString("@CommonCtrl.DialogButtons.No.Label"), "",
            true);
    Item notAgain(Item::NotAgain, wxID_ANY,
                  Translation::GetString("@CommonCtrl.DialogButtons.NotAgain.Label"), "", true);
    // Holds addresses of the local items above, so the map and the items last only until Create
    // returns.
    DialogButtonPanelItemList items;
    const bool withBox =
        kind == KindOKNotAgain || kind == KindOKCancelNotAgain || kind == KindYesNoNotAgain;
    // Relies on the four OK kinds being numbered 0 to 3 without a gap; a prompt is kind 6 and gets
    // its OK button further down. Kind 3, for example, ends up with OK, Cancel and the
    // do-not-show-again box.
    if (kind >= KindOK && kind <= KindOKCancelNotAgain) {
        items[Item::OK] = &ok;
    }
    if (kind == KindOKCancel || kind == KindOKCancelNotAgain || input) {
        items[Item::Cancel] = &cancel;
    }
    if (input) {
        items[Item::OK] = &ok;
    }
    if (kind == KindYesNo || kind == KindYesNoNotAgain) {
        items[Item::Yes] = &yes;
        items[Item::No] = &no;
    }
    if (withBox) {
        items[Item::NotAgain] = &notAgain;
    }
    auto* buttons = new DialogButtonPanel(this, &items, 2);

    auto* rowA = new wxBoxSizer(wxHORIZONTAL);
    // Keeps the message clear of the painted sign and the row at least as high as it. A prompt
    // shows no sign, so the width is 0.
    rowA->Add(input ? 0 : _icon.GetWidth() + 17, _icon.GetHeight());
    rowA->Add(label, 1);
    auto* columnB = new wxBoxSizer(wxVERTICAL);
    columnB->Add(1, 22, 0, wxEXPAND);
    columnB->Add(rowA, 0, wxEXPAND);
    if (input) {
        columnB->Add(10, 10);
        columnB->Add(_editField, 1, wxEXPAND);
    }
    columnB->Add(1, 30, 0, wxEXPAND);
    auto* rowC = new wxBoxSizer(wxHORIZONTAL);
    rowC->Add(17, 1, 0, wxEXPAND);
    rowC->Add(columnB, 1, wxEXPAND);
    rowC->Add(17, 1, 0, wxEXPAND);
    auto* columnD = new wxBoxSizer(wxVERTICAL);
    columnD->Add(rowC, 1, wxEXPAND);
    columnD->Add(buttons, 0, wxEXPAND);
    SetSizer(columnD);
    // This first layout gives rowC a real width, which the wrapping below needs.
    Layout();
    // Subtracts the two 17-pixel margins and the sign's space: a row of 400 with a sign 32 wide
    // leaves 400 - 34 - 49 = 317. A prompt of the same width keeps 366. If nothing is left, -1
    // turns wrapping off.
    const int wrapWidth = rowC->GetSize().x - 34 - (input ? 0 : _icon.GetWidth() + 17);
    label->Wrap(wrapWidth > 0 ? wrapWidth : -1);
    // Has to follow the wrapping, which changes the label's height.
    Fit();
    Centre(wxBOTH | wxCENTRE_ON_SCREEN);
    if (input) {
        // OnKey accepts Return in a prompt only while this field has the focus.
        _editField->SetFocus();
    }
    wxAcceleratorEntry keys[3] = {{wxACCEL_NORMAL, WXK_RETURN, 1},
                                  {wxACCEL_NORMAL, WXK_NUMPAD_ENTER, 2},
                                  {wxACCEL_NORMAL, WXK_ESCAPE, 0}};
    SetAcceleratorTable(wxAcceleratorTable(3, keys));
    return true;
}

void MessageDialog::SetEditText(const wxString& text) {
    // Kinds other than the prompt have no field, so the call does nothing.
    if (_editField != nullptr) {
        _editField->SetValue(text);
    }
}

wxString MessageDialog::GetEditText() const {
    return _editField != nullptr ? _editField->GetValue() : wxString();
}

int MessageDialog::ShowInputBox(wxWindow* parent, const wxString& title, const wxString& message,
                                wxString& value) {
    // Affects tooltips in the whole application, so they are enabled again once the prompt is
    // gone.
    wxToolTip::Enable(false);
    auto* dialog = new MessageDialog(parent, title, message, KindInput);
    dialog->SetEditText(value);
    const int result = dialog->ShowModal();
    // The text must be fetched before Destroy, while the field still exists.
    value = dialog->GetEditText();
    dialog->Destroy();
    wxToolTip::Enable(true);
    return result;
}

void MessageDialog::DrawClientArea(wxDC& dc, const wxRect& clientRect) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(clientRect);
    if (_kind != KindInput) {
        // The offsets place the sign inside the space that Create left free at the start of the
        // message row.
        dc.DrawBitmap(_icon, clientRect.x + 18, clientRect.y + 20, true);
    }
}

void MessageDialog::OnButton(wxCommandEvent& event) {
    // The button's id is the modal result, including the one reported for the do-not-show-again
    // case.
    EndModal(event.GetId());
}

void MessageDialog::OnKey(wxCommandEvent& event) {
    const bool yesNo = _kind == KindYesNo || _kind == KindYesNoNotAgain;
    switch (event.GetId()) {
        case 0:
            // Escape means No for questions and prompts and Cancel for the rest, even for a box
            // with just an OK button.
            EndModal((yesNo || _kind == KindInput) ? wxID_NO : wxID_CANCEL);
            return;
        case 1:
        case 2:
            // Return and keypad Enter answer a question with Yes. In the plain OK kinds they end
            // nothing here.
            if (yesNo) {
                EndModal(wxID_YES);
            } else if (_kind == KindInput && _editField != nullptr && FindFocus() == _editField) {
                EndModal(wxID_OK);
            }
            return;
        default:
            event.Skip();
    }
}

void MessageDialog::OnNavigationKey(wxNavigationKeyEvent& event) {
    // Treats this navigation event from the edit field as confirmation, like Return in OnKey.
    // Others are skipped so that normal focus traversal goes on.
    if (_editField != nullptr && event.GetEventObject() == _editField && event.GetId() == 2) {
        EndModal(wxID_OK);
        return;
    }
    event.Skip();
}
