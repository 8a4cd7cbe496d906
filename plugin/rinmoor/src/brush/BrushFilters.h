#pragma once

#include "plugin/rinmoor/src/brush/HiddenFilter.h"
#include "plugin/rinmoor/src/brush/PhotoshopPluginHost.h"
#include "plugin/rinmoor/src/brush/Step1.h"
#include "plugin/rinmoor/src/brush/Step2.h"
#include "plugin/rinmoor/src/brush/Steps34.h"

// The six builds differ only in the modes their factories give the first two steps.
template <int kStep1Mode, int kStep2Mode>
class cBrushFilter : public cHiddenFilter {
public:
    cStepComponent* Step1() override { return Make<cStep1>(kStep1Mode); }
    cStepComponent* Step2() override { return Make<cStep2>(kStep2Mode); }
    cStepComponent* Step3() override { return Make<cStep3>(0); }
    cStepComponent* Step4() override { return Make<cStep4>(0); }

private:
    template <typename Step>
    cStepComponent* Make(int mode) {
        auto* step = new Step(nullptr, static_cast<KERNEL::cHost*>(Host()), nullptr, nullptr);
        step->mode = mode;
        return step;
    }
};

class cRinmoorHotPixels : public cBrushFilter<103, 103> {};
class cRinmoorStrongNoise : public cBrushFilter<106, 106> {};
class cRinmoorSky : public cBrushFilter<102, 102> {};
class cRinmoorShadows : public cBrushFilter<0, 104> {};
class cRinmoorBackground : public cBrushFilter<0, 101> {};
class cRinmoorFineStructures : public cBrushFilter<107, 107> {};
