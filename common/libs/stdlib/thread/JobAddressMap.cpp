/*
 * Hashes a job's address to a slot and probes linearly from there. The table size stays a power of
 * two, so a mask wraps the index, and at most half the slots are filled, so each probe meets an
 * empty slot and ends.
 */
#include "common/libs/stdlib/thread/JobAddressMap.h"

#include <utility>

namespace lumo::thread {

JobAddressMap::JobAddressMap(size_t expected) {
    // 100 expected jobs give 256 slots, the first doubling of 16 that is at least 200.
    size_t slots = 16;
    while (slots < 2 * expected) {
        slots *= 2;
    }
    _slots.resize(slots);
}

size_t JobAddressMap::slotOf(const DependentJob* job) const {
    const uint64_t address = uint64_t(reinterpret_cast<uintptr_t>(job)) >> 4;
    return size_t((address * 0x9E3779B97F4A7C15ull) >> 32) & (_slots.size() - 1);
}

bool JobAddressMap::insert(const DependentJob* job, uint32_t value) {
    if (2 * (_size + 1) > _slots.size()) {
        grow();
    }
    for (size_t slot = slotOf(job);; slot = (slot + 1) & (_slots.size() - 1)) {
        if (_slots[slot].job == job) {
            return false;
        }
        if (!_slots[slot].job) {
            _slots[slot] = Slot{job, value};
            ++_size;
            return true;
        }
    }
}

uint32_t JobAddressMap::find(const DependentJob* job) const {
    for (size_t slot = slotOf(job);; slot = (slot + 1) & (_slots.size() - 1)) {
        if (_slots[slot].job == job) {
            return _slots[slot].value;
        }
        if (!_slots[slot].job) {
            return kMissing;
        }
    }
}

void JobAddressMap::grow() {
    std::vector<Slot> old(_slots.size() * 2);
    old.swap(_slots);
    _size = 0;
    // A slot depends on the table size, so each entry is inserted afresh.
    for (const Slot& slot : old) {
        if (slot.job) {
            insert(slot.job, slot.value);
        }
    }
}

}  // namespace lumo::thread
