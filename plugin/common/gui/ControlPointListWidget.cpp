/*
 * Shows a set's control points as rows, one for each group or ungrouped point, between a header of
 * switches and a bar of edit buttons. The list holds the set weakly and follows its signals: a
 * structure change rebuilds the rows, a single addition or removal patches them. In the other
 * direction, activation becomes an undoable command here and selection goes straight to the set,
 * while group, ungroup, duplicate and delete leave as request signals. Row clicks are posted, and
 * the layout refers to rows by plain pointer, so rows must leave it before they are released.
 */
#include "plugin/common/gui/ControlPointListWidget.h"

#include <cmath>
#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "gui/Application.h"
#include "gui/Canvas.h"
#include "gui/GenericViewport.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/gui/ControlPointCommands.h"
#include "plugin/common/gui/ControlPointNamer.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;
using Vec = gui::Widget::Vec;
using Rgba = math::GenColorRGBA<float>;

// Moves a widget and keeps its size, so a later change of position never undoes an earlier
// resize().
void place(gui::Widget& w, double x, double y) {
    w.setGeometry(x, y, w.width(), w.height());
}

// Shared by the rows' own height and the background stripes; the two line up only while both use
// this value.
constexpr double kRowHeight = 18;
const String kActivated("activated");
const String kInking("inking");
const String kDiameter("diameter");

String tr(const char* text) {
    return i18n::translate(String(text));
}

// A group is listed through its parent point and takes the group's name. Rows and undo texts both
// use this choice, so they call a point the same.
String nameOf(const ControlPointNamer& namer, const guiext::ControlPoint::Ptr& point) {
    return point->isGroupParent() ? namer.groupName(point) : namer.controlPointName(point);
}

void makeIconButton(gui::Pusher& button, const char* tip) {
    button.resize(35, 18);
    button.setAutoResize(false);
    if (tip) {
        button.setToolTip(tr(tip));
    }
}

// Icon and enabled state change together, so a button that cannot be clicked also looks inactive.
void setButtonState(gui::Pusher& button, bool enabled, const char* active, const char* inactive) {
    button.setIcon(String(enabled ? active : inactive), gui::Pusher::IconLeft, 0);
    button.setEnabled(enabled);
    button.repaint();
}

}  // namespace

// Buttons.

ControlPointListWidget::ButtonGroup::ButtonGroup()
    : Widget(false, false),
      _groupButton(String(), String("IconicButton"), String("IconButton"), true),
      _ungroupButton(String(), String("IconicButton"), String("IconButton"), true),
      _deleteButton(String(), String("IconicButton"), String("IconButton"), true),
      _duplicateButton(String(), String("IconicButton"), String("IconButton"), true) {
    makeIconButton(_groupButton, "Click to group the selected Control Points");
    makeIconButton(_ungroupButton, "Click to ungroup Control Points");
    makeIconButton(_duplicateButton, "Click to duplicate Control Points");
    makeIconButton(_deleteButton, "Click to delete all selected Control Points");
    for (gui::Pusher* b : {&_groupButton, &_ungroupButton, &_deleteButton, &_duplicateButton}) {
        addChild(b);
    }
    place(_groupButton, 15, 0);
    place(_ungroupButton, 57, 0);
    // At this minimum the two pairs just fit: the ungroup button ends at 57 + 35 = 92, and the
    // duplicate button starts at 184 - 92 = 92. A smaller width would make them overlap.
    setMinimumSize(Vec(184, 18));
    resize(184, 18);
}

// The right-hand pair follows the right edge with the same 42 pixel step as the left pair. The
// delete button ends 15 pixels before the edge, mirroring the group button's left margin.
void ControlPointListWidget::ButtonGroup::onResize() {
    place(_deleteButton, width() - 50, 0);
    place(_duplicateButton, width() - 92, 0);
}

