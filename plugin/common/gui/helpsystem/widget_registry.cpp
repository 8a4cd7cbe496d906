#include "plugin/common/gui/helpsystem/widget_registry.h"

#include <algorithm>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "gui/Widget.h"
#include "plugin/common/base/ApplicationController.h"

namespace lumo::plugin_common {

using String = WidgetRegistryInterface::String;

// Held only by a slot of the watched widget's own signal: when the widget is destroyed its
// signal's slots go, and with the last of them the watch tells the registry. A watch that is
// disarmed first (the entry was removed) says nothing.
class WidgetRegistry::Watch {
public:
    Watch(WidgetRegistry* registry, gui::Widget* widget, const util::SharedPtr<int>& alive)
        : _registry(registry), _widget(widget), _alive(alive) {}
    ~Watch() {
        if (_armed && !_alive.lock().isNull()) {
            _registry->widgetDestroyed(_widget);
        }
    }
    void disarm() { _armed = false; }

private:
    WidgetRegistry* _registry;
    gui::Widget* _widget;
    util::WeakSharedPtr<int> _alive;
    bool _armed = true;
};

WidgetRegistry::WidgetRegistry() : _alive(new int(1)) {}

WidgetRegistry::~WidgetRegistry() {
    if (!_widgets.empty()) {
        std::string message =
            "Some widgets have not been unregistered from the widget registry. Widgets should "
            "always be unregistered as soon as they get destroyed. The following widgets are "
            "still registered:";
        for (const auto& entry : _widgets) {
            message += std::string(" '") + entry.first.c_str() + "'";
        }
        LUMO_LOGF(ERROR, "%*") % message.c_str();
    }
    _alive = util::SharedPtr<int>();
    while (!_widgets.empty()) {
        forget(_widgets.begin());
    }
}

void WidgetRegistry::forget(std::map<String, Entry>::iterator it) {
    Entry entry = it->second;
    _widgets.erase(it);
    if (const util::SharedPtr<Watch> watch = entry.watch.lock()) {
        watch->disarm();
    }
    // Ends the slot, and with it the watch.
    entry.connection.disconnect();
    widgetRemoved.emit(entry.widget);
}

void WidgetRegistry::widgetDestroyed(gui::Widget* widget) {
    for (auto it = _widgets.begin(); it != _widgets.end(); ++it) {
        if (it->second.widget == widget) {
            LUMO_LOGF(WARNING,
                      "The widget with id '%*' was destroyed before it was unregistered.") %
                it->first;
            // The widget's signal is going: nothing to disconnect.
            _widgets.erase(it);
            widgetRemoved.emit(widget);
            return;
        }
    }
}

bool WidgetRegistry::registerWidget(gui::Widget* widget, const String& id) {
    if (!widget) {
        LUMO_FAIL("widget");
        return false;
    }
    if (_widgets.count(id) != 0) {
        LUMO_LOGF(ERROR, "Can not register a widget under the id '%*': Id is already in use.") % id;
        return false;
    }
    for (auto it = _widgets.begin(); it != _widgets.end(); ++it) {
        if (it->second.widget == widget) {
            forget(it);
            break;
        }
    }
    const util::SharedPtr<Watch> watch(new Watch(this, widget, _alive));
    // The slot never runs for a purpose; it only carries the watch.
    const util::Connection connection = widget->OnMoved.connect([watch] {});
    _widgets[id] = Entry{widget, util::WeakSharedPtr<Watch>(watch), connection};
    return true;
}

bool WidgetRegistry::unregisterWidget(const String& id) {
    const auto it = _widgets.find(id);
    if (it == _widgets.end()) {
        LUMO_LOGF(WARNING, "Can not unregister a widget with id '%*': the id does not exist") % id;
        return false;
    }
    forget(it);
    return true;
}

gui::Widget* WidgetRegistry::getWidget(const String& id) {
    const auto it = _widgets.find(id);
    if (it == _widgets.end()) {
        LUMO_LOGF(ERROR, "No widget is registered under the id '%*'.") % id;
        return nullptr;
    }
    return it->second.widget;
}

String WidgetRegistry::getWidgetId(gui::Widget* widget) {
    for (const auto& entry : _widgets) {
        if (entry.second.widget == widget) {
            return entry.first;
        }
    }
    return String();
}

util::SharedPtr<WidgetRegistryInterface> widgetRegistry() {
    const auto controller = ApplicationController::getInstance();
    if (!controller) {
        LUMO_LOGF(ERROR,
                  "Application controller is nullptr, can not perform registration action in "
                  "widget id container.");
        return util::SharedPtr<WidgetRegistryInterface>();
    }
    if (!controller->widgetRegistry) {
        LUMO_LOGF(ERROR,
                  "Widget Registry is nullptr, can not perform registration action in widget id "
                  "container.");
        return util::SharedPtr<WidgetRegistryInterface>();
    }
    return controller->widgetRegistry;
}

String makeFilterSectionId(const String& id) {
    return String((std::string(id.c_str()) + "_FilterSection").c_str());
}

String makeSubwidgetId(const String& baseId, int index) {
    LUMO_ASSERT(!baseId.empty());
    return String((std::string(baseId.c_str()) + "_subwidget_" + std::to_string(index)).c_str());
}

WidgetIdContainer::~WidgetIdContainer() {
    unregisterAll();
}

bool WidgetIdContainer::registerWidget(gui::Widget* widget, const String& id) {
    const auto registry = widgetRegistry();
    if (!registry) {
        return false;
    }
    if (std::find(_ids.begin(), _ids.end(), id) != _ids.end()) {
        return false;
    }
    if (!registry->registerWidget(widget, id)) {
        return false;
    }
    _ids.push_back(id);
    return true;
}

bool WidgetIdContainer::unregisterWidget(const String& id) {
    const auto registry = widgetRegistry();
    if (!registry) {
        return false;
    }
    const auto it = std::find(_ids.begin(), _ids.end(), id);
    if (it == _ids.end() || !registry->unregisterWidget(id)) {
        return false;
    }
    _ids.erase(it);
    return true;
}

bool WidgetIdContainer::unregisterAll() {
    if (_ids.empty()) {
        return true;
    }
    const auto registry = widgetRegistry();
    if (!registry) {
        return false;
    }
    std::vector<String> failed;
    for (const String& id : _ids) {
        if (!registry->unregisterWidget(id)) {
            failed.push_back(id);
        }
    }
    _ids.swap(failed);
    return _ids.empty();
}

}  // namespace lumo::plugin_common
