/*
 * Calls PluginMain directly against a fake host and checks what it leaves in the host's handles.
 * Selectors 1, 2 and 3 stand for parameters, prepare and start, and a test plays them in that
 * order, though prepare may also come first. Between two calls a test changes what the host hands
 * back, such as the descriptor or the parameter block, and the next selector has to react to it.
 * The state that survives from call to call is the data word, which holds the handle of the
 * plug-in's record, and the parameter handle in the host's record.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "classic/host/testing/FakeHost.h"
#include "classic/params/DynamicParametersExt.h"
#include "common/libs/stdlib-classic/testing/TestLogWriter.h"
#include "plugin/rinmoor/bundle/HostHandles.h"
#include "plugin/rinmoor/bundle/PluginMain.h"

namespace hosthandles_test {

// Keys of the descriptor items that prepare reads: the recorded result and the profile choice.
constexpr DescriptorKeyID kResult = 0x64526573;
constexpr DescriptorKeyID kProfile = 0x41754C64;

FakeHost::Item IntItem(DescriptorKeyID key, int32 value) {
    return FakeHost::Item{key, typeInteger, value, 0.0, std::string()};
}

// One plug-in session: the same host record and data word go into each selector, as a real host
// would pass them.
struct Call {
    FakeHost host;
    intptr_t data = 0;
    int16 result = 0;

    int16 play(short selector) {
        // Cleared first, so that the code returned is from this call and not left over from the
        // last.
        result = 0;
        PluginMain(selector, host.Record(), &data, &result);
        return result;
    }
    // Gives a snapshot of the record. It needs a selector that has created the handle, since it
    // reads sizeof(_Data) bytes from it.
    _Data record() {
        const std::string bytes = host.HandleBytes(reinterpret_cast<Handle>(data));
        _Data copy{};
        std::memcpy(&copy, bytes.data(), sizeof copy);
        return copy;
    }
};

TEST(HostHandlesTest, FirstPrepareCreatesClearedHandles) {
    Call call;
    // Prepare comes without a parameters call before it, so it has to create both handles itself.
    // The dialog flag then stays 0, whereas selector 1 sets it to 1.
    EXPECT_EQ(call.play(2), 0);
    ASSERT_NE(call.data, 0);
    EXPECT_EQ(call.host.HandleBytes(reinterpret_cast<Handle>(call.data)).size(), sizeof(_Data));
    ASSERT_NE(call.host.Record()->parameters, nullptr);
    const _Data data = call.record();
    EXPECT_EQ(data.showDialog, 0);
    EXPECT_EQ(data.dialogResult, 0);
    EXPECT_EQ(data.profileMode, 0);
    EXPECT_EQ(call.host.Record()->bufferSpace, 0);
    EXPECT_EQ(call.host.LockedHandles(), 0u);
    EXPECT_EQ(call.host.Violations(), 0);
}

TEST(HostHandlesTest, ParametersAsksForTheDialog) {
    Call call;
    EXPECT_EQ(call.play(1), 0);
    EXPECT_EQ(call.record().showDialog, 1);
}

TEST(HostHandlesTest, PlayedResultsMapIntoTheRecord) {
    struct Case {
        int32 played;
        uint8_t scripted;
        int32 result;
        bool layerError;
    };
    // Short codes 1 to 4 are translated and marked as scripted: 1 becomes 5102, 2 and 3 both
    // become 5103, and 4 becomes 5104. What sets 3 apart from 2 is the error flag in the parameter
    // block. Values outside the short codes, here 5104 and 0, pass unchanged and unmarked.
    const Case cases[] = {{1, 1, 5102, false}, {2, 1, 5103, false},    {3, 1, 5103, true},
                          {4, 1, 5104, false}, {5104, 0, 5104, false}, {0, 0, 0, false}};
    for (const Case& c : cases) {
        Call call;
        call.play(1);
        // The descriptor is put in place after selector 1 because prepare is what reads it. The
        // leading item has a key of no interest and must not disturb the two after it.
        call.host.Record()->descriptorParameters->descriptor = call.host.NewDescriptor(
            {IntItem(0x4F746872, 9), IntItem(kResult, c.played), IntItem(kProfile, 3)});
        EXPECT_EQ(call.play(2), 0);
        const _Data data = call.record();
        EXPECT_EQ(data.scriptedResult, c.scripted) << c.played;
        EXPECT_EQ(data.dialogResult, c.result) << c.played;
        EXPECT_EQ(data.profileMode, 3) << c.played;
        // The descriptor is read once.
        EXPECT_EQ(call.host.Record()->descriptorParameters->descriptor, nullptr);
        DynamicParametersExt store(reinterpret_cast<char***>(&call.host.Record()->parameters),
                                   call.host.Handles(), 2048);
        bool error = false;
        // A flag that is absent counts the same as one that is false.
        EXPECT_EQ(store.GetBoolParam("stntool_error", &error) && error, c.layerError);
        store.Init(nullptr, nullptr, 2048);
    }
}

TEST(HostHandlesTest, FinishWritesTheDescriptorForm) {
    // The second argument raises 5102 and 5103 by three, to 5105 and 5106, and leaves 5101 alone.
    // 5100 is written as 5104, a value that prepare reads back unchanged.
    EXPECT_EQ(DescriptorResult(5100, false), 5104);
    EXPECT_EQ(DescriptorResult(5102, true), 5105);
    EXPECT_EQ(DescriptorResult(5103, true), 5106);
    EXPECT_EQ(DescriptorResult(5102, false), 5102);
    EXPECT_EQ(DescriptorResult(5101, true), 5101);
}

TEST(HostHandlesTest, SelectorsOutOfRange) {
    // 6 is the first value above finish (5), and -1 checks the lower bound. The refusal has to
    // come before any handle is made.
    for (short selector : {6, 255, -1}) {
        Call call;
        EXPECT_EQ(call.play(selector), -30100);
        EXPECT_EQ(call.data, 0);
        EXPECT_EQ(call.host.LiveHandles(), 0u);
    }
}

}  // namespace hosthandles_test

namespace hosthandles_test {

TEST(HostHandlesTest, DamagedParameterBlockGivesTheDefaults) {
    // The three cases are filler bytes, a block far too short and a block of zeros. The last has
    // the 2048 bytes that the store is opened with, so its size alone does not give it away.
    const std::string damaged[] = {std::string(64, '\xff'), std::string("short"),
                                   std::string(2048, '\0')};
    for (const std::string& bytes : damaged) {
        Call call;
        EXPECT_EQ(call.play(1), 0);
        // The host hands back a parameter block that is not one.
        call.host.Record()->parameters = call.host.NewHandle(bytes);
        // The writer has to exist before prepare runs, since the message is logged during that
        // call.
        CollectingLogWriter log;
        EXPECT_EQ(call.play(2), 0);
        EXPECT_TRUE(log.contains("the stored parameters could not be read")) << bytes.size();
        DynamicParametersExt store(reinterpret_cast<char***>(&call.host.Record()->parameters),
                                   call.host.Handles(), 2048);
        // The values are read from the host's handle after prepare, so the defaults must have been
        // written back there and not just used in memory.
        EXPECT_EQ(store.GetIntParam("Rinmoor_2_0.Ctrl.NR.rmv.matrix.NrOfColours"), 3);
        EXPECT_EQ(store.GetIntParam("Rinmoor_2_0.Ctrl.NR.rmv.global.NoiseCntr"), 100);
        store.Init(nullptr, nullptr, 2048);
    }
}

}  // namespace hosthandles_test

namespace hosthandles_test {

TEST(HostHandlesTest, ReplayedRequestFourEndsStartAtOnce) {
    Call call;
    call.play(1);
    call.host.Record()->descriptorParameters->descriptor =
        call.host.NewDescriptor({IntItem(kResult, 4)});
    EXPECT_EQ(call.play(2), 0);
    // The count is taken between prepare and start, so an equal count afterwards shows that start
    // asked the host for no picture data.
    const int advances = call.host.AdvanceCalls();
    EXPECT_EQ(call.play(3), -128);
    EXPECT_EQ(call.host.AdvanceCalls(), advances);
    const auto& items =
        call.host.DescriptorItems(call.host.Record()->descriptorParameters->descriptor);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].key, kResult);
    // The played 4 ends as 5100 in both the descriptor and the record, and prepare itself
    // succeeds: the cancel code appears at start.
    EXPECT_EQ(items[0].integer, 5100);
    EXPECT_EQ(call.record().dialogResult, 5100);
    EXPECT_EQ(call.host.LockedHandles(), 0u);
}

}  // namespace hosthandles_test
