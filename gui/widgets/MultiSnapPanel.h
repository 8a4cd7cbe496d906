#pragma once

#include <cstddef>
#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/Canvas.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/SnapPanel.h"

namespace lumo::gui {

// Stacks draggable snap panels that it creates itself from top to bottom, with a common look
// and collapse animation. Mode 0 lets any number of panels be expanded, mode 1 keeps at most
// one expanded, mode 2 also lets the expanded one take the height the collapsed headers leave.
// Header drags reorder the panels while the stack is draggable, with a drop line painted over
// the panels.
class MultiSnapPanel : public FrameLayout {
public:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    MultiSnapPanel(int mode, bool draggable, const String& panelStylePart, const String& headerPart,
                   const String& metricsName, const String& dragLinePart);
    ~MultiSnapPanel() override;

    util::Signal0 OnDragFinished;
    util::Signal1<size_t> OnCurrentPanelChanged;
    // The old and the new index of a panel a drag moved.
    util::Signal2<size_t, size_t> OnPanelMoved;

    util::SharedPtr<DraggableSnapPanel> addPanel();
    util::SharedPtr<DraggableSnapPanel> addPanel(Widget* client);
    // A plain toggle docked below the panels; the stack stops being draggable for good.
    util::SharedPtr<ToggleButton> addButton(const String& caption);
    util::SharedPtr<DraggableSnapPanel> panelAt(size_t index) const;
    size_t panelCount() const { return _panels.size(); }
    size_t currentIndex() const { return _currentIndex; }
    size_t dropIndex() const { return _dropIndex; }
    bool isDraggingPanel() const { return _dragging; }
    // An index out of range expands the first panel.
    void expandPanel(size_t index);
    void setAnimated(bool on);
    // Takes the prototype over; it must not be null.
    void setAnimation(WidgetAnimation* prototype);
    void setClientAnchoredToEnd(bool on);
    void showDropIndicator(bool show, size_t index);
    void removeAllPanels();
    void relayout();

    // Header drags; a container may also feed in drags it receives itself.
    void onPanelDragStart(DraggableSnapPanel* panel, const MouseEvent& event);
    void onPanelDrag(DraggableSnapPanel* panel, const MouseEvent& event);
    void onPanelDragFinish(DraggableSnapPanel* panel, const MouseEvent& event);

    void paintOverlay(Canvas& canvas) override;
    void onResize() override;
    void childRemoved(Widget* w) override;
    void styleChanged() override;

private:
    void connectPanel(DraggableSnapPanel* panel, size_t index);
    void dropConnections();
    void reconnectAll();
    void onPanelExpandedChanged(size_t index, bool expanded);
    void movePanel();
    void redock();
    double lineY(size_t index) const;

    WidgetAnimation* _animation;
    String _dragLinePart;
    String _panelStylePart;
    String _headerPart;
    String _metricsName;
    std::vector<util::SharedPtr<DraggableSnapPanel>> _panels;
    std::vector<util::SharedPtr<ToggleButton>> _buttons;
    std::vector<util::Connection> _connections;
    int _mode;
    bool _draggable;
    bool _clientAnchoredToEnd = false;
    bool _reorderPending = false;
    bool _showDropIndicator = false;
    bool _dragging = false;
    bool _inExpandHandler = false;
    size_t _currentIndex = kNone;
    size_t _dropIndex = 0;
    size_t _dragIndex = 0;
};

// A button bar with fixed margins and spacing that paints a stack of horizontal separator
// lines at its top.
class BottomPanel : public FrameLayout {
public:
    BottomPanel();

    void setLines(const std::vector<Pen>& lines);
    const std::vector<Pen>& lines() const { return _lines; }

    void paint(Canvas& canvas) override;

private:
    std::vector<Pen> _lines;
};

}  // namespace lumo::gui
