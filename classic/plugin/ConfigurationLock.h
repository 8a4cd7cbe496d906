#pragma once

#include <mutex>

// Serialises the statistics thread's use of the product configuration with the
// main thread's; the configuration object has no lock of its own. Never
// destroyed, as the thread may still hold it at exit.
inline std::mutex& ConfigurationMutex() {
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}
