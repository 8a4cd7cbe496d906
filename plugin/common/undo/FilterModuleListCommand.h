#pragma once

#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Value.h"
#include "common/libs/stdlib/util/undo/ICommand.h"
#include "filtermodule/IFilterModule.h"

namespace lumo::plugin_common {

// One change of the controller's filter list, recorded after it was made: undo puts the
// earlier list back, redo the later one, and each lets the controller choose the filter
// section to expand. Every change stays a step of its own.
class FilterModuleListCommand : public util::ICommand {
public:
    using ModuleList = std::vector<filtermodule::IFilterModule::Ptr>;
    using ListValue = util::Value<ModuleList>;

    // The later list is the value's current one. While `recursion` is above 0 the value's
    // changes come from this command and are not recorded.
    FilterModuleListCommand(ListValue* value, const ModuleList& oldValue,
                            const util::SharedPtr<int>& recursion,
                            const text::FastString<char>& description);

    void execute() override {}
    void undo() override;
    void redo() override;
    bool canMerge(const util::ICommand& next) const override;
    void merge(const util::ICommand& next) override;
    bool isEmpty() const override { return _value == _oldValue; }
    text::FastString<char> description() const override { return _description; }

private:
    // Sets `list` and expands the section the controller chooses for it.
    void restore(const ModuleList& list, const char* what);

    ListValue* _valueObject;
    ModuleList _value;
    ModuleList _oldValue;
    util::SharedPtr<int> _recursion;
    text::FastString<char> _description;
};

}  // namespace lumo::plugin_common
