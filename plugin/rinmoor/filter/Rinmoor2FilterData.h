#pragma once

#include "classic/plugin/FilterObject.h"
#include "plugin/rinmoor/engine/rinmoor2_engine.h"

// What the noise filter derives from its parameters for one scale: the profile's
// thresholds, the removal settings and the pre- and post-processing switches.
class Rinmoor2FilterData : public FilterData {
public:
    Rinmoor2FilterData();
    // `counts`: resolution levels of Y, Cb and Cr at this scale; null gives -1 each.
    Rinmoor2FilterData(int scaleDenominator, const int* counts);

    rinmoor2_Thresholds thresholds;
    rinmoor2_Profile profile;
    int resolutionCounts[3];
    int profileGeneration = 0;
    int appliedProfileRevision = 0;
    rinmoor2_UIParams removalSettings;
    double priorLuminanceAmount = 0.0;
    double priorChromaAmount = 0.0;
    bool removeJpegArtefacts = false;
    double edgePreservation = -1.0;
    int debandingFlags = 0;
    int debandingStrength = 0;

    wxDECLARE_DYNAMIC_CLASS(Rinmoor2FilterData);
};
