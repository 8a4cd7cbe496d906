#pragma once
// The merge graph behind the merge dialog's models: the developer model shows the graph as it
// is and sets its diagnostic parameters; the release model adds the few parameters the user
// sees (exposure, ghost reduction and its strength, the reference exposure, the exposure
// values), with their labels, units and choices. Both keep the parameter set the graph was
// built from.

#include <cstdint>

#include "filtermodule/FilterModel.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/ExposureCombineParameters.h"

namespace lumo::kelda {

class DevExposureCombineFilterModel : public filtermodule::FilterModel {
public:
    using String = filtering::FilterData::String;

    explicit DevExposureCombineFilterModel(const ExposureCombineParametersPtr& parameters);
    ~DevExposureCombineFilterModel() override;

    ExposureCombineParametersPtr parameters() const { return _parameters; }
    void setReferenceExposureIndex(int index);
    void setDisplayedSourceIndex(int index);
    // Modes 0 to 7; any other mode changes nothing.
    void setDisplayMode(uint32_t mode);

    // The response-curve catalogue is switched off: no curves.
    int32_t responseCurveCount() const { return 0; }
    const float* responseCurve(int32_t) const { return nullptr; }
    String responseCurveName(int32_t) const { return String("This_feature_is_disabled"); }

private:
    void set(const char* name, float value);

    ExposureCombineParametersPtr _parameters;
};

class RetailExposureCombineFilterModel : public filtermodule::FilterModel {
public:
    explicit RetailExposureCombineFilterModel(const ExposureCombineParametersPtr& parameters);
    ~RetailExposureCombineFilterModel() override;

    ExposureCombineParametersPtr parameters() const { return _parameters; }

private:
    ExposureCombineParametersPtr _parameters;
};

}  // namespace lumo::kelda
