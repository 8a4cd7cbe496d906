#pragma once

#include <memory>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "gui/widgets/BoxLayout.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Label.h"
#include "guiext/ControlPointSet.h"
#include "plugin/common/base/ScopedConnection.h"

namespace lumo::plugin_common {

class ControlPointNamer;

// The rows of a filter's control points: one per ungrouped point and one per group, each with
// an effect switch, the name, the diameter and a selection-overlay switch, under a header of
// switches for all rows and above the group, ungroup, duplicate and delete buttons. The list
// follows the set; it selects points and switches their effect (undoably) and their overlay
// itself, and only requests the structural changes, which its owner makes. Clicks on the rows
// run after the mouse event, and only while the list still exists. GUI thread only.
class ControlPointListWidget : public gui::FrameLayout {
public:
    using String = text::FastString<char>;
    using SetRef = util::WeakSharedPtr<guiext::ControlPointSet>;
    using PointPtr = guiext::ControlPoint::Ptr;

    class ControlPointListItem;

    class ButtonGroup : public gui::Widget {
    public:
        ButtonGroup();
        void onResize() override;
        void setStates(bool group, bool ungroup, bool duplicate, bool del);
        void clickGroup() { clickIfEnabled(_groupButton); }
        void clickUngroup() { clickIfEnabled(_ungroupButton); }
        void clickDelete() { clickIfEnabled(_deleteButton); }
        void clickDuplicate() { clickIfEnabled(_duplicateButton); }

        gui::Pusher _groupButton;
        gui::Pusher _ungroupButton;
        gui::Pusher _deleteButton;
        gui::Pusher _duplicateButton;

    private:
        static void clickIfEnabled(gui::Pusher& button);
    };

    class IconGroup : public gui::Widget {
    public:
        IconGroup();
        void onResize() override;
        void setIconsEnabled(bool enabled);
        void clickSelectionIcon();
        void clickSwitchIcon();

        gui::Pusher _radiusIcon;
        gui::Pusher _selectionIcon;
        gui::Pusher _switchIcon;
    };

    // Paints alternating stripes of the row height under the rows.
    class AlternatingBoxLayout : public gui::BoxLayout {
    public:
        void paint(gui::Canvas& canvas) override;
    };

    class ControlPointListItem : public gui::Widget {
    public:
        ControlPointListItem(const PointPtr& point, const String& name);
        ~ControlPointListItem() override;

        void onResize() override { placeRightColumn(); }
        void childResized(gui::Widget* child) override;

        void setName(const String& name);
        String name() const { return _nameButton.caption(); }
        void setSelectedStyle(bool selected);
        bool hasSelectedStyle() const { return _selected; }
        void setEffectHidden(bool hidden) { _effectCheckbox.setChecked(!hidden, true); }
        bool isEffectHidden() const { return !_effectCheckbox.isChecked(); }
        bool isSelectionHidden() const { return !_selectionCheckbox.isChecked(); }
        void setSelectionShown(bool shown) { _selectionCheckbox.setChecked(shown, true); }
        void toggleSelectionShown() { setSelectionShown(isSelectionHidden()); }
        const PointPtr& controlPoint() const { return _controlPoint; }
        String diameterText() const { return _diameterLabel.caption(); }
        void clickName() { _nameButton.OnClick.emit(1); }
        // As a user's click on the effect box: the change is recorded for undo.
        void setActivatedByUser(bool on);

        gui::Checkbox _effectCheckbox;
        gui::Button _nameButton;

    private:
        void show(const String& parameter);
        void placeRightColumn();

        PointPtr _controlPoint;
        gui::Label _diameterLabel;
        gui::Checkbox _selectionCheckbox;
        bool _inkingShown = false;
        bool _selected = false;
        std::vector<ScopedConnection> _connections;
    };
    using Row = util::SharedPtr<ControlPointListItem>;

    explicit ControlPointListWidget(const SetRef& set);
    ~ControlPointListWidget() override;

    void setUndoDescriptionPrefix(const String& prefix) { _undoPrefix = prefix; }
    bool onKeyDown(const gui::KeyEvent& event) override;

    void removeAllControlPoints();
    void setAllSelectionHidden(bool hidden);
    void toggleAllActivated();
    void toggleAllSelectionShown();

    const std::vector<Row>& rows() const { return _rows; }
    ButtonGroup& buttons() { return _buttons; }
    IconGroup& icons() { return _icons; }

    util::Signal0 duplicateRequested;
    util::Signal0 deleteRequested;
    util::Signal0 groupRequested;
    util::Signal0 ungroupRequested;

private:
    void rebuild();
    void insertRow(const PointPtr& point, const ControlPointNamer& namer, bool selected);
    void relayRows(const ControlPointNamer* renameFrom);
    void onPointAdded(const PointPtr& point);
    void onPointRemoved(const PointPtr& point);
    void updateButtons();
    void onRowClicked(const PointPtr& point);
    void setControlPointActivated(const PointPtr& point, bool on);
    void setAllActivated(bool on);
    // Runs `call` later on the GUI thread, unless the list is gone by then.
    void post(const util::Function0<void>& call);
    util::SharedPtr<guiext::ControlPointSet> lockedSet() const;
    Row rowOf(const PointPtr& point) const;

    SetRef _controlPointSet;
    ButtonGroup _buttons;
    IconGroup _icons;
    gui::Widget _separator;
    std::vector<Row> _rows;
    AlternatingBoxLayout _rowLayout;
    Row _anchor;
    String _undoPrefix;
    std::vector<ScopedConnection> _connections;
    util::SharedPtr<int> _alive{new int(0)};
};

}  // namespace lumo::plugin_common
