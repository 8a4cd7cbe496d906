/*
 * Stacks headers and framed windows in one vertical sizer, scrolls that stack and reports header
 * clicks to the owner under the panel's own id. Create makes the content window and sizer that
 * AddContent uses without a null check, so it has to come first. A header click runs through
 * OnButtonToggled to DoChangeState, which settles the sizes before Relay tells the owner.
 * _lastButton, the newest header, is the target of the calls that take no window.
 */
#include "classic/panels/FoldPanel.h"

#include <wx/dcclient.h>
#include <wx/windowid.h>

#include <algorithm>
#include <cstdint>

#include "classic/controls/ParamType.h"
#include "classic/controls/Separator.h"
#include "classic/panels/FoldPanelArea.h"
#include "classic/panels/FoldPanelButton.h"

FoldPanelContWin::FoldPanelContWin(ScrollPanel* panel)
    : wxPanel(panel, -1, wxPoint(0, 0), wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      _scrollPanel(panel) {
    SetBackgroundStyle(wxBG_STYLE_CUSTOM);
}

wxSize FoldPanelContWin::DoGetVirtualSize() const {
    return GetSizer() ? GetSizer()->GetMinSize() : wxSize(0, 0);
}

wxSize FoldPanelContWin::DoGetBestSize() const {
    return DoGetVirtualSize();
}

void FoldPanelContWin::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    wxPanel::DoSetSize(x, y, width, height, sizeFlags);
    Layout();
}

bool FoldPanelContWin::Layout() {
    wxSizer* sizer = GetSizer();
    if (sizer == nullptr) {
        return true;
    }
    const wxSize min = sizer->GetMinSize();
    const wxSize size = GetSize();
    // The shift applies only while the window is shorter than its stack. With a stack of 500, a
    // window of 300 and 120 scrolled, the sizer goes to y -120 at its full height, so rows 120 to
    // 419 show.
    const int y = size.y < min.y ? _scrollPanel->GetScrolledBy() : 0;
    sizer->SetDimension(wxPoint(0, -y), wxSize(size.x, min.y));
    return true;
}

void FoldPanelContWin::ScrollWindow(int dx, int dy, const wxRect*) {
    wxPanel::ScrollWindow(dx, dy, nullptr);
}

wxIMPLEMENT_DYNAMIC_CLASS(FoldPanel, ScrollPanel);

wxBEGIN_EVENT_TABLE(FoldPanel, ScrollPanel) EVT_PAINT(FoldPanel::OnPaint) wxEND_EVENT_TABLE()

    FoldPanel::FoldPanel(wxWindow* parent, FoldPanelType type, bool fitContent) {
    Create(parent, -1, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel",
           type, fitContent);
}

bool FoldPanel::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                       const wxString& name, FoldPanelType type, bool fitContent) {
    _type = type;
    _fitContent = fitContent;
    _footer = nullptr;
    _footerHeight = 0;
    if (!ScrollPanel::Create(parent, id, pos, size, style, name,
                             type == FoldPanelDark ? ScrollPanelDark : ScrollPanelPalette, false)) {
        return false;
    }
    SetBackgroundStyle(wxBG_STYLE_CUSTOM);
    _contWin = new FoldPanelContWin(this);
    _sizer = new wxBoxSizer(wxVERTICAL);
    _contWin->SetSizer(_sizer);
    SetContentWindow(_contWin);
    if (_type == FoldPanelDark) {
        SetBackgroundColour(wxColour(53, 53, 53));
        SetSizeHints(260, 30, -1, -1);
    } else if (_type == FoldPanelPalette) {
        SetBackgroundColour(wxColour(237, 237, 235));
        SetSizeHints(260, 38, -1, -1);
    }
    return true;
}

// The bar's width and minimum height as the size hints count them.
wxSize FoldPanel::BarHints() const {
    switch (_type) {
        case FoldPanelDark:
            return wxSize(18, 30);
        case FoldPanelPalette:
            return wxSize(14, 38);
        default:
            return wxSize(0, 0);
    }
}

// The width leaves room for the bar; the height covers the whole stack only with _fitContent. A
// dark panel with a 240 by 500 stack and a footer 40 high gets a minimum of 258 by 540 when
// fitting, else 258 by 70.
void FoldPanel::ApplyMinSize() {
    const wxSize min = _sizer->GetMinSize();
    const wxSize bar = BarHints();
    SetSizeHints(min.x + bar.x, _footerHeight + (_fitContent ? min.y : bar.y), -1, -1);
}

