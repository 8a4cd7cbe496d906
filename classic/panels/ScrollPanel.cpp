/*
 * Lays out a content window, a drawn scroll bar and an optional footer inside a panel, and scrolls
 * the content by pixel offsets. UpdateVirtualSize gives the content its full height; Layout
 * compares that with the visible height, shows or hides the bar and pulls the scroll position back
 * into range. Showing the bar narrows the content, so sizes are set again after such a change.
 * Scroll events enter through OnScroll, which moves the bar and the content together. Call
 * UpdateVirtualSize after setting the windows or changing the content's minimum size.
 */
#include "classic/panels/ScrollPanel.h"

#include <wx/notebook.h>
#include <wx/sizer.h>

#include <algorithm>

#include "classic/controls/ScrollBarDark.h"
#include "classic/controls/ScrollBarSW.h"

wxBEGIN_EVENT_TABLE(ScrollPanel, wxPanel) EVT_NOTEBOOK_PAGE_CHANGED(wxID_ANY,
                                                                    ScrollPanel::OnChildPageChanged)
    EVT_ERASE_BACKGROUND(ScrollPanel::OnEraseBackground) EVT_SCROLLWIN(ScrollPanel::OnScroll)
        EVT_MOUSEWHEEL(ScrollPanel::OnWheel) wxEND_EVENT_TABLE()

            ScrollPanel::ScrollPanel(wxWindow* parent, ScrollPanelType type, bool expandContent) {
    Create(parent, -1, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
           "scrollPanel", type, expandContent);
}

bool ScrollPanel::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                         long style, const wxString& name, ScrollPanelType type,
                         bool expandContent) {
    // When this fails, or before Create is called, there is no bar; the other methods therefore
    // test the bar for null.
    if (!wxPanel::Create(parent, id, pos, size, style, name)) {
        return false;
    }
    _type = type == ScrollPanelDark ? ScrollPanelDark : ScrollPanelPalette;
    _expandContent = expandContent;
    _contentWindow = nullptr;
    if (_type == ScrollPanelDark) {
        _scrollBar = new ScrollBarDark(this, -1, 100, 10, wxDefaultPosition, wxDefaultSize);
    } else {
        _scrollBar = new ScrollBarSW(this, -1, 100, 10, wxDefaultPosition, wxDefaultSize);
    }
    _scrolled = 0;
    return true;
}

// Keeps the pointer only: unlike the footer, the content is not reparented, and nothing is laid
// out until the next UpdateVirtualSize, Layout or resize.
void ScrollPanel::SetContentWindow(wxWindow* window) {
    _contentWindow = window;
}

void ScrollPanel::SetFooterWindow(wxWindow* window) {
    _footerWindow = window;
    if (window && window->GetParent() != this) {
        window->Reparent(this);
    }
}

wxSize ScrollPanel::MinSizeOf(const wxWindow* window) {
    if (window == nullptr) {
        return wxSize(0, 0);
    }
    if (wxSizer* sizer = window->GetSizer()) {
        return sizer->GetMinSize();
    }
    // A window without a sizer or a set minimum answers -1 here, so the height calculations raise
    // the result to 0.
    return window->GetMinSize();
}

wxSize ScrollPanel::GetMinContentSize() const {
    return MinSizeOf(_contentWindow);
}

wxSize ScrollPanel::GetMinFooterSize() const {
    return MinSizeOf(_footerWindow);
}

int ScrollPanel::FooterHeight() const {
    return _footerWindow ? std::max(GetMinFooterSize().y, 0) : 0;
}

// Negative while the panel is shorter than its footer, so sizes derived from it are raised to 0
// before a window gets them.
int ScrollPanel::AvailableHeight() const {
    return GetSize().y - FooterHeight();
}

int ScrollPanel::GetScrollBarWidth() const {
    return _type == ScrollPanelDark ? ScrollBarDark::GetWidth() : ScrollBarSW::GetWidth();
}

int ScrollPanel::GetScrollBarMinHeight() const {
    return _type == ScrollPanelDark ? ScrollBarDark::GetMinHeight() : ScrollBarSW::GetMinHeight();
}

bool ScrollPanel::HasScrollbar() const {
    return _scrollBar != nullptr && _scrollBar->IsShown();
}

int ScrollPanel::ScrolledContentWindowWidth() const {
    const int w = GetSize().x;
    return HasScrollbar() ? w - _scrollBar->GetMinSize().x : w;
}

// With 260 pixels available, content of minimum height 500 gets a virtual height of 500 and
// scrolls; content of 100 gets 260 when it expands, else 100.
void ScrollPanel::UpdateVirtualSize() {
    if (_contentWindow == nullptr) {
        return;
    }
    const wxSize before = _contentWindow->GetSize();
    const int m = std::max(GetMinContentSize().y, 0);
    const int a = AvailableHeight();
    const int height = _expandContent && a >= m ? a : m;
    // The width does not depend on the bar in this mode, so one pass is enough.
    if (_contentAtMinimumWidth) {
        _contentWindow->SetVirtualSize(GetMinContentSize().x, height);
        SetSizes();
        Layout();
        VirtualSizeUpdated(before, _contentWindow->GetSize());
        return;
    }
    _contentWindow->SetVirtualSize(ScrolledContentWindowWidth(), height);
    SetSizes();
    Layout();
    // The layout may have shown or hidden the bar, which changes the width.
    _contentWindow->SetVirtualSize(ScrolledContentWindowWidth(), height);
    VirtualSizeUpdated(before, _contentWindow->GetSize());
}

void ScrollPanel::VirtualSizeUpdated(const wxSize&, const wxSize&) {}

