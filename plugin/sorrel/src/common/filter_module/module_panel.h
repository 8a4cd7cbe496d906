#pragma once

#include "common/libs/stdlib/text/FastString.h"
#include "plugin/common/gui/filter_ui_util.h"
#include "plugin/common/gui/overlay/OverlayParameterSignals.h"

namespace lumo::gui {
class FrameLayout;
class Widget;
}  // namespace lumo::gui

namespace lumo::filtermodule {
class ParameterModel;
}

namespace lumo::sorrel {

// The outer margins every module panel has: left 15, top 15, right 15, bottom 19.
gui::FrameLayout* asModulePanel(gui::FrameLayout* layout);
// The slider of `name` docked on the top of `layout` with the panel's margins (left and right
// 0, the given top and bottom); null, reported, when the model lacks the parameter.
gui::Widget* addModuleSlider(const char* name, filtermodule::ParameterModel* model,
                             gui::FrameLayout* layout, int top = 0, int bottom = -1);

// The notification helpers' view of a control's value signals.
plugin_common::OnImageParameterConnectors connectorsOf(
    const plugin_common::OverlayParameterSignals<1>& signals);
plugin_common::OnImageParameterConnectors connectorsOf(
    const plugin_common::OverlayParameterSignals<2>& signals);

}  // namespace lumo::sorrel
