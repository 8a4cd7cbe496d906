/*
 * Shows the undo history as a list of rows, with a slider beside it that picks the state to
 * compare against. The browser listens to the application controller and its command manager: a
 * new manager or label rebuilds the rows, an executed command replaces the tail, and undo or redo
 * recolours the rows and moves the slider's limit. A click on a row becomes undo or redo calls,
 * and their signals come back to move the selection. The slider reports a grid row, which becomes
 * a comparison-list index once heading rows are left out. This relies on each row's index matching
 * its place in the grid, so rows are appended and dropped at the end or cleared together.
 */
#include "plugin/common/historybrowser/HistoryBrowser.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "gui/Canvas.h"
#include "gui/Style.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/IHistoryComparisonList.h"
#include "plugin/common/gui/PreviewMode.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"

namespace lumo::plugin_common {

namespace {

using String = gui::Widget::String;
using Vec = gui::Widget::Vec;
using Rect = gui::Widget::Rect;

String name(const char* s) {
    return String(s, text::MrmStatic);
}

constexpr double kRowWidth = 248;
constexpr double kSliderWidth = 35;
// The knob's top lies this far above the row centre: floor(21 * 0.5 + 0.5).
constexpr double kKnobCentreOffset = 11;

// Takes the amount off both sides, so the width falls by twice that and stops at zero. The result
// starts at the origin; textRects() places it afterwards.
Rect shrunk(const Rect& r, double by) {
    const double w = std::max(0.0, r.width() - 2 * by);
    return Rect(Vec(0, 0), Vec(w, r.height()));
}

}  // namespace

const HistoryItem::Color HistoryItem::kHoverColor(1.0f, 1.0f, 1.0f, 1.0f);
const HistoryItem::Color HistoryItem::kSelectedColor(0.96f, 0.69f, 0.13f, 1.0f);
const HistoryItem::Color HistoryItem::kUndoneColor(0.4f, 0.4f, 0.4f, 1.0f);

HistoryItem::HistoryItem(const String& text, int index, bool interactive, const String& fontName,
                         const Color& normalColor)
    : FrameLayout(false, true),
      _index(index),
      _interactive(interactive),
      _fontName(fontName),
      _currentColor(normalColor),
      _normalColor(normalColor) {
    resize(kRowWidth, kHistoryRowHeight);
    // Only the first tab splits the text, so "A\tB\tC" gives "A" and "B\tC". Without a tab the
    // secondary text stays empty and is neither measured nor drawn.
    const std::string all(text.data(), text.length());
    const size_t tab = all.find('\t');
    if (tab == std::string::npos) {
        _mainText = text;
    } else {
        _mainText = String(all.substr(0, tab));
        _secondaryText = String(all.substr(tab + 1));
    }
    if (interactive) {
        String tip = _mainText;
        if (!_secondaryText.empty()) {
            tip += name(": ");
            tip += _secondaryText;
        }
        setToolTip(tip);
    }
}

// Any real change of selection also clears the undone flag. updateSelection() depends on this: its
// later setUndone(false) on the selected row finds nothing to change and returns early, so the
// selected colour survives.
void HistoryItem::setSelected(bool selected) {
    if (selected == _selected) {
        return;
    }
    _selected = selected;
    _undone = false;
    _currentColor = selected ? kSelectedColor : _normalColor;
    repaint();
}

void HistoryItem::setUndone(bool undone) {
    if (undone == _undone) {
        return;
    }
    _undone = undone;
    _currentColor = undone ? kUndoneColor : _normalColor;
    repaint();
}

bool HistoryItem::textRects(Rect& main, Rect& secondary) const {
    if (_font.isNull()) {
        return false;
    }
    const double W = width();
    // Centres the font's line in the row after setting 4 aside: ascent 10 and descent -3 give (18
    // - 13 - 4) / 2 = 0.5. The absolute value accepts fonts that report the descent with either
    // sign.
    const double yOffset =
        (kHistoryRowHeight - (_font->ascent() + std::abs(_font->descent())) - 4) / 2;
    const Rect m = _font->boundingBox(_mainText);
    const Rect s = _secondaryText.empty() ? Rect() : _font->boundingBox(_secondaryText);
    main = Rect(Vec(0, 0), Vec(m.width(), m.height()));
    secondary = Rect(Vec(0, 0), Vec(s.width(), s.height()));
    const double over = main.width() + secondary.width() - W;
    // The main text gives way first. With a row of 248, a main width of 200 and a secondary of 100
    // are 52 too wide, so the main shrinks by 2 + 52 to 146. The rest is then -2, which shrinks
    // the secondary by nothing, and the pair takes 246. The secondary loses width only when the
    // main could not give up enough.
    if (over > 0) {
        main = shrunk(main, 1 + std::min(over, W - 25) / 2);
        // A main text far longer than the row still ends inside it.
        main.maxs.x = std::min(main.maxs.x, std::max(0.0, W - 2));
        const double rest = main.width() + secondary.width() - W;
        secondary = shrunk(secondary, 1 + rest / 2);
    }
    main = Rect(Vec(0, yOffset), Vec(main.width(), yOffset + main.height()));
    // The secondary text is right-aligned, ending one unit before the row's right edge.
    const double sx = W - secondary.width() - 1;
    secondary = Rect(Vec(sx, yOffset), Vec(sx + secondary.width(), yOffset + secondary.height()));
    return true;
}

void HistoryItem::paint(gui::Canvas& canvas) {
    Rect main;
    Rect secondary;
    // Until styleChanged() has supplied a font there is nothing to measure with, so the row stays
    // blank.
    if (!textRects(main, secondary)) {
        return;
    }
    gui::TextStyle style;
    style.font = _font;
    style.color = _currentColor;
    style.flags = 4;
    canvas.drawText(_mainText, style, main);
    if (!_secondaryText.empty()) {
        canvas.drawText(_secondaryText, style, secondary);
    }
}

void HistoryItem::onMouseEnter(const gui::MouseEvent&) {
    if (_interactive && !_selected) {
        _currentColor = kHoverColor;
        repaint();
    }
}

void HistoryItem::onMouseLeave() {
    if (!_interactive) {
        return;
    }
    // Restores the colour the hover replaced. Selected outranks undone, and undone outranks
    // normal.
    _currentColor = _selected ? kSelectedColor : (_undone ? kUndoneColor : _normalColor);
    repaint();
}

bool HistoryItem::onMouseDown(const gui::MouseButtonEvent& event) {
    if (!_interactive || event.button != 1) {
        return false;
    }
    clicked.emit();
    return true;
}

void HistoryItem::styleChanged() {
    // Without a style the previous font is kept, so a row that could paint before still can.
    if (style()) {
        _font = style()->font(_fontName);
    }
    updateAutoSize();
}

// The knob is a member added as a child, and its signals are forwarded through this object's own.
// The forced apply() at the end places the knob although the value already equals its initial 0.
HistorySlider::HistorySlider()
    : _knob(String(), name("HistorySliderKnobSplit"), name("Button"), true) {
    resize(kSliderWidth, 1);
    addChild(&_knob);
    _connections.push_back(_knob.OnMouseDragStart.connect([this] {
        // Drag offsets are added to this starting position, not to the knob's current one, so
        // snapping during the drag does not build up an error.
        _dragOriginY = knobTop();
        dragStarted.emit();
    }));
    _connections.push_back(_knob.OnMouseDragFinish.connect([this] { dragFinished.emit(); }));
    _connections.push_back(_knob.OnRelease.connect([this] { released.emit(); }));
    _connections.push_back(_knob.OnMouseDrag.connect([this](Vec offset, Vec) {
        // Moving the knob emits rowChanged, and a listener may call back into the slider. The flag
        // drops nested drag moves and keeps setMaxRow() from repositioning the knob in the middle
        // of one.
        if (_moving) {
            return;
        }
        _moving = true;
        setPosition(_dragOriginY + offset.y);
        _moving = false;
    }));
    _knob.resize(_knobSize);
    _knob.setToolTip(i18n::translate(name("Click and drag to set the before state")));
    apply(0, true);
}

// The handlers capture this, so they are disconnected first. The knob is then taken out of the
// child list, because members are destroyed before the base class that holds that list.
HistorySlider::~HistorySlider() {
    for (util::Connection& c : _connections) {
        c.disconnect();
    }
    if (_knob.parent() == this) {
        removeChild(&_knob);
    }
}

// Turns a pixel position into a value over a travel of the height less one row. With a height of
// 198 and the range 0 to 1000, pixel 54 is 54 / 180 = 0.3, so the value is 300. Negative and NaN
// positions fail the test for being above zero and count as 0, and a slider no higher than one row
// gives the minimum.
void HistorySlider::setPosition(double p) {
    const double h = std::max(0.0, height() - kHistoryRowHeight);
    const double t = !(p > 0) ? 0.0 : std::min(p, h);
    const double fraction = h > 0 ? t / h : 0.0;
    setValue(_minimum + (_maximum - _minimum) * fraction);
}

void HistorySlider::setValue(double v) {
    apply(v, false);
}

// Scales the value to the knob's travel, then rounds to a row centre. With a height of 198 and a
// range of 0 to 1000, the value 300 gives y = 300 * 177 / 1000 = 53.1, r = floor(72.6 / 18 + 0.5)
// = 4 and a centre of 18 * 4 - 9 = 63, which is row 3. An empty or reversed range uses y = 0,
// which is row 0.
double HistorySlider::snappedKnobCentre(double v) const {
    const double span = _maximum - _minimum;
    const double y = span > 0 ? (v - _minimum) * (height() - _knobSize.y) / span : 0.0;
    const double r = std::floor((10.5 + y + 9) / kHistoryRowHeight + 0.5);
    double c = kHistoryRowHeight * r - 9;
    // The row is worked out once, before the loop, and the blocked rows hold no duplicates, so the
    // centre moves by one row at most.
    const int b = static_cast<int>((c - 9) / kHistoryRowHeight);
    for (int row : _blockedRows) {
        if (row == b) {
            c += v > c ? kHistoryRowHeight : -kHistoryRowHeight;
        }
    }
    return c;
}

void HistorySlider::apply(double v, bool force) {
    // The minimum wins when the bounds cross; a NaN value or bound falls to a usable one.
    v = std::max(_minimum, std::min(_maximum, v));
    if (std::isnan(v)) {
        v = std::isnan(_minimum) ? 0.0 : _minimum;
    }
    if (v == _value && !force) {
        return;
    }
    _value = v;
    _knob.resize(_knobSize);
    // The limit cuts the knob's top, not its row. A row n normally puts the top at 18n - 2, so
    // with a limit of row 3 (54) row 3 passes at 52, while row 4 at 70 is cut to 54.
    const double top = std::min(snappedKnobCentre(v) - kKnobCentreOffset, _maxKnobY);
    const double placed = std::floor(top + 0.5);
    _knob.setTransform(gui::GuiTransform::fromTranslation(Vec(0, placed)));
    // Adding 9 before dividing makes both a snapped and a cut position name the right row: 52
    // gives 61 / 18 and 54 gives 63 / 18, both 3. The signal goes out on each applied value, even
    // when the row is the same, so listeners must filter repeats.
    rowChanged.emit(static_cast<int>((placed + 9) / kHistoryRowHeight));
}

void HistorySlider::setRange(double minimum, double maximum) {
    _minimum = minimum;
    _maximum = maximum;
    onResize();
    setValue(_value);
}

int HistorySlider::knobRow() const {
    return static_cast<int>(knobTop() / kHistoryRowHeight);
}

void HistorySlider::setMaxRow(int row) {
    _maxKnobY = row * kHistoryRowHeight;
    if (knobTop() > _maxKnobY) {
        _dragOriginY = knobTop();
        if (!_moving) {
            _moving = true;
            setPosition(_maxKnobY);
            _moving = false;
        }
    }
}

void HistorySlider::addBlockedRow(int row) {
    // A row stored twice would make snappedKnobCentre() step twice for it.
    if (std::find(_blockedRows.begin(), _blockedRows.end(), row) == _blockedRows.end()) {
        _blockedRows.push_back(row);
    }
}

void HistorySlider::removeBlockedRow(int row) {
    _blockedRows.erase(std::remove(_blockedRows.begin(), _blockedRows.end(), row),
                       _blockedRows.end());
}

void HistorySlider::setToolTip(const String& text) {
    Control::setToolTip(text);
    _knob.setToolTip(text);
}

void HistorySlider::paint(gui::Canvas& canvas) {
    const double W = width();
    const double H = height();
    // The stripes use the same 18-high grid as the list rows and need no style; only the timeline
    // part below does.
    for (int k = 0; kHistoryRowHeight * k < H; ++k) {
        const float g = k % 2 == 0 ? 0.19f : 0.16f;
        const gui::CanvasColor c(g, g, g, 1.0f);
        const double y = kHistoryRowHeight * k;
        canvas.fillRectGradient(Rect(Vec(_timelineWidth + 3, y), Vec(W, y + kHistoryRowHeight)),
                                gui::CornerColors{c, c, c, c});
    }
    if (!style()) {
        return;
    }
    // The timeline is tiled in knob-high pieces, and the last one may reach past the bottom edge.
    for (double y = 0; y < H; y += _knobSize.y) {
        style()->drawPart(canvas, Rect(Vec(3, y), Vec(3 + _timelineWidth, y + _knobSize.y)),
                          name("HistorySliderTimeLine"), styleState(), String());
    }
}

void HistorySlider::onResize() {
    const Vec minimum = _knob.minimumSize();
    const Vec maximum = _knob.maximumSize();
    // When the knob's own size limits cross, the minimum wins. The comparison below avoids a
    // repaint when the size is already right.
    const Vec s(std::max(minimum.x, std::min(maximum.x, _knobSize.x)),
                std::max(minimum.y, std::min(maximum.y, _knobSize.y)));
    if (!(s == _knob.size())) {
        _knob.resize(s);
        _knob.repaint();
    }
}

bool HistorySlider::onMouseDown(const gui::MouseButtonEvent& event) {
    if (isEnabledInHierarchy()) {
        if (focusOnClick()) {
            setFocus();
        }
        // Subtracting half the knob's height puts its middle at the pointer before snapping.
        setPosition(event.position.y - _knobSize.y / 2);
    }
    return true;
}

void HistorySlider::styleChanged() {
    if (!style()) {
        return;
    }
    onResize();
    if (autoResize()) {
        resizeToPreferredSize();
    }
}

namespace {

// Reports a missing controller but still returns null, so each caller has to test the result.
// staticEntries(), comparing() and onPreviewModeChanged() ask for the instance directly and treat
// its absence as normal.
util::SharedPtr<ApplicationController> apctrl() {
    const util::SharedPtr<ApplicationController> app = ApplicationController::getInstance();
    if (!app) {
        LUMO_FAIL("apctrl");
    }
    return app;
}

const HistoryItem::Color kRowColor(0.62f, 0.62f, 0.62f, 1.0f);
constexpr int kEntryMargin = 20;
constexpr int kHeadingMargin = 5;

}  // namespace

// Nests the panel, the outer layout, the scroll area and the frame, which holds the slider panel
// at the left and the rows as its client. The slider sits inside the scroll area, so it scrolls
// with the rows it points at. Its signal is connected before the first rebuild, which already
// moves the knob.
HistoryBrowser::HistoryBrowser()
    : gui::SnapPanel(0, name("StyleBrowserBackgroundLight"), name("EditSnapPanelHeader"),
                     name("SnapPanelWithoutButton")),
      _scrollArea(new gui::ScrollArea(
          false, true, name("ScrollBarHDR"), name("VScrollBarBTDown"), name("VScrollBarBTUp"),
          name("VScrollBarBTBack"), name("VScrollBarThumbDrawPart"),
          name("VScrollBarBackgroundPart"), name("HScrollBarButtonRight"),
          name("HScrollBarButtonLeft"), name("HScrollBarBack"), name("HScrollBarThumb"),
          name("HScrollBarBackground"))),
      _slider(new HistorySlider),
      _frame(new gui::FrameLayout(false, true)),
      _sliderPanel(0, name("StyleBrowserBackgroundLight"), name("EditSnapPanelHeader"),
                   name("SnapPanelWithoutButton")),
      _outer(new AlternatingFrameLayout(uint64_t(kHistoryRowHeight))),
      _rows(new AlternatingFrameLayout(uint64_t(kHistoryRowHeight))) {
    _rows->setAutoResize(true);
    _frame->setAutoResize(true);
    _sliderPanel.setAutoResize(true);
    _sliderPanel.setClient(_slider.get());
    _sliderPanel.setCollapsed(true, true);
    if (const auto registry = widgetRegistry()) {
        registry->registerWidget(_slider.get(), name("CommonHistoryCompareSlider"));
    }
    _frame->addWidget(&_sliderPanel, gui::FrameLayout::Left, 0, 0, 0, 0, 0);
    _frame->setClientWidget(_rows.get(), 0, 0, 0, 0, 0);
    _scrollArea->setAutoResize(true);
    _scrollArea->setFitClientToView(true, false);
    _scrollArea->setClientWidget(_frame.get());
    _outer->setClientWidget(_scrollArea.get(), 0, 0, 0, 0, 0);
    _outer->resize(Vec(252, 200));
    setClient(_outer.get());

    _sliderConnection = _slider->rowChanged.connect([this](int row) { onSliderRowChanged(row); });
    _beforeConnection =
        beforeStateChanged.connect([this](int index) { onBeforeStateChanged(index); });

    const util::SharedPtr<ApplicationController> app = apctrl();
    if (!app) {
        return;
    }
    _controllerConnections.push_back(
        scoped(app->historyStateName.changed().connect([this] { rebuildEntries(); })));
    _controllerConnections.push_back(
        scoped(app->startStateLabel.changed().connect([this] { rebuildEntries(); })));
    _controllerConnections.push_back(
        scoped(app->previewMode.changed().connect([this] { onPreviewModeChanged(); })));
    // The connection above covers later changes; this direct call applies the mode that is already
    // set. The command manager is handled the same way below.
    onPreviewModeChanged();
    _controllerConnections.push_back(scoped(app->compareButtonPressed.changed().connect(
        [this, raw = app.get()] { onCompareButtonChanged(raw->compareButtonPressed.get()); })));
    _controllerConnections.push_back(
        scoped(app->commandManager.changed().connect([this] { onCommandManagerChanged(); })));
    onCommandManagerChanged();
}

// Signals go first so that no handler runs on a half-dismantled panel, and the slider leaves the
// registry while it still exists. The widgets are then unlinked from the outside in, because they
// belong to this object's members and no layout may keep a pointer to one already destroyed.
HistoryBrowser::~HistoryBrowser() {
    _managerConnections.clear();
    clearEntries();
    _controllerConnections.clear();
    _sliderConnection.disconnect();
    _beforeConnection.disconnect();
    if (const auto registry = widgetRegistry()) {
        registry->unregisterWidget(name("CommonHistoryCompareSlider"));
    }
    setClient(nullptr);
    _outer->setClientWidget(nullptr, 0, 0, 0, 0, 0);
    _scrollArea->setClientWidget(nullptr);
    _frame->removeAllChildren();
    _sliderPanel.setClient(nullptr);
}

util::SharedPtr<util::CommandManager> HistoryBrowser::commandManager() const {
    const util::SharedPtr<ApplicationController> app = apctrl();
    return app ? app->commandManager.get() : util::SharedPtr<util::CommandManager>();
}

int HistoryBrowser::staticEntries() const {
    const util::SharedPtr<ApplicationController> app = ApplicationController::getInstance();
    const auto list =
        app ? app->historyComparisonList.get() : util::SharedPtr<IHistoryComparisonList>();
    return list ? int(list->numberOfStaticEntries()) : 0;
}

bool HistoryBrowser::comparing() const {
    const util::SharedPtr<ApplicationController> app = ApplicationController::getInstance();
    const PreviewMode::Ptr mode = app ? app->previewMode.get() : PreviewMode::Ptr();
    return mode && mode->showsTwoImages();
}

// The index is the row count at this moment, so the caller must store the row in one of the two
// vectors before making the next, or both would get the same index.
HistoryBrowser::Row HistoryBrowser::makeRow(const String& text, bool interactive, int leftMargin) {
    const Row row(new HistoryItem(text, entryCount(), interactive, name("Bold"), kRowColor));
    _rows->addWidget(row.get(), gui::FrameLayout::Top, leftMargin, 5, 0, 0, 0);
    return row;
}

void HistoryBrowser::clearEntries() {
    _rows->removeAllChildren();
    _descriptionLabels.clear();
    _groupLabels.clear();
}

// Builds the rows in a fixed order: comparison states, the initial-state heading, the start state,
// then the commands. The first two kinds go into the group labels ahead of any command heading,
// and updateSelection() counts on that order.
void HistoryBrowser::rebuildEntries() {
    _selectedIndex = 0;
    clearEntries();
    const util::SharedPtr<ApplicationController> app = apctrl();
    if (!app) {
        return;
    }
    if (const auto list = app->historyComparisonList.get()) {
        for (size_t i = 0; i < list->numberOfStaticEntries(); ++i) {
            // This local hides the name() helper within the loop.
            const String name = list->stateName(i);
            const String text = name.empty() ? String(("Static Entry " + std::to_string(i)).c_str())
                                             : i18n::translate(name);
            _groupLabels.push_back(makeRow(text, false, kEntryMargin));
        }
    }
    const String heading = app->historyStateName.get();
    const Row initial = makeRow(heading.empty() ? i18n::translate(name("INITIAL STATE")) : heading,
                                false, kHeadingMargin);
    _slider->addBlockedRow(initial->index());
    _groupLabels.push_back(initial);

    const Row start = makeRow(app->startStateLabel.get(), true, kEntryMargin);
    start->setSelected(true);
    // Position 0 is the start state and position i + 1 the state after command i, so a position
    // equals the number of commands in effect and compares directly with redoOffset().
    start->clicked.connect([this] { onEntryClicked(0); });
    _descriptionLabels.push_back(start);

    const util::SharedPtr<util::CommandManager> manager = app->commandManager.get();
    const int commands = manager ? int(manager->numCommands()) : 0;
    for (int i = 0; i < commands; ++i) {
        addCommandEntry(i);
    }
    _selectedIndex = manager ? int(manager->redoOffset()) : 0;
    if (manager && _descriptionLabels.size() - 1 != manager->numCommands()) {
        LUMO_FAIL("_descriptionLabels.size() - 1 == commandManager()->numCommands()");
    }
    updateSelection();
    updateSliderLimit();
    setSliderRow(int(app->historySliderStartRow));
    relayout(true);
}

// The description's first tab parts the group from the entry; without one the whole text serves as
// both. A second tab is left for HistoryItem to split: "Light\tExposure\t+0.5" gives the heading
// "Light" and a row with "Exposure" and "+0.5".
HistoryItem* HistoryBrowser::addCommandEntry(int index) {
    const util::SharedPtr<util::CommandManager> manager = commandManager();
    util::ICommand* command = manager ? manager->commandAt(size_t(index)) : nullptr;
    if (!command) {
        LUMO_FAIL("cmd");
        return nullptr;
    }
    const std::string description = command->description().c_str();
    const size_t tab = description.find('\t');
    const String group(
        (tab == std::string::npos ? description : description.substr(0, tab)).c_str());
    const String entryText(
        (tab == std::string::npos ? description : description.substr(tab + 1)).c_str());
    const bool header = needsGroupHeader(group);
    if (header) {
        const Row heading = makeRow(group, false, kHeadingMargin);
        _slider->addBlockedRow(heading->index());
        _groupLabels.push_back(heading);
    }
    const Row entry = makeRow(entryText, true, kEntryMargin);
    // A new entry starts out selected, which suits a command just executed. During a rebuild this
    // is provisional, and updateSelection() settles it.
    entry->setSelected(true);
    entry->setHasGroupHeader(header);
    entry->clicked.connect([this, index] { onEntryClicked(index + 1); });
    _descriptionLabels.push_back(entry);
    return entry.get();
}

bool HistoryBrowser::needsGroupHeader(const String& text) const {
    // Only the latest heading is compared, so the groups A, A, B, A get the headings A, B, A. The
    // first command is compared with the initial-state heading.
    return _groupLabels.empty() || !(_groupLabels.back()->mainText() == text);
}

void HistoryBrowser::onSliderRowChanged(int row) {
    if (row == _lastSliderRow) {
        return;
    }
    const int statics = staticEntries();
    int index = row;
    // Comparison rows map straight to their index; below them, each heading at or above the row is
    // left out. With 2 comparison rows and headings at rows 2 and 4, row 5 becomes index 3, the
    // first command's state.
    if (row >= statics) {
        for (const Row& label : _groupLabels) {
            if (label->index() >= statics && label->index() <= row) {
                --index;
            }
        }
    }
    _lastSliderRow = row;
    beforeStateChanged.emit(index);
}

void HistoryBrowser::onBeforeStateChanged(int index) {
    const util::SharedPtr<ApplicationController> app = apctrl();
    if (app && app->historyComparisonList.get()) {
        app->historyComparisonList.get()->setBeforeState(index);
    }
}

void HistoryBrowser::onPreviewModeChanged() {
    const util::SharedPtr<ApplicationController> app = ApplicationController::getInstance();
    const PreviewMode::Ptr mode = app ? app->previewMode.get() : PreviewMode::Ptr();
    if (mode) {
        _slider->setKnobPart(name(mode->historyKnobPart()));
    }
    _slider->repaint();
    _sliderPanel.setCollapsed(!comparing(), true);
}

void HistoryBrowser::onCompareButtonChanged(bool) {
    // The new button value is ignored: either change opens the slider panel, even in a mode that
    // does not compare.
    _sliderPanel.setCollapsed(false, true);
}

void HistoryBrowser::setCollapsed(bool collapsed, bool animated) {
    _sliderPanel.setCollapsed(true, true);
    gui::SnapPanel::setCollapsed(collapsed, animated);
    // The last step goes by the preview mode alone, so an opening made by the compare button does
    // not outlast this call.
    _sliderPanel.setCollapsed(!comparing(), true);
}

void HistoryBrowser::childResized(Widget* child) {
    gui::SnapPanel::childResized(child);
    if (_outer && child == _outer.get()) {
        // The slider takes the outer layout's height, which its conversions between pixels and
        // values depend on.
        _slider->resize(Vec(35, _outer->height()));
    }
}

void HistoryBrowser::onCommandManagerChanged() {
    const util::SharedPtr<ApplicationController> app = apctrl();
    if (!app || !app->commandManager.get()) {
        return;
    }
    // The old manager's connections are dropped before its reference is replaced, so its signals
    // no longer reach this panel. With no new manager the early return above leaves the old ones
    // in place.
    _managerConnections.clear();
    _manager = app->commandManager.get();
    _managerConnections.push_back(
        scoped(_manager->commandExecuted.connect([this] { onCommandExecuted(); })));
    _managerConnections.push_back(
        scoped(_manager->commandUndone.connect([this] { onUndoRedo(); })));
    _managerConnections.push_back(
        scoped(_manager->commandRedone.connect([this] { onUndoRedo(); })));
    // Blocked rows are indices into the previous list and would block unrelated rows in the new
    // one.
    _slider->clearBlockedRows();
    rebuildEntries();
}

void HistoryBrowser::onCommandExecuted() {
    const util::SharedPtr<util::CommandManager> manager = commandManager();
    if (!manager) {
        return;
    }
    if (_selectedIndex >= 0 && _selectedIndex < int(_descriptionLabels.size())) {
        _descriptionLabels[size_t(_selectedIndex)]->setSelected(false);
    }
    // redoOffset() already counts the new command. With 5 commands undone to 2, it is now 3, so
    // entries 3 to 5 go and command 2 is added as entry 3. After a merge the offset is unchanged,
    // and the last entry is removed and built again with its current description.
    _selectedIndex = int(manager->redoOffset());
    // The entries of the replaced commands (or the one merged into) go, with their headings.
    for (size_t i = size_t(std::max(_selectedIndex, 0)); i < _descriptionLabels.size(); ++i) {
        const Row& entry = _descriptionLabels[i];
        // Headings are popped from the back, one for each removed entry that brought one. Since
        // the removed entries are the tail of the list, these are exactly their headings.
        if (entry->hasGroupHeader() && !_groupLabels.empty()) {
            _slider->removeBlockedRow(_groupLabels.back()->index());
            _rows->removeChild(_groupLabels.back().get());
            _groupLabels.pop_back();
        }
        _rows->removeChild(entry.get());
    }
    if (size_t(std::max(_selectedIndex, 0)) < _descriptionLabels.size()) {
        _descriptionLabels.resize(size_t(std::max(_selectedIndex, 0)));
    }
    addCommandEntry(_selectedIndex - 1);
    updateSliderLimit();
    relayout(false);
    scrollToEntry(int(_descriptionLabels.size()) - 1);
    if (_descriptionLabels.size() - 1 != manager->numCommands()) {
        LUMO_FAIL("_descriptionLabels.size() - 1 == commandManager()->numCommands()");
    }
}

void HistoryBrowser::onUndoRedo() {
    updateSelection();
    if (!(_selectedIndex < int(_descriptionLabels.size()))) {
        LUMO_FAIL("_selectedIndex < int(_descriptionLabels.size())");
        return;
    }
    scrollToEntry(_selectedIndex);
    updateSliderLimit();
}

void HistoryBrowser::onEntryClicked(int position) {
    // The counter is local because each redo or undo signals back and changes _selectedIndex. From
    // 1 to position 3 the steps 1 and 2 redo twice; the second loop then starts from the updated
    // index and finds nothing to undo.
    for (int step = _selectedIndex; step < position; ++step) {
        if (const auto manager = commandManager()) {
            manager->redo();
        }
    }
    for (int step = _selectedIndex; step > position; --step) {
        if (const auto manager = commandManager()) {
            manager->undo();
        }
    }
}

void HistoryBrowser::updateSelection() {
    if (!(_selectedIndex < int(_descriptionLabels.size()))) {
        LUMO_FAIL("_selectedIndex < int(_descriptionLabels.size())");
    }
    // Everything is deselected before the current entry is selected, and the undone flags come
    // last, as selecting a row clears its flag.
    for (const Row& entry : _descriptionLabels) {
        entry->setSelected(false);
    }
    const util::SharedPtr<util::CommandManager> manager = commandManager();
    _selectedIndex = manager ? int(manager->redoOffset()) : 0;
    if (_selectedIndex >= int(_descriptionLabels.size())) {
        LUMO_FAIL("_selectedIndex < int(_descriptionLabels.size())");
        return;
    }
    _descriptionLabels[size_t(_selectedIndex)]->setSelected(true);
    // The headings follow the entries in order; the count stops at the last heading, whatever
    // the entries claim.
    size_t k = size_t(staticEntries()) + 1;
    for (size_t i = 0; i < _descriptionLabels.size(); ++i) {
        const Row& entry = _descriptionLabels[i];
        const bool undone = int(i) > _selectedIndex;
        entry->setUndone(undone);
        if (!entry->hasGroupHeader()) {
            continue;
        }
        if (k >= _groupLabels.size()) {
            LUMO_FAIL("k < _groupLabels.size()");
            break;
        }
        _groupLabels[k++]->setUndone(undone);
    }
}

// The sum is the selected entry's grid row: the headings still in effect plus the entries before
// it. With 2 comparison rows, the initial heading, one command heading and 2 commands in effect,
// it is 4 + 2 = 6. The undone flags must therefore be up to date first.
void HistoryBrowser::updateSliderLimit() {
    int shown = 0;
    for (const Row& label : _groupLabels) {
        shown += label->isUndone() ? 0 : 1;
    }
    _slider->setMaxRow(shown + _selectedIndex);
}

void HistoryBrowser::setSliderRow(int row) {
    _slider->setPosition(row * kHistoryRowHeight);
}

// Sizes the rows before the layouts around them, since those take their preferred size from their
// content. The width is then set back to 252 and only the height follows the list.
void HistoryBrowser::relayout(bool withResize) {
    _rows->resizeToPreferredSize();
    _outer->resizeToPreferredSize();
    _outer->resize(Vec(252, _outer->height()));
    _scrollArea->resizeToPreferredSize();
    if (withResize) {
        gui::SnapPanel::relayout();
    }
}

void HistoryBrowser::scrollToEntry(int position) {
    // Positions outside the list are ignored, which covers the -1 that onCommandExecuted() passes
    // for an empty one.
    if (position < 0 || position >= int(_descriptionLabels.size())) {
        return;
    }
    HistoryItem& entry = *_descriptionLabels[size_t(position)];
    _scrollArea->ensureWidgetVisible(&entry, 0);
}

}  // namespace lumo::plugin_common