// Only displays the states; updateButtons() works them out from the set's selection.
void ControlPointListWidget::ButtonGroup::setStates(bool group, bool ungroup, bool duplicate,
                                                    bool del) {
    setButtonState(_groupButton, group, "Icon-group", "Icon-groupInactive");
    setButtonState(_ungroupButton, ungroup, "Icon-ungroup", "Icon-ungroupInactive");
    setButtonState(_deleteButton, del, "Icon-deleteActive", "Icon-deleteInactive");
    setButtonState(_duplicateButton, duplicate, "Icon-duplicateActive", "Icon-duplicateInactive");
}

// Emitting the signal directly bypasses the button, so the enabled test has to be made here. It
// includes the parents' state, so a button inside a disabled panel does nothing either.
void ControlPointListWidget::ButtonGroup::clickIfEnabled(gui::Pusher& button) {
    if (button.isEnabledInHierarchy()) {
        button.OnClick.emit(1);
    }
}

// Header.

ControlPointListWidget::IconGroup::IconGroup()
    : Widget(false, false),
      _radiusIcon(String(), String("CPRadiusIcon"), String("Button"), true),
      _selectionIcon(String(), String("CPInkIcon"), String("Button"), true),
      _switchIcon(String(), String("CPSwitchIcon"), String("Button"), true) {
    _switchIcon.resize(14, 14);
    place(_switchIcon, 13, 2);
    _switchIcon.setToolTip(tr("Switch on / off effect for all Control Points"));
    _radiusIcon.resize(15, 15);
    _radiusIcon.setIcon(String("CP-ListCaptionSize"), gui::Pusher::IconLeft, 0);
    // Serves only as the caption of the size column. setIconsEnabled() leaves it out, so it stays
    // disabled even when the list has rows.
    _radiusIcon.setEnabled(false);
    _selectionIcon.resize(15, 15);
    _selectionIcon.setToolTip(tr("Show / hide selection for all Control Points"));
    for (gui::Pusher* b : {&_radiusIcon, &_selectionIcon, &_switchIcon}) {
        b->setAutoResize(false);
        addChild(b);
    }
    setMinimumSize(Vec(65, 20));
    resize(65, 20);
}

// The offsets from the right edge follow the rows' right column: this icon spans width - 28 to
// width - 13, around the row checkbox at width - 25 to width - 15.
void ControlPointListWidget::IconGroup::onResize() {
    place(_selectionIcon, width() - 28, 2);
    place(_radiusIcon, width() - 59, 2);
}

void ControlPointListWidget::IconGroup::setIconsEnabled(bool enabled) {
    _selectionIcon.setEnabled(enabled);
    _switchIcon.setEnabled(enabled);
}

void ControlPointListWidget::IconGroup::clickSelectionIcon() {
    if (_selectionIcon.isEnabledInHierarchy()) {
        _selectionIcon.OnClick.emit(1);
    }
}

void ControlPointListWidget::IconGroup::clickSwitchIcon() {
    if (_switchIcon.isEnabledInHierarchy()) {
        _switchIcon.OnClick.emit(1);
    }
}

void ControlPointListWidget::AlternatingBoxLayout::paint(gui::Canvas& canvas) {
    int stripe = 0;
    // Stripes are counted from the height, not from the rows, so space below the last row is
    // striped too. A height of 50 gives stripes at 0, 18 and 36, the last one reaching past the
    // bottom edge to 54.
    for (double y = 0; y < height(); y += kRowHeight, ++stripe) {
        const float c = stripe % 2 == 0 ? 0.22f : 0.16f;
        const gui::CanvasColor colour(c, c, c, 1.0f);
        canvas.fillRectGradient(gui::Widget::Rect(Vec(0, y), Vec(width(), y + kRowHeight)),
                                {colour, colour, colour, colour});
    }
}

// Rows.

