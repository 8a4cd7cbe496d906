#pragma once

#include <wx/accel.h>
#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include "classic/controls/BitmapHelper.h"
#include "classic/controls/TextCtrl.h"
#include "classic/panels/DialogButtonPanel.h"
#include "classic/panels/art/Attention.xpm"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

// Selects, for every message box of the process, the input box's standard text
// entry (named "text", in place of the framework's field) and the editing keys
// Command (Control) A, C, X and V on the focused text entry while a box runs.
// Off by default.
class MessageDialogEditing {
public:
    static void SetStandardTextEntry(bool on) { _standard = on; }
    static bool StandardTextEntry() { return _standard; }
    // Selects, for every message box of the process, keys read by a character hook in
    // place of the key table (Return and keypad Enter end with Yes for the question and
    // input kinds, OK otherwise, unless the input field has the focus; Escape ends with
    // Cancel), boxes centred on their parent, and an input field left without the focus.
    static void SetCharHookKeys(bool on) { _charHook = on; }
    static bool CharHookKeys() { return _charHook; }

private:
    static inline bool _standard = false;
    static inline bool _charHook = false;
};

// The classic framework's message box over a dialog base of the caller's choice: an
// attention sign, a wrapped message, an optional edit field and a row of buttons of one of
// seven kinds. ShowModal answers 5100 OK, 5101 Cancel, 5103 Yes, 5104 No, or 5113 for OK or
// Yes with the do-not-show-again box ticked. The base's dialog type 1 is the one used (the
// child frame of the native base, the flat painted frame of the brush filters' base); the
// base's own SetSizer places the content.
template <class Base>
class MessageDialogOf : public Base {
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

    bool Create(wxWindow* parent, const wxString& title, const wxString& message, int kind);

    void SetEditText(const wxString& text) {
        if (_editField != nullptr) {
            _editField->SetValue(text);
        } else if (_entry != nullptr) {
            _entry->SetValue(text);
        }
    }
    wxString GetEditText() const {
        return _editField != nullptr ? _editField->GetValue()
               : _entry != nullptr   ? _entry->GetValue()
                                     : wxString();
    }
    // The framework's field; null with the standard text entry.
    TextCtrl* GetEditField() const { return _editField; }
    // The input box's field, whichever it is; null for other kinds.
    wxWindow* GetInputWindow() const {
        return _editField != nullptr ? static_cast<wxWindow*>(_editField) : _entry;
    }

    void DrawClientArea(wxDC& dc, const wxRect& clientRect) override {
        PaintPanel(dc, clientRect);
        if (_kind != KindInput) {
            dc.DrawBitmap(_icon, clientRect.x + 18, clientRect.y + 20, true);
        }
    }

protected:
    int GetKind() const { return _kind; }
    // The style bits of the button row (DialogButtonPanel).
    virtual int ButtonRowStyle() const { return 2; }
    // Installs the keys: Return, the keypad Enter and Escape become the commands 1, 2 and 0
    // of OnKey.
    virtual void BindKeys();

    // The content panel under the sign: the background colour over the client area.
    virtual void PaintPanel(wxDC& dc, const wxRect& clientRect) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(this->GetBackgroundColour()));
        dc.DrawRectangle(clientRect);
    }

    // A modal text prompt on a dialog of type `Dialog`; the field's text goes back into
    // `value` whatever the result.
    template <class Dialog>
    static int ShowInputBoxOf(wxWindow* parent, const wxString& title, const wxString& message,
                              wxString& value) {
        wxToolTip::Enable(false);
        auto* dialog = new Dialog(parent, title, message, KindInput);
        dialog->SetEditText(value);
        const int result = dialog->ShowModal();
        value = dialog->GetEditText();
        dialog->Destroy();
        wxToolTip::Enable(true);
        return result;
    }

private:
    void OnButton(wxCommandEvent& event) { this->EndModal(event.GetId()); }
    void OnKey(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnNavigationKey(wxNavigationKeyEvent& event);

    TextCtrl* _editField = nullptr;
    wxTextCtrl* _entry = nullptr;
    int _kind = 0;
    wxBitmap _icon;
};

