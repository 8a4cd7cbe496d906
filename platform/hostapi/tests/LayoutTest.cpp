#include <gtest/gtest.h>

#include <cstddef>

#include "platform/hostapi/Entry.h"

extern "C" int orvaneHostapiCompiledAsC(void);

namespace {

TEST(HostApiLayout, CAndCppAgreeOnTheRecord) {
    EXPECT_EQ(orvaneHostapiCompiledAsC(), static_cast<int>(sizeof(FilterRecord)));
}

TEST(HostApiLayout, FixedSizesAndOrders) {
    EXPECT_EQ(sizeof(ColorServicesInfo), 56u);
    EXPECT_EQ(offsetof(ColorServicesInfo, colorComponents), 32u);
}

TEST(HostApiLayout, FourCharacterCodes) {
    EXPECT_EQ(kPhotoshopSignature, 0x3842494Du);
    EXPECT_EQ(typeChar, 0x54455854u);
    EXPECT_EQ(ORVANE_FOUR_CC('d', 'R', 'e', 's'), 0x64526573u);
}

}  // namespace
