#include "classic/controls/ControlPointRow.h"

#include <atomic>

namespace {

// Constant-initialised, so a reader registered while statics are made is kept.
std::atomic<ControlPointReader> gReader{nullptr};

}  // namespace

void SetControlPointReader(ControlPointReader reader) {
    gReader.store(reader);
}

bool ReadControlPoint(const void* point, ControlPointRow* out) {
    const ControlPointReader reader = gReader.load();
    if (reader == nullptr || point == nullptr) {
        return false;
    }
    *out = reader(point);
    return true;
}
