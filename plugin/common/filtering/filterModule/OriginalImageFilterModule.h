#pragma once

#include "filtering/Filter.h"
#include "filtermodule/FilterModel.h"
#include "filtermodule/gui/BaseFilterModule.h"
#include "filters/CombinedFilter.h"

namespace lumo::plugin_common {

// A combined filter whose result is its input "inputImage" itself: the same size, format and
// tiles. Its inner graph is one dummy CPU filter, the result filter every combined filter
// needs.
class OriginalImageFilter : public filtering::CombinedFilter {
public:
    OriginalImageFilter();
    ~OriginalImageFilter() override;

private:
    filtering::SharedFilter _inner;
};

// The original-image filter as a model without parameters; its one source is "inputImage".
class OriginalImageModel : public filtermodule::FilterModel {
public:
    OriginalImageModel();
    ~OriginalImageModel() override;
};

// The unfiltered image as a module of a filter list. It carries the identifier it is
// registered under, "OriginalImageFilter", so a stored list names it and restores it.
class OriginalImageFilterModule : public filtermodule::BaseFilterModule {
public:
    static const char* const kIdentifier;

    OriginalImageFilterModule();
    ~OriginalImageFilterModule() override;
};

}  // namespace lumo::plugin_common
