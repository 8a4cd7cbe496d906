/*
 * Creates a parentless frame and keeps a copy of its outer rectangle in step with its size.
 * Create, DoSetSize and OnSize all refresh that copy through CacheRect, and SavePosition writes
 * the copy rather than asking the window. ReadPosition works the other way: it has DialogBase
 * compute a placement and hands back the numbers without moving the frame.
 */
#include "plugin/keswick/widgets/FrameBase.h"

#include <wx/dcclient.h>

#include "classic/controls/ArialFont.h"
#include "classic/panels/DialogBase.h"

// clang-format off
wxBEGIN_EVENT_TABLE(FrameBase, wxFrame)
    EVT_SIZE(FrameBase::OnSize)
    EVT_ERASE_BACKGROUND(FrameBase::OnErase)
    EVT_PAINT(FrameBase::OnPaint)
    EVT_MENU(wxID_EXIT, FrameBase::OnQuit)
wxEND_EVENT_TABLE()
    // clang-format on

    FrameBase::FrameBase(const wxBitmap& icon, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style) {
    // The base is default-constructed, so the window exists only after this call.
    Create(icon, title, pos, size, style);
}

bool FrameBase::Create(const wxBitmap&, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long) {
    const long style =
        wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX | wxCLIP_CHILDREN;
    if (!wxFrame::Create(nullptr, wxID_ANY, title, pos, size, style, "frame")) {
        return false;
    }
    // A width and height of -1 with no flags keep the current size; only the position is applied.
    DoSetSize(pos.x, pos.y, -1, -1, 0);
    wxFont font = ArialFont(GetFont(), 10);
    font.SetWeight(wxFONTWEIGHT_NORMAL);
    SetFont(font);
    CacheRect();
    return true;
}

void FrameBase::CacheRect() {
    const wxPoint p = GetPosition();
    const wxSize s = GetSize();
    _x = p.x;
    _y = p.y;
    _width = s.x;
    _height = s.y;
}

void FrameBase::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    wxFrame::DoSetSize(x, y, width, height, sizeFlags);
    // Read back after the base call, so the cache holds what the window really got.
    CacheRect();
    Layout();
}

void FrameBase::OnSize(wxSizeEvent& event) {
    if (event.GetEventObject() == this) {
        CacheRect();
    }
    // Lets wxFrame's own size handling run as well.
    event.Skip();
}

void FrameBase::OnPaint(wxPaintEvent&) {
    // Must be constructed even if nothing is drawn, since on Windows it validates the region and
    // so ends the paint requests.
    wxPaintDC dc(this);
    DrawClientArea(dc, wxRect(GetClientAreaOrigin(), GetClientSize()));
}

void FrameBase::DrawClientArea(wxDC&, const wxRect&) {}

void FrameBase::GetBorders(int* left, int* top, int* right, int* bottom) const {
    for (int* border : {left, top, right, bottom}) {
        if (border != nullptr) {
            *border = 0;
        }
    }
}

void FrameBase::SavePosition(wxConfigBase* config, const wxString& prefix) {
    DialogBase::SaveRect(config, prefix, GetCachedRect());
}

void FrameBase::ReadPosition(wxConfigBase* config, const wxString& prefix, const wxSize& minSize,
                             double defaultWidth, double defaultHeight, int* x, int* y, int* width,
                             int* height) {
    const wxRect r = DialogBase::PlaceRect(config, prefix, minSize, defaultWidth, defaultHeight,
                                           DialogBase::Displays::Current());
    const int values[] = {r.x, r.y, r.width, r.height};
    int* outs[] = {x, y, width, height};
    // Both arrays are in the same order; null outputs are skipped.
    for (int i = 0; i < 4; ++i) {
        if (outs[i] != nullptr) {
            *outs[i] = values[i];
        }
    }
}
