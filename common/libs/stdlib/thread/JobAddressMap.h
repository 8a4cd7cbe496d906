#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumo::thread {

class DependentJob;

// Numbers by job address in one flat table (open addressing), for walks over large job graphs
// that would otherwise allocate a node per job. Grows as it fills; nothing is ever removed.
class JobAddressMap {
public:
    static constexpr uint32_t kMissing = 0xffffffffu;

    explicit JobAddressMap(size_t expected = 0);

    // False, and nothing changes, when the job is in the map already.
    bool insert(const DependentJob* job, uint32_t value);
    // The job's number, or kMissing.
    uint32_t find(const DependentJob* job) const;
    bool contains(const DependentJob* job) const { return find(job) != kMissing; }
    size_t size() const { return _size; }

private:
    struct Slot {
        const DependentJob* job = nullptr;
        uint32_t value = 0;
    };

    size_t slotOf(const DependentJob* job) const;
    void grow();

    std::vector<Slot> _slots;
    size_t _size = 0;
};

}  // namespace lumo::thread