ControlPointListWidget::ControlPointListItem::ControlPointListItem(const PointPtr& point,
                                                                   const String& name)
    : Widget(false, false),
      _effectCheckbox(String(), String("CPListItemCheckbox"), String("Checkbox"), false),
      _nameButton(String(), String("CPListLabel"), true),
      _controlPoint(point),
      _diameterLabel(String("Default"), Rgba(0, 0, 0, 1), 0, false, false),
      _selectionCheckbox(String(), String("CPListItemCheckbox"), String("Checkbox"), false) {
    setMinimumSize(Vec(30, kRowHeight));
    setAutoResize(true);
    _effectCheckbox.resize(10, 10);
    _effectCheckbox.setToolTip(tr("Show / hide effect of Control Point"));
    _selectionCheckbox.resize(10, 10);
    _selectionCheckbox.setToolTip(tr("Show / hide selection of Control Point"));
    _nameButton.setCaption(name);
    _nameButton.setAutoResize(true);
    addChild(&_effectCheckbox);
    addChild(&_nameButton);
    addChild(&_diameterLabel);
    addChild(&_selectionCheckbox);
    place(_effectCheckbox, 15, 4);
    place(_nameButton, 35, 0);
    resize(std::max(30.0, size().x), kRowHeight);
    // The box and the point's parameter drive each other. _inkingShown is updated before the
    // parameter is written, so when parameterChanged leads back here the values already agree and
    // the loop ends. The write goes straight to the point and creates no undo command.
    _connections.push_back(scoped(_selectionCheckbox.OnCheckedChanged.connect([this](bool on) {
        if (on != _inkingShown) {
            _inkingShown = on;
            _controlPoint->setParameterValue(kInking, on ? 1.0f : 0.0f);
        }
    })));
    // A point that is merely current is highlighted like a selected one.
    _connections.push_back(scoped(_controlPoint->selectionChanged.connect(
        [this] { setSelectedStyle(_controlPoint->isSelected() || _controlPoint->isCurrent()); })));
    _connections.push_back(
        scoped(_controlPoint->parameterChanged.connect([this](const String& p) { show(p); })));
    setSelectedStyle(point->isSelected() || point->isCurrent());
    // The signals report only later changes, so the starting values have to be fetched once by
    // hand.
    show(kDiameter);
    show(kActivated);
    show(kInking);
}

ControlPointListWidget::ControlPointListItem::~ControlPointListItem() {
    // The handlers capture this row, and the point can outlive it, so they are dropped before the
    // widgets they touch are taken apart.
    _connections.clear();
    for (gui::Widget* w : children()) {
        removeChild(w);
    }
}

// Brings one part of the row up to date from the point, which holds the real value. Names other
// than the three handled here change nothing.
void ControlPointListWidget::ControlPointListItem::show(const String& parameter) {
    const float value = _controlPoint->parameterValue(parameter);
    if (parameter == kDiameter) {
        // Rounds to whole percent: 0.256 shows as 26%, 1.0 as 100%.
        const long percent = std::lround(double(value) * 100);
        _diameterLabel.setCaption(String((std::to_string(percent) + "%").c_str()));
        // A new caption has a new width, so the label is resized first and then placed again to
        // keep its right edge where it was.
        _diameterLabel.resize(_diameterLabel.preferredSize());
        placeRightColumn();
        repaint();
    } else if (parameter == kActivated) {
        _effectCheckbox.setChecked(value != 0.0f, false);
    } else if (parameter == kInking) {
        // The OnCheckedChanged handler set up in the constructor keeps _inkingShown in step with
        // this box. The effect box has no such handler in the row.
        _selectionCheckbox.setChecked(value != 0.0f, true);
    }
}

// The label is right-aligned. In a row 200 wide with a label 30 wide it starts at 131 and ends at
// 161, 14 pixels before the checkbox at 175, whatever the number of digits.
void ControlPointListWidget::ControlPointListItem::placeRightColumn() {
    place(_diameterLabel, width() - _diameterLabel.preferredSize().x - 39, 2);
    place(_selectionCheckbox, width() - 25, 4);
}

void ControlPointListWidget::ControlPointListItem::childResized(gui::Widget* child) {
    if (child == &_diameterLabel) {
        placeRightColumn();
    }
}

