#pragma once

#include "classic/preview/HostCopy.h"

namespace keswick {

// The applications read image files through the system's image reader, whose 16-bit
// samples span 0 to 65535. Their preview buffers are the common classes with that range:
// wherever the buffers turn a 16-bit sample into 8 bits (pixel reads, the display copies,
// masks from a transparency plane, scaled or not) it becomes floor(v / 257). Called once
// at start-up, before any buffer is made.
inline void UseApplicationSampleRange() {
    SetSixteenBitRange(SixteenBitRange::Full);
}

}  // namespace keswick
