/*
 * Copies the record to and from an image row as one raw block of ten floats, so the member order
 * is the row's layout.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BAWRecord.h"

#include <cstring>

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::kelda {

// Padding, or a new member without a larger kSize, would make the copies overrun a ten-float row.
static_assert(sizeof(BAWRecord) == BAWRecord::kSize * sizeof(float), "ten packed floats");

void BAWRecord::writeToScanline(float* scanline) const {
    if (!scanline) {
        LUMO_FAIL("scanline");
        return;
    }
    std::memcpy(scanline, this, sizeof(BAWRecord));
}

BAWRecord BAWRecord::readFromScanline(const float* scanline) {
    BAWRecord record;
    if (!scanline) {
        LUMO_FAIL("scanline");
        return record;
    }
    std::memcpy(&record, scanline, sizeof(BAWRecord));
    return record;
}

}  // namespace lumo::kelda
