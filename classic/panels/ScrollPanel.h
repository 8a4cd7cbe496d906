#pragma once

#include <wx/bookctrl.h>
#include <wx/panel.h>

class ScrollBar;

// The appearances of a scroll panel: its drawn scroll bar.
enum ScrollPanelType { ScrollPanelDark = 0, ScrollPanelPalette = 1 };

// The vertically scrolling container of the classic side panels: one content
// window that may be taller than the panel, scrolled by a drawn scroll bar at
// the right edge (shown only while the content does not fit), and an optional
// footer kept right under the content that never scrolls. Scroll positions are
// pixel offsets. Until a content window is set, layout does nothing.
class ScrollPanel : public wxPanel {
public:
    ScrollPanel() = default;
    ScrollPanel(wxWindow* parent, ScrollPanelType type, bool expandContent);

    bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                const wxString& name, ScrollPanelType type, bool expandContent);
    void SetContentWindow(wxWindow* window);
    void SetFooterWindow(wxWindow* window);
    void UpdateVirtualSize();
    wxSize GetMinContentSize() const;
    wxSize GetMinFooterSize() const;
    int ScrolledContentWindowWidth() const;
    bool SetSizes();
    void UpdateTargetRect();
    const wxRect& GetTargetRect() const { return _targetRect; }
    int GetScrollBarWidth() const;
    int GetScrollBarMinHeight() const;
    bool HasScrollbar() const;
    ScrollBar* GetScrollBar() const { return _scrollBar; }
    // How far the content is scrolled, in pixels.
    int GetScrolledBy() const { return _scrolled; }
    void ScrollToTop();
    void ScrollToBottom();

    void SetScrollbar(int orient, int pos, int thumb, int range, bool refresh = true) override;
    void SetScrollPos(int orient, int pos, bool refresh = true) override;
    int GetScrollPos(int orient) const override;
    int GetScrollThumb(int orient) const override;
    int GetScrollRange(int orient) const override;
    bool Layout() override;
    // Selects, for the process, panels whose content's virtual width is its minimum
    // width, whose content keeps its size when the bar alone is shown or hidden (until the
    // next layout), and which swallow the mouse wheel.
    static void SetContentAtMinimumWidth(bool on) { _contentAtMinimumWidth = on; }

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;
    // Called at the end of UpdateVirtualSize with the content window's size
    // before and after.
    virtual void VirtualSizeUpdated(const wxSize& oldSize, const wxSize& newSize);

private:
    static wxSize MinSizeOf(const wxWindow* window);
    int AvailableHeight() const;
    int FooterHeight() const;
    // Moves the content to the scroll position `pos` within the target rectangle.
    void ScrollContentTo(int pos);

    void OnChildPageChanged(wxBookCtrlEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}
    void OnScroll(wxScrollWinEvent& event);
    void OnWheel(wxMouseEvent& event) { event.Skip(!_contentAtMinimumWidth); }

    static inline bool _contentAtMinimumWidth = false;

    ScrollBar* _scrollBar = nullptr;
    wxWindow* _contentWindow = nullptr;
    wxWindow* _footerWindow = nullptr;
    ScrollPanelType _type = ScrollPanelDark;
    bool _expandContent = false;
    wxRect _targetRect;
    int _scrolled = 0;

    wxDECLARE_EVENT_TABLE();
};
