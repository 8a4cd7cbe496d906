#pragma once

#include "plugin/rinmoor/src/brush/StepComponent.h"

// The first denoise step, on L, a, b: a colour median on a and b whose change can be capped,
// in some modes with a smoothing of the 8 x 8 block edges of L and a lift of bright detail.
class cStep1 : public cStepComponent {
public:
    cStep1(cHistogramComponent* histogram, KERNEL::cHost* host, GUI::cGUIObject* gui,
           cTranslator* translator)
        : cStepComponent(host, gui, translator), histogram(histogram) {}
    void GetParameters(KERNEL::__cFilterComponent__* component) override {
        RegisterAll(component, P, 6);
    }
    void GetPlus(KERNEL::tPlus& plus) override { plus = KERNEL::tPlus{10, 10}; }
    void filter(KERNEL::cPixelBlock* in, KERNEL::cPixelBlock* out) override;

    // P1 ... P6: radii of modes 1 and 2, mode 2's cap, smoothing strength, mode 4's radius,
    // mode 3's preset.
    int P[6] = {4, 5, 75, 100, 4, 0};

private:
    cHistogramComponent* histogram;
};
