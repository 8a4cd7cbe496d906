/*
 * Covers how raw processor feature bits become SIMD flags, how a numeric setting limits the code
 * path chosen from them, and how the process-wide record is created. The detection test feeds
 * made-up register values to detect(), and the setting tests fill the flags through processor(),
 * so neither depends on the machine running them. The last two tests go through getInstance(),
 * whose record describes the real processor and is shared by the whole process.
 */
#include "common/libs/stdlib/math/IntrinsicsSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/libs/stdlib/tests/util/Reports.h"

using lumo::math::IntrinsicsSupport;

namespace {

constexpr uint32_t kSse2 = 1u << 26;  // EDX
// This bit and the two below belong to ECX, so they must go into the first argument of detect(),
// not the second.
constexpr uint32_t kSse41 = 1u << 19;
constexpr uint32_t kOsxsave = 1u << 27;
constexpr uint32_t kAvx = 1u << 28;

// Sets the flags directly, bypassing detect(), so that feature mixes the host may not have can be
// tried.
IntrinsicsSupport processor(bool sse2, bool sse41, bool avx) {
    IntrinsicsSupport record;
    record._sse2 = sse2;
    record._sse41 = sse41;
    record._avx = avx;
    return record;
}

}  // namespace

TEST(IntrinsicsSupportTest, AvxNeedsTheOperatingSystemToSaveTheYmmState) {
    struct Case {
        uint32_t ecx;
        uint32_t edx;
        uint64_t xcr0;
        bool sse2, sse41, avx;
    };
    // Bits 1 and 2 of xcr0 mark the SSE and YMM state as enabled. AVX needs both, so 0x3 and 0x4
    // each fail and 0x7 passes, provided the AVX and OSXSAVE bits are set as well.
    const Case cases[] = {
        {0, 0, 0, false, false, false},
        {kSse41, kSse2, 0, true, true, false},
        {kAvx, kSse2, 0x7, true, false, false},             // no OSXSAVE: xgetbv is off limits
        {kAvx | kOsxsave, kSse2, 0x3, true, false, false},  // YMM state not enabled
        {kAvx | kOsxsave, kSse2, 0x4, true, false, false},  // SSE state not enabled
        {kAvx | kOsxsave | kSse41, kSse2, 0x7, true, true, true},  // x87, SSE and YMM
        {kOsxsave, 0, 0x7, false, false, false},                   // OSXSAVE alone is not AVX
    };
    for (const Case& c : cases) {
        IntrinsicsSupport record;
        record.detect(c.ecx, c.edx, c.xcr0);
        SCOPED_TRACE(testing::Message() << std::hex << "ecx " << c.ecx << " xcr0 " << c.xcr0);
        EXPECT_EQ(c.sse2, record._sse2);
        EXPECT_EQ(c.sse41, record._sse41);
        EXPECT_EQ(c.avx, record._avx);
    }
}

TEST(IntrinsicsSupportTest, TheSettingLimitsTheChosenPath) {
    struct Case {
        bool sse41, avx;
        int setting;
        IntrinsicsSupport::SimdPath path;
        // Expected result of useSse2(), which stays true when a higher path is chosen and is false
        // just for the plain one.
        bool sse2Only;
    };
    // The setting is an upper limit, not a demand: 3 without SSE4.1 and AVX still ends at
    // PathSse2, and -1 sets no limit. The last row shows that AVX is chosen on its own flag, even
    // when SSE4.1 is absent.
    const Case cases[] = {
        {true, true, -1, IntrinsicsSupport::PathAvx, true},
        {true, true, 3, IntrinsicsSupport::PathAvx, true},
        {true, true, 2, IntrinsicsSupport::PathSse41, true},
        {true, true, 1, IntrinsicsSupport::PathSse2, true},
        {true, true, 0, IntrinsicsSupport::PathPlain, false},
        {false, false, 3, IntrinsicsSupport::PathSse2, true},
        {false, false, 2, IntrinsicsSupport::PathSse2, true},
        {false, true, -1, IntrinsicsSupport::PathAvx, true},
    };
    for (const Case& c : cases) {
        IntrinsicsSupport record = processor(true, c.sse41, c.avx);
        record.setSimdLevel(c.setting);
        SCOPED_TRACE(testing::Message() << "setting " << c.setting << " sse41 " << c.sse41);
        EXPECT_EQ(c.path, record.simdPath());
        EXPECT_EQ(c.sse2Only, record.useSse2());
    }
    EXPECT_EQ(IntrinsicsSupport::PathPlain, processor(false, false, false).simdPath());
}

