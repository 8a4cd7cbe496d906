#pragma once

#include "plugin/pellow/src/filtermodule/zuzFilter.h"

// The filter base of this module: a zuzFilter that carries the dispatch of a Filter
// call to the pixel variant the call's image depths and the implementation select.
class zuzFilterEx : public zuzFilter {
public:
    explicit zuzFilterEx(_lumoHost* host) : zuzFilter(host) {}

    // 83 when the depths fit no variant, otherwise the variant's status.
    template <class F, int N>
    static int32_t callFilter(F* filter, ZUZ_CALL_FILTER* call);
};
