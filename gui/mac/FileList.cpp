/*
 * Keeps the state of a scrolling list and turns keys, clicks and wheel turns into changes of it.
 * One flag per entry, the current row and the anchor of a Shift range move together. Keys, plain
 * clicks and Shift-clicks go through `moveTo`, which clamps the row, updates the flags and emits
 * `selectionChanged`; `select` does the same work silently for callers. Painting and hit testing
 * both count from the top row, so they agree on which entry lies at a height.
 */
#include "gui/mac/FileList.h"

#include <algorithm>
#include <cmath>

#include "gui/Canvas.h"
#include "gui/Event.h"
#include "gui/mac/PanelWidgets.h"

namespace lumo::gui {

namespace {

using Rgba = math::GenColorRGBA<float>;

constexpr int kTextSize = 11;
constexpr double kInset = 4;

}  // namespace

FileList::FileList() : Widget(false, true) {}

// The flags are resized with the entries because later code indexes both with the same row. No
// signal is emitted, so a listener does not take a new listing for a choice by the user.
void FileList::setEntries(std::vector<Entry> entries) {
    _entries = std::move(entries);
    _selected.assign(_entries.size(), false);
    _current = -1;
    _anchor = -1;
    _top = 0;
    repaint();
}

std::vector<int> FileList::selection() const {
    std::vector<int> rows;
    for (size_t i = 0; i < _selected.size(); ++i) {
        if (_selected[i]) {
            rows.push_back(int(i));
        }
    }
    return rows;
}

// Counts whole rows, so a height of 182 gives 10. The minimum of one keeps page steps and
// scrolling working in a widget lower than a row.
int FileList::visibleRows() const {
    return std::max(1, int(height() / kRowHeight));
}

// With top row 5, a y of 40 gives 5 + 40 / 18 = 7. Negative y is refused first because the cast
// truncates towards zero and would turn -5 into the top row.
int FileList::rowAt(const Vec& p) const {
    if (p.x < 0 || p.x >= width() || p.y < 0) {
        return -1;
    }
    const int row = _top + int(p.y / kRowHeight);
    return row < int(_entries.size()) ? row : -1;
}

void FileList::scrollTo(int row) {
    if (row < 0) {
        return;
    }
    if (row < _top) {
        _top = row;
    } else if (row >= _top + visibleRows()) {
        // Makes the row the last one in view: row 12 with 10 visible rows gives top row 3.
        _top = row - visibleRows() + 1;
    }
}

void FileList::select(int row) {
    std::fill(_selected.begin(), _selected.end(), false);
    _current = row >= 0 && row < int(_entries.size()) ? row : -1;
    _anchor = _current;
    if (_current >= 0) {
        _selected[size_t(_current)] = true;
        scrollTo(_current);
    }
    repaint();
}

void FileList::moveTo(int row, bool extend) {
    if (_entries.empty()) {
        return;
    }
    row = std::clamp(row, 0, int(_entries.size()) - 1);
    // The range is rebuilt from an anchor that stays put, so it can shrink as well as grow: with
    // anchor 5, going to 8 and then to 6 leaves 5 and 6.
    if (extend && _multiple && _anchor >= 0) {
        std::fill(_selected.begin(), _selected.end(), false);
        for (int i = std::min(_anchor, row); i <= std::max(_anchor, row); ++i) {
            _selected[size_t(i)] = true;
        }
        _current = row;
        scrollTo(row);
        repaint();
    } else {
        select(row);
    }
    selectionChanged.emit();
}

bool FileList::key(const KeyEvent& event) {
    const bool extend = (event.modifiers & ModShift) != 0;
    const int page = visibleRows();
    switch (event.keyCode) {
        case KcDown:
            moveTo(_current < 0 ? 0 : _current + 1, extend);
            return true;
        case KcUp:
            moveTo(_current < 0 ? int(_entries.size()) - 1 : _current - 1, extend);
            return true;
        case KcPageDown:
            moveTo(_current + page, extend);
            return true;
        case KcPageUp:
            moveTo(_current - page, extend);
            return true;
        case KcHome:
            moveTo(0, extend);
            return true;
        case KcEnd:
            moveTo(int(_entries.size()) - 1, extend);
            return true;
        default:
            return false;
    }
}

bool FileList::onMouseDown(const MouseButtonEvent& event) {
    const int row = rowAt(event.position);
    if (row < 0) {
        return true;
    }
    // `select` emits nothing, so this press is reported through `activated` alone.
    if (event.clickCount >= 2) {
        select(row);
        activated.emit(row);
        return true;
    }
    if (_multiple && (event.modifiers & ModCommand)) {
        // The row becomes current and anchor even when it is switched off, so the next Shift-click
        // ranges from it.
        _selected[size_t(row)] = !_selected[size_t(row)];
        _current = row;
        _anchor = row;
        repaint();
        selectionChanged.emit();
        return true;
    }
    moveTo(row, (event.modifiers & ModShift) != 0);
    return true;
}

bool FileList::onMouseWheel(const MouseWheelEvent& event) {
    const int rows = int(std::lround(-event.delta.y * 3));
    // The highest top row that still fills the view, or 0 when all the entries fit.
    const int last = std::max(0, int(_entries.size()) - visibleRows());
    _top = std::clamp(_top + rows, 0, last);
    repaint();
    return true;
}

void FileList::paint(Canvas& canvas) {
    fillPanelRect(canvas, Rect(0, 0, width(), height()), Rgba(1.0f, 1.0f, 1.0f, 1.0f));
    Pen border;
    border.color = Rgba(0.65f, 0.65f, 0.7f, 1.0f);
    canvas.drawRect(Rect(0, 0, width(), height()), border);
    TextStyle style;
    style.font = panelFont(kTextSize);
    style.flags = AlignLeft | AlignVCenter;
    const int last = std::min(int(_entries.size()), _top + visibleRows());
    for (int row = _top; row < last; ++row) {
        const double y = double(row - _top) * kRowHeight;
        const bool selected = _selected[size_t(row)];
        if (selected) {
            fillPanelRect(canvas, Rect(1, y + 1, width() - 2, kRowHeight - 1),
                          Rgba(0.2f, 0.4f, 0.85f, 1.0f));
        }
        if (!style.font) {
            continue;
        }
        style.color = selected ? Rgba(1.0f, 1.0f, 1.0f, 1.0f) : Rgba(0.1f, 0.1f, 0.12f, 1.0f);
        const Entry& entry = _entries[size_t(row)];
        canvas.drawText(String(entry.folder ? entry.name + "/" : entry.name), style,
                        Rect(kInset, y, width() - 2 * kInset, kRowHeight));
    }
}

}  // namespace lumo::gui
