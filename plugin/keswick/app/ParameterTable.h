#pragma once

#include "classic/params/DynamicParametersCommon.h"
#include "platform/hostapi/FilterRecord.h"

// Defines the output-sharpening application's parameter set in `store`, or resets it to the
// defaults: 29 parameters, the colour ranges' colours made for the colour mode of the
// record's image mode. Parameters of another kind under the same names are left, and so are
// parameters other parts of the application added. The control-point count ends without a
// bound control.
void initParameters(const FilterRecord* record, DynamicParametersCommon* store);

// The parts the applications' tables share, for "KSW_3_0.<section>." (record and store
// given). Pushed to their controls: three colour ranges (red, orange, blue, strength 100)
// in the colour mode of the record's image mode, then the raw pre-sharpening base strength
// (100).
void initColourRanges(const FilterRecord* record, DynamicParametersCommon* store,
                      const wxString& section);
// Not pushed: the brush switch (true), the control-point count (0, its control unbound) and
// the display choice (0).
void initSelectionState(DynamicParametersCommon* store, const wxString& section);