void ControlPointListWidget::ControlPointListItem::setName(const String& name) {
    _nameButton.setCaption(name);
}

// Changes the look only; the set's selection is left as it is.
void ControlPointListWidget::ControlPointListItem::setSelectedStyle(bool selected) {
    _selected = selected;
    _nameButton.setStylePart(String(selected ? "CPListLabelSelected" : "CPListLabel"));
    const String box(selected ? "CPListItemCheckboxSelected" : "CPListItemCheckbox");
    _effectCheckbox.setStylePart(box);
    _selectionCheckbox.setStylePart(box);
    _diameterLabel.setColor(selected ? Rgba(0.96f, 0.69f, 0.13f, 1.0f)
                                     : Rgba(0.62f, 0.62f, 0.62f, 1.0f));
    repaint();
}

// Setting the box does not count as a user action, so OnUserChecked is emitted by hand. The change
// then takes the same path as a real click, through the handler from insertRow() to
// setControlPointActivated().
void ControlPointListWidget::ControlPointListItem::setActivatedByUser(bool on) {
    _effectCheckbox.setChecked(on, false);
    _effectCheckbox.OnUserChecked.emit(on);
}

// The list.

ControlPointListWidget::ControlPointListWidget(const SetRef& set)
    : FrameLayout(false, true), _controlPointSet(set), _separator(false, false) {
    setAutoResize(true);
    _separator.setStylePart(String("TwirlerSeparator"));
    _separator.resize(1, 2);
    _rowLayout.setMinimumSize(Vec(100, 36));
    addWidget(&_icons, Top, 0, 0, 0, 0, 0);
    addWidget(&_rowLayout, Top, 0, 0, 0, 0, 0);
    addWidget(&_separator, Top, 0, 0, 0, 1, 0);
    addWidget(&_buttons, Top, 0, 0, 5, 5, 0);
    _buttons._groupButton.OnClick.connect([this](int) { groupRequested.emit(); });
    _buttons._ungroupButton.OnClick.connect([this](int) { ungroupRequested.emit(); });
    _buttons._duplicateButton.OnClick.connect([this](int) { duplicateRequested.emit(); });
    _buttons._deleteButton.OnClick.connect([this](int) { deleteRequested.emit(); });
    _icons._switchIcon.OnClick.connect([this](int) { toggleAllActivated(); });
    _icons._selectionIcon.OnClick.connect([this](int) { toggleAllSelectionShown(); });
    // These connections are kept in _connections because the set can outlive the list. The buttons
    // above are members and go away together with it.
    if (const util::SharedPtr<guiext::ControlPointSet> s = _controlPointSet.lock()) {
        _connections.push_back(
            scoped(s->controlPointAdded.connect([this](const PointPtr& p) { onPointAdded(p); })));
        _connections.push_back(scoped(
            s->controlPointRemoved.connect([this](const PointPtr& p) { onPointRemoved(p); })));
        _connections.push_back(
            scoped(s->selectionChanged.connect([this](const PointPtr&) { updateButtons(); })));
        _connections.push_back(scoped(s->structureChanged.connect([this] { rebuild(); })));
    } else {
        LUMO_FAIL("cps");
    }
    rebuild();
    updateButtons();
}

ControlPointListWidget::~ControlPointListWidget() {
    // The order matters: first no signal may reach the list any more, then the layout lets go of
    // its plain row pointers, and only then are the rows released. The remaining widgets are
    // members and are detached last.
    _connections.clear();
    _rowLayout.removeAllChildren();
    _anchor = Row();
    _rows.clear();
    for (gui::Widget* w :
         {static_cast<gui::Widget*>(&_icons), static_cast<gui::Widget*>(&_rowLayout), &_separator,
          static_cast<gui::Widget*>(&_buttons)}) {
        removeChild(w);
    }
}

