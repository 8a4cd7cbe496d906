#include "classic/panels/FoldPanelButton.h"

#include <wx/dcbuffer.h>

#include "classic/controls/TextLayout.h"
#include "classic/panels/art/FoldPanelButton.xpm"

namespace {

struct Twirls {
    wxBitmap closed, open;
};

const Twirls& TwirlArt() {
    static const Twirls art = {wxBitmap(FoldTwirlClosed_xpm), wxBitmap(FoldTwirlOpen_xpm)};
    return art;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(FoldPanelButton, wxControl);

wxBEGIN_EVENT_TABLE(FoldPanelButton, wxControl) EVT_PAINT(FoldPanelButton::OnPaint)
    EVT_ERASE_BACKGROUND(FoldPanelButton::OnEraseBg) EVT_MOUSE_EVENTS(FoldPanelButton::OnMouse)
        EVT_MOUSE_AUX1_DOWN(FoldPanelButton::OnMouse) EVT_MOUSE_AUX1_UP(FoldPanelButton::OnMouse)
            EVT_MOUSE_AUX1_DCLICK(FoldPanelButton::OnMouse)
                EVT_MOUSE_AUX2_DOWN(FoldPanelButton::OnMouse)
                    EVT_MOUSE_AUX2_UP(FoldPanelButton::OnMouse)
                        EVT_MOUSE_AUX2_DCLICK(FoldPanelButton::OnMouse)
                            EVT_MOUSE_CAPTURE_LOST(FoldPanelButton::OnMouseCaptureLost)
                                wxEND_EVENT_TABLE()

                                    FoldPanelButton::FoldPanelButton() = default;

FoldPanelButton::FoldPanelButton(wxWindow* parent, int id, const wxString& label,
                                 wxWindow* associatedWin, bool foldable, FoldPanelType type,
                                 wxImage* image, bool hasCheckBox, bool hasReset,
                                 wxString checkBoxToolTip, wxString resetToolTip,
                                 wxString effectName)
    : _label(label),
      _associatedWin(associatedWin),
      _foldable(foldable),
      _hasCheckBox(hasCheckBox),
      _hasReset(hasReset),
      _checkBoxToolTip(checkBoxToolTip),
      _resetToolTip(resetToolTip),
      _effectName(effectName),
      _type(type) {
    wxControl::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
                      wxDefaultValidator, "FPBtn");
    SetBackgroundStyle(wxBG_STYLE_CUSTOM);
    if (_hasCheckBox) {
        _cbBitmaps[BoxEmpty] = wxBitmap(FoldCheckEmpty_xpm);
        _cbBitmaps[BoxEmptyHover] = wxBitmap(FoldCheckEmptyHover_xpm);
        _cbBitmaps[BoxChecked] = wxBitmap(FoldCheckChecked_xpm);
        _cbBitmaps[BoxCheckedHover] = wxBitmap(FoldCheckCheckedHover_xpm);
    }
    if (_hasReset) {
        _cbBitmaps[Reset] = wxBitmap(FoldReset_xpm);
        _cbBitmaps[ResetHover] = wxBitmap(FoldResetHover_xpm);
    }
    if (_type == FoldPanelDark || _type == FoldPanelLight) {
        const wxColour colour =
            _type == FoldPanelDark ? wxColour(130, 130, 130) : wxColour(77, 74, 74);
        _textLayout =
            std::make_unique<TextLayout>(_label, colour, GetFont(), false, 10.5, 4, 5, 6, false);
        RenderLabel();
    }
    CalcGeometry();
    _image.reset(image);
}

FoldPanelButton::~FoldPanelButton() {
    if (HasCapture()) {
        ReleaseMouse();
    }
}

void FoldPanelButton::RenderLabel() {
    if (_textLayout) {
        _textLayout->SetLabel(_label);
        _textLayout->CreateBmp();
        _labelBitmap = _textLayout->GetBmp();
    }
}

void FoldPanelButton::SetLabel(const wxString& label) {
    _label = label;
    RenderLabel();
    Refresh();
}

void FoldPanelButton::Toggle() {
    SetState(_state ? 0 : 1);
}

void FoldPanelButton::SetState(int state) {
    if (state == _state) {
        return;
    }
    _state = state;
    if (_associatedWin) {
        _associatedWin->Show(_state != 0);
    }
    Refresh(false, &_arrowRect);
}

bool FoldPanelButton::GetState() const {
    return _associatedWin != nullptr && _associatedWin->IsShown();
}

void FoldPanelButton::SetCBState(bool checked) {
    if (checked != _checked) {
        _checked = checked;
        Refresh(false, &_checkBoxRect);
    }
}

void FoldPanelButton::CalcGeometry() {
    const wxSize size = GetSize();
    if (_type == FoldPanelPalette) {
        const wxBitmap& twirl = TwirlArt().closed;
        _arrowRect = wxRect(0, 0, twirl.GetWidth(), twirl.GetHeight());
    } else {
        _arrowRect = wxRect(4, (size.y - 8) / 2, _foldable ? 9 : 1, 9);
    }
    const int box = 14;
    if (_hasCheckBox) {
        _checkBoxRect = wxRect(20, (size.y - box) / 2 + 1, box, box);
    }
    if (_hasReset) {
        _resetRect = wxRect(size.x - 2 * box + 6, (size.y - box) / 2 + 1, box, box);
    }
}

wxSize FoldPanelButton::DoGetBestSize() const {
    if (_type == FoldPanelPalette) {
        int w = 0;
        int h = 0;
        GetTextExtent(_label, &w, &h);
        return wxSize(w + 4, 17);
    }
    if (!_labelBitmap.IsOk()) {
        return wxSize(10, 10);
    }
    return wxSize(_labelBitmap.GetWidth() + 4, 21);
}

void FoldPanelButton::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    const wxSize old = GetSize();
    wxControl::DoSetSize(x, y, width, height, sizeFlags);
    if ((width >= 0 && width != old.x) || (height >= 0 && height != old.y)) {
        CalcGeometry();
        Refresh();
    }
}

