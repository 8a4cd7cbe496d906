/*
 * Keeps a per-thread count of live scopes, so ending a nested scope leaves the outer one active.
 */
#include "imaging/RequestNesting.h"

namespace lumo {
namespace imaging {

namespace {
thread_local int t_depth = 0;
}  // namespace

RequestNestingScope::RequestNestingScope() {
    ++t_depth;
}

RequestNestingScope::~RequestNestingScope() {
    --t_depth;
}

bool RequestNestingScope::active() {
    return t_depth > 0;
}

}  // namespace imaging
}  // namespace lumo
