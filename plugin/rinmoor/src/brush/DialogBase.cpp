#include "plugin/rinmoor/src/brush/DialogBase.h"

#include <wx/config.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>

#include "classic/controls/ArialFont.h"
#include "classic/controls/TextLayout.h"
#include "classic/panels/DialogBase.h"
#include "classic/panels/IconButtons.h"
#include "plugin/rinmoor/src/brush/art/DialogFrame.xpm"

namespace brush {

wxBEGIN_EVENT_TABLE(DialogBase, wxDialog) EVT_MOUSE_EVENTS(DialogBase::OnMouseEvent)
    EVT_MOUSE_CAPTURE_LOST(DialogBase::OnLooseMouseCapture)
        EVT_MOUSE_CAPTURE_CHANGED(DialogBase::OnChangeMouseCapture)
            EVT_ERASE_BACKGROUND(DialogBase::OnErase) EVT_PAINT(DialogBase::OnPaintEvent)
                wxEND_EVENT_TABLE()

                    namespace {
    // Pixels of a corner mask that lie inside the window: all but pure white.
    void AddInside(wxRegion & region, const wxBitmap& mask, int left) {
        const wxImage image = mask.ConvertToImage();
        for (int y = 0; y < image.GetHeight(); ++y) {
            for (int x = 0; x < image.GetWidth(); ++x) {
                const bool white = image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 &&
                                   image.GetBlue(x, y) == 255;
                if (!white) {
                    region.Union(left + x, y, 1, 1);
                }
            }
        }
    }

    wxColour PixelOf(const wxImage& image, int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }

