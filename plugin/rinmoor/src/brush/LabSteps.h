#pragma once

#include "plugin/rinmoor/src/kernel/Components.h"

// Red, green, blue to the pipeline's integer opponent space (L, a, b, a and b centred on
// 32767 and not clamped) and back. No parameters, no margin.
class cRGB2LAB : public KERNEL::cPipe {
public:
    void GetParameters(KERNEL::__cFilterComponent__*) override {}
    void GetPlus(KERNEL::tPlus&) override {}
    void InitState() override {}
    void filter(KERNEL::cPixelBlock* in, KERNEL::cPixelBlock* out) override;
};

class cLAB2RGB : public KERNEL::cPipe {
public:
    void GetParameters(KERNEL::__cFilterComponent__*) override {}
    void GetPlus(KERNEL::tPlus&) override {}
    void InitState() override {}
    void filter(KERNEL::cPixelBlock* in, KERNEL::cPixelBlock* out) override;
};