void FoldPanelButton::DrawArrow(wxDC& dc) {
    if (_type == FoldPanelPalette) {
        dc.DrawBitmap(_state ? TwirlArt().open : TwirlArt().closed, 0, 0, false);
        return;
    }
    const int x = _arrowRect.x;
    const int y = _arrowRect.y;
    const int aw = _arrowRect.width;
    const int ah = _arrowRect.height;
    dc.SetBrush(wxBrush(wxColour(108, 108, 108)));
    if (_state) {
        const wxPoint down[3] = {wxPoint(x, y + ah - 1 - aw / 2),
                                 wxPoint(x + aw - 1, y + ah - 1 - aw / 2),
                                 wxPoint(x + aw / 2, y + ah - 1)};
        dc.DrawPolygon(3, down);
    } else {
        const wxPoint right[3] = {wxPoint(x + aw - 1 - ah / 2, y), wxPoint(x + aw - 1, y + ah / 2),
                                  wxPoint(x + aw - 1 - ah / 2, y + ah - 1)};
        dc.DrawPolygon(3, right);
    }
}

void FoldPanelButton::DrawLabel(wxDC& dc, const wxRect& update) {
    const int h = GetSize().y;
    if (_type == FoldPanelPalette) {
        wxFont font = GetFont();
        font.SetWeight(wxFONTWEIGHT_BOLD);
        font.SetPixelSize(wxSize(0, 13));
        dc.SetFont(font);
        wxCoord tw = 0;
        wxCoord th = 0;
        dc.GetTextExtent(_label, &tw, &th);
        dc.SetTextForeground(GetForegroundColour());
        dc.DrawText(_label, _arrowRect.x + _arrowRect.width + th / 2 - 1, (h - th) / 2);
        return;
    }
    if (!_labelBitmap.IsOk()) {
        return;
    }
    const int ph = _labelBitmap.GetHeight();
    int x = _arrowRect.x + _arrowRect.width + ph / 2 - 1;
    int y = (h - ph) / 2;
    if (_hasCheckBox) {
        x += 23;
        y += 1;
    }
    if (wxRect(x, y, _labelBitmap.GetWidth(), ph).Intersects(update)) {
        dc.DrawBitmap(_labelBitmap, x, y, true);
    }
}

