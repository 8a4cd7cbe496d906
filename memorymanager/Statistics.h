#pragma once

#include <string>

#include "memorymanager/MemoryManager.h"

namespace lumo::memorymanager {

// The eleven values in table order, one "label value\n" line each.
std::string toString(const nmStatistics& statistics);

}  // namespace lumo::memorymanager
