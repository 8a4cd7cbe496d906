#pragma once

#include "plugin/rinmoor/src/brush/StepComponent.h"

// The finishing steps on R, G, B: five colour adjustments (Step 3) and five tone adjustments
// (Step 4). Every build makes them with mode 0, so they pass the tile through unless the
// parameter text switches them on.
class cStep3 : public cStepComponent {
public:
    cStep3(cHistogramComponent* histogram, KERNEL::cHost* host, GUI::cGUIObject* gui,
           cTranslator* translator)
        : cStepComponent(host, gui, translator), histogram(histogram) {}
    void GetParameters(KERNEL::__cFilterComponent__* component) override {
        RegisterAll(component, P, 18);
    }
    void GetPlus(KERNEL::tPlus&) override {}
    void filter(KERNEL::cPixelBlock* in, KERNEL::cPixelBlock* out) override;

    int P[18] = {20, 100, 100, 100, 100, 220, 180, 40, 100, 100, 220, 180, 40, 0, 50, 50, 50, 50};

private:
    cHistogramComponent* histogram;
};

class cStep4 : public cStepComponent {
public:
    cStep4(cHistogramComponent* histogram, KERNEL::cHost* host, GUI::cGUIObject* gui,
           cTranslator* translator)
        : cStepComponent(host, gui, translator), histogram(histogram) {}
    void GetParameters(KERNEL::__cFilterComponent__* component) override {
        RegisterAll(component, P, 14);
    }
    void GetPlus(KERNEL::tPlus&) override {}
    void filter(KERNEL::cPixelBlock* in, KERNEL::cPixelBlock* out) override;

    int P[14] = {0, 0, 0, 0, 0, 0, 0, 0, 100, 50, 50, 0, 50, 50};

private:
    cHistogramComponent* histogram;
};
