#pragma once

#include "plugin/rinmoor/src/brush/Filter.h"

class cStepComponent;
class cRGB32FilterAction;

// The filter class of the brush filters: no window, every tile through
// Step4 < Step3 < cLAB2RGB < Step2 < Step1 < cRGB2LAB < input.
class cHiddenFilter : public cFilter {
public:
    cHiddenFilter() = default;
    ~cHiddenFilter() override;

    void Prepare() override;
    cFilterAction* FilterOperation() override;
    cFilterAction* PrefilterOperation() override { return nullptr; }
    wxWindow* GetMainWindow(bool*) override { return nullptr; }
    void CreateSteps();

    // The build's steps, made with the build's modes.
    virtual cStepComponent* Step1() = 0;
    virtual cStepComponent* Step2() = 0;
    virtual cStepComponent* Step3() = 0;
    virtual cStepComponent* Step4() = 0;

    cStepComponent* Steps(int index) const { return steps[index]; }

private:
    cStepComponent* steps[4] = {nullptr, nullptr, nullptr, nullptr};
    cRGB32FilterAction* action = nullptr;
};

// Says that the effect goes to the active layer since the player could not make a separate
// one; this build has no window for it, so it goes to the error output.
void ShowCreateLayerError(FilterRecord* record);
