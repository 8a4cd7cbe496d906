/*
 * Converts linearly between the two ranges; storing drops the fraction, so slider 33 gives 39, not
 * 39.7.
 */
#include "plugin/common/gui/Options_dialog/JpegQuality.h"

namespace lumo::plugin_common {

int storedJpegQuality(double sliderValue) {
    return static_cast<int>(sliderValue * 90.0 / 100.0 + 10.0);
}

double sliderJpegQuality(int storedValue) {
    // A stored 55 gives exactly 50.
    return (storedValue - 10) * 100.0 / 90.0;
}

}  // namespace lumo::plugin_common
