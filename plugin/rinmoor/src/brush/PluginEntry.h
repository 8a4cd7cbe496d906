#pragma once

#include "platform/hostapi/FilterRecord.h"

// What the bundles' exported entry does: About does nothing; every other selector goes to
// the filter object's dispatcher, -108 when there is none. Nothing thrown inside leaves it:
// the call then ends with -108 and the invocation's filter object is released.
void BrushPluginMain(int16 selector, FilterRecord* record, intptr_t* data, int16* result);
