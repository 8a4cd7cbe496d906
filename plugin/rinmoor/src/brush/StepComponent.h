#pragma once

#include <cstdint>
#include <list>

#include "plugin/rinmoor/src/kernel/Components.h"

namespace KERNEL {
class cHost;
}
namespace GUI {
class cGUIObject;
}
class cTranslator;
class cHistogramComponent;

// A pipeline component that knows the plug-in host.
class cControllComponent : public KERNEL::cPipe {
public:
    explicit cControllComponent(KERNEL::cHost* host) : host(host) {}
    // Appends the integer arguments of every "%d" of the format to the connection list.
    void connect(const char* format, ...);
    void InitState() override {}

protected:
    void* first = nullptr;
    void* second = nullptr;
    KERNEL::cHost* host;
    std::list<std::intptr_t> connections;
};

// A denoise or finishing step: its mode (0 = off, the pipe passes its input through) is its
// last script parameter, after the step's own P1 ... Pn. Carries the denoisers of Step 2.
class cStepComponent : public cControllComponent {
public:
    cStepComponent(KERNEL::cHost* host, GUI::cGUIObject* gui, cTranslator*)
        : cControllComponent(host), gui(gui) {}
    void GetParameters(KERNEL::__cFilterComponent__* component) override;
    bool On() override { return mode != 0; }

    int mode = 0;

    // Mask-guided smoothing of L with a per-cell budget of steps towards the blur.
    static void BigDenoiser(KERNEL::cPixelBlock* in, KERNEL::cPixelBlock* out, int r1, int k,
                            int e1, int br, int r2, int e2, int lim2, int K, int type);
    // One level of an undecimated Laplace pyramid at tap spacing s: in keeps the detail
    // offset by 32000 in channel 0, out receives the low pass.
    static void DifferentiatePyramid(int s, KERNEL::cPixelBlock* in, KERNEL::cPixelBlock* out);
    static void LaplacePyramidDenoise4(int t1, int t2, int t3, int view, KERNEL::cPixelBlock* in,
                                       KERNEL::cPixelBlock* out);
    static void LaplacePyramidDenoise16(int t1, int t2, int t3, int t4, int t5, int view,
                                        KERNEL::cPixelBlock* in, KERNEL::cPixelBlock* out);
    // The stretch every pyramid threshold takes before use.
    static int Stretch(int t);

protected:
    // Registers the step's parameters P1 ... Pn, unnamed and scripted, then the mode.
    void RegisterAll(KERNEL::__cFilterComponent__* component, int* parameters, int count);

private:
    std::list<void*> unused;
    GUI::cGUIObject* gui;
};