TEST(IntrinsicsSupportTest, SettingsOnlyAddTheirOwnLimitAndMinusOneClearsAll) {
    IntrinsicsSupport record = processor(true, true, true);
    // Limits accumulate: adding 3 does not lift the earlier 1, so the lowest one decides and the
    // path stays at SSE2.
    record.setSimdLevel(1);
    record.setSimdLevel(3);
    EXPECT_TRUE(record._simdLevel1);
    EXPECT_TRUE(record._simdLevel3);
    EXPECT_EQ(IntrinsicsSupport::PathSse2, record.simdPath());

    {
        LogCapture capture;
        // Values outside -1 to 3 are reported and leave the flags as they were, so levels 1 and 3
        // are still set afterwards.
        record.setSimdLevel(5);
        record.setSimdLevel(-2);
        EXPECT_EQ(2, countReports(capture, "simdLevel >= -1 && simdLevel <= 3"));
    }
    EXPECT_FALSE(record._simdLevel0);
    EXPECT_TRUE(record._simdLevel1);
    EXPECT_FALSE(record._simdLevel2);
    EXPECT_TRUE(record._simdLevel3);

    record.setSimdLevel(-1);
    EXPECT_FALSE(record._simdLevel1 || record._simdLevel3);
    EXPECT_EQ(IntrinsicsSupport::PathAvx, record.simdPath());
}

TEST(IntrinsicsSupportTest, TheProcessRecordAgreesWithTheCompilersOwnTest) {
    const lumo::util::SharedPtr<IntrinsicsSupport> record = IntrinsicsSupport::getInstance();
    ASSERT_TRUE(record);
    // Comparing the raw pointers shows that both calls hand out one object, not two equal ones.
    EXPECT_EQ(record.get(), IntrinsicsSupport::getInstance().get());
    // The compiler's test also asks whether the operating system saves the YMM state.
    EXPECT_EQ(bool(__builtin_cpu_supports("avx")), record->_avx);
    EXPECT_EQ(bool(__builtin_cpu_supports("sse4.1")), record->_sse41);
    EXPECT_EQ(bool(__builtin_cpu_supports("sse2")), record->_sse2);
}

// In a child process, so that this is the process's first use of the record.
TEST(IntrinsicsSupportTest, TheTestIsLoggedOnceAtTheFirstUse) {
    // The threadsafe style runs the test binary afresh for the child. A plain fork would inherit a
    // record already created by an earlier test, and nothing would be logged.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The verdict travels through the exit code, because expectations failing inside the child
    // would not be counted in the parent. Exactly three lines after two calls means that the
    // second call logs nothing.
    EXPECT_EXIT(
        {
            LogCapture capture;
            IntrinsicsSupport::getInstance();
            IntrinsicsSupport::getInstance();
            const bool ok =
                capture.lines.size() == 3 &&
                capture.lines[0].text == "Test for availability of SSE/AVX in 64 bit code" &&
                capture.lines[1].text == "The cpu supports the following SIMD instructions:" &&
                capture.lines[2].text.find("  SSE2: ") == 0 &&
                capture.lines[2].text.find(",  SSE4.1: ") != std::string::npos &&
                capture.lines[2].text.find(",  AVX: ") != std::string::npos;
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
