#pragma once

#include "plugin/rinmoor/src/brush/StepComponent.h"

// The second denoise step, mostly on L: nine legacy denoisers (modes 1 to 9) and nine fixed
// presets (100 to 108), which give each brush filter its character.
class cStep2 : public cStepComponent {
public:
    cStep2(cHistogramComponent* histogram, KERNEL::cHost* host, GUI::cGUIObject* gui,
           cTranslator* translator)
        : cStepComponent(host, gui, translator), histogram(histogram) {}
    void GetParameters(KERNEL::__cFilterComponent__* component) override {
        RegisterAll(component, P, 16);
    }
    // 20 pixels, 30 for the wide blur of mode 108, and 32 for the five-level pyramid, whose
    // taps reach 31 pixels: tiles are then exact.
    void GetPlus(KERNEL::tPlus& plus) override {
        bool fiveLevels = mode == 102 || mode == 106 || (mode == 9 && P[15] == 3);
        int margin = mode == 108 ? 30 : fiveLevels ? 32 : 20;
        plus = KERNEL::tPlus{margin, margin};
    }
    void filter(KERNEL::cPixelBlock* in, KERNEL::cPixelBlock* out) override;

    int P[16] = {55, 70, 1, 8, 2, 5, 50, 15, 70, 0, 100, 100, 40, 50, 70, 0};

private:
    void Legacy(KERNEL::cPixelBlock* in, KERNEL::cPixelBlock* out);
    void Preset(KERNEL::cPixelBlock* in, KERNEL::cPixelBlock* out);
    cHistogramComponent* histogram;
};
