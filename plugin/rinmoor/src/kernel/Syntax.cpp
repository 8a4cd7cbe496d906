/*
 * Builds filter trees from pipe expressions. Pending pipes are chained through previous; when an
 * input arrives, the newest wraps it and hands the result back along the chain, each object
 * deleting itself.
 */
#include "plugin/rinmoor/src/kernel/Syntax.h"

#include "plugin/rinmoor/src/kernel/Nodes.h"

namespace KERNEL {

__cFilterComponent__& __cPipeO__::Entire(__cFilterComponent__* node) {
    __cFilterComponent__* wrapped = pipe->wrap(node);
    // Read before delete this, since the member is gone afterwards.
    __cSyntax__* before = previous;
    delete this;
    return before ? before->Entire(wrapped) : *wrapped;
}

__cFilterComponent__& __cPipeO__::operator<(cInput& input) {
    return Entire(input.wrap());
}

__cPipeO__& __cPipeO__::operator<(cPipe& next) {
    return *new __cPipeO__(this, &next);
}

__cFilterComponent__& __cPipeO__::operator<(__cBranch__& node) {
    return Entire(&node);
}

__cFilterComponent__& __cBranchL__::Entire(__cFilterComponent__* node) {
    __cFilterComponent__* wrapped = branch->wrap(first, node);
    delete this;
    return *wrapped;
}

__cFilterComponent__& __cBranchL__::operator<(__cFilterComponent__& second) {
    return Entire(&second);
}

// The branch becomes the pipe's previous, so the finished pipe closes it as second input.
__cPipeO__& __cBranchL__::operator<(cPipe& pipe) {
    return *new __cPipeO__(this, &pipe);
}

}  // namespace KERNEL
