/*
 * Turns one script line into a command object and carries out the two commands this product adds,
 * appending and removing filter modules. The factory trims the line, refuses a malformed one, asks
 * the framework's own factory and only then matches its own keywords; what is left becomes a
 * command that just logs. The module commands look up the list controller when they execute, not
 * when they are created, and a sequence number is reported even if the stack did not change.
 */
#include "plugin/sorrel/src/common/scripting/orlen_command.h"

#include "common/libs/stdlib/debug/Log.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/app/FilterModuleListControllerBase.h"
#include "plugin/common/io/ScriptLines.h"
#include "plugin/common/scripting/Commands.h"
#include "plugin/sorrel/src/common/filter_module_ui/filter_item_name_store.h"

namespace lumo::sorrel {

namespace {

namespace scripting = plugin_common::scripting;
using String = text::FastString<char>;

// An empty pointer stands both for no controller and for a controller without a list, so callers
// test one result for either case.
util::SharedPtr<plugin_common::FilterModuleListControllerBase> listController() {
    const util::SharedPtr<plugin_common::ApplicationController> controller =
        plugin_common::ApplicationController::getInstance();
    return controller ? controller->filterModuleListController
                      : util::SharedPtr<plugin_common::FilterModuleListControllerBase>();
}

// ADDFILTER("OrlenGlobalAdjustments"): appends the module of a filter the product offers.
class AddFilterCommand : public scripting::Command {
public:
    using Command::Command;
    void execute(uint64_t sequence) override {
        // A second parameter was meant as a flag that nothing reads: such a line adds nothing.
        if (paramCount() <= 1) {
            addFilter(stringParam(0));
        }
        reportExecuted(sequence);
    }

private:
    static void addFilter(const String& id) {
        // Empty entries of the name table are skipped and the comparison is exact, case included:
        // "orlenglobaladjustments" matches nothing and ends at the log line.
        for (const FilterItemNameStore::Item& item : FilterItemNameStore::filterNames()) {
            if (item && item->name() == id) {
                if (const auto list = listController()) {
                    list->appendFilterModuleByName(id);
                }
                // A known name also returns here when there is no list controller, which leaves
                // the error below to unknown names.
                return;
            }
        }
        LUMO_LOGF(ERROR, "SCRIPTING: Filtername '%*' not found") % id;
    }
};

// DELFILTER(): removes the module at the top of the stack.
class DelFilterCommand : public scripting::Command {
public:
    using Command::Command;
    void execute(uint64_t sequence) override {
        if (const auto list = listController()) {
            list->removeLastFilterModule();
        }
        reportExecuted(sequence);
    }
};

}  // namespace

util::SharedPtr<scripting::Command> createOrlenCommand(const String& line) {
    const String trimmed = text::trim(line);
    if (!scripting::isValidCommandLine(trimmed)) {
        throw scripting::CommandNotFoundException();
    }
    // The framework throws for a keyword it does not know. That is swallowed so the product's
    // keywords get their turn; the form of the line was checked above.
    try {
        return scripting::createCommand(trimmed);
    } catch (const scripting::CommandNotFoundException&) {
    }
    const String keyword = scripting::commandKeyword(trimmed);
    if (keyword == "ADDFILTER") {
        return util::SharedPtr<scripting::Command>(new AddFilterCommand(trimmed));
    }
    if (keyword == "DELFILTER") {
        return util::SharedPtr<scripting::Command>(new DelFilterCommand(trimmed));
    }
    return util::SharedPtr<scripting::Command>(new OrlenCommand(trimmed));
}

void OrlenCommand::execute(uint64_t sequence) {
    LUMO_LOGF(INFO, "Scripting command '%*' not found") % keyword();
    reportExecuted(sequence);
}

}  // namespace lumo::sorrel
