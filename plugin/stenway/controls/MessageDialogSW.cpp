#include "plugin/stenway/controls/MessageDialogSW.h"

#include <wx/dc.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "classic/controls/BitmapHelper.h"
#include "classic/controls/Separator.h"
#include "classic/panels/TextualButton.h"
#include "classic/panels/art/Attention.xpm"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

namespace stenway {

MessageDialogSW::MessageDialogSW(wxWindow* parent, const wxString& message, int) {
    Create(parent, message);
}

bool MessageDialogSW::Create(wxWindow* parent, const wxString& message) {
    if (!DialogBase::Create(parent, wxID_ANY, LogoSmall(), wxString(), TypePaletteBare)) {
        return false;
    }
    SetBackgroundColour(wxColour(237, 237, 235));
    BitmapHelper::InitAlphaBmpGrey(&_icon, Attention_xpm, 1.0);
    auto* text = new wxStaticText(this, wxID_ANY, message, wxDefaultPosition, wxDefaultSize, 0,
                                  "staticText");
    text->SetForegroundColour(wxColour(1, 1, 1));
    text->SetFont(GetFont());
    auto* line = new Separator(this, wxID_ANY, wxHORIZONTAL, Separator::StyleBright);
    auto* ok = new TextualButton(this, wxID_OK,
                                 Translation::GetString("@CommonCtrl.DialogButtons.OK.Label"), "",
                                 TextualButton::TxtBtnSWDialog);
    ok->SetName("TxtBtn");

    auto* messageRow = new wxBoxSizer(wxHORIZONTAL);
    messageRow->Add(_icon.GetWidth() + 17, _icon.GetHeight());
    messageRow->Add(text, 1);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(1, 22, 0, wxEXPAND);
    column->Add(messageRow, 0, wxEXPAND);
    column->Add(1, 30, 0, wxEXPAND);
    auto* content = new wxBoxSizer(wxHORIZONTAL);
    content->Add(17, 1, 0, wxEXPAND);
    content->Add(column, 1, wxEXPAND);
    content->Add(17, 1, 0, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(5, 0, 1);
    buttons->Add(ok, 0, wxTOP | wxBOTTOM, 3);
    buttons->Add(5, 0);
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(content, 1, wxEXPAND);
    main->Add(line, 0, wxEXPAND | wxLEFT | wxRIGHT, 2);
    main->Add(buttons, 0, wxEXPAND);
    SetSizer(main);
    Layout();
    text->Wrap(text->GetSize().x);
    Fit();
    Centre(wxBOTH | wxCENTRE_ON_SCREEN);
    Bind(wxEVT_BUTTON, &MessageDialogSW::OnButton, this, wxID_OK);
    return true;
}

// A grey outline round the client area, the background inside it and the sign at the top
// left; the inside covers the bottom row but its two end pixels.
void MessageDialogSW::DrawClientArea(wxDC& dc, const wxRect& rect) {
    const int x = rect.x;
    const int y = rect.y;
    const int w = rect.width;
    const int h = rect.height;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(128, 128, 128)));
    dc.DrawRectangle(x, y, w, 1);
    dc.DrawRectangle(x, y + h - 1, w, 1);
    dc.DrawRectangle(x, y + 1, 1, h - 2);
    dc.DrawRectangle(x + w - 1, y + 1, 1, h - 2);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(x + 1, y + 1, w - 2, h - 1);
    dc.DrawBitmap(_icon, x + 19, y + 21, true);
}

}  // namespace stenway
