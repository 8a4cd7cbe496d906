/*
 * Puts the filter record into a defined starting state; construction runs Init, and Init can run
 * again to reuse the record.
 */
#include "plugin/keswick/filter/KSW3FilterData.h"

#include <cstring>

wxIMPLEMENT_DYNAMIC_CLASS(KSW3FilterData, FilterData);

KSW3FilterData::KSW3FilterData(int scaleDenominator) : FilterData(scaleDenominator) {
    Init();
}

void KSW3FilterData::Init() {
    displayMode = 0;
    std::memset(&rps, 0, sizeof rps);
    std::memset(&cs, 0, sizeof cs);
    std::memset(&os, 0, sizeof os);
    std::memset(&osHistogram, 0, sizeof osHistogram);
    std::memset(&ui, 0, sizeof ui);
    std::memset(&lsc, 0, sizeof lsc);
    masterStrength = 0.0f;
    // Has to follow the memset calls, which would turn the -1 marks back into 0.
    for (keswick::ksw3_CSControlPoint& p : cs.points) {
        p.colourY = p.colourCb = p.colourCr = -1.0f;
    }
    for (keswick::ksw3_UISelectionPoint& p : ui.points) {
        p.colourY = p.colourCb = p.colourCr = -1.0f;
    }
}
