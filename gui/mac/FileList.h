#pragma once

#include <string>
#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "gui/Widget.h"

namespace lumo::gui {

// The entries of a folder in the file panel, one row each, folders marked with "/": a click
// selects a row, Ctrl-click adds or takes away one and Shift-click a range (when several may be
// chosen), a double click activates it; the keys walk the rows (`key`). Only the rows in view
// are drawn, so a folder of any size lists at once.
class FileList : public Widget {
public:
    static constexpr int kRowHeight = 18;

    struct Entry {
        std::string name;
        bool folder = false;
    };

    FileList();

    void setEntries(std::vector<Entry> entries);
    const std::vector<Entry>& entries() const { return _entries; }
    void setMultipleSelection(bool multiple) { _multiple = multiple; }

    // The selected rows in order; the current row is the one the keys move.
    std::vector<int> selection() const;
    int current() const { return _current; }
    // Selects only `row` (none for -1) and scrolls it into view.
    void select(int row);
    int topRow() const { return _top; }
    // The row at a position in the widget, -1 below the last.
    int rowAt(const Vec& position) const;

    // Up and Down (with Shift, extending the selection), Page Up and Page Down, Home and End;
    // false for other keys.
    bool key(const KeyEvent& event);

    // After every change of the selection by the user.
    util::Signal0 selectionChanged;
    // A double click on a row.
    util::Signal1<int> activated;

    void paint(Canvas& canvas) override;
    bool onMouseDown(const MouseButtonEvent& event) override;
    bool onMouseWheel(const MouseWheelEvent& event) override;

private:
    int visibleRows() const;
    void moveTo(int row, bool extend);
    void scrollTo(int row);

    std::vector<Entry> _entries;
    std::vector<bool> _selected;
    int _current = -1;
    int _anchor = -1;
    int _top = 0;
    bool _multiple = false;
};

}  // namespace lumo::gui
