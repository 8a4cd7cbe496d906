#pragma once

#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "plugin/common/gui/overlay/OnImageParameter.h"

namespace lumo::filtermodule {
class ParameterBase;
class ParameterModel;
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