    // The union of every display's bounds.
    wxRect VirtualDisplay() {
        wxRect all;
        for (const wxRect& d : ::DialogBase::Displays::Current().all) {
            all = all.IsEmpty() ? d : all.Union(d);
        }
        return all;
    }

}  // namespace

DialogBase::DialogBase() {
    Init();
}

DialogBase::DialogBase(wxWindow* parent, int id, const wxBitmap& logo, const wxString& title,
                       DialogType type, const wxPoint& pos, const wxSize& size, long style) {
    Init();
    Create(parent, id, logo, title, type, pos, size, style);
}

DialogBase::~DialogBase() = default;

void DialogBase::Init() {
    _titleLayout.reset();
    _dragging = false;
    _iconized = false;
    _btnClose = _btnIconize = _btnRestore = nullptr;
}

bool DialogBase::Create(wxWindow* parent, int id, const wxBitmap& logo, const wxString& title,
                        DialogType type, const wxPoint& pos, const wxSize& size, long style) {
    if (!wxDialog::Create(parent, id, title, pos, size, style | wxBORDER_NONE | wxFRAME_SHAPED,
                          "dialog")) {
        return false;
    }
    DoSetSize(pos.x, pos.y, -1, -1, 0);
    wxFont font = ArialFont(GetFont(), 13);
    font.SetWeight(wxFONTWEIGHT_NORMAL);
    SetFont(font);

    _dialogType = type;
    ChoosePieces();
    if (type != TypeFlat) {
        _logo = logo;
    }
    if (type == TypeFlat && !title.empty()) {
        _titleLayout = std::make_unique<TextLayout>(title, wxColour(53, 53, 53), font, false, 10.5,
                                                    4, 5, 6, true);
    }
    if (type == TypePalette) {
        _btnClose = new TitleBarButton(this, wxID_CANCEL, BtnTitleBarClose_xpm,
                                       BtnTitleBarCloseHover_xpm, BtnTitleBarCloseDown_xpm, "");
        _btnIconize =
            new TitleBarButton(this, kIconizeButton, BtnTitleBarIconize_xpm,
                               BtnTitleBarIconizeHover_xpm, BtnTitleBarIconizeDown_xpm, "");
        _btnRestore =
            new TitleBarButton(this, kRestoreButton, BtnTitleBarRestore_xpm,
                               BtnTitleBarRestoreHover_xpm, BtnTitleBarRestoreDown_xpm, "");
        _btnRestore->Hide();
    }
    SetShape(GetSize());
    _lastRect = GetRect();
    return true;
}

void DialogBase::ChoosePieces() {
    const bool palette = _dialogType == TypePalette || _dialogType == TypePaletteBare;
    const bool flat = _dialogType == TypeFlat;
    _shapeTL = wxBitmap(palette ? ShapeTopLeftCornerSW_xpm : ShapeTopLeftCorner_xpm);
    _shapeTR = wxBitmap(palette ? ShapeTopRightCornerSW_xpm : ShapeTopRightCorner_xpm);
    if (palette) {
        _pieceTL = wxBitmap(DlgBaseSWTopLeft_xpm);
        _pieceTR = wxBitmap(DlgBaseSWTopRight_xpm);
        _pieceBL = wxBitmap(DlgBaseSWBottomLeft_xpm);
        _pieceBR = wxBitmap(DlgBaseSWBottomRight_xpm);
        _stripT = wxImage(DlgBaseSWTop_xpm);
        _stripB = wxImage(DlgBaseSWBottom_xpm);
        _stripL = wxImage(DlgBaseSWLeft_xpm);
        _stripR = wxImage(DlgBaseSWRight_xpm);
        _stripBI = wxImage(DlgBaseSWBottomIconized_xpm);
        return;
    }
    _pieceTL = wxBitmap(flat ? DlgBaseFlatTopLeft_xpm : DlgBaseTopLeft_xpm);
    _pieceTR = wxBitmap(flat ? DlgBaseFlatTopRight_xpm : DlgBaseTopRight_xpm);
    _pieceBL = wxBitmap(DlgBaseBottomLeft_xpm);
    _pieceBR = wxBitmap(DlgBaseBottomRight_xpm);
    _stripT = wxImage(flat ? DlgBaseFlatTop_xpm : DlgBaseTop_xpm);
    _stripB = wxImage(flat ? DlgBaseFlatBottom_xpm : DlgBaseBottom_xpm);
    _stripL = wxImage(DlgBaseLeft_xpm);
    _stripR = wxImage(DlgBaseRight_xpm);
}

wxBitmap DialogBase::LogoSmall() {
    return wxBitmap(DlgBaseLogoSmall_xpm);
}

wxRegion DialogBase::ShapeOf(int w, int h) const {
    wxRegion region;
    if (!_shapeTL.IsOk() || !_shapeTR.IsOk()) {
        region.Union(0, 0, w, h);
        return region;
    }
    const int cw = _shapeTL.GetWidth();
    const int ch = _shapeTL.GetHeight();
    AddInside(region, _shapeTL, 0);
    region.Union(cw, 0, w - 2 * cw, ch);
    AddInside(region, _shapeTR, w - cw);
    region.Union(0, ch, w, h - ch);
    if (_dialogType == TypePalette || _dialogType == TypePaletteBare) {
        region.Subtract(wxRect(0, h - 1, 1, 1));
        region.Subtract(wxRect(w - 1, h - 1, 1, 1));
    } else {
        region.Subtract(wxRect(0, h - 2, 2, 2));
        region.Subtract(wxRect(w - 2, h - 2, 2, 2));
        region.Union(1, h - 2, 1, 1);
        region.Union(w - 2, h - 2, 1, 1);
    }
    return region;
}

void DialogBase::SetShape(int width, int height) {
    if (width > 0 && height > 0) {
        wxNonOwnedWindow::SetShape(ShapeOf(width, height));
    }
}

void DialogBase::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    const wxSize before = GetSize();
    _iconized = false;
    wxDialog::DoSetSize(x, y, width, height, sizeFlags);
    const wxSize after(width >= 0 ? width : before.x, height >= 0 ? height : before.y);
    if ((width >= 0 && width != before.x) || (height >= 0 && height != before.y)) {
        SetShape(after);
        RefreshChangedBands(before, after);
    }
    _lastRect = GetRect();
    Layout();
}

void DialogBase::RefreshChangedBands(const wxSize& before, const wxSize& after) {
    if (!_pieceTR.IsOk() || !_stripR.IsOk() || !_stripB.IsOk()) {
        return;
    }
    const int trW = _pieceTR.GetWidth();
    const int trH = _pieceTR.GetHeight();
    const int rW = _stripR.GetWidth();
    const int bH = _stripB.GetHeight();
    if (after.x > before.x) {
        const wxRect corner(before.x - trW, 0, after.x - before.x + trW, trH);
        const wxRect border(before.x - rW, trH, after.x - before.x + rW, after.y - trH);
        RefreshRect(corner, false);
        RefreshRect(border, false);
    } else if (after.x < before.x) {
        RefreshRect(wxRect(after.x - rW, 0, rW, after.y), false);
    }
    if (after.y > before.y) {
        RefreshRect(wxRect(0, before.y - bH, after.x, after.y - before.y + bH), false);
    } else {
        RefreshRect(wxRect(0, after.y - bH, after.x, bH), false);
    }
}

