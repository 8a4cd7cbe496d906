/*
 * Passes each step of progress up a tree of weighted nodes until the root's sink reports the
 * total. A node keeps its own unclamped sum; setProgress() turns an absolute value into a
 * difference for advance().
 */
#include "plugin/common/util/DistributableProgress.h"

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::plugin_common {

namespace {

using Lock = thread::ScopedLock<thread::Mutex>;

}  // namespace

DistributableProgress::DistributableProgress(double weight, const Ptr& parent, const Sink& sink)
    : weight(weight), parent(parent), sink(sink) {}

DistributableProgress::Ptr DistributableProgress::create(const Sink& sink) {
    return Ptr(new DistributableProgress(1.0, Ptr(), sink));
}

DistributableProgress::Ptr DistributableProgress::createChild(const Ptr& parent, double share) {
    // The empty sink makes a child report through its parent alone.
    return Ptr(new DistributableProgress(share, parent, Sink([](const double&) {})));
}

void DistributableProgress::advance(double delta) {
    Lock guard(lock);
    const double value = abs + delta;
    if (!(-0.1 < value && value < 1.1)) {
        LUMO_FAIL("(-0.1 < abs) && (abs < 1.1)");
    }
    if (parent) {
        // With a share of 0.25 an advance of 0.4 moves the parent by 0.1. Locks are taken from
        // child to root.
        parent->advance(weight * delta);
    }
    if (sink) {
        sink(value < 0 ? 0.0 : value > 1 ? 1.0 : value);
    }
    abs += delta;
}

void DistributableProgress::setProgress(double val) {
    double current = 0;
    {
        Lock guard(lock);
        if (!(-0.1 < val && val < 1.1)) {
            LUMO_FAIL("(-0.1 < val) && (val < 1.1)");
        }
        current = abs;
    }
    // Called after the lock is released, since advance() takes it again.
    advance(val - current);
}

util::Function1<void, const double&> DistributableProgress::asCallback(const Ptr& node) {
    return [node](const double& value) { node->setProgress(value); };
}

}  // namespace lumo::plugin_common
