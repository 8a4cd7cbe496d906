#pragma once

namespace lumo::plugin_common {

// The JPEG quality between the settings slider (0 to 100) and the stored value (10 to 100).
int storedJpegQuality(double sliderValue);
double sliderJpegQuality(int storedValue);

}  // namespace lumo::plugin_common
