#include "classic/panels/Twirler.h"

#include <wx/bookctrl.h>
#include <wx/dc.h>
#include <wx/notebook.h>

#include "classic/controls/ArialFont.h"
#include "classic/controls/BitmapHelper.h"
#include "classic/controls/Separator.h"
#include "classic/panels/art/Twirler.xpm"

TwirlerButton::TwirlerButton(wxWindow* parent, int id, const wxString& label, bool open,
                             bool iconStyle)
    : BaseButton(parent, id, label, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE),
      _text(label),
      _iconStyle(iconStyle) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const char* const* const pictures[4] = {BtnPlus1_xpm, BtnPlusHover1_xpm, BtnMinus1_xpm,
                                            BtnMinusHover1_xpm};
    for (int i = 0; i < 4; ++i) {
        BitmapHelper::InitAlphaBmpGrey(&_icons[i], pictures[i], 1.0);
    }
    SetToggle(true);
    SetState(open);
    SetupFont();
    CalcGeometry();
}

void TwirlerButton::SetupFont() {
    _font = ArialFont(GetFont(), 13);
    SetFont(_font);
}

void TwirlerButton::CalcGeometry() {
    int tw = 0;
    int th = 0;
    GetTextExtent(_text, &tw, &th);
    const wxSize size = GetSize();
    if (_iconStyle) {
        const int textTop = (size.y - th) / 2;
        _textRect = wxRect(0, textTop, tw, th);
        const int iw = _icons[0].GetWidth();
        _iconRect = wxRect(size.x - iw, 0, iw, _icons[0].GetHeight());
        _lineRect = wxRect(tw, textTop, size.x - iw - tw, textTop + th);
    } else {
        _textRect = wxRect(size.x - tw, (size.y - th) / 2, tw, th);
        const int a = 2 * (th / 4) + 1;
        _iconRect = wxRect(size.x - tw - a - 4, (size.y - a) / 2, a, a);
    }
}

wxSize TwirlerButton::DoGetBestSize() const {
    int tw = 0;
    int th = 0;
    int descent = 0;
    GetTextExtent(_text, &tw, &th, &descent);
    return wxSize(tw + 2 * ((th + descent) / 2) + 3, th + descent);
}

void TwirlerButton::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    const wxSize old = GetSize();
    BaseButton::DoSetSize(x, y, width, height, sizeFlags);
    if ((width >= 0 && width != old.x) || (height >= 0 && height != old.y)) {
        CalcGeometry();
        Refresh(true);
    }
}

void TwirlerButton::Render(wxDC& dc) {
    const wxSize size = GetSize();
    const bool inside = IsInsideMode(GetVisualMode());
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBGCol()));
    dc.DrawRectangle(0, 0, size.x, size.y);
    if (_iconStyle) {
        const int index = (IsHeldDown() ? 2 : 0) + (inside ? 1 : 0);
        dc.DrawBitmap(_icons[index], _iconRect.GetTopLeft(), false);
        dc.SetTextForeground(inside ? wxColour(154, 154, 154) : wxColour(119, 119, 119));
        dc.SetPen(wxPen(wxColour(71, 71, 71), 1));
        dc.DrawRectangle(_lineRect.x + 1, size.y / 2, _lineRect.width, 1);
        dc.SetPen(wxPen(wxColour(10, 10, 10), 1));
        dc.DrawRectangle(_lineRect.x + 1, size.y / 2 - 1, _lineRect.width, 1);
        dc.SetPen(*wxTRANSPARENT_PEN);
    } else {
        const wxColour grey(154, 154, 154);
        dc.SetPen(wxPen(grey, 1));
        dc.SetBrush(wxBrush(grey));
        const int x = _iconRect.x;
        const int y = _iconRect.y;
        const int a = _iconRect.width;
        if (IsHeldDown()) {
            const wxPoint down[3] = {wxPoint(x, y + a - 1 - a / 2),
                                     wxPoint(x + a - 1, y + a - 1 - a / 2),
                                     wxPoint(x + a / 2, y + a - 1)};
            dc.DrawPolygon(3, down, 0, 0, wxODDEVEN_RULE);
        } else {
            const int r = x + a - 1;
            const wxPoint right[3] = {wxPoint(r - a / 2, y), wxPoint(r, y + a / 2),
                                      wxPoint(r - a / 2, y + a - 1)};
            dc.DrawPolygon(3, right, 0, 0, wxODDEVEN_RULE);
        }
        dc.SetTextForeground(grey);
    }
    dc.SetFont(_font);
    dc.DrawText(_text, _textRect.GetTopLeft());
}

wxIMPLEMENT_DYNAMIC_CLASS(Twirler, wxPanel);

