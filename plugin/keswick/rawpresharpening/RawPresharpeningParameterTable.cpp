/*
 * Writes the raw pre-sharpening defaults into a parameter store, and does nothing if the record or
 * the store is null.
 */
#include "plugin/keswick/rawpresharpening/RawPresharpeningParameterTable.h"

#include "plugin/keswick/app/ParameterTable.h"

namespace rawpresharpening {

void initParameters(const FilterRecord* record, DynamicParametersCommon* store) {
    if (!record || !store) {
        return;
    }
    const wxString raw = "KSW_3_0.RawPresharpening.";
    initColourRanges(record, store, "RawPresharpening");
    // The filter record computed from these defaults holds 0.5 for both strength and edge balance.
    store->SetIntParam(raw + "StrengthSlider", 50, true);
    store->SetIntParam(raw + "EdgeBalanceSlider", 0, true);
    store->SetIntParam(raw + "method", 0, true);
    initSelectionState(store, "RawPresharpening");
}

}  // namespace rawpresharpening
