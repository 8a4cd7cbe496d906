#pragma once

#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "plugin/common/gui/overlay/OnImageParameter.h"

#include "filtering/Filter.h"

namespace lumo::gui {
class FrameLayout;
class Widget;
}  // namespace lumo::gui

namespace lumo::guiext {
class IOnImageControl;
}

namespace lumo::filtermodule {
class ComboBoxControlInfo;
class FilterModel;
class ParameterBase;
class ParameterModel;
class SliderControlInfo;
struct ModuleName;
}  // namespace lumo::filtermodule

namespace lumo::plugin_common {

class ParameterChangeNotification;

// How the notification helpers reach the signals of one on-image parameter: each callable
// connects a slot and answers its connection. One component: value changed, change started,
// change finished; two components: value changed of each, started, finished.
struct OnImageParameterConnectors {
    using Slot = util::Function0<void>;
    using Connector = util::Function1<util::Connection, Slot>;
    std::vector<Connector> connectors;
};

// The connectors of an on-image parameter.
template <size_t N>
OnImageParameterConnectors connectorsOf(const util::SharedPtr<OnImageParameter<N>>& parameter) {
    OnImageParameterConnectors c;
    OnImageParameter<N>* p = parameter.get();
    for (size_t i = 0; i < N; ++i) {
        c.connectors.push_back([p, i](const OnImageParameterConnectors::Slot& slot) {
            return p->ConnectValueChanged(i, [slot](float) { slot(); });
        });
    }
    c.connectors.push_back([p](const OnImageParameterConnectors::Slot& slot) {
        return p->ConnectValueChangeStarted(slot);
    });
    c.connectors.push_back([p](const OnImageParameterConnectors::Slot& slot) {
        return p->ConnectValueChangeFinished(
            [slot](const typename OnImageParameter<N>::V&) { slot(); });
    });
    return c;
}

using String = text::FastString<char>;

// Model parameters that mirror one numeric parameter of the model's filter: every change is
// written into the filter under its write lock. The description passes to the parameter; the
// caller registers the parameter in its model. A name the filter lacks is reported and makes
// nothing (null), so nothing is ever written to a parameter that does not exist.
// With `takeRangeFromFilter` the description's value range becomes the filter parameter's.
filtermodule::ParameterBase* addFilterFloatParameter(filtermodule::FilterModel* model,
                                                     const filtering::SharedFilter& filter,
                                                     const String& name,
                                                     filtermodule::SliderControlInfo* info,
                                                     bool takeRangeFromFilter = true);
// The same with a slider made from the filter's own description (3 decimals, no unit).
filtermodule::ParameterBase* addFilterFloatParameter(filtermodule::FilterModel* model,
                                                     const filtering::SharedFilter& filter,
                                                     const String& name);
// An integer parameter written as a float; `info` gives the entries and the default entry.
filtermodule::ParameterBase* addFilterIntParameter(filtermodule::FilterModel* model,
                                                   const filtering::SharedFilter& filter,
                                                   const String& name,
                                                   filtermodule::ComboBoxControlInfo* info);
filtermodule::ParameterBase* createIntParameter(const String& name,
                                                filtermodule::ComboBoxControlInfo* info,
                                                const util::Function1<void, int>& onChange);
void setFilterIntParameter(filtermodule::FilterModel* model, int32_t index, int value);
// Left, top, right, bottom in pixels; truncated toward zero when docked.
struct Margins {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// The slider (or combo box) of the model parameter `name`, docked on the top side of `layout`,
// which owns it; null, reported, without a model, a layout, the parameter or a widget for it.
gui::Widget* addParameterSlider(const String& name, filtermodule::ParameterModel* model,
                                gui::FrameLayout* layout, const Margins& margins);
gui::Widget* addParameterComboBox(const String& name, filtermodule::ParameterModel* model,
                                  gui::FrameLayout* layout, const Margins& margins);
// Shows the control while the slider's thumb is dragged or hovered.
void linkSliderToOnImageControl(guiext::IOnImageControl* control, gui::Widget* slider);

// The undo caption of a drag with an on-image control: the module's display name in capitals,
// a tab, the control's name.
String onImageControlCommandName(const filtermodule::ModuleName& name, const String& controlName);

// Every drag of the on-image parameter opens a notification naming the filter parameter (or
// the two) with its live value text; the notification fades out when the drag ends, or when
// the on-image parameter goes away in the middle of one.
void showParameterChangeNotification(const String& parameterName,
                                     filtermodule::ParameterModel* model,
                                     const OnImageParameterConnectors& connectors);
void showParameterChangeNotification(const String& title, const String& parameterName,
                                     filtermodule::ParameterModel* model,
                                     const OnImageParameterConnectors& connectors);
void showParameterChangeNotification(const String& title, const String& parameterName1,
                                     const String& parameterName2,
                                     filtermodule::ParameterModel* model,
                                     const OnImageParameterConnectors& connectors);
// The same with the parameters' internal names, only while "INTERN"/"OnImageControlDebugging"
// is set.
void showDebugParameterNotification(const String& parameterName,
                                    filtermodule::ParameterModel* model,
                                    const OnImageParameterConnectors& connectors);
void showDebugParameterNotification(const String& parameterName1, const String& parameterName2,
                                    filtermodule::ParameterModel* model,
                                    const OnImageParameterConnectors& connectors);
bool isOnImageControlDebuggingEnabled();
// "debug: " and "name(label) " per parameter.
String debugNotificationTitle(const std::vector<filtermodule::ParameterBase*>& parameters);
// The parameters' value texts joined by ", ".
void updateParameterChangeNotification(ParameterChangeNotification* notification,
                                       const std::vector<filtermodule::ParameterBase*>& parameters);

}  // namespace lumo::plugin_common
