#pragma once
// The slider values of the active control points as small float tables, one row per point in
// table order and one column per value; the rows after the last point hold the defaults. One
// template for the three groups: brightness changes, high-precision (exposure, detail,
// drama) and display values.

#include <array>
#include <cstddef>
#include <vector>

#include "filtering/GenericCPUFilter.h"

namespace lumo::kelda {

template <size_t N, class Derived>
class CPParameterValuesSetupBaseFilter : public filtering::GenericCPUFilter {
public:
    class ImageSource;
    class TaskBase;
    using Names = std::array<const char*, N>;

    explicit CPParameterValuesSetupBaseFilter(const Names& names);

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
    math::Vec2i resultSize(const std::vector<filtering::ImagePtr>& inputs) const override;

    const Names& names() const { return _names; }

private:
    Names _names;
};

class CPBrightnessChangesParameterValuesSetupFilter
    : public CPParameterValuesSetupBaseFilter<4, CPBrightnessChangesParameterValuesSetupFilter> {
public:
    CPBrightnessChangesParameterValuesSetupFilter();
    static filtering::SharedFilter create();
};

class CPHighPrecisionParameterValuesSetupFilter
    : public CPParameterValuesSetupBaseFilter<3, CPHighPrecisionParameterValuesSetupFilter> {
public:
    CPHighPrecisionParameterValuesSetupFilter();
    static filtering::SharedFilter create();
};

class CPDisplayParameterValuesSetupFilter
    : public CPParameterValuesSetupBaseFilter<4, CPDisplayParameterValuesSetupFilter> {
public:
    CPDisplayParameterValuesSetupFilter();
    static filtering::SharedFilter create();
};

}  // namespace lumo::kelda
