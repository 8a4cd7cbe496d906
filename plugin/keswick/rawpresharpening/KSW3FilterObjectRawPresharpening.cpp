/*
 * Computes the raw pre-sharpening record from the parameter store and filters images with it.
 * CalculateFilterData has to run first: AddMargins and ApplyKSW3Filter only read the record it
 * filled.
 */
#include "plugin/keswick/rawpresharpening/KSW3FilterObjectRawPresharpening.h"

#include "plugin/keswick/engine/ksw3Drivers.h"
#include "plugin/keswick/engine/ksw3RawPresharpening.h"

using namespace keswick;

KSW3FilterObjectRawPresharpening::KSW3FilterObjectRawPresharpening(
    TileCache* cache, DynamicParametersCommon* parameters, const wxSize& imageSize,
    const wxRect& filterRect, int mode)
    : KSW3FilterObjectPreview(cache, parameters, imageSize, filterRect, mode, "RawPresharpening") {}

void KSW3FilterObjectRawPresharpening::CalculateFilterData(FilterData* data) {
    auto* record = dynamic_cast<KSW3FilterData*>(data);
    if (!record) {
        return;
    }
    // Done before the store is checked, so without a store the record holds its initial values and
    // nothing from an earlier calculation.
    record->Init();
    if (Store()) {
        CalculateFilterDataRPS(record);
        FillUIParams(record);
    }
}

// With method 0 and the effect on, a slider at 40 turns a master strength of 0.5 into 0.2; with
// method 1 or 2, or effect 0, it stays 0.5.
long KSW3FilterObjectRawPresharpening::StrengthPercent(long effect, long method) const {
    long strength = 100;
    if (method == 0 && effect != 0) {
        Store()->GetIntParam(Key("BaseEffectSlider"), &strength);
    }
    return strength;
}

void KSW3FilterObjectRawPresharpening::AddMargins(const KSW3FilterData& record,
                                                  const lbRect& wanted, lbRect* needed,
                                                  double scale) {
    if (ksw3_rpsGetRequiredRect4Filter(&record.rps, &wanted, needed, scale) != LB_ERROR_NONE) {
        *needed = wanted;
    }
}

lbError KSW3FilterObjectRawPresharpening::ApplyKSW3Filter(const KSW3FilterData* d,
                                                          const lbImage* in, double scale,
                                                          lbImage* out) {
    switch (d->displayMode) {
        case 2:
            return applyFilterRPSOverlay(&d->rps, &d->ui, d->masterStrength, in, scale, out);
        case 3:
            return applyFilterRPSMask(&d->rps, &d->ui, d->masterStrength, in, scale, out);
        // Modes 0 and 1 give the same sharpened image, and so does an unknown mode such as 7.
        default:
            return applyFilterRPS(&d->rps, &d->ui, d->masterStrength, in, scale, out);
    }
}
