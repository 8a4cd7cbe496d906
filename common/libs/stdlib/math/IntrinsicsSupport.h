#pragma once

#include <cstdint>

#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo::math {

// What the processor offers for hand-vectorised kernels, tested once per process, and the
// upper limit that the developer setting "useSimdInstructions" may impose. Filter tasks read
// the record without a lock; only the start-up writes the limits, before any filter runs.
class IntrinsicsSupport {
public:
    enum SimdPath { PathPlain, PathSse2, PathSse41, PathAvx };

    bool _avx = false;
    bool _sse41 = false;
    bool _sse2 = false;
    bool _simdLevel0 = false;  // no vector code at all
    bool _simdLevel1 = false;  // at most SSE2
    bool _simdLevel2 = false;  // at most SSE4.1
    bool _simdLevel3 = false;  // at most AVX

    // The process-wide record, created and tested on the first call from any thread.
    static util::SharedPtr<IntrinsicsSupport> getInstance();

    // Fills the three processor flags from the identification leaf 1 registers and the
    // extended control register XCR0. AVX counts only when the operating system saves the YMM
    // state (OSXSAVE set and XCR0 enabling both the SSE and the AVX state); without it the
    // first AVX instruction faults. `xcr0` is only looked at when OSXSAVE is set.
    void detect(uint32_t ecx, uint32_t edx, uint64_t xcr0);

    // Applies the setting: 0 to 3 set their own limit field, -1 clears all four, anything
    // else is reported and changes nothing.
    void setSimdLevel(int simdLevel);

    // The kernel that a task with AVX, SSE4.1, SSE2 and plain variants runs.
    SimdPath simdPath() const;
    // The choice of kernels that exist only as SSE2 and plain code.
    bool useSse2() const { return !_simdLevel0 && _sse2; }
};

}  // namespace lumo::math
