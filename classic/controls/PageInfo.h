#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

// What a tab selector keeps per entry: the text, an optional pre-rendered
// label picture, the tab's rectangle from the last geometry pass and whether
// the entry is shown (and can be hit).
class PageInfo {
public:
    explicit PageInfo(const wxString& label) : _label(label) {}

    const wxString& GetLabel() const { return _label; }
    void SetLabel(const wxString& label) { _label = label; }
    const wxBitmap& GetBmpLabel() const { return _bmpLabel; }
    // The bitmap is shared with the caller, not copied.
    void SetBmpLabel(const wxBitmap& bitmap) { _bmpLabel = bitmap; }
    wxRect GetTabRect() const { return _tabRect; }
    void SetTabRect(const wxRect& rect) { _tabRect = rect; }
    bool IsVisible() const { return _visible; }
    void Show() { _visible = true; }
    void Hide() { _visible = false; }

private:
    wxString _label;
    wxBitmap _bmpLabel;
    wxRect _tabRect{0, 0, 0, 0};
    bool _visible = true;
};
