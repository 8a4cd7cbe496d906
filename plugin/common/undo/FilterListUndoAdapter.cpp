/*
 * Turns changes of a filter module list into undoable commands. One listener stores the list as it
 * stands before a change; a second, run after the change, compares that copy with the current
 * list, builds a readable description and passes a command to the application's command manager.
 * The description therefore depends on the before-change signal arriving first.
 */
#include "plugin/common/undo/FilterListUndoAdapter.h"

#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "plugin/common/base/ApplicationController.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;

std::string plain(const String& s) {
    return std::string(s.data(), s.length());
}

// The translated format with its one "%*" filled by `name`.
std::string filled(const char* format, const String& name) {
    // Translation comes before substitution, so the lookup key still contains the placeholder; a
    // text without "%*" is returned unchanged.
    std::string text = plain(i18n::translate(String(format, text::MrmStatic)));
    const size_t at = text.find("%*");
    if (at != std::string::npos) {
        text.replace(at, 2, plain(name));
    }
    return text;
}

const String& idOf(const filtermodule::IFilterModule::Ptr& m) {
    return m->name().identifier;
}

}  // namespace

// The handlers capture raw pointers, so the returned adapter and `value` must both outlive the
// connections added to `connections`.
util::SharedPtr<FilterListUndoAdapter> FilterListUndoAdapter::create(
    std::vector<ScopedConnection>& connections, ListValue& value) {
    util::SharedPtr<FilterListUndoAdapter> adapter(new FilterListUndoAdapter);
    FilterListUndoAdapter* a = adapter.get();
    ListValue* v = &value;
    connections.push_back(
        scoped(value.beforeChange().connect([a, v] { a->_oldValue = v->get(); })));
    connections.push_back(
        scoped(value.valueChanged().connect([a, v](const ModuleList&) { a->setCommand(*v); })));
    return adapter;
}

String FilterListUndoAdapter::describe(const ModuleList& before, const ModuleList& after) {
    std::string entry = "\t";
    if (after.size() < before.size()) {
        for (size_t i = 0; i < before.size(); ++i) {
            // The first mismatch marks the removed module: [A, B, C] to [A, C] differs at index 1,
            // giving B. The size check comes first and catches removal at the end, where
            // `after[i]` would be out of range.
            if (i >= after.size() || !(idOf(before[i]) == idOf(after[i]))) {
                entry += filled("%* removed", before[i]->name().displayName);
                break;
            }
        }
    } else if (after.size() == before.size()) {
        for (size_t i = 0; i < before.size(); ++i) {
            // Without a break, every differing position adds its own text.
            if (!(idOf(before[i]) == idOf(after[i]))) {
                entry += filled("replaced by %*", after[i]->name().displayName);
            }
        }
    } else {
        for (size_t i = 0; i < after.size(); ++i) {
            if (i >= before.size() || !(idOf(before[i]) == idOf(after[i]))) {
                entry += filled("%* added", after[i]->name().displayName);
                break;
            }
        }
    }
    return String(plain(i18n::translate(String("FILTERLIST CHANGED"))) + entry);
}

void FilterListUndoAdapter::setCommand(ListValue& value) {
    // The same counter goes into each command; while it is above zero, changes create no new undo
    // entry.
    if (*_recursion > 0) {
        LUMO_LOGF(TRACE, "Avoiding recursive call.");
        return;
    }
    auto* command = new FilterModuleListCommand(&value, _oldValue, _recursion,
                                                describe(_oldValue, value.get()));
    LUMO_LOGF(TRACE, "Command for value object is created.");
    const util::SharedPtr<ApplicationController> app = ApplicationController::getInstance();
    const util::SharedPtr<util::CommandManager> manager =
        app ? app->commandManager.get() : util::SharedPtr<util::CommandManager>();
    if (!manager) {
        LUMO_LOGF(WARNING, "FilterListUndoAdapter::setCommand: CommandManager unavailable.");
        // The command was never handed over, so it is freed here.
        delete command;
        return;
    }
    manager->execute_it(command);
}

}  // namespace lumo::plugin_common
