#include "common/libs/stdlib/thread/Mutex.h"

namespace lumo::thread {

// Adaptive: a thread that finds the mutex taken spins a little before it sleeps, which saves the
// sleep and wake-up of the short critical sections around queues.
Mutex::Mutex() : _mutex(new pthread_mutex_t) {
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_ADAPTIVE_NP);
    pthread_mutex_init(_mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

Mutex::~Mutex() {
    pthread_mutex_destroy(_mutex);
    delete _mutex;
}

}  // namespace lumo::thread
