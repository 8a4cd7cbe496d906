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
// one: a warning box with a do-not-show-again choice inside the toolkit a bundle's Prepare
// starts; the error output where no toolkit runs (the filter driven in process).
void ShowCreateLayerError(FilterRecord* record);
