#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ControlPoints.h"

#include <cmath>
#include <cstdlib>

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::kelda {

using String = filtering::FilterData::String;

std::vector<int64_t> activeControlPoints(const filtering::FilterData& data) {
    std::vector<int64_t> ids;
    const String disable("disableAllControlPoints");
    if (data.hasParameter(disable) && data.parameterValues(disable)[0] == 1.0f) {
        return ids;
    }
    const String activated("activated");
    for (auto it = data.handlesBegin(); it != data.handlesEnd(); ++it) {
        const float a = data.handleParameterValues(*it, activated)[0];
        // Truncated toward zero: 0.5 is off, NaN is off.
        if (std::isfinite(a) && std::trunc(a) != 0.0f && ids.size() < size_t(kControlPointRows)) {
            ids.push_back(*it);
        }
    }
    return ids;
}

void addControlPointHandleParameters(filtering::FilterData& filter) {
    const float zero[2] = {0.0f, 0.0f}, one[2] = {1.0f, 1.0f};
    const float diameter = 0.2f;
    filter.addHandleParameter(String("center"), 2, zero, zero, one);
    filter.addHandleParameter(String("diameter"), 1, &diameter, zero, one);
    filter.addHandleParameter(String("activated"), 1, one, zero, one);
}

namespace {

const float kWeights[5][5] = {
    {1.0f},
    {0.5f, 0.25f},
    {0.375f, 0.25f, 0.0625f},
    {0.3125f, 0.234375f, 0.09375f, 0.015625f},
    {0.2734375f, 0.21875f, 0.109375f, 0.03125f, 0.00390625f},
};

}  // namespace

BinomialKernel::BinomialKernel(int32_t radius) : _radius(radius) {
    if (radius < 0 || radius > 4) {
        LUMO_FAIL("false");
        _radius = 0;
    }
}

float BinomialKernel::operator()(int32_t offset) const {
    if (std::abs(offset) > _radius) {
        LUMO_FAIL("size_t(std::abs(index)) <= getRadius()");
        return 0.0f;
    }
    return kWeights[_radius][std::abs(offset)];
}

int32_t BinomialKernel::radiusFor(int32_t w, int32_t h) {
    const int64_t s = std::llabs(int64_t(w)) + std::llabs(int64_t(h));
    return s > 4096 ? 4 : s > 2048 ? 3 : s > 1024 ? 2 : s > 512 ? 1 : 0;
}

}  // namespace lumo::kelda
