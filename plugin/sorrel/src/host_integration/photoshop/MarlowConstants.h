#pragma once

#include "common/libs/stdlib/util/Function.h"
#include "plugin/common/host_integration/photoshop/BasePluginConstantsStore.h"

namespace lumo::sorrel {

// The film product's answers about itself.
const photoshop::ProductConstants& marlowConstants();

// Hands a progress report to the main thread without waiting: on the main thread `report` runs
// at once (an empty one is skipped); elsewhere a copy of it and of `value` is posted.
void callOnMainThread(util::Function1<void, double> report, double value);

}  // namespace lumo::sorrel
