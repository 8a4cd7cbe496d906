#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "filtering/Filter.h"

namespace lumo {
namespace sorrel {

// What a model announces on its inking signal, and a point that is activated and then inked
// twice (the second time changes nothing).
struct InkingRecorder {
    std::vector<bool> heard;

    explicit InkingRecorder(lumo::util::Signal1<bool>& inkingChanged) {
        inkingChanged.connect(
            lumo::util::Function1<void, bool>([this](bool b) { heard.push_back(b); }));
    }

    static int64_t addInkedPoint(const lumo::filtering::SharedFilter& filter) {
        const lumo::filtering::Filter::String activated("activated"), inking("inking");
        const int64_t id = filter->writeLock()->addHandle();
        filter->writeLock()->setHandleParameter(id, activated, 1.0f);
        filter->writeLock()->setHandleParameter(id, inking, 1.0f);
        filter->writeLock()->setHandleParameter(id, inking, 1.0f);
        return id;
    }
};

}  // namespace sorrel
}  // namespace lumo
