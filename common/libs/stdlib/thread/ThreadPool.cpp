/*
 * Keeps one pool configuration and one shared ClientThreadPool for the process, both guarded by
 * configurationMutex and made on first use. defaultThreadPool hands out the shared pool unless
 * setDefaultThreadPool installed another one beforehand. The freeing functions take the handles
 * out under the mutex and let go of them once it is released.
 */
#include "common/libs/stdlib/thread/ThreadPool.h"

#include <utility>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/thread/Mutex.h"

namespace lumo::thread {

namespace {

// `ownsPool` is true when the pool came from the shared handle, which freeDefaultThreadPool then
// empties too, and false for an installed pool.
struct ThreadPoolConfiguration {
    util::SharedPtr<IThreadPool> pool;
    int nthreads;
    bool ownsPool;
};

// The deleter of an installed pool: dropping the last handle leaves the caller's object alone.
void releaseNothing(IThreadPool*) {}

// The configuration may be asked for from any thread; pools are destroyed outside the lock,
// since destroying one waits for its workers, which may ask for it too.
Mutex& configurationMutex() {
    // Never deleted, so that it stays usable while static objects are destroyed at exit.
    static Mutex* s_mutex = new Mutex;
    return *s_mutex;
}

ThreadPoolConfiguration* s_threadpool_conf = nullptr;

util::SharedPtr<ClientThreadPool>& sharedClientThreadPool() {
    static util::SharedPtr<ClientThreadPool> s_clientThreadPool;
    return s_clientThreadPool;
}

// Caller holds configurationMutex. The arguments count only while the shared handle is empty.
util::SharedPtr<ClientThreadPool>& clientThreadPoolUnlocked(int nthreads, ThreadPriority priority) {
    util::SharedPtr<ClientThreadPool>& pool = sharedClientThreadPool();
    if (!pool) {
        pool = util::SharedPtr<ClientThreadPool>(new ClientThreadPool(nthreads, priority));
    }
    return pool;
}

}  // namespace

util::SharedPtr<ClientThreadPool>& clientThreadPool(int nthreads, ThreadPriority priority) {
    ScopedLock<Mutex> lock(configurationMutex());
    return clientThreadPoolUnlocked(nthreads, priority);
}

void freeClientThreadPool() {
    // Declared before the lock and so destroyed after it, since locals go in reverse order.
    util::SharedPtr<ClientThreadPool> released;
    ScopedLock<Mutex> lock(configurationMutex());
    released.swap(sharedClientThreadPool());
}

void setDefaultThreadPool(IThreadPool* threadPool, int nthreads) {
    LUMO_ASSERT(threadPool && nthreads);
    ScopedLock<Mutex> lock(configurationMutex());
    if (s_threadpool_conf) {
        LUMO_FAIL_MSG("!s_threadpool_conf", "The default thread pool was already set!");
        return;
    }
    if (threadPool && nthreads) {
        util::SharedPtr<IThreadPool> pool(
            threadPool, new util::SharedPtrCount(util::bind(&releaseNothing, threadPool)));
        pool.count()->releaseRef();  // the block's own first reference; `pool` holds another
        s_threadpool_conf = new ThreadPoolConfiguration{pool, nthreads, false};
    }
}

util::SharedPtr<IThreadPool> defaultThreadPool(int nthreads, ThreadPriority priority) {
    ScopedLock<Mutex> lock(configurationMutex());
    if (!s_threadpool_conf) {
        const util::SharedPtr<ClientThreadPool>& pool =
            clientThreadPoolUnlocked(nthreads, priority);
        // Records the pool's own count, as the shared pool may have been made earlier with other
        // arguments.
        s_threadpool_conf = new ThreadPoolConfiguration{pool, pool->threadCount(), true};
    }
    return s_threadpool_conf->pool;
}

void freeDefaultThreadPool() {
    util::SharedPtr<IThreadPool> pool;
    util::SharedPtr<ClientThreadPool> clientPool;
    ScopedLock<Mutex> lock(configurationMutex());
    if (!s_threadpool_conf) {
        return;
    }
    pool.swap(s_threadpool_conf->pool);
    if (s_threadpool_conf->ownsPool) {
        clientPool.swap(sharedClientThreadPool());
    }
    delete s_threadpool_conf;
    s_threadpool_conf = nullptr;
}

int defaultThreadPoolThreadCount() {
    ScopedLock<Mutex> lock(configurationMutex());
    LUMO_ASSERT(s_threadpool_conf);
    return s_threadpool_conf ? s_threadpool_conf->nthreads : 0;
}

}  // namespace lumo::thread