// Callers must test the result, which is null once the set is gone. Holding it keeps the set alive
// until the caller has finished.
util::SharedPtr<guiext::ControlPointSet> ControlPointListWidget::lockedSet() const {
    util::SharedPtr<guiext::ControlPointSet> set = _controlPointSet.lock();
    if (!set) {
        LUMO_FAIL("cpset");
    }
    return set;
}

// Gives an empty Row when the point has none, as for a group member, which is listed only through
// its parent.
ControlPointListWidget::Row ControlPointListWidget::rowOf(const PointPtr& point) const {
    for (const Row& r : _rows) {
        if (r->controlPoint() == point) {
            return r;
        }
    }
    return Row();
}

void ControlPointListWidget::post(const util::Function0<void>& call) {
    // The list may be gone when the call runs: the call holds it only weakly.
    const util::WeakSharedPtr<int> alive(_alive);
    // The token guards only itself, not the list, so the test is sound only while the list is also
    // destroyed in the GUI thread.
    gui::callInGuiThread([alive, call] {
        if (alive.lock()) {
            call();
        }
    });
}

void ControlPointListWidget::insertRow(const PointPtr& point, const ControlPointNamer& namer,
                                       bool selected) {
    // Members of a group are represented by their parent's row.
    if (point->isGrouped() && !point->isGroupParent()) {
        return;
    }
    Row row(new ControlPointListItem(point, nameOf(namer, point)));
    row->setSelectedStyle(selected);
    // The work is posted because it can end in rebuild(), which releases the rows and with them
    // the widget still emitting. The handlers capture the point rather than the row; a row held by
    // its own button would keep itself alive.
    row->_effectCheckbox.OnUserChecked.connect([this, point](bool on) {
        post([this, point, on] { setControlPointActivated(point, on); });
    });
    row->_nameButton.OnClick.connect(
        [this, point](int) { post([this, point] { onRowClicked(point); }); });
    const int index = namer.rowIndex(point);
    // A negative index appends, and one past the end is cut back: index 5 with 3 rows inserts at
    // 3. This keeps the insert position valid while the rows are still being filled in.
    const size_t at = index < 0 ? _rows.size() : std::min(size_t(index), _rows.size());
    _rows.insert(_rows.begin() + at, row);
}

// Puts the rows into the layout again in the order of _rows. Pass a namer when points came or
// went, since every row is then renamed; pass null when the names were just made, as in rebuild().
void ControlPointListWidget::relayRows(const ControlPointNamer* renameFrom) {
    _rowLayout.removeAllChildren();
    for (const Row& r : _rows) {
        if (renameFrom) {
            r->setName(nameOf(*renameFrom, r->controlPoint()));
        }
        _rowLayout.addStretchedWidget(r.get());
    }
    // The row layout takes its new size before the list asks for its own preferred size.
    _rowLayout.resize(_rowLayout.preferredSize());
    resize(preferredSize());
    _icons.setIconsEnabled(!_rows.empty());
    updateButtons();
}

void ControlPointListWidget::rebuild() {
    _rowLayout.removeAllChildren();
    // The anchor shares ownership of a row. Left in place, it would keep an old row alive that
    // matches none of the new ones.
    _anchor = Row();
    _rows.clear();
    const util::SharedPtr<guiext::ControlPointSet> set = lockedSet();
    if (!set) {
        return;
    }
    const ControlPointNamer namer(set);
    for (int i = 0; i < set->numControlPoints(); ++i) {
        const PointPtr p = set->controlPoint(i);
        insertRow(p, namer, set->isSelected(p));
    }
    relayRows(nullptr);
}

void ControlPointListWidget::onPointAdded(const PointPtr& point) {
    const util::SharedPtr<guiext::ControlPointSet> set = lockedSet();
    if (!set) {
        return;
    }
    const ControlPointNamer namer(set);
    insertRow(point, namer, set->isSelected(point));
    relayRows(&namer);
}

