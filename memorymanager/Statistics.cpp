/*
 * Turns a statistics snapshot into text for people to read, from a table of labels and values that
 * one loop joins.
 */
#include "memorymanager/Statistics.h"

namespace lumo::memorymanager {

std::string toString(const nmStatistics& s) {
    // Labels are padded to 19 characters so the values line up, and every value widens to 64 bits
    // to share one pair type.
    const std::pair<const char*, uint64_t> lines[] = {
        {"memoryObjectCount: ", s.memoryObjectCount}, {"pageSize:          ", s.pageSize},
        {"memoryLimit:       ", s.memoryLimit},       {"memoryAllocated:   ", s.memoryAllocated},
        {"memoryLocked:      ", s.memoryLocked},      {"discAllocated:     ", s.discAllocated},
        {"readOperations:    ", s.readOperations},    {"writeOperations:   ", s.writeOperations},
        {"readKBytes:        ", s.readKBytes},        {"writeKBytes:       ", s.writeKBytes},
        {"discardTemporary:  ", s.discardTemporary}};
    std::string text;
    for (const auto& line : lines) {
        text += line.first + std::to_string(line.second) + "\n";
    }
    return text;
}

}  // namespace lumo::memorymanager
