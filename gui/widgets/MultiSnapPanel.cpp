#include "gui/widgets/MultiSnapPanel.h"

#include <algorithm>
#include <utility>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/LinearFadeAnimation.h"
#include "gui/Style.h"

namespace lumo::gui {

namespace {

Widget::String name(const char* s) {
    return Widget::String(s, text::MrmStatic);
}

}  // namespace

MultiSnapPanel::MultiSnapPanel(int mode, bool draggable, const String& panelStylePart,
                               const String& headerPart, const String& metricsName,
                               const String& dragLinePart)
    : FrameLayout(false, true),
      _animation(new SmoothFadeAnimation(0.75)),
      _dragLinePart(dragLinePart),
      _panelStylePart(panelStylePart),
      _headerPart(headerPart),
      _metricsName(metricsName),
      _mode(mode),
      _draggable(draggable) {}

MultiSnapPanel::~MultiSnapPanel() {
    removeAllPanels();
    delete _animation;
}

void MultiSnapPanel::connectPanel(DraggableSnapPanel* panel, size_t index) {
    _connections.push_back(panel->OnHeaderDragStart.connect(
        [this, panel](const MouseEvent& e) { onPanelDragStart(panel, e); }));
    _connections.push_back(
        panel->OnHeaderDrag.connect([this, panel](const MouseEvent& e) { onPanelDrag(panel, e); }));
    _connections.push_back(panel->OnHeaderDragFinish.connect(
        [this, panel](const MouseEvent& e) { onPanelDragFinish(panel, e); }));
    _connections.push_back(panel->OnExpandedChanged.connect(
        [this, index](bool expanded) { onPanelExpandedChanged(index, expanded); }));
}

void MultiSnapPanel::dropConnections() {
    for (util::Connection& c : _connections) {
        c.disconnect();
    }
    _connections.clear();
}

void MultiSnapPanel::reconnectAll() {
    dropConnections();
    for (size_t i = 0; i < _panels.size(); ++i) {
        connectPanel(_panels[i].get(), i);
        if (!_panels[i]->isCollapsed()) {
            _currentIndex = i;
        }
    }
}

util::SharedPtr<DraggableSnapPanel> MultiSnapPanel::addPanel() {
    util::SharedPtr<DraggableSnapPanel> panel(
        new DraggableSnapPanel(_panelStylePart, _headerPart, _metricsName));
    connectPanel(panel.get(), _panels.size());
    addWidget(panel.get(), Top, 0, 0, 0, 0, 0);
    if (_mode == 2) {
        panel->setFillClient(true);
    }
    panel->setClientAnchoredToEnd(_clientAnchoredToEnd);
    panel->setCollapsed(true, false);
    panel->resizeToPreferredSize();
    if (_animation) {
        panel->setAnimation(_animation->clone());
    }
    _panels.push_back(panel);
    relayout();
    return panel;
}

util::SharedPtr<DraggableSnapPanel> MultiSnapPanel::addPanel(Widget* client) {
    util::SharedPtr<DraggableSnapPanel> panel = addPanel();
    if (client) {
        panel->setClient(client);
    }
    return panel;
}

util::SharedPtr<ToggleButton> MultiSnapPanel::addButton(const String& caption) {
    _draggable = false;
    String part = _headerPart;
    part += name("ToggleButton");
    util::SharedPtr<ToggleButton> button(new ToggleButton(caption, part, name("Button"), true));
    addWidget(button.get(), Top, 0, 0, 0, 0, 0);
    _buttons.push_back(button);
    relayout();
    return button;
}

util::SharedPtr<DraggableSnapPanel> MultiSnapPanel::panelAt(size_t index) const {
    return index < _panels.size() ? _panels[index] : util::SharedPtr<DraggableSnapPanel>();
}

void MultiSnapPanel::expandPanel(size_t index) {
    if (_panels.empty()) {
        return;
    }
    if (index >= _panels.size()) {
        index = 0;
    }
    _panels[index]->expand();
    _currentIndex = index;
}

void MultiSnapPanel::setAnimated(bool on) {
    for (const auto& p : _panels) {
        p->setAnimated(on);
    }
}

void MultiSnapPanel::setAnimation(WidgetAnimation* prototype) {
    LUMO_ASSERT(prototype);
    if (!prototype || prototype == _animation) {
        return;
    }
    delete _animation;
    _animation = prototype;
    for (const auto& p : _panels) {
        p->setAnimation(_animation->clone());
    }
}

void MultiSnapPanel::setClientAnchoredToEnd(bool on) {
    _clientAnchoredToEnd = on;
    for (const auto& p : _panels) {
        p->setClientAnchoredToEnd(on);
    }
}

void MultiSnapPanel::showDropIndicator(bool show, size_t index) {
    _showDropIndicator = show;
    _dropIndex = index;
    repaint();
}

void MultiSnapPanel::removeAllPanels() {
    dropConnections();
    std::vector<util::SharedPtr<DraggableSnapPanel>> panels;
    panels.swap(_panels);
    for (auto& p : panels) {
        LUMO_ASSERT(p.unique());
        p = util::SharedPtr<DraggableSnapPanel>();
    }
    std::vector<util::SharedPtr<ToggleButton>> buttons;
    buttons.swap(_buttons);
    for (auto& b : buttons) {
        b = util::SharedPtr<ToggleButton>();
    }
}

void MultiSnapPanel::relayout() {
    if (_mode != 2) {
        for (const auto& p : _panels) {
            p->relayout();
        }
        return;
    }
    const size_t n = _panels.size();
    if (n == 0) {
        return;
    }
    const size_t next = _currentIndex == kNone ? 0 : (_currentIndex + 1) % n;
    const double collapsedExtent = _panels[next]->targetState().size.y;
    for (size_t i = 0; i < n; ++i) {
        const bool current = i == _currentIndex;
        _panels[i]->setAutoResize(!current);
        if (current) {
            _panels[i]->resize(
                Vec(width(), height() - static_cast<double>(n - 1) * collapsedExtent),
                new LinearFadeAnimation(0.3), WamMerge, 0);
        }
    }
}

void MultiSnapPanel::onPanelExpandedChanged(size_t index, bool expanded) {
    if (!expanded || _inExpandHandler) {
        return;
    }
    _inExpandHandler = true;
    _currentIndex = index;
    if (_mode == 1 || _mode == 2) {
        for (size_t i = 0; i < _panels.size(); ++i) {
            _panels[i]->setCollapsed(i != index, true);
        }
    }
    relayout();
    _inExpandHandler = false;
    OnCurrentPanelChanged.emit(_currentIndex);
}

void MultiSnapPanel::onPanelDragStart(DraggableSnapPanel* panel, const MouseEvent&) {
    if (!_draggable) {
        return;
    }
    for (size_t i = 0; i < _panels.size(); ++i) {
        if (_panels[i].get() == panel) {
            _dragIndex = i;
        }
    }
}

void MultiSnapPanel::onPanelDrag(DraggableSnapPanel* panel, const MouseEvent& event) {
    if (!_draggable) {
        return;
    }
    _reorderPending = true;
    _dragging = true;
    Widget* from = event.targetWidget ? event.targetWidget : &panel->headerToggle();
    const double y = mapFromViewport(from->mapToViewport(event.position)).y;
    _dropIndex = 0;
    for (size_t i = 0; i < _panels.size(); ++i) {
        const Rect r = _panels[i]->rectInParent();
        if (y > (r.mins.y + r.maxs.y) / 2) {
            _dropIndex = i + 1;
        }
    }
    repaint();
}

void MultiSnapPanel::onPanelDragFinish(DraggableSnapPanel*, const MouseEvent&) {
    if (!_draggable) {
        return;
    }
    _dragging = false;
    movePanel();
    OnDragFinished.emit();
    redock();
}

void MultiSnapPanel::movePanel() {
    const size_t from = _dragIndex;
    size_t to = _dropIndex;
    if (from >= _panels.size() || to == from || to == from + 1) {
        return;
    }
    util::SharedPtr<DraggableSnapPanel> panel = _panels[from];
    _panels.erase(_panels.begin() + static_cast<std::ptrdiff_t>(from));
    if (from < to) {
        --to;
        _dropIndex = to;
    }
    to = std::min(to, _panels.size());
    _panels.insert(_panels.begin() + static_cast<std::ptrdiff_t>(to), panel);
    OnPanelMoved.emit(from, to);
}

void MultiSnapPanel::redock() {
    _dragging = false;
    dropConnections();
    for (size_t i = 0; i < _panels.size(); ++i) {
        DraggableSnapPanel* p = _panels[i].get();
        connectPanel(p, i);
        removeChild(p);
        addWidget(p, Top, 0, 0, 0, 0, 0);
        if (!p->isCollapsed()) {
            _currentIndex = i;
        }
    }
    _reorderPending = false;
    _dropIndex = 0;
    relayout();
}

double MultiSnapPanel::lineY(size_t index) const {
    if (index < _panels.size()) {
        return _panels[index]->rectInParent().mins.y;
    }
    return _panels.empty() ? 0.0 : _panels.back()->rectInParent().maxs.y - 1;
}

void MultiSnapPanel::paintOverlay(Canvas& canvas) {
    const bool skinned = style() && !_dragLinePart.empty();
    if (_dragging) {
        const double y = lineY(_dropIndex);
        if (skinned) {
            style()->drawPart(canvas, Rect(Vec(0, y), Vec(width(), y + 1)), _dragLinePart,
                              styleState(), String());
            if (_dragIndex < _panels.size()) {
                Rect r = _panels[_dragIndex]->rectInParent();
                r.mins = r.mins + Vec(0.5, 0.5);
                r.maxs = r.maxs - Vec(0.5, 0.5);
                canvas.drawRect(r, Pen{CanvasColor(0.87f, 0.6f, 0.03f, 1.0f), 1.0, 0, 0});
            }
        } else {
            canvas.drawLine(Pen{CanvasColor(1, 0, 0, 1), 1.0, 0, 0}, CanvasPoint(0, y),
                            CanvasPoint(width(), y));
        }
    }
    if (_showDropIndicator && skinned) {
        const double y = lineY(_dropIndex);
        style()->drawPart(canvas, Rect(Vec(0, y), Vec(width(), y + 1)), _dragLinePart, styleState(),
                          String());
    }
}

void MultiSnapPanel::onResize() {
    relayout();
    FrameLayout::onResize();
}

void MultiSnapPanel::childRemoved(Widget* w) {
    util::SharedPtr<DraggableSnapPanel> released;
    if (dynamic_cast<ToggleButton*>(w)) {
        for (auto it = _buttons.begin(); it != _buttons.end(); ++it) {
            if (it->get() == w) {
                _buttons.erase(it);
                break;
            }
        }
    } else if (!_reorderPending && dynamic_cast<DraggableSnapPanel*>(w)) {
        for (auto it = _panels.begin(); it != _panels.end(); ++it) {
            if (it->get() == w) {
                // Released only after the docking entry is gone, the connections first.
                dropConnections();
                released = *it;
                _panels.erase(it);
                reconnectAll();
                break;
            }
        }
    }
    FrameLayout::childRemoved(w);
    relayout();
}

void MultiSnapPanel::styleChanged() {
    if (_buttons.empty() || _panels.empty()) {
        return;
    }
    const double side = _panels.front()->buttonSize();
    for (const auto& b : _buttons) {
        b->setAutoResize(false);
        b->resize(Vec(side, side));
    }
}

BottomPanel::BottomPanel() : FrameLayout(false, true) {
    setAutoResize(true);
    setMargins(15, 15, 5, 5);
    setSpacing(10, 0);
}

void BottomPanel::setLines(const std::vector<Pen>& lines) {
    if (&lines != &_lines) {
        _lines = lines;
    }
    repaint();
}

void BottomPanel::paint(Canvas& canvas) {
    double y = 0;
    for (const Pen& pen : _lines) {
        y += pen.width / 2;
        canvas.drawLine(pen, CanvasPoint(0, y), CanvasPoint(width(), y));
        y += pen.width / 2;
    }
}

}  // namespace lumo::gui