void DialogBase::SetSizer(wxSizer* client) {
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* title = new wxBoxSizer(wxHORIZONTAL);
    title->Add(0, _stripT.IsOk() ? _stripT.GetHeight() : 0, 1);
    if (_dialogType == TypePalette) {
        for (TitleBarButton* button : {_btnIconize, _btnRestore, _btnClose}) {
            title->Add(button, 0, wxTOP, 1);
        }
        title->Add(3, 0);
    }
    outer->Add(title, 0, wxEXPAND);
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(_stripL.IsOk() ? _stripL.GetWidth() : 0, 0, 0, wxEXPAND);
    middle->Add(client, 1, wxEXPAND);
    middle->Add(_stripR.IsOk() ? _stripR.GetWidth() : 0, 0, 0, wxEXPAND);
    outer->Add(middle, 1, wxEXPAND);
    outer->Add(0, _stripB.IsOk() ? _stripB.GetHeight() : 0, 0, wxEXPAND);
    wxDialog::SetSizer(outer, true);
}

void DialogBase::Iconize(int width) {
    if (_dialogType != TypePalette) {
        return;
    }
    _sizeBeforeIconize = GetSize();
    DoSetSize(-1, -1, width, _stripT.GetHeight() + _stripBI.GetHeight(), 0);
    _iconized = true;
    Refresh(true);
}

void DialogBase::FillRows(wxDC& dc, const wxImage& strip, int x, int y, int width) const {
    for (int i = 0; i < strip.GetHeight(); ++i) {
        dc.SetBrush(wxBrush(PixelOf(strip, 0, i)));
        dc.DrawRectangle(x, y + i, width, 1);
    }
}

void DialogBase::FillColumns(wxDC& dc, const wxImage& strip, int x, int y, int height) const {
    for (int i = 0; i < strip.GetWidth(); ++i) {
        dc.SetBrush(wxBrush(PixelOf(strip, i, 0)));
        dc.DrawRectangle(x + i, y, 1, height);
    }
}

void DialogBase::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    PaintFrame(dc);
}

