#include "filters/Pinch.h"

#include <cmath>

#include "filters/PinchCPU.h"

namespace lumo {
namespace filtering {

namespace {

SharedFilter makeSide(bool cachesTiles) {
    return Filter::makeSharedFilter(new PinchCPU(cachesTiles));
}

}  // namespace

Pinch::Pinch(bool cachesTiles)
    : GPUAutoSwitchFilter(makeSide(cachesTiles), makeSide(cachesTiles), false) {
    // The defaults are neutral: a new pinch shows its input until a setting bends it.
    followSettings();
}

Pinch::~Pinch() = default;

void Pinch::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    followSettings();
}

void Pinch::followSettings() {
    const auto value = [&](const char* name) {
        const float* values = parameterValues(String(name));
        return values ? values[0] : NAN;
    };
    const float mode = value("mode");
    bool neutral = false;
    if (mode == 0.0f) {
        neutral = value("strength") == 0.0f && value("deltaR") == 1.0f && value("deltaG") == 1.0f &&
                  value("deltaB") == 1.0f;
    } else if (mode == 1.0f) {
        // The map divides the source radius by the scale: only 1 leaves it in place.
        neutral = value("a") == 0.0f && value("b") == 0.0f && value("c") == 0.0f &&
                  value("scale") == 1.0f;
    }
    setReferenceSourceIndex(neutral ? 0 : -1);
}

}  // namespace filtering
}  // namespace lumo
