#pragma once

#include "plugin/rinmoor/src/kernel/Components.h"

namespace KERNEL {

class __cBranch__;

// The short-lived objects of a pipe expression such as Step2 < Step1 < Input; each deletes
// itself once the expression is closed.
class __cSyntax__ {
public:
    virtual ~__cSyntax__() = default;
    // Closes the pending expression over `node` and returns its root.
    virtual __cFilterComponent__& Entire(__cFilterComponent__* node) = 0;
};

// A pipe waiting for its input.
class __cPipeO__ : public __cSyntax__ {
public:
    __cPipeO__(__cSyntax__* previous, cPipe* pipe) : previous(previous), pipe(pipe) {}
    __cFilterComponent__& Entire(__cFilterComponent__* node) override;
    virtual __cFilterComponent__& operator<(cInput& input);
    virtual __cPipeO__& operator<(cPipe& next);
    virtual __cFilterComponent__& operator<(__cBranch__& node);

private:
    __cSyntax__* previous;
    cPipe* pipe;
};

// A branch waiting for its second input.
class __cBranchL__ : public __cSyntax__ {
public:
    __cBranchL__(__cFilterComponent__* first, cBranch* branch) : first(first), branch(branch) {}
    __cFilterComponent__& Entire(__cFilterComponent__* node) override;
    virtual __cFilterComponent__& operator<(__cFilterComponent__& second);
    virtual __cPipeO__& operator<(cPipe& pipe);

private:
    __cFilterComponent__* first;
    cBranch* branch;
};

}  // namespace KERNEL