void DialogBase::PaintFrame(wxDC& dc) {
    if (!_stripT.IsOk() || !_pieceTL.IsOk() || !_pieceTR.IsOk()) {
        return;
    }
    const wxSize size = GetSize();
    const int w = size.x;
    const int h = size.y;
    const int topH = _stripT.GetHeight();
    const int bH = _stripB.IsOk() ? _stripB.GetHeight() : 0;
    const int lW = _stripL.IsOk() ? _stripL.GetWidth() : 0;
    const int rW = _stripR.IsOk() ? _stripR.GetWidth() : 0;
    const int tlW = _pieceTL.GetWidth();
    const int trW = _pieceTR.GetWidth();
    if (!_iconized) {
        DrawClientArea(dc, wxRect(lW, topH, w - lW - rW, h - topH - bH));
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawBitmap(_pieceTL, 0, 0, true);
    FillRows(dc, _stripT, tlW, 0, w - tlW - trW);
    dc.DrawBitmap(_pieceTR, w - trW, 0, true);
    if (_titleLayout) {
        dc.DrawBitmap(_titleLayout->GetBmp(), 21, 8, true);
    } else if (_logo.IsOk()) {
        dc.DrawBitmap(_logo, tlW, (topH - _logo.GetHeight()) / 2, true);
    }
    if (_iconized) {
        return;
    }
    if (_stripL.IsOk()) {
        FillColumns(dc, _stripL, 0, topH, h - topH - bH);
    }
    if (_stripR.IsOk()) {
        FillColumns(dc, _stripR, w - rW, topH, h - topH - bH);
    }
    if (_pieceBL.IsOk()) {
        dc.DrawBitmap(_pieceBL, 0, h - bH, true);
    }
    if (_stripB.IsOk()) {
        FillRows(dc, _stripB, lW, h - bH, w - rW - lW);
    }
    if (_pieceBR.IsOk()) {
        dc.DrawBitmap(_pieceBR, w - rW, h - bH, true);
    }
}

wxRect DialogBase::LogoRect() const {
    if (!_logo.IsOk() || !_pieceTL.IsOk() || !_stripT.IsOk()) {
        return wxRect();
    }
    return wxRect(_pieceTL.GetWidth(), 0, _logo.GetWidth(), _stripT.GetHeight());
}

void DialogBase::OnMouse(wxMouseEvent& event) {
    if (event.LeftDown() && !_dragging) {
        CaptureMouse();
        _dragging = true;
        _dragMouseStart = ClientToScreen(event.GetPosition());
        _dragWindowStart = GetPosition();
    } else if (event.GetEventType() == wxEVT_MOTION && _dragging) {
        const wxPoint mouse = ClientToScreen(event.GetPosition());
        Move(mouse - _dragMouseStart + _dragWindowStart);
    } else if (event.LeftUp() && _dragging) {
        if (HasCapture()) {
            ReleaseMouse();
        }
        _dragging = false;
        const wxRect logo = LogoRect();
        const wxPoint pressed = ScreenToClient(_dragMouseStart);
        if (logo.Contains(pressed) && logo.Contains(event.GetPosition())) {
            wxCommandEvent about(wxEVT_BUTTON, kAboutCommand);
            about.SetEventObject(this);
            GetEventHandler()->ProcessEvent(about);
        }
        KeepTitleBarReachable();
    }
}

int DialogBase::ReachableTop(int top, const wxRect& virtualDisplay) {
    if (virtualDisplay.y == 0) {
        return top < kTitleBarTop ? kTitleBarTop : top;
    }
    return top >= 0 && top <= 9 ? kTitleBarTop : top;
}

void DialogBase::KeepTitleBarReachable() {
    const wxPoint p = GetPosition();
    const int top = ReachableTop(p.y, VirtualDisplay());
    if (top != p.y) {
        Move(p.x, top);
    }
}

void DialogBase::SavePosition(wxConfigBase* config, const wxString& prefix) {
    if (config == nullptr) {
        return;
    }
    const wxSize display = wxGetDisplaySize();
    config->Write(prefix + "DialogX", static_cast<long>(_lastRect.x));
    config->Write(prefix + "DialogY", static_cast<long>(_lastRect.y));
    config->Write(prefix + "DialogWidth", static_cast<long>(_lastRect.width));
    config->Write(prefix + "DialogHeight", static_cast<long>(_lastRect.height));
    config->Write(prefix + "DisplayWidth", static_cast<long>(display.x));
    config->Write(prefix + "DisplayHeight", static_cast<long>(display.y));
    if (_iconized) {
        config->Write(prefix + "DialogState", true);
        config->Write(prefix + "DialogOWidth", static_cast<long>(_sizeBeforeIconize.x));
        config->Write(prefix + "DialogOHeight", static_cast<long>(_sizeBeforeIconize.y));
    } else if (config->HasEntry(prefix + "DialogState")) {
        config->Write(prefix + "DialogState", false);
    }
}

void DialogBase::ReadPosition(wxConfigBase* config, const wxString& prefix, const wxSize& minSize,
                              double defaultWidth, double defaultHeight, int* x, int* y, int* width,
                              int* height) {
    const wxRect r = ::DialogBase::PlaceRect(config, prefix, minSize, defaultWidth, defaultHeight,
                                             ::DialogBase::Displays::Current(), true);
    for (auto [out, value] : {std::pair{x, r.x}, {y, r.y}, {width, r.width}, {height, r.height}}) {
        if (out != nullptr) {
            *out = value;
        }
    }
}

void DialogBase::GetBorders(int* top, int* bottom, int* left, int* right) const {
    if (!_stripT.IsOk() || !_stripB.IsOk() || !_stripL.IsOk() || !_stripR.IsOk()) {
        return;
    }
    for (auto [out, value] : {std::pair{top, _stripT.GetHeight()},
                              {bottom, _stripB.GetHeight()},
                              {left, _stripL.GetWidth()},
                              {right, _stripR.GetWidth()}}) {
        if (out != nullptr) {
            *out = value;
        }
    }
}

}  // namespace brush
