/*
 * Keeps one shared pointer for the whole process, built on first use, and copies it in or out
 * under one mutex, because replacing a shared pointer while another thread copies it is a data
 * race.
 */
#include "plugin/keswick/builds/ColourSpaceSlot.h"

#include <mutex>

namespace {

std::mutex& slotMutex() {
    static std::mutex mutex;
    return mutex;
}

ColourSpace& slot() {
    static ColourSpace space;
    return space;
}

}  // namespace

void SetGlobalColorSpace(const ColourSpace& space) {
    std::lock_guard<std::mutex> lock(slotMutex());
    slot() = space;
}

ColourSpace GetGlobalColorSpace() {
    std::lock_guard<std::mutex> lock(slotMutex());
    return slot();
}

void ReleaseGlobalColorSpace() {
    SetGlobalColorSpace(ColourSpace());
}
