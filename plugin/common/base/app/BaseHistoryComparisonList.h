#pragma once

#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "plugin/common/base/IHistoryComparisonList.h"
#include "plugin/common/io/FilterModuleXMLConfiguration.h"

namespace lumo::plugin_common {

// The comparison states of one image, in index order: the static entries from the resources'
// "comparisonStatePresets" by file name (at least one, empty when none load), the initial state,
// then the state after each command. The initial state names the start state after the first
// module unless it has a name. Choosing a state makes it the controller's comparison modules.
// Main thread only.
class BaseHistoryComparisonList : public IHistoryComparisonList {
public:
    using State = util::SharedPtr<FilterModuleXMLConfiguration>;

    BaseHistoryComparisonList();

    void setBeforeState(int index) override;
    void initFirstEntry() override;
    void recordState() override;
    size_t numberOfStaticEntries() const override { return _numberOfStaticEntries; }
    text::FastString<char> stateName(size_t index) const override;

    size_t stateCount() const { return _filterModuleStates.size(); }
    const State& state(size_t index) const { return _filterModuleStates[index]; }

protected:
    // Records the controller's modules as the initial state; false when there is none to
    // record or the static entries are wrong.
    bool recordFirstState();

private:
    std::vector<State> _filterModuleStates;
    size_t _numberOfStaticEntries = 1;
};

}  // namespace lumo::plugin_common
