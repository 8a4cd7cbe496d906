#include "plugin/common/gui/filter_ui_util.h"

#include "common/libs/stdlib/debug/Log.h"
#include "filtermodule/Parameter.h"
#include "filtermodule/ParameterModel.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/NotificationWidget.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace lumo::plugin_common {

namespace {

using Parameters = std::vector<filtermodule::ParameterBase*>;
using Connector = OnImageParameterConnectors::Connector;

// Lives in the slot that the on-image parameter's change-finished signal holds for one drag.
// When the parameter goes in the middle of the drag the slot goes with it: the guard first
// marks the connections to the parameter as dead, then finishes the notification, which would
// otherwise stay up and hold back every later one.
class SourceGuard {
public:
    explicit SourceGuard(const util::WeakSharedPtr<NotificationWidget>& notification)
        : _notification(notification) {}
    ~SourceGuard() {
        _sourceAlive = util::SharedPtr<int>();
        const util::SharedPtr<NotificationWidget> n = _notification.lock();
        auto* p = dynamic_cast<ParameterChangeNotification*>(n.get());
        if (p && p->isTracking()) {
            p->finish();
        }
    }
    util::WeakSharedPtr<int> sourceAlive() const { return _sourceAlive; }
    void finish() const {
        const util::SharedPtr<NotificationWidget> n = _notification.lock();
        if (n) {
            n->finish();
        }
    }

private:
    util::WeakSharedPtr<NotificationWidget> _notification;
    util::SharedPtr<int> _sourceAlive{new int(1)};
};

void openParameterChangeNotification(const String& title, const Parameters& parameters,
                                     const Connector& finishedConnector) {
    auto* raw = new ParameterChangeNotification(String("ParameterChangeNotification"));
    const util::SharedPtr<NotificationWidget> notification(raw);
    for (filtermodule::ParameterBase* param : parameters) {
        if (!param) {
            LUMO_FAIL("param");
            continue;
        }
        const util::Connection c = param->valueChanged.connect(
            [raw, parameters] { updateParameterChangeNotification(raw, parameters); });
        raw->addConnection(util::makeSharedConnection(c, param->lifetime()));
    }
    if (finishedConnector) {
        const util::SharedPtr<SourceGuard> guard(
            new SourceGuard(util::WeakSharedPtr<NotificationWidget>(notification)));
        const util::WeakSharedPtr<int> alive = guard->sourceAlive();
        const util::Connection c = finishedConnector([guard] { guard->finish(); });
        raw->addConnection(util::makeSharedConnection(c, alive));
    }
    raw->setTitle(title);
    updateParameterChangeNotification(raw, parameters);
    if (const auto controller = ApplicationController::getInstance()) {
        controller->notificationPosted.emit(notification);
    }
}

// Connects the start action through the change-started connector, the second to last of
// either form; every start opens a new notification that ends through the last one.
void connectStartAction(const String& title, const Parameters& parameters,
                        const OnImageParameterConnectors& connectors) {
    const size_t started = connectors.connectors.size() - 2;
    if (connectors.connectors.size() < 3) {
        LUMO_FAIL("connectors.size() >= 3");
        return;
    }
    const Connector finished = connectors.connectors[started + 1];
    connectors.connectors[started]([title, parameters, finished] {
        openParameterChangeNotification(title, parameters, finished);
    });
}

filtermodule::ParameterBase* find(filtermodule::ParameterModel* model, const String& name) {
    return model ? model->findParameter(name) : nullptr;
}

}  // namespace

void showParameterChangeNotification(const String& parameterName,
                                     filtermodule::ParameterModel* model,
                                     const OnImageParameterConnectors& connectors) {
    if (!model) {
        LUMO_FAIL("model");
        return;
    }
    filtermodule::ParameterBase* param = find(model, parameterName);
    if (!param) {
        LUMO_FAIL_MSG("param", "No parameter with the given name exists.");
        return;
    }
    connectStartAction(param->label(), Parameters{param}, connectors);
}

void showParameterChangeNotification(const String& title, const String& parameterName,
                                     filtermodule::ParameterModel* model,
                                     const OnImageParameterConnectors& connectors) {
    if (!model) {
        LUMO_FAIL("model");
        return;
    }
    filtermodule::ParameterBase* param = find(model, parameterName);
    if (!param) {
        LUMO_FAIL_MSG("param", "No parameter with the given name exists.");
        return;
    }
    connectStartAction(title, Parameters{param}, connectors);
}

void showParameterChangeNotification(const String& title, const String& parameterName1,
                                     const String& parameterName2,
                                     filtermodule::ParameterModel* model,
                                     const OnImageParameterConnectors& connectors) {
    if (!model) {
        LUMO_FAIL("model");
        return;
    }
    filtermodule::ParameterBase* first = find(model, parameterName1);
    filtermodule::ParameterBase* second = find(model, parameterName2);
    // A missing one would be connected to as null: connect nothing instead.
    if (!first || !second) {
        LUMO_FAIL_MSG("param", "No parameter with the given name exists.");
        return;
    }
    connectStartAction(title, Parameters{first, second}, connectors);
}

bool isOnImageControlDebuggingEnabled() {
    const auto configuration = GlobalConfiguration::Instance().lock();
    return configuration && configuration->getPropertyAsBool(
                                String("INTERN"), String("OnImageControlDebugging"), false);
}

String debugNotificationTitle(const Parameters& parameters) {
    std::string title = "debug: ";
    for (filtermodule::ParameterBase* param : parameters) {
        if (!param) {
            LUMO_FAIL("param");
            continue;
        }
        title += std::string(param->name().c_str()) + "(" + param->label().c_str() + ") ";
    }
    return String(title.c_str());
}

void showDebugParameterNotification(const String& parameterName,
                                    filtermodule::ParameterModel* model,
                                    const OnImageParameterConnectors& connectors) {
    if (!isOnImageControlDebuggingEnabled()) {
        return;
    }
    if (!model) {
        LUMO_FAIL("model");
        return;
    }
    filtermodule::ParameterBase* param = find(model, parameterName);
    if (!param) {
        LUMO_FAIL("param");
        return;
    }
    const Parameters parameters{param};
    connectStartAction(debugNotificationTitle(parameters), parameters, connectors);
}

void showDebugParameterNotification(const String& parameterName1, const String& parameterName2,
                                    filtermodule::ParameterModel* model,
                                    const OnImageParameterConnectors& connectors) {
    if (!isOnImageControlDebuggingEnabled()) {
        return;
    }
    if (!model) {
        LUMO_FAIL("model");
        return;
    }
    filtermodule::ParameterBase* first = find(model, parameterName1);
    filtermodule::ParameterBase* second = find(model, parameterName2);
    if (!first || !second) {
        LUMO_FAIL("param");
        return;
    }
    const Parameters parameters{first, second};
    connectStartAction(debugNotificationTitle(parameters), parameters, connectors);
}

void updateParameterChangeNotification(ParameterChangeNotification* notification,
                                       const Parameters& parameters) {
    std::string text;
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (!parameters[i]) {
            LUMO_FAIL("param");
            continue;
        }
        if (i) {
            text += ", ";
        }
        text += parameters[i]->valueText().c_str();
    }
    if (!notification) {
        LUMO_FAIL("notification");
        return;
    }
    notification->setValueText(String(text.c_str()));
}

}  // namespace lumo::plugin_common
