#pragma once

#include <cstddef>
#include <vector>

#include "gui/Layout.h"

namespace lumo::gui {

struct Margins;

// Docks children one after the other on the four sides of a shrinking free area, each with
// its own margins and placement flags; one optional client widget fills what is left. Runs of
// the same side stack. Overlay entries are placed like docked ones but take no space and stay
// in front. Widgets added through the owning variants are deleted by the frame, unless they
// leave it first.
class FrameLayout : public Layout {
public:
    enum Side : int { Left = 0, Right = 1, Top = 2, Bottom = 3, Fill = 4 };

    // Placement flags: horizontal bits 0 = full cell width, 1 = own width at the left, 2 = at
    // the right, 3 = centred; vertical bits 0 = full height, 4 = top, 8 = bottom, 12 = centred.
    struct DockEntry {
        Widget* widget;
        int side;
        int left;
        int right;
        int top;
        int bottom;
        int flags;
        bool overlay;
    };

    FrameLayout(bool focusOnClick = false, bool acceptsClicks = true);
    // Deletes the owned widgets, last recorded first.
    ~FrameLayout() override;

    // Margins are given as left, right, top, bottom everywhere.
    void addWidget(Widget* w, Side side, int left, int right, int top, int bottom, int flags);
    void addOwnedWidget(Widget* w, Side side, int left, int right, int top, int bottom, int flags);
    void addOverlayWidget(Widget* w, Side side, int left, int right, int top, int bottom,
                          int flags);
    void addOwnedOverlayWidget(Widget* w, Side side, int left, int right, int top, int bottom,
                               int flags);
    void insertWidget(size_t index, Widget* w, Side side, int left, int right, int top, int bottom,
                      int flags);
    void insertOwnedWidget(size_t index, Widget* w, Side side, int left, int right, int top,
                           int bottom, int flags);
    void setOverlay(Widget* w, bool overlay);
    Widget* setClientWidget(Widget* w, int left, int right, int top, int bottom, int flags);
    Widget* setOwnedClientWidget(Widget* w, int left, int right, int top, int bottom, int flags);
    Widget* clientWidget() const { return _clientWidget; }
    void setMargins(int left, int right, int top, int bottom);
    // Each value truncated toward zero.
    void setMargins(const Margins& m);
    int margin(Side side) const;
    void setSpacing(int horizontal, int vertical);
    const std::vector<DockEntry>& entries() const { return _entries; }
    bool owns(const Widget* w) const;

    Vec preferredSize() override;
    Vec preferredSizeFor(const Vec& bounds) override;
    void childRemoved(Widget* w) override;
    void layoutChildren(Widget* changedChild) override;

private:
    static constexpr size_t kAppend = static_cast<size_t>(-1);

    struct Placing {
        bool overlay;
        size_t index;  // kAppend, or the entry to insert before
        bool owned;
        bool mayBeClient;  // side Fill makes the client, else an entry with an empty cell
    };
    void dock(Widget* w, int side, const int (&m)[4], int flags, const Placing& how);
    // Size and position of a child in its cell by the flags.
    static Rect placeInCell(Widget* c, const Rect& cell, int flags);

    std::vector<DockEntry> _entries;
    std::vector<Widget*> _owned;
    Widget* _clientWidget = nullptr;
    int _clientLeft = 0;
    int _clientRight = 0;
    int _clientTop = 0;
    int _clientBottom = 0;
    int _clientFlags = 0;
    int _left = 0;
    int _top = 0;
    int _right = 0;
    int _bottom = 0;
    int _hSpacing = 0;
    int _vSpacing = 0;
};

}  // namespace lumo::gui
