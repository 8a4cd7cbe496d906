#pragma once

#include <map>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "plugin/common/base/ScopedConnection.h"

namespace lumo::filtermodule {
class ParameterBase;
}

namespace lumo::plugin_common {

class ApplicationController;

// Makes every change of a filter parameter a step of the current undo history while an image
// is shown. A change is one group holding its parameter command and what observers change in
// turn; an interaction (a slider drag) gathers its changes into one step, and a cancelled one
// drops them. Rewired whenever the filter list changes.
class FilterModuleUndoAdapter {
public:
    explicit FilterModuleUndoAdapter(ApplicationController& application);
    FilterModuleUndoAdapter(const FilterModuleUndoAdapter&) = delete;
    FilterModuleUndoAdapter& operator=(const FilterModuleUndoAdapter&) = delete;
    ~FilterModuleUndoAdapter();

    // The filter's upper-cased name (or its control's title), a tab and the parameter's
    // label, and a tab and its tool tip, each when not empty.
    static text::FastString<char> describe(const filtermodule::ParameterBase& parameter,
                                           const text::FastString<char>& moduleName);

private:
    void imageAvailabilityChanged(bool available);
    void rewire();
    void unwire();

    ApplicationController& _application;
    std::map<const filtermodule::ParameterBase*, text::FastString<char>> _oldValues;
    std::vector<ScopedConnection> _modelConnections;
    ScopedConnection _listConnection;
    ScopedConnection _availabilityConnection;
    bool _cancelling = false;
};

}  // namespace lumo::plugin_common
