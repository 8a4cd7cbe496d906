#pragma once

#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo::plugin_common {

// Progress from 0 to 1 that a long operation hands out in shares: a child covers a fixed
// share of its parent's range and reports its own 0 to 1; the root's sink sees the whole,
// clamped to 0 ... 1. Nodes may be advanced from any thread; a sink must not call back into
// its node.
class DistributableProgress {
public:
    using Ptr = util::SharedPtr<DistributableProgress>;
    using Sink = util::Function1<void, const double&>;

    static Ptr create(const Sink& sink);
    static Ptr createChild(const Ptr& parent, double share);

    void advance(double delta);
    void setProgress(double val);
    // A plain progress call-back that sets this node's progress.
    static util::Function1<void, const double&> asCallback(const Ptr& node);

private:
    DistributableProgress(double weight, const Ptr& parent, const Sink& sink);

    double abs = 0;
    double weight;
    Ptr parent;
    Sink sink;
    thread::Mutex lock;
};

}  // namespace lumo::plugin_common
