#pragma once

#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "filtermodule/ParameterModel.h"
#include "filtermodule/gui/PropertyControl.h"
#include "gui/widgets/FrameLayout.h"

namespace lumo::filtermodule {

// The default parameter panel: one row per parameter, top to bottom in registration order,
// each the property-control factory's widget for it. The rows are built once; each follows its
// own parameter. Up and Down move the keyboard focus between rows; other keys go to the
// viewport's unhandled-key signal, so no key leaves the panel upwards. The margins (left, right,
// top, bottom) and placement flags given to each constructor dock every row.
class ParameterListWidget : public lumo::gui::FrameLayout {
public:
    // Keeps the model, so that its parameters outlive the rows.
    ParameterListWidget(const lumo::util::SharedPtr<ParameterModel>& model,
                        const std::vector<String>& leaveOut, int left, int right, int top,
                        int bottom, int flags);
    // The factory must not be empty.
    ParameterListWidget(const lumo::util::SharedPtr<ParameterModel>& model,
                        const lumo::util::SharedPtr<PropertyControlFactory>& factory, int left,
                        int right, int top, int bottom, int flags,
                        const std::vector<String>& leaveOut = {});
    // The caller keeps the parameters alive.
    ParameterListWidget(ParameterBase* parameter, int left, int right, int top, int bottom,
                        int flags);
    ParameterListWidget(const std::vector<ParameterBase*>& parameters, int left, int right, int top,
                        int bottom, int flags);
    ~ParameterListWidget() override;

    const std::vector<lumo::util::SharedPtr<lumo::gui::Widget>>& rows() const { return _rows; }

    bool onKeyDown(const lumo::gui::KeyEvent& event) override;

private:
    struct Docking {
        int left;
        int right;
        int top;
        int bottom;
        int flags;
    };
    void build(const std::vector<ParameterBase*>& parameters, const Docking& docking);

    std::vector<lumo::util::SharedPtr<lumo::gui::Widget>> _rows;
    lumo::util::SharedPtr<ParameterModel> _model;
    std::vector<String> _leaveOut;
    lumo::util::SharedPtr<PropertyControlFactory> _factory;
};

}  // namespace lumo::filtermodule
