#include "plugin/sorrel/src/common/filter_module/module_panel.h"

#include "gui/widgets/FrameLayout.h"

namespace lumo::sorrel {

namespace {

using Slot = plugin_common::OnImageParameterConnectors::Slot;
using Connector = plugin_common::OnImageParameterConnectors::Connector;

Connector valueConnector(const plugin_common::ConnectValue& connect) {
    return [connect](const Slot& slot) { return connect([slot](float) { slot(); }); };
}

Connector bracketConnector(const plugin_common::ConnectBracket& connect) {
    return [connect](const Slot& slot) { return connect(slot); };
}

}  // namespace

gui::FrameLayout* asModulePanel(gui::FrameLayout* layout) {
    layout->setAutoResize(true);
    layout->setMargins(15, 15, 15, 19);
    return layout;
}

gui::Widget* addModuleSlider(const char* name, filtermodule::ParameterModel* model,
                             gui::FrameLayout* layout, int top, int bottom) {
    return plugin_common::addParameterSlider(text::FastString<char>(name, text::MrmStatic), model,
                                             layout, {0, double(top), 0, double(bottom)});
}

plugin_common::OnImageParameterConnectors connectorsOf(
    const plugin_common::OverlayParameterSignals<1>& signals) {
    plugin_common::OnImageParameterConnectors c;
    c.connectors = {valueConnector(signals.connectValueChanged),
                    bracketConnector(signals.connectChangeStarted),
                    bracketConnector(signals.connectChangeFinished)};
    return c;
}

plugin_common::OnImageParameterConnectors connectorsOf(
    const plugin_common::OverlayParameterSignals<2>& signals) {
    plugin_common::OnImageParameterConnectors c;
    c.connectors = {valueConnector(signals.connectValueChanged0),
                    valueConnector(signals.connectValueChanged1),
                    bracketConnector(signals.connectChangeStarted),
                    bracketConnector(signals.connectChangeFinished)};
    return c;
}

}  // namespace lumo::sorrel