// Answers whether the bar's visibility disagrees with the heights: shown though the content fits,
// or hidden though it does not. With width 300, a 12-pixel bar, 260 available and content of 500,
// the content becomes 288 by 260, the bar starts at x 288 and the footer at y 260 across the full
// width.
bool ScrollPanel::SetSizes() {
    if (_contentWindow == nullptr) {
        return false;
    }
    // Before the first layout the panel may be narrower than its bar or shorter than its
    // footer: no window is given a size below zero.
    const int w = std::max(GetSize().x, 0);
    const int a = AvailableHeight();
    const int f = FooterHeight();
    const int m = std::max(GetMinContentSize().y, 0);
    const wxPoint at = _contentWindow->GetPosition();
    if (HasScrollbar()) {
        const int b = _scrollBar->GetMinSize().x;
        const int h = std::max(_expandContent ? a : std::min(a, m), 0);
        _contentWindow->SetSize(at.x, at.y, std::max(w - b, 0), h);
        if (_footerWindow) {
            _footerWindow->SetSize(0, h, w, f);
        }
        _scrollBar->SetSize(w - b, 0, b, std::max(a, 0));
        return a >= m;
    }
    const int h = std::max(_expandContent ? a : m, 0);
    _contentWindow->SetSize(at.x, at.y, w, h);
    if (_footerWindow) {
        _footerWindow->SetSize(0, h, w, f);
    }
    return m > a;
}

void ScrollPanel::UpdateTargetRect() {
    const int a = AvailableHeight();
    const int m = std::max(GetMinContentSize().y, 0);
    _targetRect = wxRect(0, 0, ScrolledContentWindowWidth(), _expandContent || a < m ? a : m);
}

// The scroll arithmetic: the range is the content's virtual height, the thumb
// the visible height, the position a pixel offset kept within both.
bool ScrollPanel::Layout() {
    if (_contentWindow == nullptr) {
        return true;
    }
    UpdateTargetRect();
    // The virtual height is the one UpdateVirtualSize last set; a changed minimum height does not
    // reach the scroll range without that call.
    const int range = _contentWindow->GetVirtualSize().y;
    const int thumb = std::max(_targetRect.height, 0);
    // The upper bound is kept at 0 or more because std::clamp needs ordered bounds. If a panel
    // scrolled to 240 grows from 260 to 400 visible pixels over content of 500, the position drops
    // to 100.
    const int pos = std::clamp(_scrolled, 0, std::max(range - thumb, 0));
    SetScrollbar(wxVERTICAL, pos, thumb, range, true);
    ScrollContentTo(thumb < range ? pos : 0);
    SetSizes();
    return true;
}

void ScrollPanel::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    wxPanel::DoSetSize(x, y, width, height, sizeFlags);
    Layout();
}

void ScrollPanel::SetScrollbar(int orient, int pos, int thumb, int range, bool refresh) {
    if (_scrollBar == nullptr || orient != wxVERTICAL) {
        return;
    }
    if (thumb < range && range != 0) {
        // An already visible bar takes no further width, so only its range changes.
        if (_scrollBar->IsShown()) {
            _scrollBar->SetRange(pos, thumb, range, refresh);
            return;
        }
        _scrollBar->Show();
        _scrollBar->SetRange(pos, thumb, range, refresh);
    } else if (_scrollBar->IsShown()) {
        _scrollBar->Hide();
    } else {
        return;
    }
    // HasScrollbar now gives the new answer, so the content is resized and the target rectangle
    // recalculated before Layout scrolls within it.
    if (!_contentAtMinimumWidth) {
        SetSizes();
    }
    UpdateTargetRect();
}

void ScrollPanel::SetScrollPos(int orient, int pos, bool refresh) {
    if (orient == wxVERTICAL && _scrollBar) {
        _scrollBar->SetPos(pos, refresh);
    }
}

int ScrollPanel::GetScrollPos(int) const {
    return _scrollBar ? _scrollBar->GetPos() : 0;
}

int ScrollPanel::GetScrollThumb(int) const {
    return _scrollBar ? _scrollBar->GetThumb() : 0;
}

int ScrollPanel::GetScrollRange(int) const {
    return _scrollBar ? _scrollBar->GetRange() : 0;
}

void ScrollPanel::ScrollToTop() {
    if (HasScrollbar()) {
        _scrollBar->ScrollToTop();
    }
}

void ScrollPanel::ScrollToBottom() {
    if (HasScrollbar()) {
        _scrollBar->ScrollToBottom();
    }
}

void ScrollPanel::ScrollContentTo(int pos) {
    if (_contentWindow == nullptr || pos == _scrolled) {
        return;
    }
    const wxRect area = _targetRect;
    // Scrolling from 0 to 30 passes -30, which moves the picture and the child windows up; the
    // content window itself stays in place.
    _contentWindow->ScrollWindow(0, _scrolled - pos, &area);
    _scrolled = pos;
}

void ScrollPanel::OnScroll(wxScrollWinEvent& event) {
    if (event.GetOrientation() != wxVERTICAL || _contentWindow == nullptr) {
        return;
    }
    const int range = _contentWindow->GetVirtualSize().y;
    // The event's position is limited to the last full view before the bar and the content both
    // get it, so they cannot drift apart.
    const int pos = std::clamp(event.GetPosition(), 0, std::max(range - _targetRect.height, 0));
    SetScrollPos(wxVERTICAL, pos, true);
    ScrollContentTo(pos);
}

// Another notebook page may need another height, so the range is worked out again; Skip lets
// further handlers see the event.
void ScrollPanel::OnChildPageChanged(wxBookCtrlEvent& event) {
    UpdateVirtualSize();
    Refresh();
    event.Skip();
}
