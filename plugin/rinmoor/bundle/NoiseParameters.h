#pragma once

#include "platform/hostapi/FilterRecord.h"

class DynamicParametersCommon;

// Gives the noise filter's parameters their names, kinds and defaults (when
// `defineAll`) and prepares the set for a new run: the one-run flags go, the
// per-run counts and amounts start again, and the colour ranges' colours are
// brought into the image's colour mode.
void initParameters(bool defineAll, FilterRecord* record, DynamicParametersCommon* store);

// True when the store holds the parameter set's first-time definitions. A
// parameter block that held none of them could not be read.
bool holdsParameterSet(const DynamicParametersCommon* store);