void ControlPointListWidget::onPointRemoved(const PointPtr& point) {
    // No row is a normal case: the point may be a group member, or its row may already have gone
    // with an earlier notice of the same operation. This copy also keeps the row alive between the
    // erase and its removal from the layout.
    const Row row = rowOf(point);
    if (!row) {
        return;
    }
    _rows.erase(std::find(_rows.begin(), _rows.end(), row));
    _rowLayout.removeChild(row.get());
    const util::SharedPtr<guiext::ControlPointSet> set = lockedSet();
    if (!set) {
        return;
    }
    // Points removed by the same operation whose own notice is still to come go as well.
    std::vector<Row> kept;
    for (const Row& r : _rows) {
        if (r->controlPoint()->isDetached()) {
            _rowLayout.removeChild(r.get());
        } else {
            kept.push_back(r);
        }
    }
    _rows = kept;
    // The namer is made only now, so the names are worked out for the rows that remain.
    const ControlPointNamer namer(set);
    relayRows(&namer);
}

void ControlPointListWidget::updateButtons() {
    const util::SharedPtr<guiext::ControlPointSet> set = lockedSet();
    if (!set) {
        return;
    }
    const guiext::ControlPointSetOf s = set->selection();
    bool anyGrouped = false;
    for (const PointPtr& p : s) {
        anyGrouped = anyGrouped || p->isGrouped();
    }
    // Grouping is for the set to decide. Ungrouping needs just one grouped point in the selection,
    // the other two any selection at all.
    _buttons.setStates(set->canGroup(s), anyGrouped, !s.empty(), !s.empty());
}

void ControlPointListWidget::onRowClicked(const PointPtr& point) {
    const util::SharedPtr<guiext::ControlPointSet> set = lockedSet();
    if (!set) {
        return;
    }
    const Row row = rowOf(point);
    if (!row) {
        LUMO_FAIL("false");
        return;
    }
    // Modifiers are read when the posted call runs, and without a viewport the click counts as
    // plain. Command or Control is tested before Shift, so holding both toggles the point instead
    // of selecting a range.
    const unsigned modifiers = viewport() ? viewport()->currentModifiers() : 0;
    if (modifiers & (gui::ModCommand | gui::ModControl)) {
        const bool wasSelected = set->isSelected(point);
        set->setSelected(point, !wasSelected);
        if (wasSelected) {
            _anchor = row;
        }
    } else if (modifiers & gui::ModShift) {
        if (!_anchor) {
            for (const Row& r : _rows) {
                set->setSelected(r->controlPoint(), false);
            }
            set->setSelected(point, true);
            _anchor = row;
        } else {
            // Both ends are selected and each flips inRange, so the anchor may lie above or below
            // the click. With rows A to E, anchor B and a click on D, A is cleared, B, C and D are
            // selected and E is cleared. The anchor stays, so the next Shift click spans from B
            // again.
            bool inRange = false;
            for (const Row& r : _rows) {
                const bool end = r == _anchor || r == row;
                if (end) {
                    set->setSelected(r->controlPoint(), true);
                    // When the clicked row is the anchor itself, the loop meets only one end.
                    // Flipping there would select everything below it.
                    if (!(r == _anchor && r == row)) {
                        inRange = !inRange;
                    }
                } else {
                    set->setSelected(r->controlPoint(), inRange);
                }
            }
        }
    } else {
        set->selectOnly(point);
        _anchor = row;
    }
    updateButtons();
}

void ControlPointListWidget::setControlPointActivated(const PointPtr& point, bool on) {
    const util::SharedPtr<guiext::ControlPointSet> set = lockedSet();
    if (!set) {
        return;
    }
    const ControlPointNamer namer(set);
    const String description = text::upcase(_undoPrefix) + String("\t") +
                               tr(on ? "Activate" : "Deactivate") + String(" ") +
                               nameOf(namer, point);
    // The command stores whole snapshots, so the first has to be taken before the parameter
    // changes and the second after it. The point is the selection on both sides of the command.
    const guiext::Memento::Ptr before = set->createMemento();
    point->setParameterValue(kActivated, on ? 1.0f : 0.0f);
    const guiext::Memento::Ptr after = set->createMemento();
    auto* command = new MementoCommand(set, before, after, {point}, {point}, description);
    const util::SharedPtr<ApplicationController> controller = ApplicationController::getInstance();
    const util::SharedPtr<util::CommandManager> manager =
        controller ? controller->commandManager.get() : util::SharedPtr<util::CommandManager>();
    if (manager) {
        manager->execute_it(command);
    } else {
        // Without a manager the change still takes effect but cannot be undone, and the command is
        // deleted here because nothing else holds it.
        command->execute();
        delete command;
    }
}