template <class Base>
bool MessageDialogOf<Base>::Create(wxWindow* parent, const wxString& title, const wxString& message,
                                   int kind) {
    _kind = kind;
    _editField = nullptr;
    _entry = nullptr;
    if (!Base::Create(parent, wxID_ANY, wxNullBitmap, title,
                      static_cast<typename Base::DialogType>(1))) {
        return false;
    }
    this->SetBackgroundColour(wxColour(233, 233, 233));
    BitmapHelper::InitAlphaBmpGrey(&_icon, Attention_xpm, 1.0);
    auto* label = new wxStaticText(this, wxID_ANY, message);
    label->SetForegroundColour(wxColour(1, 1, 1));
    label->SetFont(this->GetFont());
    const bool input = kind == KindInput;
    if (input && MessageDialogEditing::StandardTextEntry()) {
        _entry = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "text");
    } else if (input) {
        _editField = new TextCtrl(this, wxID_ANY, "", 0, wxDefaultPosition, wxDefaultSize, 0);
    }
    wxWindow* field = GetInputWindow();

    using Item = DialogButtonPanelItem;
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
    DialogButtonPanelItemList items;
    const bool withBox =
        kind == KindOKNotAgain || kind == KindOKCancelNotAgain || kind == KindYesNoNotAgain;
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
    auto* buttons = new DialogButtonPanel(this, &items, ButtonRowStyle());

    auto* rowA = new wxBoxSizer(wxHORIZONTAL);
    rowA->Add(input ? 0 : _icon.GetWidth() + 17, _icon.GetHeight());
    rowA->Add(label, 1);
    auto* columnB = new wxBoxSizer(wxVERTICAL);
    columnB->Add(1, 22, 0, wxEXPAND);
    columnB->Add(rowA, 0, wxEXPAND);
    if (input) {
        columnB->Add(10, 10);
        columnB->Add(field, 1, wxEXPAND);
    }
    columnB->Add(1, 30, 0, wxEXPAND);
    auto* rowC = new wxBoxSizer(wxHORIZONTAL);
    rowC->Add(17, 1, 0, wxEXPAND);
    rowC->Add(columnB, 1, wxEXPAND);
    rowC->Add(17, 1, 0, wxEXPAND);
    auto* columnD = new wxBoxSizer(wxVERTICAL);
    columnD->Add(rowC, 1, wxEXPAND);
    columnD->Add(buttons, 0, wxEXPAND);
    this->SetSizer(columnD);
    this->Layout();
    const int wrapWidth = rowC->GetSize().x - 34 - (input ? 0 : _icon.GetWidth() + 17);
    label->Wrap(wrapWidth > 0 ? wrapWidth : -1);
    this->Fit();
    const bool charHook = MessageDialogEditing::CharHookKeys();
    if (charHook) {
        this->CentreOnParent(wxBOTH);
        this->Bind(wxEVT_CHAR_HOOK, &MessageDialogOf::OnCharHook, this);
    } else {
        this->Centre(wxBOTH | wxCENTRE_ON_SCREEN);
        if (input) {
            field->SetFocus();
        }
        BindKeys();
    }
    for (int id : {DialogButtonPanel::kNotAgainResult, int(wxID_YES), int(wxID_NO)}) {
        this->Bind(wxEVT_BUTTON, &MessageDialogOf::OnButton, this, id);
    }
    this->Bind(wxEVT_NAVIGATION_KEY, &MessageDialogOf::OnNavigationKey, this);
    return true;
}

template <class Base>
void MessageDialogOf<Base>::BindKeys() {
    wxAcceleratorEntry keys[7] = {{wxACCEL_NORMAL, WXK_RETURN, 1},
                                  {wxACCEL_NORMAL, WXK_NUMPAD_ENTER, 2},
                                  {wxACCEL_NORMAL, WXK_ESCAPE, 0},
                                  {wxACCEL_CMD, 'A', 3},
                                  {wxACCEL_CMD, 'C', 4},
                                  {wxACCEL_CMD, 'V', 6},
                                  {wxACCEL_CMD, 'X', 5}};
    const int count = MessageDialogEditing::StandardTextEntry() ? 7 : 3;
    this->SetAcceleratorTable(wxAcceleratorTable(count, keys));
    for (int command : {1, 2, 0, 3, 4, 5, 6}) {
        if (command <= 2 || count == 7) {
            this->Bind(wxEVT_MENU, &MessageDialogOf::OnKey, this, command);
        }
    }
}

template <class Base>
void MessageDialogOf<Base>::OnKey(wxCommandEvent& event) {
    const bool yesNo = _kind == KindYesNo || _kind == KindYesNoNotAgain;
    switch (event.GetId()) {
        case 0:
            this->EndModal((yesNo || _kind == KindInput) ? wxID_NO : wxID_CANCEL);
            return;
        case 1:
        case 2:
            if (yesNo) {
                this->EndModal(wxID_YES);
            } else if (_kind == KindInput && GetInputWindow() != nullptr &&
                       this->FindFocus() == GetInputWindow()) {
                this->EndModal(wxID_OK);
            }
            return;
        case 3:
        case 4:
        case 5:
        case 6:
            // The editing keys act on a focused text entry; anywhere else they do nothing.
            if (auto* entry = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus())) {
                const int command = event.GetId();
                if (command == 3) {
                    entry->SetSelection(-1, -1);
                } else if (command == 4) {
                    entry->Copy();
                } else if (command == 5) {
                    entry->Cut();
                } else {
                    entry->Paste();
                }
            }
            return;
        default:
            event.Skip();
    }
}

template <class Base>
void MessageDialogOf<Base>::OnCharHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_ESCAPE) {
        this->EndModal(wxID_CANCEL);
        return;
    }
    if (key != WXK_RETURN && key != WXK_NUMPAD_ENTER) {
        event.Skip();
        return;
    }
    wxWindow* field = GetInputWindow();
    wxWindow* focus = wxWindow::FindFocus();
    if (field != nullptr && focus != nullptr && (focus == field || field->IsDescendant(focus))) {
        event.Skip();
        return;
    }
    const bool yes = _kind == KindYesNo || _kind == KindYesNoNotAgain || _kind == KindInput;
    this->EndModal(yes ? wxID_YES : wxID_OK);
}

template <class Base>
void MessageDialogOf<Base>::OnNavigationKey(wxNavigationKeyEvent& event) {
    if (_editField != nullptr && event.GetEventObject() == _editField && event.GetId() == 2) {
        this->EndModal(wxID_OK);
        return;
    }
    event.Skip();
}