void FoldPanel::AddContent(const wxString& label, wxWindow* content, bool foldable, int top,
                           int left, int right, int bottom, wxWindow* fixedWindow, wxImage* image,
                           bool hideHeader, bool hasCheckBox, bool hasReset,
                           wxString checkBoxToolTip, wxString resetToolTip, wxString effectName) {
    auto* frame = new FoldPanelArea(_contWin, content, top, left, right, bottom, _type);
    // A separate id for each header lets the two Bind calls below pick out its events as they
    // travel up from _contWin.
    const int id = wxWindow::NewControlId();
    auto* header =
        new FoldPanelButton(_contWin, id, label, frame, foldable, _type, image, hasCheckBox,
                            hasReset, checkBoxToolTip, resetToolTip, effectName);
    _lastButton = header;
    header->SetState(1);
    Bind(wxEVT_COMMAND_BUTTON_CLICKED, &FoldPanel::OnButtonToggled, this, id);
    Bind(wxEVT_COMMAND_CHECKBOX_CLICKED, &FoldPanel::OnCheckboxClicked, this, id);
    if (hideHeader) {
        // The sizer gives a hidden window no room, but the header stays a child of _contWin, so
        // FindHeader still reaches the section.
        header->Hide();
    }
    if (_type == FoldPanelPalette && !_sizer->IsEmpty()) {
        _sizer->Add(new Separator(_contWin, -1, wxHORIZONTAL, Separator::StyleBright,
                                  wxDefaultPosition, wxDefaultSize, 0, "separator"),
                    0, wxEXPAND);
    }
    _sizer->Add(header, 0, wxEXPAND);
    // The header was given the frame alone, so this window lies outside what it folds, and
    // FindHeader does not match it.
    if (fixedWindow) {
        _sizer->Add(new FoldPanelArea(_contWin, fixedWindow, top, left, right, bottom, _type), 0,
                    wxEXPAND);
    }
    _sizer->Add(frame, 0, wxEXPAND);
    ApplyMinSize();
    const wxSize min = _sizer->GetMinSize();
    _contWin->SetVirtualSize(min);
}

void FoldPanel::AddContent(const wxString& label, wxWindow* content, bool foldable, int margin,
                           wxWindow* fixedWindow, wxImage* image, bool hideHeader) {
    AddContent(label, content, foldable, margin, margin, margin, margin, fixedWindow, image,
               hideHeader, false, false, "", "", "");
}

void FoldPanel::AddContent(const wxString& label, wxWindow* content, bool foldable,
                           wxWindow* fixedWindow, const char* const* xpm, bool hideHeader) {
    AddContent(label, content, foldable, 0, 0, 0, 0, fixedWindow, xpm ? new wxImage(xpm) : nullptr,
               hideHeader, false, false, "", "", "");
}

void FoldPanel::SetFooter(wxWindow* window) {
    // The parent is the panel, not _contWin, which keeps the footer out of the scrolled stack. Its
    // height is measured here once, and the size hints and Render then work from the stored
    // number.
    _footer = new FoldPanelArea(this, window, 0, 0, 0, 0, _type);
    _footer->Layout();
    SetFooterWindow(_footer);
    _footerHeight = _footer->GetSizer() ? _footer->GetSizer()->GetMinSize().y : 0;
    ApplyMinSize();
}

FoldPanelButton* FoldPanel::FindHeader(wxWindow* window) const {
    if (_contWin == nullptr) {
        return nullptr;
    }
    // Children come in creation order, so the first match is the topmost section. The casts pass
    // over separators and frames, and a frame is unwrapped to its content because callers know
    // only the window they handed to AddContent.
    for (wxWindow* child : _contWin->GetChildren()) {
        auto* header = dynamic_cast<FoldPanelButton*>(child);
        if (header == nullptr || header->GetAssociatedWin() == nullptr) {
            continue;
        }
        wxWindow* associated = header->GetAssociatedWin();
        auto* area = dynamic_cast<FoldPanelArea*>(associated);
        wxWindow* section = area ? area->GetContentWin() : associated;
        if (window == nullptr || section == window) {
            return header;
        }
    }
    return nullptr;
}

void FoldPanel::SetLabel(const wxString& label) {
    if (_lastButton) {
        _lastButton->SetLabel(label);
    }
}

void FoldPanel::SetLabel(wxWindow* window, const wxString& label) {
    if (FoldPanelButton* header = FindHeader(window)) {
        header->SetLabel(label);
    }
}

bool FoldPanel::GetState() const {
    return _lastButton != nullptr && _lastButton->GetState();
}

bool FoldPanel::GetState(wxWindow* window) const {
    const FoldPanelButton* header = FindHeader(window);
    return header != nullptr && header->GetState();
}

void FoldPanel::ChangeState(FoldPanelButton* header, bool open) {
    if (header == nullptr) {
        return;
    }
    if (header->GetState() != open) {
        header->SetState(open ? 1 : 0);
    }
    // This runs even when the state was already right, so the owner gets an event for each call
    // that finds a header.
    DoChangeState();
}

void FoldPanel::SetState(bool open) {
    ChangeState(_lastButton, open);
}

void FoldPanel::SetState(wxWindow* window, bool open) {
    ChangeState(FindHeader(window), open);
}

