#include "common/libs/stdlib/thread/Mutex.h"

namespace lumo::thread {

Mutex::Mutex() : _mutex(new pthread_mutex_t) {
    pthread_mutex_init(_mutex, nullptr);
}

Mutex::~Mutex() {
    pthread_mutex_destroy(_mutex);
    delete _mutex;
}

}  // namespace lumo::thread
