/*
 * Moves a filter-list value between the list before a change and the one after it. undo() and
 * redo() raise the shared counter, check that the live value is the list they are about to leave,
 * and hand the other one to restore(). The check holds as long as commands are undone in reverse
 * order and redone in order.
 */
#include "plugin/common/undo/FilterModuleListCommand.h"

#include "common/libs/stdlib/debug/Log.h"
#include "plugin/common/base/ApplicationController.h"

namespace lumo::plugin_common {

// Must be built after the change, because the later list is read from the value here; the kept
// pointer needs the value to outlive the command.
FilterModuleListCommand::FilterModuleListCommand(ListValue* value, const ModuleList& oldValue,
                                                 const util::SharedPtr<int>& recursion,
                                                 const text::FastString<char>& description)
    : _valueObject(value),
      _value(value->get()),
      _oldValue(oldValue),
      _recursion(recursion),
      _description(description) {}

void FilterModuleListCommand::restore(const ModuleList& list, const char* what) {
    _valueObject->set(list);
    const util::SharedPtr<ApplicationController> app = ApplicationController::getInstance();
    LUMO_ASSERT(app);
    if (!app) {
        return;
    }
    const int section = app->expandedFilterSectionFor(list);
    app->expandedFilterSection.set(section);
    if (what[0] == 'u') {
        LUMO_LOGF(DEBUG, "FilterModuleListCommand::undo: expandedFilterSection= %*") % section;
        LUMO_LOGF(DEBUG, "Undocommand: current value object %*  VALUE:%*") % _description;
    } else {
        LUMO_LOGF(DEBUG, "FilterModuleListCommand::redo: expandedFilterSection= %*") % section;
        LUMO_LOGF(DEBUG, "Redocommand: current value object %* VALUE:%*") % _description;
    }
}

void FilterModuleListCommand::undo() {
    ++*_recursion;
    if (!(_value == _valueObject->get())) {
        LUMO_FAIL("value_ == value_object_->get()");
    }
    restore(_oldValue, "undo");
    --*_recursion;
}

void FilterModuleListCommand::redo() {
    ++*_recursion;
    if (!(_valueObject->get() == _oldValue)) {
        LUMO_FAIL("value_object_->get() == old_value_");
    }
    restore(_value, "redo");
    --*_recursion;
}

// Merges nothing, but checks the chain: a next command on the same value must start from the list
// this one left.
bool FilterModuleListCommand::canMerge(const util::ICommand& next) const {
    const auto* command = dynamic_cast<const FilterModuleListCommand*>(&next);
    if (command && command->_valueObject == _valueObject && !(_value == command->_oldValue)) {
        LUMO_FAIL("value_ == command->old_value_");
    }
    return false;
}

void FilterModuleListCommand::merge(const util::ICommand& next) {
    if (const auto* command = dynamic_cast<const FilterModuleListCommand*>(&next)) {
        // Only the later list is taken over, so A to B followed by B to C becomes A to C.
        _value = command->_value;
    }
}

}  // namespace lumo::plugin_common