void FoldPanelButton::Render(wxDC& dc, const wxRect& update) {
    const wxSize size = GetSize();
    const int w = size.x;
    const int h = size.y;
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (_type == FoldPanelDark && !_image) {
        dc.SetBrush(wxBrush(wxColour(72, 72, 72)));
        dc.DrawRectangle(0, 0, w - 1, 1);
        dc.SetBrush(wxBrush(wxColour(53, 53, 53)));
        dc.DrawRectangle(0, 1, w - 1, h - 1);
        dc.SetBrush(wxBrush(wxColour(62, 62, 62)));
        dc.DrawRectangle(w - 1, 0, 1, h);
    } else if (_type == FoldPanelDark) {
        dc.SetBrush(wxBrush(wxColour(41, 41, 41)));
        dc.DrawRectangle(0, 0, w, h);
        for (int i = 0; i < _image->GetHeight(); ++i) {
            dc.SetBrush(wxBrush(
                wxColour(_image->GetRed(0, i), _image->GetGreen(0, i), _image->GetBlue(0, i))));
            dc.DrawRectangle(0, i, w - 1, 1);
        }
    } else if (_type == FoldPanelPalette) {
        dc.SetBrush(wxBrush(wxColour(237, 237, 235)));
        dc.DrawRectangle(0, 0, w, h);
    }
    if (_type == FoldPanelDark) {
        if (_hasCheckBox) {
            const int box = _checked ? (_checkBoxHover ? BoxCheckedHover : BoxChecked)
                                     : (_checkBoxHover ? BoxEmptyHover : BoxEmpty);
            dc.DrawBitmap(_cbBitmaps[box], _checkBoxRect.GetTopLeft(), false);
        }
        if (_hasReset) {
            dc.DrawBitmap(_cbBitmaps[_resetHover ? ResetHover : Reset], _resetRect.GetTopLeft(),
                          false);
        }
    }
    if (_foldable && update.Intersects(_arrowRect)) {
        DrawArrow(dc);
    }
    DrawLabel(dc, update);
}

void FoldPanelButton::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    for (wxRegionIterator it(GetUpdateRegion()); it; ++it) {
        Render(dc, it.GetRect());
    }
}

void FoldPanelButton::SendCommand(wxEventType type, int value, const wxString& text) {
    wxCommandEvent event(type, GetId());
    event.SetEventObject(this);
    event.SetInt(value);
    event.SetString(text);
    GetEventHandler()->ProcessEvent(event);
}

void FoldPanelButton::UpdateHover(bool& hover, const wxRect& rect, const wxString& tip,
                                  const wxPoint& p) {
    const bool now = rect.Contains(p);
    if (now == hover) {
        return;
    }
    hover = now;
    SetToolTip(now ? tip : wxString());
    Refresh(false, &rect);
}

void FoldPanelButton::OnMouse(wxMouseEvent& event) {
    const wxEventType type = event.GetEventType();
    const wxPoint p = event.GetPosition();
    if (type == wxEVT_LEFT_DOWN && !_mouseDown) {
        CaptureMouse();
        _mouseDown = true;
        event.Skip();
    } else if (type == wxEVT_LEFT_UP && _mouseDown) {
        if (HasCapture()) {
            ReleaseMouse();
        }
        _mouseDown = false;
        if (!wxRect(GetClientSize()).Contains(p)) {
            return;
        }
        if (_hasCheckBox && _checkBoxRect.Contains(p)) {
            _checked = !_checked;
            Refresh(false, &_checkBoxRect);
            SendCommand(wxEVT_COMMAND_CHECKBOX_CLICKED, _checked ? 1 : 0, "effect." + _effectName);
        } else if (_hasReset && _resetRect.Contains(p)) {
            SendCommand(wxEVT_COMMAND_BUTTON_CLICKED, 0, "reset." + _effectName);
        } else if (_foldable) {
            Toggle();
            SendCommand(wxEVT_COMMAND_BUTTON_CLICKED, 0, wxString());
        }
    } else if (type == wxEVT_MOTION) {
        UpdateHover(_checkBoxHover, _checkBoxRect, _checkBoxToolTip, p);
        UpdateHover(_resetHover, _resetRect, _resetToolTip, p);
    } else if (type == wxEVT_LEAVE_WINDOW) {
        if (_checkBoxHover) {
            _checkBoxHover = false;
            Refresh(false, &_checkBoxRect);
        }
        if (_resetHover) {
            _resetHover = false;
            Refresh(false, &_resetRect);
        }
    } else if (!_keepsUnusedMouse || type == wxEVT_MOUSEWHEEL) {
        event.Skip();
    }
}
