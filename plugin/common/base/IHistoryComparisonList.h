#pragma once

#include <cstddef>

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::plugin_common {

// The states the "before" side of the comparison can show: the shipped comparison presets,
// the state the image was opened with and one state per command of the undo history.
class IHistoryComparisonList {
public:
    virtual ~IHistoryComparisonList() = default;

    virtual void setBeforeState(int index) = 0;
    virtual void initFirstEntry() = 0;
    virtual void recordState() = 0;
    virtual size_t numberOfStaticEntries() const = 0;
    virtual text::FastString<char> stateName(size_t index) const = 0;
};

}  // namespace lumo::plugin_common
