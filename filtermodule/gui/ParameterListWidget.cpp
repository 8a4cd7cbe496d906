/*
 * Builds a column of controls from a list of parameters and steers the keyboard focus through it.
 * Every constructor ends in build(), which keeps each new widget in _rows and docks it as a child.
 * onKeyDown() then uses _rows as the order of navigation.
 */
#include "filtermodule/gui/ParameterListWidget.h"

#include <algorithm>

#include "gui/GenericViewport.h"
#include "gui/IGenericViewport.h"

namespace lumo::filtermodule {

ParameterListWidget::ParameterListWidget(const lumo::util::SharedPtr<ParameterModel>& model,
                                         const std::vector<String>& leaveOut, int left, int right,
                                         int top, int bottom, int flags)
    : FrameLayout(false, true),
      _model(model),
      _leaveOut(leaveOut),
      _factory(PropertyControlFactory::instance()) {
    // A null model gives an empty list, so the panel is built without rows.
    build(model ? model->parameterList() : std::vector<ParameterBase*>(),
          Docking{left, right, top, bottom, flags});
}

ParameterListWidget::ParameterListWidget(
    const lumo::util::SharedPtr<ParameterModel>& model,
    const lumo::util::SharedPtr<PropertyControlFactory>& factory, int left, int right, int top,
    int bottom, int flags, const std::vector<String>& leaveOut)
    : FrameLayout(false, true), _model(model), _leaveOut(leaveOut), _factory(factory) {
    if (!_factory) {
        LUMO_FAIL("_ctrlFac");
    }
    build(model ? model->parameterList() : std::vector<ParameterBase*>(),
          Docking{left, right, top, bottom, flags});
}

ParameterListWidget::ParameterListWidget(ParameterBase* parameter, int left, int right, int top,
                                         int bottom, int flags)
    : ParameterListWidget(std::vector<ParameterBase*>{parameter}, left, right, top, bottom, flags) {
}

// This path holds no model and no names to leave out, so only null entries and parameters the
// factory answers with null are skipped.
ParameterListWidget::ParameterListWidget(const std::vector<ParameterBase*>& parameters, int left,
                                         int right, int top, int bottom, int flags)
    : FrameLayout(false, true), _factory(PropertyControlFactory::instance()) {
    build(parameters, Docking{left, right, top, bottom, flags});
}

// Rows leave the frame first, then are released from last to first. The loop is needed because
// members are destroyed in reverse order of declaration: left to that, _model would be let go
// before _rows, while the rows may still be bound to its parameters.
ParameterListWidget::~ParameterListWidget() {
    removeAllChildren();
    while (!_rows.empty()) {
        _rows.pop_back();
    }
}

void ParameterListWidget::build(const std::vector<ParameterBase*>& parameters,
                                const Docking& docking) {
    setAutoResize(true);
    resize(256, 30);
    for (ParameterBase* p : parameters) {
        if (!p || std::find(_leaveOut.begin(), _leaveOut.end(), p->name()) != _leaveOut.end()) {
            continue;
        }
        // Without a factory there is nothing to build the rows with.
        lumo::gui::Widget* row = _factory ? _factory->create(p) : nullptr;
        // A parameter without a control gets no row, so an index into _rows need not match the
        // index in the parameter list.
        if (!row) {
            continue;
        }
        // From here the shared pointer owns the widget; the layout receives the plain pointer.
        _rows.emplace_back(row);
        addWidget(row, Top, docking.left, docking.right, docking.top, docking.bottom,
                  docking.flags);
    }
}

bool ParameterListWidget::onKeyDown(const lumo::gui::KeyEvent& event) {
    if (_rows.empty()) {
        if (viewport() && event.keyCode != lumo::gui::KcUp && event.keyCode != lumo::gui::KcDown) {
            viewport()->OnKeyDown.emit(event);
        }
        return true;
    }
    // When no row holds the focus, index 0 stands in: Down then goes to the second row and Up has
    // no target. With three rows and the focus in the last, Down computes 2 + 1 = 3, which is out
    // of range, and the focus stays.
    size_t current = 0;
    for (size_t i = 0; i < _rows.size(); ++i) {
        if (_rows[i]->containsFocus()) {
            current = i;
            break;
        }
    }
    lumo::gui::Widget* target = nullptr;
    if (event.keyCode == lumo::gui::KcDown) {
        if (current + 1 < _rows.size()) {
            target = _rows[current + 1].get();
        }
    } else if (event.keyCode == lumo::gui::KcUp) {
        if (current > 0) {
            target = _rows[current - 1].get();
        }
    } else if (viewport()) {
        viewport()->OnKeyDown.emit(event);
    }
    // Only the direct neighbour is considered; when it is disabled, the focus does not move.
    if (target && target->isEnabledInHierarchy()) {
        target->setFocus();
    }
    return true;
}

}  // namespace lumo::filtermodule
