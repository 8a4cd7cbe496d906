#pragma once

#include "classic/plugin/FilterObject.h"
#include "plugin/keswick/engine/ksw3Records.h"

// Everything the sharpening kernels need from the user's parameters for one scale: one
// record per part of the engine, read-only while bands are filtered. It owns none of
// the local-contrast buffers it points to (they are the stored parameters' own).
class KSW3FilterData : public FilterData {
public:
    explicit KSW3FilterData(int scaleDenominator = 1);

    // Every field 0, except the points' colours, which are -1 (no colour).
    void Init();

    int32_t displayMode;  // 0 result, 1 inking, 2 overlay, 3 mask; others as 0
    keswick::ksw3_RPSParams rps;
    keswick::ksw3_CSParams cs;
    keswick::ksw3_OSParams os;
    keswick::ksw3_OSHistogram osHistogram;
    keswick::ksw3_UIParams ui;
    keswick::ksw3_CSLSCParams lsc;
    float masterStrength;

    wxDECLARE_DYNAMIC_CLASS(KSW3FilterData);
};