wxBEGIN_EVENT_TABLE(Twirler, wxPanel) EVT_BUTTON(Twirler::kButtonId, Twirler::OnButtonToggled)
    EVT_MOUSE_EVENTS(Twirler::OnMouse) wxEND_EVENT_TABLE()

        Twirler::Twirler(wxWindow* parent, int id, int grooveWidth) {
    Create(parent, id, grooveWidth, grooveWidth);
}

Twirler::Twirler(wxWindow* parent, int id, int leftWidth, int rightWidth) {
    Create(parent, id, leftWidth, rightWidth);
}

bool Twirler::Create(wxWindow* parent, int id, int leftWidth, int rightWidth) {
    if (!wxPanel::Create(parent, id, wxDefaultPosition, wxDefaultSize,
                         wxTAB_TRAVERSAL | wxBORDER_NONE, "twirler")) {
        return false;
    }
    _sizer = new wxBoxSizer(wxVERTICAL);
    _leftWidth = leftWidth;
    _rightWidth = rightWidth;
    SetSizer(_sizer);
    return true;
}

void Twirler::ShowContent(bool open) {
    if (_content == nullptr) {
        return;
    }
    _content->Show(open);
    if (_alternative) {
        _alternative->Show(!open);
    }
}

void Twirler::FitIfAsked() {
    if (_fitToContent) {
        SetSizeHints(_sizer->GetMinSize(), wxSize(-1, -1), wxSize(-1, -1));
    }
}

void Twirler::SetContent(const wxString& label, wxWindow* content, bool fitToContent, bool open) {
    _fitToContent = fitToContent;
    _content = content;
    _alternative = nullptr;
    _button = new TwirlerButton(this, kButtonId, label, open, false);
    ShowContent(open);
    auto* header = new wxBoxSizer(wxHORIZONTAL);
    header->Add(0, 0, 1);
    header->Add(_button, 0, 0, 0);
    _sizer->Add(0, 0);
    _sizer->Add(header, 0, wxEXPAND | wxRIGHT, 0);
    _sizer->Add(5, 5);
    _sizer->Add(content, 0, wxEXPAND);
    FitIfAsked();
}

void Twirler::SetContent(const wxString& label, wxWindow* content, wxWindow* alternative,
                         bool fitToContent, bool open, bool contentBelow) {
    _fitToContent = fitToContent;
    _content = content;
    _alternative = alternative;
    _button = new TwirlerButton(this, kButtonId, label, open, true);
    // A groove keeps its given width: a separator's own hints ask for one pixel.
    const auto groove = [this](int width) {
        auto* line = new Separator(this, wxID_ANY, wxHORIZONTAL, Separator::StyleDark,
                                   wxDefaultPosition, wxSize(width, 2), 0, "separator");
        line->SetMinSize(wxSize(width, line->GetMinSize().y));
        return line;
    };
    auto* header = new wxBoxSizer(wxHORIZONTAL);
    header->Add(groove(_leftWidth), 0, wxALIGN_CENTER, 0);
    header->Add(_button, 1, wxALIGN_CENTER, 0);
    header->Add(groove(_rightWidth), 0, wxALIGN_CENTER, 0);
    const auto addWindows = [&] {
        _sizer->Add(content, 0, wxEXPAND);
        if (alternative) {
            _sizer->Add(alternative, 0, wxEXPAND);
        }
    };
    if (!contentBelow) {
        addWindows();
    }
    _sizer->Add(0, 0);
    _sizer->Add(header, 0, wxEXPAND, 0);
    _sizer->Add(5, 5);
    if (contentBelow) {
        addWindows();
    }
    ShowContent(open);
    FitIfAsked();
}

void Twirler::SetState(bool open) {
    if (_button) {
        _button->SetState(open);
    }
    ShowContent(open);
}

bool Twirler::GetState() const {
    return _content != nullptr && _content->IsShown();
}

void Twirler::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    wxPanel::DoSetSize(x, y, width, height, sizeFlags);
    Layout();
    wxWindow* shown = nullptr;
    if (_content && _content->IsShown()) {
        shown = _content;
    } else if (_content && _alternative) {
        shown = _alternative;
    }
    if (shown) {
        shown->Layout();
        shown->Refresh(true);
    }
}

void Twirler::OnButtonToggled(wxCommandEvent&) {
    if (_button) {
        _button->SetState(!_button->IsHeldDown());
    }
    if (_content) {
        ShowContent(!_content->IsShown());
    }
    wxBookCtrlEvent changed(wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGED, GetId(), 0, 1);
    changed.SetEventObject(this);
    GetEventHandler()->ProcessEvent(changed);
    Layout();
    if (!s_togglesWithoutContentLayout) {
        if (_content && _content->IsShown()) {
            _content->Layout();
        } else if (_alternative) {
            _alternative->Layout();
        }
    }
    Refresh(true);
}
