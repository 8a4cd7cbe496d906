/*
 * Puts two models around a newly built merge graph and turns their changes into float parameters
 * on it. The developer model writes parameters by name through one private setter. The release
 * model registers a chosen set of the graph's parameters for display and adjusts how they are
 * shown; its reference exposure is an integer parameter whose callback writes to the graph. Both
 * the developer setters and that callback go through the same helper, which takes the filter's
 * write lock.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/merge/ExposureCombineFilterModels.h"

#include <string>

#include "filtermodule/Parameter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/KeldaFilteringUtils.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/ExposureCombineFilter.h"

namespace lumo::kelda {

using filtermodule::ParameterBase;
using filtermodule::ParameterDescription;
using String = filtering::FilterData::String;

namespace {

// The lock covers a single assignment, so two calls in a row are not one atomic change.
void setUnderWriteLock(const filtering::SharedFilter& filter, const char* name, float value) {
    const auto writer = filter->writeLock();
    writer->setParameter(filtering::FilterData::String(name), value);
}

// Decimals, a display factor of 1 and the unit, in place of the percent display.
void showPlain(ParameterBase* parameter, int32_t decimals, const char* unit) {
    // The parameter may be null, in which case there is nothing to adjust. Only the display
    // changes: with a factor of 1, a stored 0.5 reads 0.5 and not 50.
    if (parameter) {
        parameter->uiinfo().decimals = decimals;
        parameter->uiinfo().displayScale = 1.0f;
        parameter->uiinfo().unit = String(unit);
    }
}

}  // namespace

DevExposureCombineFilterModel::DevExposureCombineFilterModel(
    const ExposureCombineParametersPtr& parameters)
    : FilterModel(ExposureCombineFilter::create(parameters), true), _parameters(parameters) {}

DevExposureCombineFilterModel::~DevExposureCombineFilterModel() = default;

void DevExposureCombineFilterModel::set(const char* name, float value) {
    setUnderWriteLock(getFilter(), name, value);
}

void DevExposureCombineFilterModel::setReferenceExposureIndex(int index) {
    set("referenceExposureIndex", float(index));
}

void DevExposureCombineFilterModel::setDisplayedSourceIndex(int index) {
    set("displayedSourceIndex", float(index));
}

void DevExposureCombineFilterModel::setDisplayMode(uint32_t mode) {
    // The argument is unsigned, so a caller's -1 arrives as a huge number and is dropped as well.
    if (mode <= 7) {
        set("displayMode", float(mode));
    }
}

RetailExposureCombineFilterModel::RetailExposureCombineFilterModel(
    const ExposureCombineParametersPtr& parameters)
    : FilterModel(ExposureCombineFilter::create(parameters), true), _parameters(parameters) {
    showPlain(addFilterParameter(String("exposureValue"), String("Exposure"), String()), 2, "EV");
    if (ParameterBase* ghost = addFilterParameter(String("antiGhostingEnabled"),
                                                  String("Ghost Reduction"), String())) {
        ghost->uiinfo().label = String("Ghost Reduction");
        // The choices must already exist, off first: the order matches applyParameters, which
        // writes 0 for off and 1 for on.
        ghost->uiinfo().entries.at(0).label = String("Off");
        ghost->uiinfo().entries.at(1).label = String("On");
    }
    ParameterDescription reference;
    reference.label = String("Reference exposure");
    // One choice per exposure, with the zero-based index as both label and value; three exposures
    // give 0, 1 and 2.
    const int32_t n = int32_t(parameters->_exposureValues.size());
    for (int32_t i = 0; i < n; ++i) {
        reference.entries.emplace_back(String(std::to_string(i)), String(), String(), float(i));
    }
    // The callback captures this handle by value and not the model, so it keeps its own hold on
    // the filter.
    const filtering::SharedFilter filter = getFilter();
    addIntParameter(String("referenceExposureIndex"),
                    util::Function1<void, int>([filter](int index) {
                        setUnderWriteLock(filter, "referenceExposureIndex", float(index));
                    }),
                    parameters->_referenceExposureIndex, reference);
    // These go by the graph's outer names, so an edit reaches the response, the merge and every
    // mask through the mappings.
    for (int32_t i = 0; i < n; ++i) {
        addFilterParameter(KeldaFilteringUtils::expEvParamName(uint64_t(i)),
                           String("Exposure Value " + std::to_string(i)), String());
    }
    showPlain(addFilterParameter(String("antiGhostingStrength"),
                                 String("Ghost reduction (0=low, 1=high)"), String()),
              1, "");
}

RetailExposureCombineFilterModel::~RetailExposureCombineFilterModel() = default;

}  // namespace lumo::kelda