// The order matters: the new height hint must be set before the parent's Layout reads it, and the
// event goes last because ProcessEvent runs the owner's handler at once, which may then rely on
// the final sizes.
void FoldPanel::DoChangeState() {
    if (_fitContent) {
        SetSizeHints(-1, _sizer->GetMinSize().y + _footerHeight, -1, -1);
    }
    UpdateVirtualSize();
    if (_fitContent && GetParent()) {
        GetParent()->Layout();
    }
    Relay(wxEVT_COMMAND_BUTTON_CLICKED, 0, wxString());
}

void FoldPanel::Relay(wxEventType type, int value, const wxString& text) {
    wxCommandEvent event(type, GetId());
    event.SetEventObject(this);
    event.SetInt(value);
    event.SetString(text);
    GetEventHandler()->ProcessEvent(event);
}

// Nothing here flips the header's state. A text containing "reset" is passed on without touching
// the sizes; any other click is taken as a fold. Without Skip the header's own event ends here,
// and the owner sees just the relayed one.
void FoldPanel::OnButtonToggled(wxCommandEvent& event) {
    if (event.GetString().Contains("reset")) {
        Relay(wxEVT_COMMAND_BUTTON_CLICKED, 0, event.GetString());
    } else {
        DoChangeState();
    }
}

void FoldPanel::OnCheckboxClicked(wxCommandEvent& event) {
    Relay(wxEVT_COMMAND_CHECKBOX_CLICKED, event.GetInt(), event.GetString());
}

void FoldPanel::SetDynamicValue(const wxString& name, int type, const void* value) {
    if (type != ParamTypeInt) {
        return;
    }
    const long v = *static_cast<const long*>(value);
    if (_lastButton) {
        // Only the low 32 bits count, so where long has 64 bits a value of 0x100000001 still ticks
        // the box.
        _lastButton->SetCBState(static_cast<int32_t>(static_cast<uint32_t>(v)) == 1);
    }
    if (name == "UpdateVirtualSize") {
        UpdateVirtualSize();
    }
}

void FoldPanel::Render(wxDC& dc) {
    if (_contWin == nullptr) {
        return;
    }
    const int h = GetSize().y;
    const int cw = _contWin->GetSize().x;
    // The free space starts below the stack and footer. With a height of 300, a stack of 200 and a
    // footer of 40, t is 240 and d is 60: the dark type draws a line at row 240, fills 241 to 298
    // and ends with a line at 299. The tests on d drop the parts that do not fit when one or two
    // rows remain.
    const int t = _contWin->GetSize().y + _footerHeight;
    if (t >= h) {
        return;
    }
    const int d = h - t;
    dc.SetPen(*wxTRANSPARENT_PEN);
    const auto fill = [&dc](const wxColour& colour, int x, int y, int w, int rh) {
        dc.SetBrush(wxBrush(colour));
        dc.DrawRectangle(x, y, w, rh);
    };
    if (_type == FoldPanelPalette) {
        fill(wxColour(215, 215, 215), 0, t, cw, 1);
        if (d >= 2) {
            fill(*wxWHITE, 0, t + 1, cw, 1);
        }
        if (d >= 3) {
            fill(wxColour(237, 237, 235), 0, t + 2, cw, d - 2);
        }
    } else if (_type == FoldPanelDark) {
        fill(wxColour(72, 72, 72), 0, t, cw - 1, 1);
        if (d >= 3) {
            fill(wxColour(53, 53, 53), 0, t + 1, cw - 1, d - 2);
        }
        if (d >= 2) {
            fill(wxColour(41, 41, 41), 0, h - 1, cw - 1, 1);
        }
        fill(wxColour(62, 62, 62), cw - 1, t, 1, d);
    }
}

void FoldPanel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}

void FoldPanel::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    const int oldH = GetSize().y;
    ScrollPanel::DoSetSize(x, y, width, height, sizeFlags);
    const int newH = GetSize().y;
    const int cw = _contWin ? _contWin->GetSize().x : 0;
    // Render draws the dark type's closing line on the last row, so a height change must repaint
    // it. Growing from 300 to 340 leaves a stale line at row 299; shrinking to 250 needs a new one
    // at 249.
    if (newH > oldH) {
        const wxRect row(0, oldH - 1, cw, 1);
        Refresh(false, &row);
    } else if (newH < oldH && newH > 0) {
        const wxRect row(0, newH - 1, cw, 1);
        Refresh(false, &row);
    }
}

void FoldPanel::VirtualSizeUpdated(const wxSize& oldSize, const wxSize& newSize) {
    // Without a footer, two rows cover the border lines at the top of the free space. Growing from
    // 200 to 260 needs them drawn at 260 and 261; shrinking back leaves old ones there to be
    // painted over.
    const wxRect rows(0, std::max(oldSize.y, newSize.y), newSize.x, 2);
    Refresh(false, &rows);
}
