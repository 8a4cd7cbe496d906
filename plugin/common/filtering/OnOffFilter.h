#pragma once

#include "filters/CombinedFilter.h"

namespace lumo::plugin_common {

// The switch of a filter module: passes "inputImage" (the image before the module) through
// while "DisableFilter" or "DisableFilterDueToInking" is set (any value but 0, a NaN
// included), and "processedImage" (the module's result) otherwise. It never computes pixels.
class OnOffFilter : public lumo::filtering::CombinedFilter {
public:
    static const char* const DISABLE_FILTER;
    static const char* const DISABLE_FILTER_DUE_TO_INKING;

    OnOffFilter();
    ~OnOffFilter() override;

    void parameterChanged(int32_t pidx) override;

private:
    // The inner result that a combined filter needs; its tiles are never asked for.
    lumo::filtering::SharedFilter _neverRunningFilter;
};

}  // namespace lumo::plugin_common