// One inactive row is enough to turn all on; only when all are on are they turned off. On, off, on
// becomes all on, and the next click switches all off.
void ControlPointListWidget::toggleAllActivated() {
    bool allOn = true;
    for (const Row& r : _rows) {
        allOn = allOn && !r->isEffectHidden();
    }
    setAllActivated(!allOn);
}

void ControlPointListWidget::setAllActivated(bool on) {
    const util::SharedPtr<ApplicationController> controller = ApplicationController::getInstance();
    if (!controller) {
        LUMO_FAIL("apctrl");
        return;
    }
    const util::SharedPtr<util::CommandManager> manager = controller->commandManager.get();
    // Each row below makes its own command, and the group joins them into one undo entry. No group
    // is opened during an undo or redo. The decision is kept in a variable so that begin and end
    // stay paired.
    const bool grouped = manager && !manager->isUndoingOrRedoing();
    if (grouped) {
        manager->beginCommandGroup();
    }
    for (const Row& r : _rows) {
        r->_effectCheckbox.setChecked(on, true);
        setControlPointActivated(r->controlPoint(), on);
    }
    if (grouped) {
        manager->endCommandGroup(
            text::upcase(_undoPrefix) + String("\t") +
            tr(on ? "Activated all Control Points" : "Deactivated all Control Points"));
        // Keeps a later command from folding into this entry.
        manager->preventMerge();
    }
}

// Follows the same rule as toggleAllActivated(): a single hidden row makes all of them shown. No
// command group is opened here.
void ControlPointListWidget::toggleAllSelectionShown() {
    bool allShown = true;
    for (const Row& r : _rows) {
        allShown = allShown && !r->isSelectionHidden();
    }
    for (const Row& r : _rows) {
        r->setSelectionShown(!allShown);
    }
}

void ControlPointListWidget::setAllSelectionHidden(bool hidden) {
    for (const Row& r : _rows) {
        r->setSelectionShown(!hidden);
    }
}

void ControlPointListWidget::removeAllControlPoints() {
    const util::SharedPtr<guiext::ControlPointSet> set = lockedSet();
    // Takes the first point until none is left and asks for the count each time, so it does not
    // matter if one removal takes several points along. Each removal is reported back through
    // onPointRemoved().
    while (set && set->numControlPoints() > 0) {
        set->removeControlPoint(set->controlPoint(0));
    }
}

// Requests are emitted whatever state the buttons are in, so a listener can get one with nothing
// selected. Returning false leaves the key unhandled.
bool ControlPointListWidget::onKeyDown(const gui::KeyEvent& event) {
    const unsigned m = event.modifiers;
    if (event.keyCode == gui::KcBackspace || event.keyCode == gui::KcDelete) {
        deleteRequested.emit();
        return true;
    }
    // Modifiers must match exactly, unlike for the delete keys above. That is what separates the
    // two uses of key 71 below: Command alone groups, Command with Shift ungroups, and a further
    // modifier does neither.
    if (event.keyCode == 68 && m == gui::ModCommand) {
        duplicateRequested.emit();
        return true;
    }
    if (event.keyCode == 71 && m == gui::ModCommand) {
        groupRequested.emit();
        return true;
    }
    if (event.keyCode == 71 && m == (gui::ModCommand | gui::ModShift)) {
        ungroupRequested.emit();
        return true;
    }
    return false;
}

}  // namespace lumo::plugin_common
