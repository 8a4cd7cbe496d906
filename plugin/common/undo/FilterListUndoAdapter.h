#pragma once

#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/undo/FilterModuleListCommand.h"

namespace lumo::plugin_common {

// Turns every replacement of the controller's filter list into a step of the current undo
// history, described under "FILTERLIST CHANGED" by what was added, removed or replaced.
// Changes made by undo and redo are not recorded.
class FilterListUndoAdapter {
public:
    using ModuleList = FilterModuleListCommand::ModuleList;
    using ListValue = FilterModuleListCommand::ListValue;

    // Appends the adapter's two connections to `connections`, which the caller drops before
    // the adapter.
    static util::SharedPtr<FilterListUndoAdapter> create(std::vector<ScopedConnection>& connections,
                                                         ListValue& value);
    virtual ~FilterListUndoAdapter() = default;

    // The description of a change from `before` to `after`.
    static text::FastString<char> describe(const ModuleList& before, const ModuleList& after);

private:
    FilterListUndoAdapter() = default;
    void setCommand(ListValue& value);

    ModuleList _oldValue;
    util::SharedPtr<int> _recursion{new int(0)};
};

}  // namespace lumo::plugin_common
