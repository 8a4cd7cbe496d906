#pragma once

#include <functional>

#include "common/libs/stdlib/util/Function.h"

namespace lumo {
namespace thread {

// Runs work(0) .. work(count - 1) in any order, on the calling thread and on up to the default
// pool's worker count of helpers when a default pool is configured. Each call returns the
// pixel area it finished; `progress` (when not empty) is invoked on the calling thread only,
// with the fraction of `total` done so far, after each item the caller ran and once at the end.
// Helpers that have not started when the caller runs out of items are cancelled, so waiting
// never depends on free workers (the caller may be a worker itself). The first exception of
// any item is rethrown on the calling thread once every running item has ended.
void forEachTile(int count, const std::function<double(int)>& work, double total,
                 const lumo::util::Function1<void, double>& progress);

}  // namespace thread
}  // namespace lumo
