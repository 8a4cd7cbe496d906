#pragma once

#include <map>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"

namespace lumo::gui {
class Widget;
}

namespace lumo::plugin_common {

// The table that links fixed string ids to the live widgets of the plug-in window, for help
// texts and tours. An id names at most one widget and a widget has at most one id.
class WidgetRegistryInterface {
public:
    using String = text::FastString<char>;

    virtual ~WidgetRegistryInterface() = default;
    virtual bool registerWidget(gui::Widget* widget, const String& id) = 0;
    virtual bool unregisterWidget(const String& id) = 0;
    virtual gui::Widget* getWidget(const String& id) = 0;
    virtual String getWidgetId(gui::Widget* widget) = 0;

    // Emitted with each widget that leaves the registry, unregistered or destroyed.
    util::Signal1<gui::Widget*> widgetRemoved;
};

// The registry of one application controller. It does not own the widgets, but it watches
// them: a widget destroyed while still registered leaves the registry at once, so no help
// bubble or instant help ever reaches a widget that has gone.
class WidgetRegistry : public WidgetRegistryInterface {
public:
    WidgetRegistry();
    ~WidgetRegistry() override;

    bool registerWidget(gui::Widget* widget, const String& id) override;
    bool unregisterWidget(const String& id) override;
    gui::Widget* getWidget(const String& id) override;
    String getWidgetId(gui::Widget* widget) override;

    size_t size() const { return _widgets.size(); }

private:
    class Watch;
    struct Entry {
        gui::Widget* widget;
        // Weak: the widget's slot alone keeps the watch.
        util::WeakSharedPtr<Watch> watch;
        util::Connection connection;
    };
    void forget(std::map<String, Entry>::iterator it);
    void widgetDestroyed(gui::Widget* widget);

    std::map<String, Entry> _widgets;
    util::SharedPtr<int> _alive;
};

// The registry of the current application controller; empty, with a log line, when there is
// no controller or it holds none.
util::SharedPtr<WidgetRegistryInterface> widgetRegistry();

// The id followed by "_FilterSection".
text::FastString<char> makeFilterSectionId(const text::FastString<char>& id);
// The base id, "_subwidget_" and the index.
text::FastString<char> makeSubwidgetId(const text::FastString<char>& baseId, int index);

// What one owner registered; destroying it removes every entry.
class WidgetIdContainer {
public:
    using String = text::FastString<char>;

    WidgetIdContainer() = default;
    ~WidgetIdContainer();
    WidgetIdContainer(const WidgetIdContainer&) = delete;
    WidgetIdContainer& operator=(const WidgetIdContainer&) = delete;

    bool registerWidget(gui::Widget* widget, const String& id);
    bool unregisterWidget(const String& id);
    bool unregisterAll();
    const std::vector<String>& ids() const { return _ids; }

private:
    std::vector<String> _ids;
};

}  // namespace lumo::plugin_common
