#pragma once

#include "common/libs/stdlib/thread/ClientThreadPool.h"
#include "common/libs/stdlib/thread/IThreadPool.h"
#include "common/libs/stdlib/thread/Thread.h"
#include "common/libs/stdlib/util/SharedPtr.h"

// The process-wide default pool. The GUI application configures it at start-up with
// defaultThreadPool(0, 0) and frees it at shutdown with freeDefaultThreadPool, after everything
// that submits work to it has stopped.
namespace lumo::thread {

// The shared ClientThreadPool, created with these arguments on the first call; later calls
// ignore them.
util::SharedPtr<ClientThreadPool>& clientThreadPool(int nthreads, ThreadPriority priority);
// Empties the shared handle; the pool goes when no other handle remains.
void freeClientThreadPool();

// Installs a pool that the caller keeps owning, once; `nthreads` is the worker count offered to
// callers that size their work by it.
void setDefaultThreadPool(IThreadPool* threadPool, int nthreads);
// The default pool, configured on first use from the shared ClientThreadPool.
util::SharedPtr<IThreadPool> defaultThreadPool(int nthreads, ThreadPriority priority);
// Forgets the configuration and, when it made the pool, the shared ClientThreadPool.
void freeDefaultThreadPool();
// The worker count of the default pool; 0 while none is configured.
int defaultThreadPoolThreadCount();

}  // namespace lumo::thread
