#pragma once
// Whole-image passes split into bands of rows (or of any index range) that the default thread
// pool and the calling thread share.

#include <cstdint>
#include <functional>

namespace lumo::kelda {

// Runs `work(first, end)` over disjoint bands that cover 0 to `count`, each at least
// `minPerBand` long, on the default pool's workers and on the calling thread, and returns when
// every band is done. The calling thread takes bands too, so a caller that is itself a pool
// task never waits for work that nobody runs. `work` needs no lock when each index's output is
// its own; results then do not depend on the number of threads. The first exception a band
// throws is rethrown here once all bands have ended.
void forEachBand(int64_t count, int64_t minPerBand,
                 const std::function<void(int64_t first, int64_t end)>& work);

}  // namespace lumo::kelda
