#pragma once

#include <memory>
#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/Font.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Control.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/ScrollArea.h"
#include "gui/widgets/SnapPanel.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/SpecialLayouts.h"

namespace lumo::util {
class CommandManager;
}

namespace lumo::plugin_common {

// Both widgets lay out on the history browser's grid of rows 18 high.
constexpr double kHistoryRowHeight = 18;

// One row of the history list: a main text at the left and a secondary text at the right, split
// at the first tab, coloured by the row's state and, when interactive, lit under the pointer,
// clickable and with a tool tip.
class HistoryItem : public gui::FrameLayout {
public:
    using String = gui::Widget::String;
    using Color = math::GenColorRGBA<float>;

    HistoryItem(const String& text, int index, bool interactive, const String& fontName,
                const Color& normalColor);

    util::Signal0 clicked;

    void setSelected(bool selected);
    void setUndone(bool undone);
    // Stored without a repaint.
    void setColor(const Color& color) { _currentColor = color; }
    bool isSelected() const { return _selected; }
    bool isUndone() const { return _undone; }
    bool isInteractive() const { return _interactive; }
    void setHasGroupHeader(bool on) { _hasGroupHeader = on; }
    bool hasGroupHeader() const { return _hasGroupHeader; }
    int index() const { return _index; }
    const String& mainText() const { return _mainText; }
    const String& secondaryText() const { return _secondaryText; }
    const Color& currentColor() const { return _currentColor; }
    // Where the two texts go in the row, after shrinking them to fit; false without a font.
    bool textRects(Rect& main, Rect& secondary) const;

    void paint(gui::Canvas& canvas) override;
    void onMouseEnter(const gui::MouseEvent& event) override;
    void onMouseLeave() override;
    bool onMouseDown(const gui::MouseButtonEvent& event) override;
    void styleChanged() override;

    static const Color kHoverColor;
    static const Color kSelectedColor;
    static const Color kUndoneColor;

private:
    bool _selected = false;
    bool _undone = false;
    bool _hasGroupHeader = false;
    int _index;
    bool _interactive;
    String _mainText;
    String _secondaryText;
    String _fontName;
    gui::Font::Ref _font;
    Color _currentColor;
    Color _normalColor;
};

// The narrow strip beside the history rows whose knob chooses the row that serves as the
// "before" state. Values run from the minimum to the maximum (0 to 1000 unless set); the knob
// snaps to row centres, steps over blocked rows and stays above the last allowed row.
class HistorySlider : public gui::Control {
public:
    HistorySlider();
    ~HistorySlider() override;

    util::Signal1<int> rowChanged;
    util::Signal0 dragStarted;
    util::Signal0 dragFinished;
    util::Signal0 released;

    void setValue(double v);
    double value() const { return _value; }
    // From a vertical pixel position of the knob's top.
    void setPosition(double pixels);
    void setRange(double minimum, double maximum);
    double minimum() const { return _minimum; }
    double maximum() const { return _maximum; }
    int knobRow() const;
    void setMaxRow(int row);
    double maxKnobY() const { return _maxKnobY; }
    void addBlockedRow(int row);
    void removeBlockedRow(int row);
    void clearBlockedRows() { _blockedRows.clear(); }
    void setKnobPart(const String& part) { _knob.setStylePart(part); }
    gui::Pusher& knob() { return _knob; }
    // The knob centre for the value v, on a row centre, past the blocked rows.
    double snappedKnobCentre(double v) const;

    void setToolTip(const String& text) override;
    void paint(gui::Canvas& canvas) override;
    void onResize() override;
    bool onKeyDown(const gui::KeyEvent&) override { return false; }
    bool onMouseDown(const gui::MouseButtonEvent& event) override;
    void styleChanged() override;

private:
    void apply(double v, bool force);
    double knobTop() const { return _knob.position().y; }

    double _value = 0;
    double _minimum = 0;
    double _maximum = 1000;
    gui::Pusher _knob;
    Vec _knobSize{32, 21};
    double _timelineWidth = 9;
    double _maxKnobY = kHistoryRowHeight;
    double _dragOriginY = 0;
    std::vector<int> _blockedRows;
    bool _moving = false;
    std::vector<util::Connection> _connections;
};

// The history panel: the comparison states, the initial-state heading and the undo history of
// the current command manager, one row 18 high each, with a group heading wherever the group
// of consecutive commands changes. Clicking an entry undoes or redoes to it; the slider beside
// the rows, shown in the comparing preview modes and after "Compare", chooses the row whose state
// the comparison's "before" side shows. GUI thread only.
class HistoryBrowser : public gui::SnapPanel {
public:
    using Row = util::SharedPtr<HistoryItem>;

    HistoryBrowser();
    ~HistoryBrowser() override;

    // The comparison-list index chosen with the slider.
    util::Signal1<int> beforeStateChanged;

    void rebuildEntries();
    void onSliderRowChanged(int row);
    void onBeforeStateChanged(int index);
    void onPreviewModeChanged();
    void onCompareButtonChanged(bool pressed);
    void onCommandManagerChanged();
    void onCommandExecuted();
    void onUndoRedo();
    void onEntryClicked(int position);
    // Appends the rows of command `index` (its group heading when the group changes); returns
    // its entry, null when the manager has no such command.
    HistoryItem* addCommandEntry(int index);
    bool needsGroupHeader(const String& text) const;
    void updateSelection();
    void updateSliderLimit();
    void clearEntries();
    util::SharedPtr<util::CommandManager> commandManager() const;
    int entryCount() const { return int(_descriptionLabels.size() + _groupLabels.size()); }
    void setSliderRow(int row);
    int sliderRow() const { return _lastSliderRow; }

    void setCollapsed(bool collapsed, bool animated) override;
    void childResized(Widget* child) override;

    // The history positions (the start state, then one per command) and the other rows.
    const std::vector<Row>& descriptionLabels() const { return _descriptionLabels; }
    const std::vector<Row>& groupLabels() const { return _groupLabels; }
    int selectedIndex() const { return _selectedIndex; }
    HistorySlider& slider() { return *_slider; }
    gui::SnapPanel& sliderPanel() { return _sliderPanel; }

private:
    Row makeRow(const String& text, bool interactive, int leftMargin);
    // The number of comparison rows; 0 without a comparison list.
    int staticEntries() const;
    bool comparing() const;
    void relayout(bool withResize);
    void scrollToEntry(int position);

    std::vector<ScopedConnection> _managerConnections;
    std::vector<ScopedConnection> _controllerConnections;
    std::vector<Row> _descriptionLabels;
    std::vector<Row> _groupLabels;
    int _selectedIndex = 0;
    int _lastSliderRow = 0;
    std::unique_ptr<gui::ScrollArea> _scrollArea;
    std::unique_ptr<HistorySlider> _slider;
    std::unique_ptr<gui::FrameLayout> _frame;
    gui::SnapPanel _sliderPanel;
    std::unique_ptr<AlternatingFrameLayout> _outer;
    std::unique_ptr<AlternatingFrameLayout> _rows;
    util::SharedPtr<util::CommandManager> _manager;
    util::Connection _sliderConnection;
    util::Connection _beforeConnection;
};

}  // namespace lumo::plugin_common
