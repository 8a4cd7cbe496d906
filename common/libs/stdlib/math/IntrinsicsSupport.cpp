#include "common/libs/stdlib/math/IntrinsicsSupport.h"

#include <cpuid.h>

#include "common/libs/stdlib/debug/Log.h"

namespace lumo::math {

namespace {

constexpr uint32_t kEdxSse2 = 1u << 26;
constexpr uint32_t kEcxSse41 = 1u << 19;
constexpr uint32_t kEcxOsxsave = 1u << 27;
constexpr uint32_t kEcxAvx = 1u << 28;
constexpr uint64_t kXcr0SseAndYmm = 0x6;

// XGETBV exists only when OSXSAVE is reported; the caller checks that first.
uint64_t readXcr0() {
    uint32_t low = 0;
    uint32_t high = 0;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return (uint64_t(high) << 32) | low;
}

const char* yesNo(bool value) {
    return value ? "yes" : "no";
}

util::SharedPtr<IntrinsicsSupport> createTested() {
    util::SharedPtr<IntrinsicsSupport> record(new IntrinsicsSupport());
    LUMO_LOGF(INFO, "Test for availability of SSE/AVX in 64 bit code");
    unsigned int eax = 0;
    unsigned int ebx = 0;
    unsigned int ecx = 0;
    unsigned int edx = 0;
    if (__get_cpuid_count(1, 0, &eax, &ebx, &ecx, &edx)) {
        record->detect(ecx, edx, (ecx & kEcxOsxsave) ? readXcr0() : 0);
    }
    LUMO_LOGF(INFO, "The cpu supports the following SIMD instructions:");
    LUMO_LOGF(INFO, "  SSE2: %*,  SSE4.1: %*,  AVX: %*") % yesNo(record->_sse2) %
        yesNo(record->_sse41) % yesNo(record->_avx);
    return record;
}

}  // namespace

util::SharedPtr<IntrinsicsSupport> IntrinsicsSupport::getInstance() {
    static const util::SharedPtr<IntrinsicsSupport> s_intrinsicsSupport = createTested();
    return s_intrinsicsSupport;
}

void IntrinsicsSupport::detect(uint32_t ecx, uint32_t edx, uint64_t xcr0) {
    _sse2 = (edx & kEdxSse2) != 0;
    _sse41 = (ecx & kEcxSse41) != 0;
    const bool osSavesYmm = (ecx & kEcxOsxsave) && (xcr0 & kXcr0SseAndYmm) == kXcr0SseAndYmm;
    _avx = (ecx & kEcxAvx) && osSavesYmm;
}

void IntrinsicsSupport::setSimdLevel(int simdLevel) {
    if (!(simdLevel >= -1 && simdLevel <= 3)) {
        LUMO_FAIL("simdLevel >= -1 && simdLevel <= 3");
        return;
    }
    switch (simdLevel) {
        case -1:
            _simdLevel0 = _simdLevel1 = _simdLevel2 = _simdLevel3 = false;
            break;
        case 0:
            _simdLevel0 = true;
            break;
        case 1:
            _simdLevel1 = true;
            break;
        case 2:
            _simdLevel2 = true;
            break;
        default:
            _simdLevel3 = true;
            break;
    }
}

IntrinsicsSupport::SimdPath IntrinsicsSupport::simdPath() const {
    if (!_simdLevel0 && !_simdLevel1 && !_simdLevel2 && _avx) {
        return PathAvx;
    }
    if (!_simdLevel0 && !_simdLevel1 && _sse41) {
        return PathSse41;
    }
    return useSse2() ? PathSse2 : PathPlain;
}

}  // namespace lumo::math
