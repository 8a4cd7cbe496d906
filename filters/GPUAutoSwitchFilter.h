#pragma once

#include <atomic>

#include "filters/CombinedFilter.h"

namespace lumo {
namespace filtering {

// A combined filter over a CPU and a GPU implementation of the same filter, both fed the same
// inputs and every parameter; the implementation in use is the inner result. The GPU one is used
// when GPU filtering is available on this machine, switched on for the process and switched on
// for this filter. Every live switch filter is registered, so the process-wide switch reaches
// all of them.
class GPUAutoSwitchFilter : public CombinedFilter {
public:
    GPUAutoSwitchFilter(const SharedFilter& cpu, const SharedFilter& gpu, bool cacheTiles);
    ~GPUAutoSwitchFilter() override;

    // Makes the GPU or the CPU implementation the result; the caller holds this filter's
    // write lock or has not shared it yet.
    void switchImplementation(bool useGPU);
    // This filter's own switch; the GPU is used only while the process-wide switch is on too.
    // Takes the registry mutex and then this filter's write lock: the caller holds no lock of
    // this filter.
    void setGPUFiltering(bool on);
    bool usesGPUImplementation() const;

    static void setGPUFilteringGlobally(bool on);
    static bool isGPUFilteringEnabledGlobally();
    // Whether the renderer can run the GPU implementations; decided once a renderer exists, and
    // false while none does.
    static bool testGPUFilteringAvailability();
    static void setRequireOpenGL3(bool require);
    // Marks GPU filtering unavailable from now on and moves every live filter to its CPU side.
    static void disableGPUFiltering();
    // Back to the state a process starts in: the availability test pending, the process-wide
    // switch on, OpenGL 3 not required. For programs that run independent cases one after
    // another in one process; filters alive keep the side they use.
    static void resetProcessState();

protected:
    // Whether this filter should use its GPU side now. Called under this filter's write lock
    // (or before it is shared); the constructor asks only the switches themselves.
    virtual bool wantsGPU() const;

private:
    // Under the registry mutex: switches every registered filter to the side the switches ask
    // for, each under its write lock.
    static void switchAllUnlocked();

    SharedFilter _cpu;
    SharedFilter _gpu;
    std::atomic<bool> _localSwitch{true};
    std::atomic<bool> _usingGPU{false};
};

}  // namespace filtering
}  // namespace lumo
