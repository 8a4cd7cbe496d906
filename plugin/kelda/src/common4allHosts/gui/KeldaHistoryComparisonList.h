#pragma once

#include "plugin/common/base/app/BaseHistoryComparisonList.h"

// Tessel's comparison states: the framework's list, whose initial state leaves the start
// state's name to the product (the tone-mapping module would otherwise name it).
class KeldaHistoryComparisonList : public lumo::plugin_common::BaseHistoryComparisonList {
public:
    void initFirstEntry() override { recordFirstState(); }
};
